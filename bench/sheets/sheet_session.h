// What the contact sheets of the bench do around their canvas: start the application on the
// offscreen platform at a UI scale, let the offscreen windows handle their pending messages, keep
// GDI+ started while controls draw, and title a sheet with the UI scale it was drawn at.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/application.h"
#include "base/message_pump.h"
#include "platform/gdiplus/startup.h"
#include "platform/system/clock.h"
#include "platform/window/application.h"
#include "platform/window/message_loop.h"

// Starts the application on the offscreen platform (unless another one is asked for) with the
// screen's DPI and the program's UI scale factor both at `scale`.
inline void StartOffscreenApplication(int argc, char** argv, double scale)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!getenv("XDG_RUNTIME_DIR")) {
        std::string runtime = "/tmp/runtime-" + std::to_string(getuid());
        mkdir(runtime.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 0);
    }
    plat::InitApplication(argc, argv);
    // The screen's DPI for fonts and system metrics, the factor for the program's own scaling.
    plat::SetScreenDpiForTesting(static_cast<int>(96 * scale + 0.5));
    SetTesUiScaleFactorForTesting(scale);
}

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
