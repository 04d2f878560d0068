/*
 * Runs the process's UI. The application object installs its pre-translation hook, Start builds
 * the command line and runs the start-up object under an exception handler, and Run pumps messages
 * until WM_QUIT. The main window is kept only as a handle in a file-level global, which the
 * window-gone hook clears before it posts that quit.
 */
#include "base/application.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>

#include "base/convert.h"
#include "base/exception.h"
#include "base/win_form.h"
#include "base/window_procedure.h"
#include "platform/system/message_box.h"
#include "platform/window/application.h"
#include "platform/window/message_loop.h"
#include "platform/window/messages.h"
#include "platform/window/styles.h"
#include "platform/window/window.h"

namespace {

CTesMFCApp* g_application = nullptr;
CTesMFCApp::ExitFunction g_exit = [](int code) { std::exit(code); };

std::atomic<double> g_scaleFactor{0};
std::atomic<double> g_scaleOverride{0};

CWString& Title()
{
    // Made on the heap and never deleted, so the title stays usable during static destruction.
    static CWString* title = new CWString;
    return *title;
}

// The main window is known by its window; the form is whoever listens to it, so that a form
// object that goes away leaves no stale pointer behind.
plat::HWND g_mainWindow = nullptr;

// The main window's window going ends the message loop.
void WindowGone(plat::HWND window)
{
    // Any window other than the main one is ignored; clearing the handle first makes TesMainWindow
    // return null from here on and posts the quit only once.
    if (!window || window != g_mainWindow)
        return;
    g_mainWindow = nullptr;
    plat::PostQuitMessage(0);
}

bool PreTranslateHook(plat::MSG& message)
{
    return g_application && g_application->PreTranslateMessage(message);
}

bool IsKeyOrMouseMessage(plat::UINT message)
{
    return (message >= plat::WM_KEYDOWN && message <= 0x0109) ||
           (message >= plat::WM_MOUSEMOVE && message <= 0x020E);
}

bool IsChildWindow(plat::HWND window)
{
    return (plat::GetWindowLongPtr(window, plat::GWL_STYLE) & plat::WS_CHILD) != 0;
}

}  // namespace

// --- process-wide state --------------------------------------------------------------------

double TesUiScaleFactor()
{
    // A positive test override wins; otherwise the first call caches max(1, DPI/96), e.g. 144 DPI
    // gives 1.5 and 72 DPI gives 1, and later calls reuse it.
    if (double forced = g_scaleOverride.load(); forced > 0)
        return forced;
    double factor = g_scaleFactor.load();
    if (factor <= 0) {
        factor = std::max(1.0, plat::GetScreenDpi() / 96.0);
        g_scaleFactor = factor;
    }
    return factor;
}

void SetTesUiScaleFactorForTesting(double factor)
{
    g_scaleOverride = std::max(0.0, factor);
}

const CWString& TesApplicationTitle()
{
    return Title();
}

void SetTesApplicationTitle(const CWString& title)
{
    Title() = title;
}

CTesWinForm* TesMainWindow()
{
    // Finds whatever control listens to the handle; null when none does or it is not a form.
    return g_mainWindow ? dynamic_cast<CTesWinForm*>(CTesWinControl::FromWindow(g_mainWindow)) : nullptr;
}

void SetTesMainWindow(CTesWinForm* form)
{
    g_mainWindow = form ? form->GetWindow() : nullptr;
    SetTesWindowGoneHook(WindowGone);
}

// --- the application object ----------------------------------------------------------------

CTesMFCApp::CTesMFCApp(const CTesClassInfo& startupClass) : m_StartupClass(startupClass)
{
    g_application = this;
    plat::SetPreTranslateHook(PreTranslateHook);
    SetTesWindowGoneHook(WindowGone);
}

CTesMFCApp::~CTesMFCApp()
{
    // Only the current instance clears the global and the hook, so a newer application object
    // keeps them.
    if (g_application == this) {
        g_application = nullptr;
        plat::SetPreTranslateHook(nullptr);
    }
    CTesObject::Delete(m_Startup);
}

CTesMFCApp* CTesMFCApp::Instance()
{
    return g_application;
}

void CTesMFCApp::SetExitFunctionForTesting(ExitFunction exit)
{
    g_exit = exit ? exit : [](int code) { std::exit(code); };
}

bool CTesMFCApp::Start(int argc, char** argv)
{
    if (!plat::InitApplication(argc, argv) || !plat::IsUiThread())
        return false;
    m_CommandLine.Clear();
    // Joins argv[1] onward with single spaces, e.g. {"app","a","b"} gives "a b"; a null entry
    // still adds its separator.
    for (int i = 1; i < argc && argv; ++i) {
        if (i > 1)
            m_CommandLine.Append(u' ');
        if (argv[i])
            m_CommandLine.Append(Utf8BytesToText(argv[i]));
    }
    m_UiThread = plat::UiThreadId();
    TesUiScaleFactor();  // fixed from here on
    for (std::u16string_view name : {kTesContainerClass, kTesFormClass, kTesPainterClass, kTesDummyClass})
        EnsureTesWindowClass(name);
    return RunStartupGuarded();
}

bool CTesMFCApp::RunStartupGuarded()
{
    try {
        CTesObject* made = m_StartupClass.CreateObject();
        auto* startup = TesCast<CTesUserApp>(made);
        // An object that is not a CTesUserApp is deleted and start-up fails without ending the
        // process.
        if (!startup) {
            CTesObject::Delete(made);
            return false;
        }
        CTesObject::Delete(m_Startup);
        m_Startup = startup;
        const int32_t result = m_Startup->RunStartup();
        // Success also needs the routine to have set a main window whose window exists.
        return result != 0 && TesMainWindow() && TesMainWindow()->HasWindow();
    } catch (const CTesException& error) {
        CWString text = CWString::Formatted(u"俘获到异常,代码值为: %d, 描述为: %s", error.GetCode(),
                                            error.GetDescription().GetText());
        plat::MessageBox(nullptr, text.View(), u"运行时异常", plat::MB_ICONERROR);
    } catch (...) {
        plat::MessageBox(nullptr, u"程序在运行时抛出了未被管理的异常", u"运行时异常", plat::MB_ICONERROR);
    }
    // Reached only after an exception; with a test exit function that returns, Start reports
    // failure.
    g_exit(-1);
    return false;
}

int CTesMFCApp::Run()
{
    plat::MSG message;
    int64_t idleCount = 0;
    bool idle = true;
    for (;;) {
        // While the queue is empty, OnIdle runs with a rising count until it returns false; the
        // base returns false, so it runs once per empty spell.
        while (idle && !plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                idle = false;
        }
        const int got = plat::GetMessage(&message);
        // GetMessage gives 0 for WM_QUIT, whose wParam is the exit code, and a negative value on
        // error, which Run returns as -1.
        if (got <= 0)
            return got == 0 ? static_cast<int>(message.wParam) : -1;
        if (!PreTranslateMessage(message)) {
            plat::TranslateMessage(message);
            plat::DispatchMessage(message);
        }
        idle = true;
        idleCount = 0;
    }
}

bool CTesMFCApp::OnIdle(int64_t)
{
    return false;
}

bool CTesMFCApp::PreTranslateMessage(plat::MSG& message)
{
    if (!IsKeyOrMouseMessage(message.message))
        return false;
    // Climbs from the target through its parents while each is a child window, so the top-level
    // window is the last one asked.
    for (plat::HWND window = message.hwnd; window && plat::IsWindow(window);) {
        if (auto* form = dynamic_cast<CTesWinForm*>(CTesWinControl::FromWindow(window))) {
            // A filter result of 0 means the form took the message.
            if (form->FilterKeyboardMessage(message) == 0)
                return true;
        }
        // Checked again so that a window destroyed during the filter ends the climb.
        if (!plat::IsWindow(window) || !IsChildWindow(window))
            break;
        window = plat::GetParent(window);
    }
    return false;
}
