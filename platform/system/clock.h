// Millisecond clocks and sleeping, as the program's timing code expects them.
#pragma once

#include <cstdint>

namespace plat {

// Milliseconds since an arbitrary start, wrapping at 2^32 like the system tick count.
// Differences taken in uint32_t arithmetic stay right across the wrap.
uint32_t GetTickCount();

// Milliseconds since an arbitrary start, never wrapping.
uint64_t GetTickCount64();

// Suspends the calling thread for at least the given milliseconds (0 yields).
void Sleep(uint32_t milliseconds);

}  // namespace plat
