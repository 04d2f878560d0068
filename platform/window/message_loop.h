// The message queue of the UI thread: posting, the quit mark, getting, peeking and dispatching.
#pragma once

#include <cstdint>

#include "platform/window/types.h"

namespace plat {

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    uint32_t time = 0;
    POINT pt;
};

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;

// Queues a message for a window (null: for the UI thread itself) and returns at once; safe
// from any thread. False for an invalid window handle.
bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Sets the quit mark with an exit code. While it is set, GetMessage and PeekMessage answer
// WM_QUIT before anything else and pumping dispatches nothing; GetMessage (or a removing
// PeekMessage) takes the mark away.
void PostQuitMessage(int exitCode);
bool IsQuitPending();

// Waits for the next posted message and takes it; input, timers and painting are dispatched
// meanwhile as they arrive, except inside a paint, where only another thread's post ends the wait.
// Returns 1 with a message, 0 with WM_QUIT (exit code in wParam), -1 when called off the UI
// thread.
int GetMessage(MSG* message, HWND window = nullptr, UINT first = 0, UINT last = 0);
// Runs the pending input, timer and paint events (not inside a paint), then looks at the queue
// without waiting: true with the first matching message (removed with PM_REMOVE), false when
// there is none.
bool PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT flags);
// Characters come with their key events here, so there is nothing to translate; kept so the
// loop reads as usual. Returns whether the message is a key-down message.
bool TranslateMessage(const MSG& message);
// Calls the procedure of the message's window (or the timer procedure of a WM_TIMER that
// carries one) and returns its result.
LRESULT DispatchMessage(const MSG& message);

// Offered every message that the loop dispatches (posted messages, and the input and timer
// messages that arrive from the system) before it is dispatched; returning true takes the
// message, which is then not dispatched. One hook; null removes it.
using PreTranslateHook = bool (*)(MSG& message);
void SetPreTranslateHook(PreTranslateHook hook);

// Dispatches what is pending (input, timers, painting, posted messages) without waiting, until
// nothing is left or the quit mark is set. Inside a paint only posted messages are dispatched:
// the rest waits until the paint is over. Returns non-zero when the quit mark is set (and then
// dispatches nothing), 0 otherwise and on any thread but the UI thread. Cheap enough to call for
// every unit of a long loop: it looks at the system's events at most once a millisecond.
int ProcessPendingMessages();

}  // namespace plat
