// Imports one access log into a grid window (1246 × 720 design pixels, on the offscreen platform)
// through the main window's import and times how long the grid's input handlers hold the window
// on it, each with the paints it asks for: a click on a row, a Shift+click from the first to the
// last row, Ctrl+A, a Ctrl+click with every row selected, a Down key, a page of wheel steps, and
// for comparison a sort by the URL column. Prints one JSON object of elapsed milliseconds (the
// slowest of five runs of each) and the processor time of the sort.
//
//   grid_input_bench LOG
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>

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

// The slowest of kRuns runs of the work and the messages it leaves behind; `prepare` runs
// before each, untimed.
template <class Prepare, class Work>
double SlowestMs(Prepare prepare, Work work)
{
    double slowest = 0;
    for (int i = 0; i < kRuns; ++i) {
        prepare();
        PumpSheetMessages();
        const auto start = std::chrono::steady_clock::now();
        work();
        PumpSheetMessages();
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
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

    const double click = SlowestMs([&] { ScrollTo(grid, 0); }, [&] { ClickSlot(grid, 2); });
    const double shiftClick = SlowestMs(
        [&] {
            ScrollTo(grid, 0);
            ClickSlot(grid, 0);
            ScrollTo(grid, rows - 1);
            plat::SetKeyStateForTesting(plat::VK_SHIFT, true);
        },
        [&] { ClickSlot(grid, static_cast<int32_t>(rows - 1 - grid.TopRow)); });
    plat::SetKeyStateForTesting(plat::VK_SHIFT, false);
    const int64_t shiftSelected = grid.SelectedRows.GetCount();
    const double ctrlA = SlowestMs([&] { grid.SelectedRows.Clear(); }, [&] { grid.OnKeyDown(&grid.BodyPanel, 'A', kCtrl); });
    const double ctrlClickAll = SlowestMs(
        [&] {
            grid.OnKeyDown(&grid.BodyPanel, 'A', kCtrl);
            ScrollTo(grid, rows - 1);
            plat::SetKeyStateForTesting(plat::VK_CONTROL, true);
        },
        [&] { ClickSlot(grid, static_cast<int32_t>(rows - 1 - grid.TopRow)); });
    plat::SetKeyStateForTesting(plat::VK_CONTROL, false);
    const double down = SlowestMs(
        [&] {
            ScrollTo(grid, rows / 2);
            grid.OnKeyDown(&grid.BodyPanel, 'A', kCtrl);
        },
        [&] { grid.OnKeyDown(&grid.BodyPanel, plat::VK_DOWN, 0); });
    const double wheelPage = SlowestMs([&] { ScrollTo(grid, rows / 2); },
                                       [&] { grid.OnMouseWheel(&grid.BodyPanel, -grid.VisibleRowCount, 0); });

    const int32_t url = ColumnTitled(grid, u"URL");
    const double cpuStart = ThreadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    if (url >= 0)
        grid.SortRows(rg_KorvelChaoLieKuang::SortByText, url, 1, 0);
    const double sort = url >= 0 ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() : -1;
    const double sortCpu = url >= 0 ? ThreadCpuMs() - cpuStart : -1;

    std::printf("{\"rows\": %lld, \"row_slots\": %d, \"click_ms\": %.2f, \"shift_click_all_ms\": %.2f, "
                "\"shift_click_selected\": %lld, \"ctrl_a_ms\": %.2f, \"ctrl_click_all_selected_ms\": %.2f, "
                "\"down_key_all_selected_ms\": %.2f, \"wheel_page_ms\": %.2f, \"sort_url_ms\": %.1f, \"sort_url_cpu_ms\": %.1f}\n",
                static_cast<long long>(rows), grid.VisibleRowCount, click, shiftClick,
                static_cast<long long>(shiftSelected), ctrlA, ctrlClickAll, down, wheelPage, sort, sortCpu);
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
