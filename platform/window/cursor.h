// System cursors by id, and the cursor shown over the window under the mouse.
#pragma once

#include "platform/window/types.h"

namespace plat {

inline constexpr int IDC_ARROW = 32512;
inline constexpr int IDC_IBEAM = 32513;
inline constexpr int IDC_WAIT = 32514;
inline constexpr int IDC_CROSS = 32515;
inline constexpr int IDC_UPARROW = 32516;
inline constexpr int IDC_SIZENWSE = 32642;
inline constexpr int IDC_SIZENESW = 32643;
inline constexpr int IDC_SIZEWE = 32644;
inline constexpr int IDC_SIZENS = 32645;
inline constexpr int IDC_SIZEALL = 32646;
inline constexpr int IDC_NO = 32648;
inline constexpr int IDC_HAND = 32649;
inline constexpr int IDC_APPSTARTING = 32650;
inline constexpr int IDC_HELP = 32651;

// A shared system cursor; null for an unknown id.
HCURSOR LoadCursor(int id);
// The id a cursor was loaded with (0 for null).
int GetCursorId(HCURSOR cursor);

// Shows the cursor over the window that the mouse is over (the one whose WM_SETCURSOR is being
// handled, or the capture window); null hides it. Returns the previous cursor.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The cursor a window shows while the mouse is over it (null when it has none of its own).
HCURSOR GetWindowCursor(HWND window);

}  // namespace plat
