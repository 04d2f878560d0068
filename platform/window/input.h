// Keyboard focus, mouse capture, the active window, key state and the cursor position.
#pragma once

#include <cstdint>

#include "platform/window/types.h"

namespace plat {

// Moves the keyboard focus (null: nobody has it): WM_KILLFOCUS goes to the window losing it and
// WM_SETFOCUS to the one gaining it. Returns the previous focus window.
HWND SetFocus(HWND window);
HWND GetFocus();

// Sends every mouse message to the window until ReleaseCapture (WM_CAPTURECHANGED goes to the
// window losing the capture). Returns the previous capture window.
HWND SetCapture(HWND window);
bool ReleaseCapture();
HWND GetCapture();

// The active top-level window of the process.
HWND GetActiveWindow();
HWND SetActiveWindow(HWND window);
bool SetForegroundWindow(HWND window);
HWND GetForegroundWindow();

// Key state as the layer last saw it in the input: bit 15 (a negative value) when the key is
// down, bit 0 when a toggle key is on. VK_LBUTTON, VK_RBUTTON and VK_MBUTTON are the mouse
// buttons. GetAsyncKeyState also sets bit 0 when the key was pressed since the previous call.
int16_t GetKeyState(int virtualKey);
int16_t GetAsyncKeyState(int virtualKey);

// The cursor position in screen coordinates.
bool GetCursorPos(POINT* point);
bool SetCursorPos(int x, int y);

// For tests: sets a key's state as if it had been pressed or released (no message is sent).
void SetKeyStateForTesting(int virtualKey, bool down);
// For tests: forgets every key and button state.
void ResetKeyStateForTesting();

}  // namespace plat
