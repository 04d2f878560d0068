// Pumping pending window messages from inside long work on the UI thread.
#pragma once

// Dispatches the pending messages of the UI thread one by one (through the application's
// pre-translation, as the main loop would) until the queue is empty or the quit message is
// next, which stays queued for the main loop. Returns non-zero when it stopped at the quit
// message, 0 when the queue was empty. On a thread without the UI message loop it does
// nothing and returns 0. Cheap enough for a loop to call for every line it reads.
int ProcessPendingMessages();
