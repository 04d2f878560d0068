// The asynchronous key state, which tests may set.
#pragma once

#include <cstdint>

namespace plat {

// The key's state at this moment: the high bit (0x8000) set while it is down. Ctrl, Shift and
// Alt are read from the desktop; tests may set any key.
int16_t GetAsyncKeyState(int virtualKey);
// Tests only: holds the key down (true) or releases it (false) until changed again.
void SetKeyStateForTesting(int virtualKey, bool down);
// Tests only: forgets every key set for testing.
void ResetKeyStateForTesting();

}  // namespace plat
