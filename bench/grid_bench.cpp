// Imports one access log into a grid window (1246 × 720 design pixels, on the offscreen platform)
// through the main window's import and times the grid's bulk operations on it: painting a full
// window of rows at the top, in the middle and at the end of the rows, sorting by the URL, status
// and date columns, and exporting every row. Prints one JSON object: elapsed milliseconds, and
// the processor time of the work ("_cpu_ms"), which a busy machine does not inflate.
//
//   grid_bench LOG [--export OUT] [--png OUTDIR [--scale S]]
//
// The export goes to OUT (csv or txt by its extension) through ExportGridToFile; without
// --export to a csv file in the temporary folder, removed afterwards. With --png the grid, with
// its category icons, a few rows selected and sorted by its URL column (descending, that header
// cell hot), is written to OUTDIR/grid.png at the UI scale S (1 by default; the paint times are then at that scale too).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/convert.h"
#include "base/value_arrays.h"
#include "bench/bench_grid_window.h"
#include "bench/bench_program.h"
#include "bench/bench_timing.h"
#include "bench/sheets/icon_cache_folder.h"
#include "bench/sheets/sheet_canvas.h"
#include "bench/sheets/sheet_session.h"
#include "bench/windowless_import_host.h"
#include "controls/grid.h"
#include "controls/grid_export.h"
#include "drawing/dpi_scale.h"
#include "drawing/icon_cache.h"
#include "foundation/file_saving.h"
#include "platform/system/message_box.h"
#include "platform/window/application.h"

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using Kind = rg_KorvelChaoLieKuang::SortKeyKind;

BenchTiming SortMs(rg_KorvelChaoLieKuang& grid, int32_t kind, int32_t column)
{
    if (column < 0)
        return {-1, -1};
    return TimeMs([&] { grid.SortRows(kind, column, 1, 0); });
}

// The category icons in the order of the category numbers.
constexpr int32_t kCategoryIcons[] = {504, 505, 506, 507, 508, 510, 509, 511, 512, 513, 514, 515, 516};

void AddCategoryIcons(rg_KorvelChaoLieKuang& grid)
{
    for (int32_t id : kCategoryIcons) {
        const CTesMem png = rg_Korvel_MingLingJi::RenderResourceIcon(id, 24, 24, 0);
        grid.AddCellImage(png, rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei());
    }
}

// The median time of painting every row slot with the rows from `topRow` on.
double PaintMs(rg_KorvelChaoLieKuang& grid, int64_t topRow)
{
    grid.TopRow = static_cast<int32_t>(std::max<int64_t>(0, topRow));
    std::vector<double> times;
    for (int i = 0; i < 15; ++i)
        times.push_back(TimeMs([&] { grid.Paint(-1, -1, 0, 0, 0, 1); }).ms);
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The grid as the user sees it after a second click on the URL header: the rows in descending
// URL order (text keys, as the main window sorts that column), so that lines cut short without a
// URL go to the end, the cursor still on that header cell, a few rows selected.
bool WritePicture(rg_KorvelChaoLieKuang& grid, const std::string& folder)
{
    // A log without URLs is shown by its line numbers, largest first.
    const int32_t url = ColumnTitled(grid, u"URL");
    const int32_t sorted = std::max(0, url);
    grid.SortRows(url >= 0 ? Kind::SortByText : Kind::SortByLeadingNumber, sorted, 0, 0);
    grid.HotColumn = sorted;
    grid.MultiSelect = 1;
    grid.SelectedRows.Clear();
    for (int32_t row : {2, 3, 4, 7})
        grid.SelectedRows.Append(row);
    grid.EnsureVisible(0, -1);
    grid.Relayout(0, 0);
    PumpSheetMessagesFor(50);
    const int width = grid.GetWidth();
    const int height = grid.GetHeight();
    SheetCanvas picture(width, height);
    picture.Grab(grid.GetWindow(), 0, 0, width, height);
    const std::string path = folder + "grid.png";
    if (!picture.SavePng(path)) {
        std::fprintf(stderr, "grid_bench: cannot write %s\n", path.c_str());
        return false;
    }
    std::fprintf(stderr, "%s: %d x %d\n", path.c_str(), width, height);
    return true;
}

}  // namespace

int Run(const char* file, std::string exportPath, const std::string& pictureFolder);

int main(int argc, char** argv)
{
    std::string exportPath;
    std::string pictureFolder;
    std::string scale = "1";
    const char* file =
        ParseBenchArguments(argc, argv, {{"--export", &exportPath}, {"--png", &pictureFolder}, {"--scale", &scale}});
    const double uiScale = std::atof(scale.c_str());
    if (!file || uiScale < 1.0 || uiScale > 4.0) {
        std::fprintf(stderr, "usage: grid_bench LOG [--export OUT] [--png OUTDIR [--scale S]] (S from 1 to 4)\n");
        return 2;
    }
    PreparePictureFolder(pictureFolder);
    return RunOffscreen(argc, argv, uiScale, [&] { return Run(file, exportPath, pictureFolder); });
}

// Everything that lives in windows, made and gone between the start and the end of the
// application.
int Run(const char* file, std::string exportPath, const std::string& pictureFolder)
{
    const bool keepExport = !exportPath.empty();
    if (!keepExport)
        exportPath = (std::filesystem::temp_directory_path() / ("grid_bench_" + std::to_string(::getpid()) + ".csv")).string();

    GdiplusSession gdiplus;
    TemporaryIconCache icons;

    BenchGridWindow window(u"grid_bench");
    rg_KorvelChaoLieKuang& grid = window.Grid;
    AddCategoryIcons(grid);
    window.ImportLog(file);

    const int64_t rows = grid.GetRowCount();
    // The last rows that fill every row slot.
    const int64_t lastTop = rows - grid.VisibleRowCount;
    const double paintTop = PaintMs(grid, 0);
    const double paintMiddle = PaintMs(grid, rows / 2);
    const double paintEnd = PaintMs(grid, lastTop);
    grid.TopRow = 0;

    const BenchTiming url = SortMs(grid, Kind::SortByText, ColumnTitled(grid, u"URL"));
    const BenchTiming status = SortMs(grid, Kind::SortByLeadingNumber, ColumnTitled(grid, u"状态码"));
    const BenchTiming date = SortMs(grid, Kind::SortByDate, ColumnTitled(grid, u"日期时间"));

    std::string message;
    plat::SetMessageBoxHook([&](const plat::MessageBoxCall& call) {
        message = WindowlessImportHost::Utf8(call.text);
        return plat::IDOK;
    });
    CWString path = Utf8BytesToText(std::string_view(exportPath));
    rg_tessur_base::rg_LuoJiXingShuZuLei everyColumn;
    const BenchTiming exported = TimeMs([&] {
        rg_KorvelMingLingJi_ChuangKouZuJian::ExportGridToFile(nullptr, grid, nullptr, path, 0, everyColumn, 0, 0, 1,
                                                              CWString(), -1);
    });
    // The part of the export that builds the file's bytes, without writing them.
    CTesMem bytes;
    const BenchTiming build = TimeMs([&] {
        rg_KorvelMingLingJi_ChuangKouZuJian::GridExportOptions options;
        options.Csv = rg_KorvelMingLingJi_ChuangKouZuJian::IsCsvPath(path.View());
        bytes = rg_KorvelMingLingJi_ChuangKouZuJian::GridExportBytes(grid, options);
    });
    // The same with a site address chosen for each URL cell, as the main window's export writes
    // them when a home address is given.
    const BenchTiming buildSite = TimeMs([&] {
        rg_KorvelMingLingJi_ChuangKouZuJian::GridExportOptions options;
        options.Csv = rg_KorvelMingLingJi_ChuangKouZuJian::IsCsvPath(path.View());
        options.ExtraColumn = ColumnTitled(grid, u"URL");
        options.ExtraPrefix = [](int64_t, std::u16string_view cell) {
            return !cell.empty() && cell.front() != u'/' ? std::u16string_view(u"http://www.example.com/")
                                                         : std::u16string_view(u"http://www.example.com");
        };
        CTesMem siteBytes = rg_KorvelMingLingJi_ChuangKouZuJian::GridExportBytes(grid, options);
    });
    // And the part that writes them (to a temporary file beside, synced, renamed over the old).
    const BenchTiming write = TimeMs([&] { rg_Korvel_MingLingJi::WriteBytesToFile(path, bytes); });
    std::error_code error;
    const auto size = std::filesystem::file_size(exportPath, error);
    const double megabytes = error ? 0.0 : static_cast<double>(size) / 1e6;
    if (!keepExport)
        std::filesystem::remove(exportPath, error);
    if (message.rfind("导出完成", 0) != 0)
        std::fprintf(stderr, "%s\n", message.c_str());

    const bool pictureWritten = pictureFolder.empty() || WritePicture(grid, pictureFolder);

    auto perSecond = [&](double ms) { return ms > 0 ? megabytes * 1000.0 / ms : 0.0; };
    std::printf("{\"rows\": %lld, \"paint_top_ms\": %.2f, \"paint_middle_ms\": %.2f, \"paint_end_ms\": %.2f, "
                "\"paint_width\": %d, \"paint_height\": %d, \"paint_row_slots\": %d, \"sort_url_ms\": %.1f, \"sort_url_cpu_ms\": %.1f, \"sort_status_ms\": %.1f, "
                "\"sort_status_cpu_ms\": %.1f, \"sort_date_ms\": %.1f, \"sort_date_cpu_ms\": %.1f, "
                "\"export_ms\": %.1f, \"export_cpu_ms\": %.1f, \"export_build_ms\": %.1f, \"export_build_cpu_ms\": %.1f, \"export_build_site_cpu_ms\": %.1f, \"export_write_ms\": %.1f, \"export_bytes\": %.0f, "
                "\"export_mb_per_s\": %.1f, \"export_cpu_mb_per_s\": %.1f}\n",
                static_cast<long long>(rows), paintTop, paintMiddle, paintEnd, window.Width, window.Height, grid.VisibleRowCount, url.ms, url.cpuMs, status.ms, status.cpuMs, date.ms,
                date.cpuMs, exported.ms, exported.cpuMs, build.ms, build.cpuMs, buildSite.cpuMs, write.ms, megabytes * 1e6, perSecond(exported.ms),
                perSecond(exported.cpuMs));
    return pictureWritten ? 0 : 1;
}
