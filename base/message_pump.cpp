#include "base/message_pump.h"

#include "platform/window/application.h"
#include "platform/window/message_loop.h"

int ProcessPendingMessages()
{
    // The layer's pump already leaves the quit mark for the main loop and sends the messages it
    // dispatches through the pre-translate hook that the application object installs.
    if (!plat::IsUiThread())  // only the thread that runs the UI message loop pumps
        return 0;
    return plat::ProcessPendingMessages();
}
