/*
 * Seeds the C library's random generator and sets an atomic flag that any thread can read
 * afterwards.
 */
#include "foundation/random_seed.h"

#include <atomic>
#include <cstdlib>

namespace rg_Korvel_MingLingJi {

namespace {
std::atomic<bool> g_Seeded{false};
}

void SeedRandom(unsigned seed)
{
    std::srand(seed);
    g_Seeded.store(true);
}

bool IsRandomSeeded()
{
    return g_Seeded.load();
}

}  // namespace rg_Korvel_MingLingJi
