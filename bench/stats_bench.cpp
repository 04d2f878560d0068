// Imports one access log through the main window's import (without a window) and computes each
// view of the statistics panel from it, through the real panel on the offscreen platform: the time
// each view takes to compute and fill the statistics grid (median of three with its processor
// time, and the first run),
// and the rows of the hour and status views, as one JSON object.
//
//   stats_bench LOG [--png OUTDIR [--scale S]]
//
// --png also writes the panel in each view as OUTDIR/stats-hour.png, stats-url.png, stats-ip.png
// and stats-status.png, drawn at UI scale S (1 to 4).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/statistics_panel.h"
#include "base/convert.h"
#include "base/win_form.h"
#include "bench/bench_json.h"
#include "bench/bench_program.h"
#include "bench/bench_timing.h"
#include "bench/sheets/icon_cache_folder.h"
#include "bench/sheets/sheet_canvas.h"
#include "bench/sheets/sheet_session.h"
#include "bench/windowless_import_host.h"
#include "controls/grid.h"
#include "drawing/dpi_scale.h"
#include "engine/log_importer.h"
#include "platform/window/application.h"

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using rg_tessur_app::rg_JingXiTongJiLei;

// The main grid's place in the main window, design pixels: the panel covers it.
constexpr int kPanelWidth = 1246;
constexpr int kPanelHeight = 720;
constexpr const char* kViewNames[] = {"hour", "url", "ip", "status"};

// Every row of the grid as a list of its cell texts.
std::string JsonRows(const rg_KorvelChaoLieKuang& grid)
{
    std::string out = "[";
    for (int64_t r = 0; r < grid.GetRowCount(); ++r) {
        out += r ? ", [" : "[";
        for (int32_t c = 0; c < grid.GetColumnCount(); ++c)
            out += (c ? ", " : "") + JsonText(grid.GetCellText(r, c).View());
        out += "]";
    }
    return out + "]";
}

// Elapsed and processor milliseconds of one computation of a view, as a view tab's click runs
// it, with the paint it asks for. On a busy machine the processor time is the fairer figure.
BenchTiming ComputeMs(rg_JingXiTongJiLei& panel, int32_t view)
{
    return TimeMs([&] {
        panel.ViewTabs.SetCurrentTab(view);
        panel.ComputeStatistics(view);
        panel.StatsGrid.DrainRelayoutQueue();
        panel.StatsGrid.DrainPaintQueue();
    });
}

bool WritePicture(rg_JingXiTongJiLei& panel, const std::string& path)
{
    PumpSheetMessagesFor(50);
    const int width = panel.GetWidth();
    const int height = panel.GetHeight();
    SheetCanvas picture(width, height);
    picture.Grab(panel.GetWindow(), 0, 0, width, height);
    if (!picture.SavePng(path)) {
        std::fprintf(stderr, "stats_bench: cannot write %s\n", path.c_str());
        return false;
    }
    std::fprintf(stderr, "%s: %d x %d\n", path.c_str(), width, height);
    return true;
}

int Run(const char* file, const std::string& pictureFolder)
{
    GdiplusSession gdiplus;
    TemporaryIconCache icons;

    rg_KorvelChaoLieKuang mainGrid;
    WindowlessImportHost host;
    rg_tessur_app::LogImporter importer(mainGrid, host);
    const double importMs = TimeMs([&] { importer.ImportLogFile(Utf8BytesToText(std::string_view(file))); }).ms;

    CTesWinForm form;
    form.SetText(u"stats_bench");
    const int width = rg_Korvel_MingLingJi::ScaleForDpi(kPanelWidth);
    const int height = rg_Korvel_MingLingJi::ScaleForDpi(kPanelHeight);
    form.Create(nullptr, 0, 0, width + 40, height + 60);
    rg_JingXiTongJiLei panel;
    // A history file that does not exist: the bench neither reads nor keeps the user's.
    const std::string history =
        (std::filesystem::temp_directory_path() / ("stats_bench_" + std::to_string(::getpid()) + ".history")).string();
    panel.HistoryPath = Utf8BytesToText(std::string_view(history));
    panel.SetSources({&mainGrid, &importer.ColumnIndex, [] { return CWString(u"http://www.example.com"); }, {}});
    panel.CreateIn(form, 0, 0, width, height, 65535);
    PumpSheetMessages();

    std::string json = "{\"file\": " + JsonText(Utf8BytesToText(std::string_view(file)).View()) +
                       ", \"rows\": " + std::to_string(mainGrid.GetRowCount()) +
                       ", \"import_ms\": " + std::to_string(importMs);
    bool pictures = true;
    for (int32_t view = 0; view < 4; ++view) {
        std::vector<BenchTiming> times;
        for (int i = 0; i < 3; ++i)
            times.push_back(ComputeMs(panel, view));
        const BenchTiming first = times.front();
        std::sort(times.begin(), times.end(), [](const BenchTiming& a, const BenchTiming& b) { return a.ms < b.ms; });
        const std::string name = kViewNames[view];
        char figures[256];
        std::snprintf(figures, sizeof figures,
                      ", \"%s_ms\": %.1f, \"%s_cpu_ms\": %.1f, \"%s_first_ms\": %.1f, \"%s_row_count\": %lld",
                      name.c_str(), times[1].ms, name.c_str(), times[1].cpuMs, name.c_str(), first.ms, name.c_str(),
                      static_cast<long long>(panel.StatsGrid.GetRowCount()));
        json += figures;
        if (view == 0 || view == 3)
            json += ", \"" + name + "_rows\": " + JsonRows(panel.StatsGrid);
        if (!pictureFolder.empty())
            pictures = WritePicture(panel, pictureFolder + "stats-" + name + ".png") && pictures;
    }
    std::printf("%s}\n", json.c_str());
    std::remove(history.c_str());
    return pictures ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string pictureFolder;
    std::string scale = "1";
    const char* file = ParseBenchArguments(argc, argv, {{"--png", &pictureFolder}, {"--scale", &scale}});
    const double uiScale = std::atof(scale.c_str());
    if (!file || uiScale < 1.0 || uiScale > 4.0) {
        std::fprintf(stderr, "usage: stats_bench LOG [--png OUTDIR [--scale S]] (S from 1 to 4)\n");
        return 2;
    }
    PreparePictureFolder(pictureFolder);
    return RunOffscreen(argc, argv, uiScale, [&] { return Run(file, pictureFolder); });
}
