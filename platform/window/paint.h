// Painting of windows: the paint message's device context, invalidation and immediate updates.
#pragma once

#include "platform/window/types.h"

namespace plat {

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    bool erase = false;  // true when the background still needs erasing
    RECT paint;          // the part to paint, in client coordinates
};

// Inside WM_PAINT: a device context that draws on the window's client area, clipped to the part
// to paint; WM_ERASEBKGND is sent first when the background needs erasing. Outside WM_PAINT the
// context draws nowhere. Every BeginPaint needs its EndPaint.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
bool EndPaint(HWND window, const PAINTSTRUCT* paint);

// Schedules painting of a part of the client area (null: all of it); `erase` asks for
// WM_ERASEBKGND. The paint message comes when messages are next pumped.
bool InvalidateRect(HWND window, const RECT* rect, bool erase);
bool ValidateRect(HWND window, const RECT* rect);
// Paints what is invalid now, before returning; inside a paint it schedules the painting instead
// (Qt cannot paint within a paint).
bool UpdateWindow(HWND window);
// Paints the window with its children into a memory device context at (0, 0) (for tests and
// snapshots).
bool PrintWindow(HWND window, HDC dc);

}  // namespace plat
