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
// thread. A drop or a resize by the user that waited for held work (see PumpInput) is dispatched
// here too when its turn in the queue comes, like the rest of the system's input: it is never
// handed to the caller.
int GetMessage(MSG* message, HWND window = nullptr, UINT first = 0, UINT last = 0);
// Runs the pending input, timer and paint events (not inside a paint), then looks at the queue
// without waiting: true with the first matching message (removed with PM_REMOVE), false when
// there is none. A waiting drop or resize by the user is dispatched on the way, as GetMessage does.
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

// Whether a pump may dispatch the user's input: mouse buttons and moves, the wheel, keys, files
// dropped on a window, the window manager's close button and a resize of a top-level window by
// the user (posted mouse, key and WM_DROPFILES messages count as input too).
//   Dispatch: a deliberate wait, which exists so that the user can act (a loop with a stop
//             button, a dialog).
//   Hold:     work that must not run the user's input in its middle (a paint, a layout, a
//             computation, a save). The input waits for the next pump that dispatches it, which
//             reports a held resize first and then the clicks and keys in their order (a held
//             drop and text committed by an input method keep their place among posted messages
//             only); timers, painting and other posted messages still run.
// While a holding pump is on the stack every pump inside it holds as well, whatever it asks for:
// the work under it is still in its middle.
enum class PumpInput { Dispatch, Hold };

// Dispatches what is pending (input as `input` says, timers, painting, posted messages) without
// waiting, until nothing is left or the quit mark is set. Inside a paint only posted messages are
// dispatched: the rest waits until the paint is over. Returns non-zero when the quit mark is set
// (and then dispatches nothing), 0 otherwise and on any thread but the UI thread. Cheap enough to
// call for every unit of a long loop: it looks at the system's events at most once a millisecond.
int ProcessPendingMessages(PumpInput input = PumpInput::Dispatch);

// Whether the user's input is held now: a holding pump is running on the UI thread. GetMessage
// and PeekMessage hold it too then.
bool IsInputHeld();

}  // namespace plat
