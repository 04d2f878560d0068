// Keyboard focus, mouse capture, the active window, key state and the cursor position.
#pragma once

#include <cstdint>

#include "platform/system/key_state.h"  // GetAsyncKeyState and its test setters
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
// buttons. A key that tests hold down with SetKeyStateForTesting counts as down too (on the
// offscreen platform not Shift, Ctrl and Alt: tests press those with key events).
int16_t GetKeyState(int virtualKey);

// The cursor position in screen coordinates.
bool GetCursorPos(POINT* point);
bool SetCursorPos(int x, int y);

// For tests: forgets every key and button state the layer has seen or tests have set.
void ResetInputStateForTesting();

}  // namespace plat
