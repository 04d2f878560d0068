// How much the user's clicks on the statistics view tabs slow an import down, in the real main
// window on the offscreen platform.
//
//   import_clicks [LOG] [--clicks N] [--every MS] [--runs R]
//
// Starts the program as scripts/run does (settings in a temporary folder, the news fetch pointed
// nowhere), opens the statistics panel and imports LOG through the window, R times without clicks
// and R times with N clicks on the view tabs (按URL统计, 按IP统计, 按状态统计, 按时段统计 in turn)
// posted as the mouse would post them while the import runs, MS milliseconds apart. The two kinds
// of run take turns, after one import that is not counted. Without MS the clicks are spread over
// three fifths of the median import without clicks, so that all of them come while it runs.
// Prints each run, the median elapsed and processor times, their ratios and how many clicks came
// while an import ran.
//
// Without LOG the sample Apache log of the test data is written 150 times over (1.5 million
// lines) into a temporary file, which is removed at the end.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "app/startup.h"
#include "app/statistics_panel.h"
#include "app/statistics_panel_seam.h"
#include "base/application.h"
#include "base/convert.h"
#include "bench/bench_program.h"
#include "bench/bench_timing.h"
#include "bench/sheets/icon_cache_folder.h"
#include "bench/sheets/sheet_session.h"
#include "bench/windowless_import_host.h"
#include "brandstrip/maker_addresses.h"
#include "platform/system/message_box.h"
#include "platform/window/input.h"
#include "platform/window/messages.h"
#include "platform/window/timers.h"

namespace {

using rg_tessur_app::rg_ZhuChuangKouLei;

constexpr int kSampleCopies = 150;

// The clicks of one import, posted from a thread timer.
struct ClickPlan {
    rg_ZhuChuangKouLei* window = nullptr;
    rg_tessur_app::rg_JingXiTongJiLei* panel = nullptr;
    int wanted = 0;
    int posted = 0;
    int duringImport = 0;
    uintptr_t timer = 0;
};

ClickPlan g_plan;

// A left press and release on a view tab's face, queued as the mouse queues them.
void PostTabClick(rg_tessur_app::rg_JingXiTongJiLei& panel, int32_t view)
{
    const plat::HWND face = panel.ViewTabs.GetTab(view)->Face.GetWindow();
    plat::PostMessage(face, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(10, 10));
    plat::PostMessage(face, plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(10, 10));
}

void OnClickTimer(plat::HWND, plat::UINT, uintptr_t, uint32_t)
{
    ClickPlan& plan = g_plan;
    // The first click waits for the import to start.
    if (plan.posted == 0 && !plan.window->IsImporting())
        return;
    if (plan.window->IsImporting())
        ++plan.duringImport;
    PostTabClick(*plan.panel, (plan.posted + 1) % rg_tessur_app::rg_JingXiTongJiLei::kViewCount);
    if (++plan.posted >= plan.wanted) {
        plat::KillTimer(nullptr, plan.timer);
        plan.timer = 0;
    }
}

// One import through the window, with `clicks` clicks every `everyMs`: its elapsed milliseconds
// and the processor milliseconds of the whole process (the fairer figure on a busy machine).
BenchTiming TimedImport(rg_ZhuChuangKouLei& window, rg_tessur_app::rg_JingXiTongJiLei& panel, const CWString& log,
                        int clicks, int everyMs)
{
    g_plan = ClickPlan{&window, &panel, clicks};
    if (clicks > 0)
        g_plan.timer = plat::SetTimer(nullptr, 0, static_cast<uint32_t>(everyMs), &OnClickTimer);
    const BenchTiming timing = TimeMs([&] { window.ImportLogFile(log); }, RUSAGE_SELF);
    if (g_plan.timer != 0)
        plat::KillTimer(nullptr, g_plan.timer);
    // The clicks that came late, and what they ask for, run before the next import.
    PumpSheetMessagesFor(300);
    return timing;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The sample log written kSampleCopies times into `path`; false when the sample is missing.
bool WriteRepeatedSample(const std::string& path)
{
    const char* data = std::getenv("LOGANALYSER_TESTDATA");
    const std::string sample = std::string(data && *data ? data : LOGANALYSER_TESTDATA) + "/apache-combined/apache_logs";
    std::ifstream in(sample, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "import_clicks: no %s; name a LOG\n", sample.c_str());
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < kSampleCopies; ++i)
        out << text;
    return static_cast<bool>(out);
}

int Run(const std::string& log, int clicks, int everyMs, int runs)
{
    TemporaryIconCache icons;
    CTesMFCApp application(rg_tessur_app::rg_startup_class::ClassInfo());
    char name[] = "import_clicks";
    char* noArguments[] = {name, nullptr};
    if (!application.Start(1, noArguments)) {
        std::fprintf(stderr, "import_clicks: the program did not start\n");
        return 1;
    }
    auto& window = TesCast<rg_tessur_app::rg_startup_class>(application.GetStartupObject())->MainWindow;
    plat::SetActiveWindow(window.GetWindow());
    PumpSheetMessages();
    window.OnToolButtonClick(&window.StatisticsButton);
    PumpSheetMessagesFor(100);
    auto* panel = window.StatisticsPanel()
                      ? dynamic_cast<rg_tessur_app::rg_JingXiTongJiLei*>(&window.StatisticsPanel()->Component())
                      : nullptr;
    if (!panel) {
        std::fprintf(stderr, "import_clicks: the statistics button made no panel\n");
        return 1;
    }

    const CWString path = Utf8BytesToText(std::string_view(log));
    TimedImport(window, *panel, path, 0, 0);  // the file in the page cache, the memory touched once
    if (window.MainGrid.GetRowCount() == 0) {
        std::fprintf(stderr, "import_clicks: the import gave no rows\n");
        return 2;
    }
    std::vector<double> plain;
    std::vector<double> clicked;
    std::vector<double> plainCpu;
    std::vector<double> clickedCpu;
    int late = 0;
    for (int run = 0; run < runs; ++run) {
        const BenchTiming without = TimedImport(window, *panel, path, 0, 0);
        plain.push_back(without.ms);
        plainCpu.push_back(without.cpuMs);
        const int every = everyMs > 0 ? everyMs : std::max(10, static_cast<int>(Median(plain) * 0.6 / clicks));
        const BenchTiming with = TimedImport(window, *panel, path, clicks, every);
        clicked.push_back(with.ms);
        clickedCpu.push_back(with.cpuMs);
        late += g_plan.posted - g_plan.duringImport;
        std::printf("run %d: %.0f ms (%.0f ms processor) without clicks, %.0f ms (%.0f ms processor) with %d clicks "
                    "%d ms apart, %d of them during the import\n",
                    run + 1, without.ms, without.cpuMs, with.ms, with.cpuMs, g_plan.posted, every,
                    g_plan.duringImport);
        std::fflush(stdout);
    }
    const double without = Median(plain);
    const double with = Median(clicked);
    std::printf("%lld lines, medians of %d runs: %.0f ms (%.0f ms processor) without clicks, %.0f ms (%.0f ms "
                "processor) with %d clicks; ratio %.2f (processor %.2f); %d clicks came after an import\n",
                static_cast<long long>(window.MainGrid.GetRowCount()), runs, without, Median(plainCpu), with,
                Median(clickedCpu), clicks, without > 0 ? with / without : 0.0,
                Median(plainCpu) > 0 ? Median(clickedCpu) / Median(plainCpu) : 0.0, late);
    plat::PostMessage(window.GetWindow(), plat::WM_CLOSE, 0, 0);
    application.Run();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string clicks = "20";
    std::string every = "0";
    std::string runs = "5";
    const char* file = ParseBenchArguments(argc, argv, {{"--clicks", &clicks}, {"--every", &every}, {"--runs", &runs}});
    const int clickCount = std::atoi(clicks.c_str());
    const int runCount = std::atoi(runs.c_str());
    if (clickCount < 1 || runCount < 1 || std::atoi(every.c_str()) < 0) {
        std::fprintf(stderr, "usage: import_clicks [LOG] [--clicks N] [--every MS] [--runs R]\n");
        return 2;
    }
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("import_clicks_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    std::string log = file ? file : folder + "/sample_x150.log";
    if (file && !std::filesystem::is_regular_file(log)) {
        std::fprintf(stderr, "import_clicks: cannot read %s\n", file);
        std::filesystem::remove_all(folder);
        return 2;
    }
    int result = 1;
    if (file || WriteRepeatedSample(log)) {
        StartOffscreenApplication(argc, argv, 1.0);
        rg_tessur_app::SetSettingsFolderForTesting(Utf8BytesToText(folder + "/"));
        rg_Korvel_GongNengChuangKou::SetNewsStorageAddress(u"http://127.0.0.1:1");
        plat::SetMessageBoxHook([](const plat::MessageBoxCall& call) {
            std::fprintf(stderr, "message: %s\n", WindowlessImportHost::Utf8(call.text).c_str());
            return plat::IDOK;
        });
        result = Run(log, clickCount, std::atoi(every.c_str()), runCount);
        plat::SetMessageBoxHook(nullptr);
        plat::ShutdownApplication();
    }
    std::filesystem::remove_all(folder);
    return result;
}
