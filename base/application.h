// The application object CTesMFCApp: start-up under the top-level exception handler, the main
// message loop with pre-translation and idle processing, and the process-wide UI state (scale
// factor, title, main window).
#pragma once

#include <cstdint>
#include <thread>

#include "base/object.h"
#include "base/wstring.h"

class CTesWinForm;

namespace plat {
struct MSG;
}

// The start-up object: the application creates it from the class descriptor it is given and
// runs its routine once, inside the top-level exception handler.
class CTesUserApp : public CTesObject {
    TES_ABSTRACT_CLASS(CTesUserApp, CTesObject, "CTesUserApp")

    // Sets the program up and creates the main window; non-zero on success. May throw.
    virtual int32_t RunStartup() = 0;
};

// One per process. Constructing it installs its pre-translation in the message loop; the
// destructor removes it and deletes the start-up object.
class CTesMFCApp {
public:
    // `startupClass` describes the start-up object (a CTesUserApp).
    explicit CTesMFCApp(const CTesClassInfo& startupClass);
    virtual ~CTesMFCApp();
    CTesMFCApp(const CTesMFCApp&) = delete;
    CTesMFCApp& operator=(const CTesMFCApp&) = delete;

    // The application object, null when none exists.
    static CTesMFCApp* Instance();

    // Start-up: makes sure the window system is up on this thread (which becomes the UI
    // thread), records the command line and the UI thread, fixes the UI scale factor and
    // registers the program's window classes; then creates the start-up object and runs its
    // routine. A CTesException from the routine is shown as "俘获到异常,代码值为: %d, 描述为: %s",
    // any other exception as "程序在运行时抛出了未被管理的异常", both captioned "运行时异常" with the
    // error icon, and the process then ends with exit code -1. Returns true when the routine
    // returned non-zero and a main window exists.
    bool Start(int argc, char** argv);

    // The main loop: gets each message, offers it to PreTranslateMessage, dispatches it, and
    // runs idle processing whenever the queue is empty. Returns the exit code of WM_QUIT.
    int Run();

    // Idle processing, called with 0, 1, 2 ... while the queue stays empty; returns true to be
    // called again. The base does nothing.
    virtual bool OnIdle(int64_t count);

    // Mouse and key messages are offered to the keyboard filter of each form that encloses the
    // target window, innermost first; true when one took the message (it is not dispatched).
    virtual bool PreTranslateMessage(plat::MSG& message);

    const CWString& GetCommandLine() const { return m_CommandLine; }
    std::thread::id GetUiThreadId() const { return m_UiThread; }
    CTesUserApp* GetStartupObject() const { return m_Startup; }

    // How the top-level handler ends the process (std::exit by default); tests catch it here.
    using ExitFunction = void (*)(int code);
    static void SetExitFunctionForTesting(ExitFunction exit);

private:
    bool RunStartupGuarded();

    const CTesClassInfo& m_StartupClass;
    CTesUserApp* m_Startup = nullptr;
    CWString m_CommandLine;
    std::thread::id m_UiThread;
};

// The UI scale factor: max(1, the primary screen's DPI / 96), read once and fixed for the run.
double TesUiScaleFactor();
// Tests may set another factor (0 returns to the screen's).
void SetTesUiScaleFactorForTesting(double factor);

// The application's title (the caption of forms with a control box and no text of their own).
const CWString& TesApplicationTitle();
void SetTesApplicationTitle(const CWString& title);

// The application's main window: the form listening to the window that was set; null until
// one is set, once the form object is gone and once its window is gone. The window's
// destruction ends the message loop (WM_QUIT with 0). Setting null forgets it.
CTesWinForm* TesMainWindow();
void SetTesMainWindow(CTesWinForm* form);
