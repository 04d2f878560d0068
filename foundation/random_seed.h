// The process-wide mark that the C library's random generator has been seeded.
#pragma once

namespace rg_Korvel_MingLingJi {

// Seeds the C library's random generator (srand) and marks it seeded.
void SeedRandom(unsigned seed);
// True once SeedRandom has run in this process.
bool IsRandomSeeded();

}  // namespace rg_Korvel_MingLingJi
