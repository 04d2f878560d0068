// Pumping pending window messages from inside long work on the UI thread.
#pragma once

// Dispatches the pending messages of the UI thread one by one (through the application's
// pre-translation, as the main loop would) until the queue is empty or the quit message is
// next, which stays queued for the main loop. Returns non-zero when it stopped at the quit
// message, 0 when the queue was empty. On a thread without the UI message loop, and while a
// MessagePumpPause lives on the UI thread, it dispatches nothing and returns 0. Cheap enough
// for a loop to call for every line it reads.
int ProcessPendingMessages();

// While one lives, ProcessPendingMessages dispatches nothing: work that must not run the
// user's input, a timer or a dropped file in its middle (an assignment that lays out and
// paints a component) holds one. Pauses nest; the messages wait for the next pump. The input
// box and the colour chooser, which wait by pumping, refuse to show meanwhile; a message box
// runs a loop of its own and is not paused by it.
class MessagePumpPause {
public:
    MessagePumpPause();
    ~MessagePumpPause();
    MessagePumpPause(const MessagePumpPause&) = delete;
    MessagePumpPause& operator=(const MessagePumpPause&) = delete;

    // Whether a pause holds on this thread.
    static bool Active();
};
