// Pumping pending window messages from inside long work on the UI thread.
#pragma once

// Two kinds of pump, by what the work around it can bear:
// - ProcessPendingMessages is for deliberate waits, which exist so that the user can act while
//   they run: the import's loop with its stop button, a lookup's wait with its stop
//   double-click, the input box, the colour chooser (message boxes and file dialogs run loops
//   of their own).
// - ProcessPendingMessagesHoldingInput is for everything else that keeps the window alive from
//   inside work: a paint or layout request, a settings save, the middle of a computation or a
//   sort, a choice from a drop-down list. The user's input (clicks, keys, the wheel, drops, a
//   resize of the main window) waits in the queue and runs at the next pump that dispatches it,
//   normally once the work has returned (a resize first, then clicks and keys in their order;
//   a drop and an input method's text keep their order among posted messages only);
//   timers, painting and other posted messages still run. A click handler can then never run
//   inside another one's work and find it half done.
// While a holding pump is on the stack every pump inside it holds as well.
//
// Both dispatch the pending messages one by one (through the application's pre-translation, as
// the main loop would) until the queue is empty or the quit message is next, which stays queued
// for the main loop. They return non-zero when they stopped at the quit message, 0 when the
// queue was empty. On a thread without the UI message loop, and while a MessagePumpPause lives
// on the UI thread, they dispatch nothing and return 0. Cheap enough for a loop to call for every
// line it reads.
int ProcessPendingMessages();
int ProcessPendingMessagesHoldingInput();

// Whether a holding pump is on the UI thread's stack now: a wait that needs the user's answer
// (the input box, the colour chooser) would never get it, and refuses to show.
bool IsUserInputHeld();

// While one lives, pumps dispatch nothing: work that must not run even a timer or a posted
// message in its middle (an assignment that lays out and paints a component) holds one. Pauses
// nest; the messages wait for the next pump. The input box and the colour chooser, which wait
// by pumping, refuse to show meanwhile; a message box runs a loop of its own and is not paused
// by it.
class MessagePumpPause {
public:
    MessagePumpPause();
    ~MessagePumpPause();
    MessagePumpPause(const MessagePumpPause&) = delete;
    MessagePumpPause& operator=(const MessagePumpPause&) = delete;

    // Whether a pause holds on this thread.
    static bool Active();
};
