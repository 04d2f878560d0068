// Imports one access log through the import of the main window, without a window, and prints
// what it found, how fast it was, its peak memory and the longest time the import went without
// dispatching messages ("max_pump_gap_ms", from the start of the import to its end) as one JSON
// object, with the minor page faults the import took ("minor_faults").
//
//   import_bench FILE [--dump-rows OUT] [--then LOG2] [--write-wide-iis FIELDS]
//
// --then imports LOG2 into the same grid after FILE and adds the resident memory after it
// ("rss_after_then_bytes"): what the first import's rows left behind.
// --dump-rows writes every row as one line of tab-separated cell texts in UTF-8 (a tab, a
// newline or a carriage return inside a cell written as \t, \n or \r).
// --write-wide-iis first writes FILE as an IIS log whose first "#Fields:" line names FIELDS
// fields and whose later, narrower "#Fields:" line puts each data line's fields into the last
// of those columns: the peak memory shows what a row placed far to the right costs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "base/convert.h"
#include "base/mem.h"
#include "bench/bench_json.h"
#include "bench/bench_program.h"
#include "bench/bench_timing.h"
#include "bench/windowless_import_host.h"
#include "controls/grid.h"
#include "engine/log_importer.h"
#include "engine/share_counters.h"

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using rg_tessur_app::LogImporter;

// The windowless host that also keeps the longest time between two looks at the queue.
class BenchHost : public WindowlessImportHost {
public:
    // Nothing to dispatch; only the gap is measured.
    void PumpMessages() override { MarkPump(); }

    // Starts the pump gap measurement, and ends a gap at each pump and at the end of the import.
    void MarkPump()
    {
        const auto now = std::chrono::steady_clock::now();
        if (m_Measuring)
            MaxPumpGapMs = std::max(MaxPumpGapMs, std::chrono::duration<double, std::milli>(now - m_LastPump).count());
        m_Measuring = true;
        m_LastPump = now;
    }

    double MaxPumpGapMs = 0;

private:
    bool m_Measuring = false;
    std::chrono::steady_clock::time_point m_LastPump;
};

std::string JsonCounts(const rg_tessur_app::ShareCountMap& counts)
{
    std::string out = "{";
    bool first = true;
    for (const auto& [name, count] : counts) {
        if (!first)
            out += ", ";
        first = false;
        out += JsonText(name.View()) + ": " + std::to_string(count);
    }
    return out + "}";
}

// A size in bytes from this process's status in the kernel: "VmHWM:" the peak resident set,
// "VmRSS:" the resident set now.
long long StatusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(std::strlen(field))) * 1024;
    }
    return -1;
}

long long MinorFaults()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

bool DumpRows(const rg_KorvelChaoLieKuang& grid, const char* path)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    std::string line;
    for (int64_t row = 0; row < grid.GetRowCount(); ++row) {
        line.clear();
        for (int32_t column = 0; column < grid.GetColumnCount(); ++column) {
            if (column > 0)
                line += '\t';
            for (char c : BenchHost::Utf8(grid.GetCellText(row, column).View())) {
                if (c == '\t')
                    line += "\\t";
                else if (c == '\n')
                    line += "\\n";
                else if (c == '\r')
                    line += "\\r";
                else
                    line += c;
            }
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), file);
    }
    return std::fclose(file) == 0;
}

// The IIS log of --write-wide-iis: about 7 bytes per field of the first header, then 5,000
// short lines whose two fields go to the last column and to the second.
bool WriteWideIisLog(const char* path, int fields)
{
    std::ofstream out(path, std::ios::binary);
    out << "#Software: wide header\r\n#Fields: date c-ip";
    for (int i = 0; i < fields; ++i)
        out << " x-f" << i;
    out << "\r\n#Fields: x-f" << fields - 1 << " c-ip\r\n";
    for (int i = 0; i < 5000; ++i)
        out << "v" << i << " 10.0." << i / 250 % 250 << "." << i % 250 << "\r\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string dump;
    std::string then;
    std::string wideFields;
    const char* file = ParseBenchArguments(
        argc, argv, {{"--dump-rows", &dump}, {"--then", &then}, {"--write-wide-iis", &wideFields}});
    if (!file || (!wideFields.empty() && std::atoi(wideFields.c_str()) < 1)) {
        std::fprintf(stderr, "usage: import_bench FILE [--dump-rows OUT] [--then LOG2] [--write-wide-iis FIELDS]\n");
        return 2;
    }
    if (!wideFields.empty() && !WriteWideIisLog(file, std::atoi(wideFields.c_str()))) {
        std::fprintf(stderr, "cannot write %s\n", file);
        return 1;
    }

    rg_KorvelChaoLieKuang grid;
    BenchHost host;
    LogImporter importer(grid, host);
    const CWString path = Utf8BytesToText(std::string_view(file));
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    const long long bytes = error ? -1 : static_cast<long long>(size);

    const long long faultsBefore = MinorFaults();
    // The processor time of every thread of the process.
    const BenchTiming timing = TimeMs(
        [&] {
            host.MarkPump();
            importer.ImportLogFile(path);
            host.MarkPump();
        },
        RUSAGE_SELF);
    const double elapsedMs = timing.ms;
    const long long faults = MinorFaults() - faultsBefore;
    const long long peak = StatusBytes("VmHWM:");
    const long long rssAfter = StatusBytes("VmRSS:");

    std::string columns = "[";
    for (int32_t c = 0; c < grid.GetColumnCount(); ++c)
        columns += (c ? ", " : "") + JsonText(grid.GetColumnTitle(c).View());
    columns += "]";
    const int64_t rows = grid.GetRowCount();

    std::printf("{\"bytes\": %lld, \"charset\": %s, \"format_code\": %d, \"variant_code\": %d, "
                "\"columns\": %s, \"rows\": %lld, \"spider_shares\": %s, \"browser_shares\": %s, "
                "\"summary\": %s, \"elapsed_ms\": %.1f, \"cpu_ms\": %.1f, \"lines_per_second\": %.0f, "
                "\"peak_rss_bytes\": %lld, \"peak_rss_per_file_byte\": %.2f, \"max_pump_gap_ms\": %.1f, "
                "\"minor_faults\": %lld, \"rss_after_bytes\": %lld",
                bytes, JsonText(importer.LastCharset().View()).c_str(), importer.FormatCode,
                importer.VariantCode, columns.c_str(), static_cast<long long>(rows),
                JsonCounts(rg_tessur_app::SpiderShareCounts).c_str(),
                JsonCounts(rg_tessur_app::BrowserShareCounts).c_str(),
                JsonText(host.TitleHint.View()).c_str(), elapsedMs, timing.cpuMs,
                elapsedMs > 0 ? static_cast<double>(rows) * 1000.0 / elapsedMs : 0.0, peak,
                bytes > 0 ? static_cast<double>(peak) / static_cast<double>(bytes) : 0.0, host.MaxPumpGapMs,
                faults, rssAfter);

    if (!dump.empty() && !DumpRows(grid, dump.c_str())) {
        std::fprintf(stderr, "cannot write %s\n", dump.c_str());
        return 1;
    }
    if (!then.empty()) {
        importer.ImportLogFile(Utf8BytesToText(std::string_view(then)));
        std::printf(", \"then_rows\": %lld, \"rss_after_then_bytes\": %lld",
                    static_cast<long long>(grid.GetRowCount()), StatusBytes("VmRSS:"));
    }
    std::printf("}\n");

    return 0;
}
