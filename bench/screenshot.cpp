// Pictures of the real main window on the offscreen platform, and its figures.
//
//   screenshot LOG OUTDIR [--scale S]
//
// Starts the program as scripts/run does (the start-up routine and the main window, with the
// settings in a temporary folder and the news fetch pointed nowhere), imports LOG through the
// window, and saves OUTDIR/main.png (after the import, rows scrolled to the top) and
// OUTDIR/pies.png (the chart button pressed), OUTDIR/stats-hour.png, stats-url.png, stats-ip.png
// and stats-status.png (the statistics panel in each view), at the UI scale S (1 by default).
// Prints one JSON object: the milliseconds from main() to a painted main window, the import's
// milliseconds, lines and lines per second, the longest time the window went without
// dispatching its messages during the import, the minor page faults the import took and the
// peak resident memory at its end.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "app/startup.h"
#include "app/statistics_panel_seam.h"
#include "base/application.h"
#include "base/convert.h"
#include "bench/sheets/icon_cache_folder.h"
#include "bench/sheets/sheet_canvas.h"
#include "bench/sheets/sheet_session.h"
#include "bench/windowless_import_host.h"
#include "brandstrip/maker_addresses.h"
#include "platform/system/message_box.h"
#include "platform/window/input.h"
#include "platform/window/messages.h"

namespace {

using Clock = std::chrono::steady_clock;
using rg_tessur_app::rg_ZhuChuangKouLei;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long long MinorFaults()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The peak resident set of this process so far, from the kernel's own account.
long long PeakRssBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    }
    return -1;
}

// The window's client area as it is painted now.
bool SaveWindow(rg_ZhuChuangKouLei& window, const std::string& path)
{
    const int width = window.GetClientWidth();
    const int height = window.GetClientHeight();
    SheetCanvas picture(width, height);
    picture.Grab(window.GetWindow(), 0, 0, width, height);
    if (!picture.SavePng(path)) {
        std::fprintf(stderr, "screenshot: cannot write %s\n", path.c_str());
        return false;
    }
    std::fprintf(stderr, "%s: %d x %d\n", path.c_str(), width, height);
    return true;
}

bool SaveMainPicture(rg_ZhuChuangKouLei& window, const std::string& folder)
{
    window.MainGrid.EnsureVisible(0, -1);
    window.MainGrid.Relayout(0, 0);
    PumpSheetMessagesFor(200);
    return SaveWindow(window, folder + "main.png");
}

bool SavePiesPicture(rg_ZhuChuangKouLei& window, const std::string& folder)
{
    window.OnToolButtonClick(&window.ChartButton);
    // The pies highlight each slice in turn when they get new data; the picture is taken after.
    const auto start = Clock::now();
    do {
        PumpSheetMessagesFor(50);
    } while ((window.SpiderPie.IsAnimating() || window.BrowserPie.IsAnimating()) && MsSince(start) < 10000);
    PumpSheetMessagesFor(100);
    const bool saved = SaveWindow(window, folder + "pies.png");
    window.OnToolButtonClick(&window.ChartButton);
    PumpSheetMessages();
    return saved;
}

// The statistics button pressed, then each view of the panel as its view tab shows it:
// stats-hour.png, stats-url.png, stats-ip.png and stats-status.png. The panel is closed again.
bool SaveStatisticsPictures(rg_ZhuChuangKouLei& window, const std::string& folder)
{
    window.OnToolButtonClick(&window.StatisticsButton);
    PumpSheetMessagesFor(100);
    rg_tessur_app::StatisticsPanelView* panel = window.StatisticsPanel();
    if (!panel) {
        std::fprintf(stderr, "screenshot: the statistics button made no panel\n");
        return false;
    }
    bool saved = true;
    const char* names[] = {"hour", "url", "ip", "status"};
    for (int32_t view = 0; view < 4; ++view) {
        panel->SetCurrentView(view);
        panel->ComputeStatistics(view);
        PumpSheetMessagesFor(150);
        saved = SaveWindow(window, folder + "stats-" + names[view] + ".png") && saved;
    }
    panel->SetCurrentView(0);
    window.OnToolButtonClick(&window.StatisticsButton);
    PumpSheetMessages();
    return saved;
}

// The offscreen platform's screen is smaller than the window at the larger scales; the window
// would be cut to it. A screen of 3840 × 2160 holds it whole (unless another platform, or the
// offscreen one with options of its own, was chosen).
void UseLargeOffscreenScreen(const std::string& folder)
{
    const char* chosen = getenv("QT_QPA_PLATFORM");
    if (chosen && std::string_view(chosen) != "offscreen")
        return;
    const std::string config = folder + "/offscreen.json";
    if (FILE* out = std::fopen(config.c_str(), "w")) {
        std::fputs("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": 3840, "
                   "\"height\": 2160, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n",
                   out);
        std::fclose(out);
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const auto begin = Clock::now();
    const char* file = nullptr;
    std::string folder;
    double scale = 1.0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc)
            scale = std::atof(argv[++i]);
        else if (!file)
            file = argv[i];
        else if (folder.empty())
            folder = argv[i];
    }
    if (!file || folder.empty() || scale < 1.0 || scale > 4.0) {
        std::fprintf(stderr, "usage: screenshot LOG OUTDIR [--scale S] (S from 1 to 4)\n");
        return 2;
    }
    mkdir(folder.c_str(), 0755);
    if (!folder.ends_with('/'))
        folder += '/';

    const std::string settings =
        (std::filesystem::temp_directory_path() / ("screenshot_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(settings);
    UseLargeOffscreenScreen(settings);
    StartOffscreenApplication(argc, argv, scale);
    TemporaryIconCache icons;
    rg_tessur_app::SetSettingsFolderForTesting(Utf8BytesToText(settings + "/"));
    rg_Korvel_GongNengChuangKou::SetNewsStorageAddress(u"http://127.0.0.1:1");
    plat::SetMessageBoxHook([](const plat::MessageBoxCall& call) {
        std::fprintf(stderr, "message: %s\n", WindowlessImportHost::Utf8(call.text).c_str());
        return plat::IDOK;
    });

    int result = 0;
    {
        CTesMFCApp application(rg_tessur_app::rg_startup_class::ClassInfo());
        char* noArguments[] = {argv[0], nullptr};
        if (!application.Start(1, noArguments)) {
            std::fprintf(stderr, "screenshot: the program did not start\n");
            return 1;
        }
        auto& window = TesCast<rg_tessur_app::rg_startup_class>(application.GetStartupObject())->MainWindow;
        plat::SetActiveWindow(window.GetWindow());
        PumpSheetMessages();
        const double startup = MsSince(begin);

        const long long faultsBefore = MinorFaults();
        const auto importStart = Clock::now();
        window.ImportLogFile(Utf8BytesToText(std::string_view(file)));
        const double importMs = MsSince(importStart);
        const long long faults = MinorFaults() - faultsBefore;
        const long long peak = PeakRssBytes();
        const int64_t lines = window.MainGrid.GetRowCount();

        if (!SaveMainPicture(window, folder) || !SavePiesPicture(window, folder) ||
            !SaveStatisticsPictures(window, folder))
            result = 1;
        std::printf("{\"startup_ms\": %.1f, \"import_ms\": %.1f, \"lines\": %lld, \"lines_per_s\": %.0f, "
                    "\"max_dispatch_gap_ms\": %lld, \"minor_faults\": %lld, \"peak_rss_bytes\": %lld}\n",
                    startup, importMs, static_cast<long long>(lines), importMs > 0 ? lines / importMs * 1000 : 0.0,
                    static_cast<long long>(window.LongestPumpGapMs()), faults, peak);
        plat::PostMessage(window.GetWindow(), plat::WM_CLOSE, 0, 0);
        application.Run();
    }
    plat::SetMessageBoxHook(nullptr);
    std::filesystem::remove_all(settings);
    plat::ShutdownApplication();
    return result;
}
