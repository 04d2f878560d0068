// The asynchronous key state, which tests may set.
#pragma once

#include <cstdint>

namespace plat {

// The key's state at this moment: the high bit (0x8000) set while it is down. Ctrl, Shift and
// Alt are read from the desktop; the mouse buttons are as the window layer last saw them in the
// input; tests may set any key. Any thread may ask.
int16_t GetAsyncKeyState(int virtualKey);
// Tests only: holds the key down (true) or releases it (false) until changed again.
void SetKeyStateForTesting(int virtualKey, bool down);
// Tests only: forgets every key set for testing.
void ResetKeyStateForTesting();

namespace detail {
// The window layer's input side tells which mouse buttons its last mouse event held down.
void RecordMouseButtons(bool left, bool right, bool middle);
}  // namespace detail

}  // namespace plat
