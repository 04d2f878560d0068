// Device contexts: memory contexts on bitmaps, a window's measuring context, and their drawing state.
#pragma once

#include <cstdint>

#include "platform/window/types.h"

namespace plat {

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Text alignment (SetTextAlign).
inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;

// Polygon fill modes.
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

// GetDeviceCaps indexes.
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int RASTERCAPS = 38;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// A memory device context. Until a bitmap is selected it draws into a 1 x 1 bitmap of its own.
// Any thread may use a memory context and the bitmap selected into it, one thread at a time.
HDC CreateCompatibleDC(HDC reference);
bool DeleteDC(HDC dc);

// A context for measuring text of a window (or of the screen for null). Drawing on it is accepted
// and discarded: windows are painted only inside their WM_PAINT (see BeginPaint).
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

// Select an object and return the one it replaces (null on failure). A bitmap can be selected
// into one memory context at a time; selecting it into a second one fails.
HPEN SelectObject(HDC dc, HPEN pen);
HBRUSH SelectObject(HDC dc, HBRUSH brush);
HFONT SelectObject(HDC dc, HFONT font);
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);
HFONT GetCurrentFont(HDC dc);
HBITMAP GetCurrentBitmap(HDC dc);

// Drawing state; each setter returns the previous value (CLR_INVALID or 0 on failure).
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
int SetPolyFillMode(HDC dc, int mode);
bool MoveToEx(HDC dc, int x, int y, POINT* previous);
bool GetCurrentPositionEx(HDC dc, POINT* position);

// LOGPIXELSX/Y give the screen's DPI; HORZRES/VERTRES the size of a memory context's bitmap (or
// of the screen); BITSPIXEL 32; RASTERCAPS 0 (no palette).
int GetDeviceCaps(HDC dc, int index);

}  // namespace plat
