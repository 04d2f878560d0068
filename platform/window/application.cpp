// The Qt application object, the UI thread, and the screen's DPI, metrics and work area.
#include "platform/window/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QSessionManager>
#include <QTranslator>

#include <atomic>
#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include "platform/window/builtin_controls.h"
#include "platform/window/window_internal.h"

namespace plat {
namespace {

QApplication* application = nullptr;
std::thread::id uiThread;
thread_local bool onUiThread = false;
std::atomic<int> dpiOverride{0};
std::atomic<int> screenDpi{0};

// QApplication keeps references to argc and argv for its whole life.
int storedArgc = 0;
std::vector<std::string> storedArguments;
std::vector<char*> storedArgv;

QtMessageHandler defaultMessageHandler = nullptr;

// The offscreen platform (tests) says on every raise that it cannot stack windows; nothing is
// wrong, so that line is left out. Everything else goes where Qt would send it.
void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (defaultMessageHandler)
        defaultMessageHandler(type, context, message);
}

// The texts Qt draws itself (the file dialogs, the buttons of its boxes, the edit boxes' context
// menus) in Chinese, as the rest of the program. Without the translations installed they stay
// English.
void InstallChineseTranslations()
{
    // The application object owns the translator.
    auto* translator = new QTranslator(application);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

int ScaledMetric(int pixelsAt96)
{
    return (pixelsAt96 * GetScreenDpi() + 48) / 96;
}

}  // namespace

namespace detail {

bool QueryEndSession()
{
    for (HWND handle : AllWindows()) {
        Window* window = Find(handle);
        if (window && !window->parent && !Send(handle, WM_QUERYENDSESSION, 0, 0))
            return false;
    }
    return true;
}

}  // namespace detail

bool InitApplication(int argc, char** argv)
{
    if (application)
        return true;
    // The program scales by the DPI itself; Qt must not scale again, by the screen or by hand.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    for (int i = 0; i < argc; ++i)
        storedArguments.emplace_back(argv && argv[i] ? argv[i] : "");
    if (storedArguments.empty())
        storedArguments.emplace_back("loganalyser");
    for (std::string& argument : storedArguments)
        storedArgv.push_back(argument.data());
    storedArgv.push_back(nullptr);
    storedArgc = static_cast<int>(storedArguments.size());
    defaultMessageHandler = qInstallMessageHandler(FilterQtMessages);
    application = new QApplication(storedArgc, storedArgv.data());
    // Qt set the process's locale from the environment; numbers are read and written with "."
    // as the decimal point whatever the desktop's language.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setQuitOnLastWindowClosed(false);
    InstallChineseTranslations();
    uiThread = std::this_thread::get_id();
    onUiThread = true;
    detail::RegisterBuiltinClasses();
    detail::StartMessageLoop();
    detail::StartInputTracking();
    QObject::connect(application, &QGuiApplication::commitDataRequest, application, [](QSessionManager& manager) {
        if (!detail::QueryEndSession())
            manager.cancel();
    });
    return true;
}

bool IsApplicationReady()
{
    return application != nullptr;
}

void ShutdownApplication()
{
    if (!application || !IsUiThread())
        return;
    detail::DestroyAllWindows();
    detail::DestroyToolTipWindow();
    detail::StopTimers();
    detail::StopInputTracking();
    detail::StopMessageLoop();
    delete application;
    application = nullptr;
    onUiThread = false;
}

bool IsUiThread()
{
    return onUiThread;
}

std::thread::id UiThreadId()
{
    return uiThread;
}

int GetScreenDpi()
{
    if (int forced = dpiOverride.load())
        return forced;
    if (int known = screenDpi.load())
        return known;
    int dpi = 96;
    if (application && IsUiThread()) {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            dpi = std::max(1, static_cast<int>(std::lround(screen->logicalDotsPerInch())));
        screenDpi = dpi;
    }
    return dpi;
}

void SetScreenDpiForTesting(int dpi)
{
    dpiOverride = std::max(0, dpi);
}

int GetSystemMetrics(int index)
{
    QRect screen(0, 0, 1920, 1080);
    if (application && IsUiThread()) {
        if (QScreen* primary = QGuiApplication::primaryScreen())
            screen = primary->geometry();
    }
    switch (index) {
    case SM_CXSCREEN: return screen.width();
    case SM_CYSCREEN: return screen.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return ScaledMetric(17);
    case SM_CYCAPTION: return ScaledMetric(23);
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXICON:
    case SM_CYICON: return ScaledMetric(32);
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXSMICON:
    case SM_CYSMICON: return ScaledMetric(16);
    default: return 0;
    }
}

RECT GetWorkArea()
{
    QRect area(0, 0, 1920, 1040);
    if (application && IsUiThread()) {
        if (QScreen* primary = QGuiApplication::primaryScreen())
            area = primary->availableGeometry();
    }
    return RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

}  // namespace plat
