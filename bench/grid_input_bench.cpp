// Imports one access log into a grid window (1246 × 720 design pixels, on the offscreen platform)
// through the main window's import and times how long the grid's input handlers hold the window
// on it, each with the paints it asks for: a click on a row, a Shift+click from the first to the
// last row, Ctrl+A, a Ctrl+click with every row selected, a Down key, a page of wheel steps, and
// for comparison a sort by the URL column. Prints one JSON object: the elapsed milliseconds of the
// slowest of five runs of each, and its processor time ("_cpu_ms"), which a busy machine does not
// inflate.
//
//   grid_input_bench LOG
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <utility>

#include "base/convert.h"
#include "base/win_form.h"
#include "bench/sheets/sheet_session.h"
#include "bench/windowless_import_host.h"
#include "controls/grid.h"
#include "drawing/dpi_scale.h"
#include "engine/log_importer.h"
#include "platform/system/key_state.h"
#include "platform/window/application.h"
#include "platform/window/keys.h"

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;

constexpr int kGridWidth = 1246;
constexpr int kGridHeight = 720;
constexpr int32_t kCtrl = 0x2000;
constexpr int kRuns = 5;

double ThreadCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Elapsed and processor milliseconds of one run.
struct Timing {
    double ms = 0;
    double cpuMs = 0;
};

// The slowest of kRuns runs of the work and the messages it leaves behind; `prepare` runs
// before each, untimed.
template <class Prepare, class Work>
Timing Slowest(Prepare prepare, Work work)
{
    Timing slowest;
    for (int i = 0; i < kRuns; ++i) {
        prepare();
        PumpSheetMessages();
        const double cpuStart = ThreadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        work();
        PumpSheetMessages();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (ms > slowest.ms)
            slowest = {ms, ThreadCpuMs() - cpuStart};
    }
    return slowest;
}

int32_t ColumnTitled(const rg_KorvelChaoLieKuang& grid, std::u16string_view start)
{
    for (int32_t c = 0; c < grid.GetColumnCount(); ++c) {
        if (grid.GetColumnTitle(c).View().starts_with(start))
            return c;
    }
    return -1;
}

// A left press and release in the middle of row slot `slot`, as the body panel reports them.
void ClickSlot(rg_KorvelChaoLieKuang& grid, int32_t slot)
{
    const int32_t y = slot * grid.RowPitch() + grid.RowPitch() / 2;
    grid.OnMouseMove(&grid.BodyPanel, 40, y, 0);
    grid.OnMouseDown(&grid.BodyPanel, 0, 40, y, 0);
    grid.OnLeftButtonUp(&grid.BodyPanel, 40, y, 0);
}

void ScrollTo(rg_KorvelChaoLieKuang& grid, int64_t row)
{
    grid.EnsureVisible(row, -1);
}

int Run(const char* file)
{
    GdiplusSession gdiplus;
    CTesWinForm form;
    form.SetText(u"grid_input_bench");
    const int width = rg_Korvel_MingLingJi::ScaleForDpi(kGridWidth);
    const int height = rg_Korvel_MingLingJi::ScaleForDpi(kGridHeight);
    form.Create(nullptr, 0, 0, width + 40, height + 60);
    rg_KorvelChaoLieKuang grid;
    grid.CreateIn(form, 0, 0, width, height);
    PumpSheetMessages();
    WindowlessImportHost host;
    rg_tessur_app::LogImporter importer(grid, host);
    importer.ImportLogFile(Utf8BytesToText(std::string_view(file)));
    grid.AutoFitColumns(0, 0.6, 0.6, 0);
    grid.MultiSelect = 1;
    PumpSheetMessages();
    const int64_t rows = grid.GetRowCount();
    if (rows == 0) {
        std::fprintf(stderr, "grid_input_bench: no rows imported from %s\n", file);
        return 1;
    }

    const Timing click = Slowest([&] { ScrollTo(grid, 0); }, [&] { ClickSlot(grid, 2); });
    const Timing shiftClick = Slowest(
        [&] {
            ScrollTo(grid, 0);
            ClickSlot(grid, 0);
            ScrollTo(grid, rows - 1);
            plat::SetKeyStateForTesting(plat::VK_SHIFT, true);
        },
        [&] { ClickSlot(grid, static_cast<int32_t>(rows - 1 - grid.TopRow)); });
    plat::SetKeyStateForTesting(plat::VK_SHIFT, false);
    const int64_t shiftSelected = grid.SelectedRows.GetCount();
    const Timing ctrlA = Slowest([&] { grid.SelectedRows.Clear(); }, [&] { grid.OnKeyDown(&grid.BodyPanel, 'A', kCtrl); });
    const Timing ctrlClickAll = Slowest(
        [&] {
            grid.OnKeyDown(&grid.BodyPanel, 'A', kCtrl);
            ScrollTo(grid, rows - 1);
            plat::SetKeyStateForTesting(plat::VK_CONTROL, true);
        },
        [&] { ClickSlot(grid, static_cast<int32_t>(rows - 1 - grid.TopRow)); });
    plat::SetKeyStateForTesting(plat::VK_CONTROL, false);
    const Timing down = Slowest(
        [&] {
            ScrollTo(grid, rows / 2);
            grid.OnKeyDown(&grid.BodyPanel, 'A', kCtrl);
        },
        [&] { grid.OnKeyDown(&grid.BodyPanel, plat::VK_DOWN, 0); });
    const Timing wheelPage = Slowest([&] { ScrollTo(grid, rows / 2); },
                                       [&] { grid.OnMouseWheel(&grid.BodyPanel, -grid.VisibleRowCount, 0); });

    const int32_t url = ColumnTitled(grid, u"URL");
    const double cpuStart = ThreadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    if (url >= 0)
        grid.SortRows(rg_KorvelChaoLieKuang::SortByText, url, 1, 0);
    const double sort = url >= 0 ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() : -1;
    const double sortCpu = url >= 0 ? ThreadCpuMs() - cpuStart : -1;

    std::printf("{\"rows\": %lld, \"row_slots\": %d, \"shift_click_selected\": %lld", static_cast<long long>(rows),
                grid.VisibleRowCount, static_cast<long long>(shiftSelected));
    const std::pair<const char*, Timing> timings[] = {{"click", click},
                                                      {"shift_click_all", shiftClick},
                                                      {"ctrl_a", ctrlA},
                                                      {"ctrl_click_all_selected", ctrlClickAll},
                                                      {"down_key_all_selected", down},
                                                      {"wheel_page", wheelPage},
                                                      {"sort_url", Timing{sort, sortCpu}}};
    for (const auto& [name, timing] : timings)
        std::printf(", \"%s_ms\": %.2f, \"%s_cpu_ms\": %.2f", name, timing.ms, name, timing.cpuMs);
    std::printf("}\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: grid_input_bench LOG\n");
        return 2;
    }
    StartOffscreenApplication(argc, argv, 1.0);
    const int result = Run(argv[1]);
    plat::ShutdownApplication();
    return result;
}
