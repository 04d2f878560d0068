// Imports one access log into a grid window (1246 × 720 design pixels, on the offscreen platform)
// through the main window's import and times how long the grid's input handlers hold the window
// on it, each with the paints it asks for: a click on a row, a Shift+click from the first to the
// last row, Ctrl+A, a Ctrl+click with every row selected, a Down key, a page of wheel steps, and
// for comparison a sort by the URL column. Prints one JSON object: the elapsed milliseconds of the
// slowest of five runs of each, and its processor time ("_cpu_ms"), which a busy machine does not
// inflate.
//
//   grid_input_bench LOG
#include <cstdio>
#include <utility>

#include "bench/bench_grid_window.h"
#include "bench/bench_program.h"
#include "bench/bench_timing.h"
#include "bench/sheets/sheet_session.h"
#include "controls/grid.h"
#include "platform/system/key_state.h"
#include "platform/window/application.h"
#include "platform/window/keys.h"

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;

constexpr int32_t kCtrl = 0x2000;
constexpr int kRuns = 5;

// The slowest of kRuns runs of the work and the messages it leaves behind; `prepare` runs
// before each, untimed.
template <class Prepare, class Work>
BenchTiming Slowest(Prepare prepare, Work work)
{
    BenchTiming slowest;
    for (int i = 0; i < kRuns; ++i) {
        prepare();
        PumpSheetMessages();
        const BenchTiming run = TimeMs([&] {
            work();
            PumpSheetMessages();
        });
        if (run.ms > slowest.ms)
            slowest = run;
    }
    return slowest;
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
    BenchGridWindow window(u"grid_input_bench");
    rg_KorvelChaoLieKuang& grid = window.Grid;
    window.ImportLog(file);
    grid.MultiSelect = 1;
    const int64_t rows = grid.GetRowCount();
    if (rows == 0) {
        std::fprintf(stderr, "grid_input_bench: no rows imported from %s\n", file);
        return 1;
    }

    const BenchTiming click = Slowest([&] { ScrollTo(grid, 0); }, [&] { ClickSlot(grid, 2); });
    const BenchTiming shiftClick = Slowest(
        [&] {
            ScrollTo(grid, 0);
            ClickSlot(grid, 0);
            ScrollTo(grid, rows - 1);
            plat::SetKeyStateForTesting(plat::VK_SHIFT, true);
        },
        [&] { ClickSlot(grid, static_cast<int32_t>(rows - 1 - grid.TopRow)); });
    plat::SetKeyStateForTesting(plat::VK_SHIFT, false);
    const int64_t shiftSelected = grid.SelectedRows.GetCount();
    const BenchTiming ctrlA = Slowest([&] { grid.SelectedRows.Clear(); }, [&] { grid.OnKeyDown(&grid.BodyPanel, 'A', kCtrl); });
    const BenchTiming ctrlClickAll = Slowest(
        [&] {
            grid.OnKeyDown(&grid.BodyPanel, 'A', kCtrl);
            ScrollTo(grid, rows - 1);
            plat::SetKeyStateForTesting(plat::VK_CONTROL, true);
        },
        [&] { ClickSlot(grid, static_cast<int32_t>(rows - 1 - grid.TopRow)); });
    plat::SetKeyStateForTesting(plat::VK_CONTROL, false);
    const BenchTiming down = Slowest(
        [&] {
            ScrollTo(grid, rows / 2);
            grid.OnKeyDown(&grid.BodyPanel, 'A', kCtrl);
        },
        [&] { grid.OnKeyDown(&grid.BodyPanel, plat::VK_DOWN, 0); });
    const BenchTiming wheelPage = Slowest([&] { ScrollTo(grid, rows / 2); },
                                       [&] { grid.OnMouseWheel(&grid.BodyPanel, -grid.VisibleRowCount, 0); });

    const int32_t url = ColumnTitled(grid, u"URL");
    const BenchTiming sort =
        url >= 0 ? TimeMs([&] { grid.SortRows(rg_KorvelChaoLieKuang::SortByText, url, 1, 0); }) : BenchTiming {-1, -1};

    std::printf("{\"rows\": %lld, \"row_slots\": %d, \"shift_click_selected\": %lld", static_cast<long long>(rows),
                grid.VisibleRowCount, static_cast<long long>(shiftSelected));
    const std::pair<const char*, BenchTiming> timings[] = {{"click", click},
                                                      {"shift_click_all", shiftClick},
                                                      {"ctrl_a", ctrlA},
                                                      {"ctrl_click_all_selected", ctrlClickAll},
                                                      {"down_key_all_selected", down},
                                                      {"wheel_page", wheelPage},
                                                      {"sort_url", sort}};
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
    return RunOffscreen(argc, argv, 1.0, [&] { return Run(argv[1]); });
}
