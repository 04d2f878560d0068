#include "base/message_pump.h"

#include "platform/window/application.h"
#include "platform/window/message_loop.h"

namespace {

thread_local int t_pauses = 0;

}  // namespace

MessagePumpPause::MessagePumpPause()
{
    ++t_pauses;
}

MessagePumpPause::~MessagePumpPause()
{
    --t_pauses;
}

bool MessagePumpPause::Active()
{
    return t_pauses > 0;
}

namespace {

int Pump(plat::PumpInput input)
{
    // The layer's pump already leaves the quit mark for the main loop and sends the messages it
    // dispatches through the pre-translate hook that the application object installs.
    if (!plat::IsUiThread() || t_pauses > 0)  // only the thread that runs the UI message loop pumps
        return 0;
    return plat::ProcessPendingMessages(input);
}

}  // namespace

int ProcessPendingMessages()
{
    return Pump(plat::PumpInput::Dispatch);
}

int ProcessPendingMessagesHoldingInput()
{
    return Pump(plat::PumpInput::Hold);
}

bool IsUserInputHeld()
{
    return plat::IsInputHeld();
}
