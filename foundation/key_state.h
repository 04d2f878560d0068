// Whether a key is held down right now.
#pragma once

#include <cstdint>

namespace rg_Korvel_MingLingJi {

// 1 when the key with this virtual-key code is down at this moment, else 0. The asynchronous
// key state is asked twice and the second answer counts.
int32_t IsKeyDown(int virtualKey);

}  // namespace rg_Korvel_MingLingJi
