// What the contact sheets of the bench do around their canvas: let the offscreen windows handle
// their pending messages, keep GDI+ started while controls draw, and title a sheet with the UI
// scale it was drawn at.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/message_pump.h"
#include "platform/gdiplus/startup.h"
#include "platform/system/clock.h"
#include "platform/window/message_loop.h"

// Dispatches the messages pending now, timers and posted paints included.
inline void PumpSheetMessages()
{
    plat::MSG message;
    plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_NOREMOVE);
    ProcessPendingMessages();
}

// Keeps dispatching messages for about `milliseconds`, so that timers due in that time fire.
inline void PumpSheetMessagesFor(uint32_t milliseconds)
{
    const uint32_t start = plat::GetTickCount();
    do {
        PumpSheetMessages();
        plat::Sleep(2);
    } while (plat::GetTickCount() - start < milliseconds);
}

// GDI+ started for the lifetime of the object.
class GdiplusSession {
public:
    GdiplusSession()
    {
        plat::GdiplusStartupInput input;
        plat::GdiplusStartup(&token_, &input, nullptr);
    }
    ~GdiplusSession() { plat::GdiplusShutdown(token_); }
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

private:
    uintptr_t token_ = 0;
};

// "`name` at scale 1.5".
inline std::u16string TitleAtScale(std::u16string_view name, double scale)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%g", scale);
    std::u16string title(name);
    title += u" at scale ";
    for (const char* c = digits; *c; ++c)
        title += static_cast<char16_t>(*c);
    return title;
}
