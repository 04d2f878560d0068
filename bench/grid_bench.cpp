// Imports one access log into a grid through the main window's import and times the grid's bulk
// operations on it: sorting by the URL, status and date columns, and exporting every row. Prints
// one JSON object: elapsed milliseconds, and the processor time of the work ("_cpu_ms"), which a
// busy machine does not inflate.
//
//   grid_bench LOG [--export OUT]
//
// The export goes to OUT (csv or txt by its extension) through ExportGridToFile; without
// --export to a csv file in the temporary folder, removed afterwards.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/convert.h"
#include "base/value_arrays.h"
#include "bench/windowless_import_host.h"
#include "controls/grid.h"
#include "controls/grid_export.h"
#include "engine/log_importer.h"
#include "foundation/file_saving.h"
#include "platform/system/message_box.h"

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using Kind = rg_KorvelChaoLieKuang::SortKeyKind;

// The first column whose title starts with the text; -1 when none does.
int32_t ColumnTitled(const rg_KorvelChaoLieKuang& grid, std::u16string_view start)
{
    for (int32_t c = 0; c < grid.GetColumnCount(); ++c) {
        if (grid.GetColumnTitle(c).View().starts_with(start))
            return c;
    }
    return -1;
}

// The processor time of this thread so far, in milliseconds: unlike the elapsed time it does not
// grow while other work shares the machine.
double ThreadCpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Elapsed and processor milliseconds of one piece of work.
struct Timing {
    double ms = -1;
    double cpuMs = -1;
};

template <class Work>
Timing TimeMs(Work work)
{
    const double cpuStart = ThreadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    work();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            ThreadCpuMs() - cpuStart};
}

// -1 when the grid has no such column.
Timing SortMs(rg_KorvelChaoLieKuang& grid, int32_t kind, int32_t column)
{
    if (column < 0)
        return {};
    return TimeMs([&] { grid.SortRows(kind, column, 1, 0); });
}

}  // namespace

int main(int argc, char** argv)
{
    const char* file = nullptr;
    std::string exportPath;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--export") == 0 && i + 1 < argc)
            exportPath = argv[++i];
        else if (!file)
            file = argv[i];
        else
            file = nullptr, i = argc;
    }
    if (!file) {
        std::fprintf(stderr, "usage: grid_bench LOG [--export OUT]\n");
        return 2;
    }
    const bool keepExport = !exportPath.empty();
    if (!keepExport)
        exportPath = (std::filesystem::temp_directory_path() / ("grid_bench_" + std::to_string(::getpid()) + ".csv")).string();

    rg_KorvelChaoLieKuang grid;
    WindowlessImportHost host;
    rg_tessur_app::LogImporter importer(grid, host);
    importer.ImportLogFile(Utf8BytesToText(std::string_view(file)));

    const Timing url = SortMs(grid, Kind::SortByText, ColumnTitled(grid, u"URL"));
    const Timing status = SortMs(grid, Kind::SortByLeadingNumber, ColumnTitled(grid, u"状态码"));
    const Timing date = SortMs(grid, Kind::SortByDate, ColumnTitled(grid, u"日期时间"));

    std::string message;
    plat::SetMessageBoxHook([&](const plat::MessageBoxCall& call) {
        message = WindowlessImportHost::Utf8(call.text);
        return plat::IDOK;
    });
    CWString path = Utf8BytesToText(std::string_view(exportPath));
    rg_tessur_base::rg_LuoJiXingShuZuLei everyColumn;
    const Timing exported = TimeMs([&] {
        rg_KorvelMingLingJi_ChuangKouZuJian::ExportGridToFile(nullptr, grid, nullptr, path, 0, everyColumn, 0, 0, 1,
                                                              CWString(), -1);
    });
    // The part of the export that builds the file's bytes, without writing them.
    CTesMem bytes;
    const Timing build = TimeMs([&] {
        rg_KorvelMingLingJi_ChuangKouZuJian::GridExportOptions options;
        options.Csv = rg_KorvelMingLingJi_ChuangKouZuJian::IsCsvPath(path.View());
        bytes = rg_KorvelMingLingJi_ChuangKouZuJian::GridExportBytes(grid, options);
    });
    // And the part that writes them (to a temporary file beside, synced, renamed over the old).
    const Timing write = TimeMs([&] { rg_Korvel_MingLingJi::WriteBytesToFile(path, bytes); });
    std::error_code error;
    const auto size = std::filesystem::file_size(exportPath, error);
    const double megabytes = error ? 0.0 : static_cast<double>(size) / 1e6;
    if (!keepExport)
        std::filesystem::remove(exportPath, error);
    if (message.rfind("导出完成", 0) != 0)
        std::fprintf(stderr, "%s\n", message.c_str());

    auto perSecond = [&](double ms) { return ms > 0 ? megabytes * 1000.0 / ms : 0.0; };
    std::printf("{\"rows\": %lld, \"sort_url_ms\": %.1f, \"sort_url_cpu_ms\": %.1f, \"sort_status_ms\": %.1f, "
                "\"sort_status_cpu_ms\": %.1f, \"sort_date_ms\": %.1f, \"sort_date_cpu_ms\": %.1f, "
                "\"export_ms\": %.1f, \"export_cpu_ms\": %.1f, \"export_build_ms\": %.1f, \"export_write_ms\": %.1f, \"export_bytes\": %.0f, "
                "\"export_mb_per_s\": %.1f, \"export_cpu_mb_per_s\": %.1f}\n",
                static_cast<long long>(grid.GetRowCount()), url.ms, url.cpuMs, status.ms, status.cpuMs, date.ms,
                date.cpuMs, exported.ms, exported.cpuMs, build.ms, write.ms, megabytes * 1e6, perSecond(exported.ms),
                perSecond(exported.cpuMs));
    return 0;
}
