// Window timers and thread timers; both tick on the UI thread with WM_TIMER.
#pragma once

#include <cstdint>

#include "platform/window/types.h"

namespace plat {

// With a window: starts (or restarts, for an id already running) the window's timer `id`, which
// sends WM_TIMER (wParam = id) every `milliseconds` (at least 10), or calls `procedure` when one
// is given; returns `id` (1 for id 0), or 0 for an invalid window.
// Without a window: starts a thread timer that calls `procedure` with a new id (or restarts the
// thread timer `id` when it runs); returns its id, or 0 off the UI thread or without procedure.
uintptr_t SetTimer(HWND window, uintptr_t id, uint32_t milliseconds, TIMERPROC procedure);
// Stops a timer; false when it does not run.
bool KillTimer(HWND window, uintptr_t id);

}  // namespace plat
