// The four statistics views over the public logs beside the repository (skipped when they are
// absent): every view accounts for every imported line, the hours of an IIS log come from its
// time column, and the hour and status views of the Apache log agree with GoAccess, run as an
// independent reference (skipped when it is not installed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/statistics_views.h"
#include "base/convert.h"
#include "bench/windowless_import_host.h"
#include "controls/grid.h"
#include "engine/log_importer.h"
#include "engine/share_counters.h"
#include "support/test_data.h"
#include "temporary_folder.h"

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using rg_tessur_app::SourceList;
using rg_tessur_app::StatisticsInput;

namespace {

// A log imported as the main window imports it, with its sources.
struct ImportedLog {
    explicit ImportedLog(const std::string& path)
    {
        importer.ImportLogFile(Utf8BytesToText(std::string_view(path)));
        sources = SourceList::Collect(rg_tessur_app::SpiderShareCounts);
    }
    StatisticsInput Input(int32_t tab = 0) const { return StatisticsInput{grid, importer.ColumnIndex, sources, tab}; }

    rg_KorvelChaoLieKuang grid;
    WindowlessImportHost host;
    rg_tessur_app::LogImporter importer{grid, host};
    SourceList sources;
};

int64_t Number(const rg_KorvelChaoLieKuang& grid, int64_t row, int32_t column)
{
    return std::atoll(WindowlessImportHost::Utf8(grid.GetCellText(row, column).View()).c_str());
}

// The sum of a column over the data rows.
int64_t ColumnSum(const rg_KorvelChaoLieKuang& grid, int32_t column)
{
    int64_t sum = 0;
    for (int64_t row = 1; row < grid.GetRowCount(); ++row)
        sum += Number(grid, row, column);
    return sum;
}

// What every view holds for a log of n lines.
void ExpectEveryLineCounted(const ImportedLog& log)
{
    const int64_t lines = log.grid.GetRowCount();
    ASSERT_GT(lines, 0);

    rg_KorvelChaoLieKuang hour;
    rg_tessur_app::BuildHourView(log.Input(), hour);
    ASSERT_EQ(hour.GetRowCount(), 25);
    const int32_t sum = hour.GetColumnCount() - 1;
    EXPECT_EQ(ColumnSum(hour, sum), lines);
    EXPECT_EQ(Number(hour, 0, sum), lines);
    // Each source's hours add up to its count in the total row.
    for (int32_t column = 1; column < sum; ++column)
        EXPECT_EQ(ColumnSum(hour, column), Number(hour, 0, column)) << column;

    rg_KorvelChaoLieKuang url;
    rg_tessur_app::BuildUrlView(log.Input(), url);
    EXPECT_EQ(Number(url, 0, 1), lines);
    EXPECT_EQ(ColumnSum(url, 1), lines);

    rg_tessur_app::IpLocationCacheMap cache;
    rg_KorvelChaoLieKuang ip;
    rg_tessur_app::BuildIpView(log.Input(), cache, ip);
    EXPECT_EQ(Number(ip, 0, 1), lines);
    EXPECT_EQ(ColumnSum(ip, 1), lines);
    // No URL has more distinct IPs than the log has.
    for (int64_t row = 1; row < url.GetRowCount(); ++row)
        EXPECT_LE(Number(url, row, 2), ip.GetRowCount() - 1);

    rg_KorvelChaoLieKuang status;
    rg_tessur_app::BuildStatusView(log.Input(), status);
    EXPECT_EQ(Number(status, 0, 1), lines);
    EXPECT_EQ(ColumnSum(status, 1), lines);

    // The source tabs split the lines: every line belongs to exactly one source.
    int64_t bySource = 0;
    for (int32_t tab = 1; tab <= log.sources.names.GetCount(); ++tab) {
        rg_KorvelChaoLieKuang one;
        rg_tessur_app::BuildStatusView(log.Input(tab), one);
        bySource += Number(one, 0, 1);
    }
    EXPECT_EQ(bySource, lines);
}

TEST(StatisticsOfRealLogs, EveryViewCountsEveryLine)
{
    int missing = 0;
    for (const char* log : {"apache-combined/apache_logs", "nginx-combined/nginx_logs", "iis-w3c/u_ex160106_iis85.log",
                            "iis-w3c/u_ex091107_iis70_crlf.log"}) {
        if (!HasTestData(log)) {
            ++missing;
            std::printf("skipped %s: %s\n", log, MissingTestData(log).c_str());
            continue;
        }
        SCOPED_TRACE(log);
        ImportedLog imported(TestDataPath(log));
        ExpectEveryLineCounted(imported);
    }
    if (missing == 4)
        GTEST_SKIP() << MissingTestData("");
}

TEST(StatisticsOfRealLogs, IisHoursComeFromTheTimeColumn)
{
    const char* log = "iis-w3c/u_ex160106_iis85.log";
    SKIP_WITHOUT_TEST_DATA(log);
    // The reference: the second field of every data line is hh:mm:ss.
    std::map<int, int64_t> expected;
    std::istringstream lines(ReadTestData(log));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t blank = line.find(' ');
        ASSERT_NE(blank, std::string::npos);
        ++expected[std::atoi(line.substr(blank + 1, 2).c_str())];
    }
    ImportedLog imported(TestDataPath(log));
    ASSERT_GT(imported.importer.ColumnIndex.ColTime, 0);
    rg_KorvelChaoLieKuang hour;
    rg_tessur_app::BuildHourView(imported.Input(), hour);
    for (int h = 0; h < 24; ++h)
        EXPECT_EQ(Number(hour, 1 + h, hour.GetColumnCount() - 1), expected[h]) << h;
}

// Runs a command and returns what it writes; empty when it cannot run.
std::string Output(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

bool HasGoAccess()
{
    return std::system("goaccess --version > /dev/null 2>&1") == 0 &&
           std::system("python3 --version > /dev/null 2>&1") == 0;
}

// GoAccess's visits per hour ("h <hour> <count>") and per status ("s <code> <count>").
std::map<std::string, int64_t> GoAccessCounts(const std::string& log, const std::string& json)
{
    const std::string run = "goaccess '" + log + "' --log-format=COMBINED --no-global-config -o '" + json +
                            "' > /dev/null 2>&1";
    if (std::system(run.c_str()) != 0)
        return {};
    const std::string script =
        "import json,sys\n"
        "d=json.load(open(sys.argv[1]))\n"
        "for x in d['visit_time']['data']: print('h', int(x['data']), x['hits']['count'])\n"
        "for g in d['status_codes']['data']:\n"
        "  for x in g.get('items', []): print('s', x['data'].split()[0], x['hits']['count'])\n";
    std::istringstream lines(Output("python3 -c \"" + script + "\" '" + json + "'"));
    std::map<std::string, int64_t> counts;
    std::string kind, key;
    int64_t count;
    while (lines >> kind >> key >> count)
        counts[kind + " " + key] = count;
    return counts;
}

TEST(StatisticsOfRealLogs, HourAndStatusViewsAgreeWithGoAccess)
{
    const char* log = "apache-combined/apache_logs";
    SKIP_WITHOUT_TEST_DATA(log);
    if (!HasGoAccess())
        GTEST_SKIP() << "goaccess or python3 is not installed (scripts/setup installs them)";
    // The lines both programs read: a line whose user agent lacks its closing quote is not split
    // into fields by the import (it stays whole in the first column), while GoAccess takes it.
    apptest::TemporaryFolder folder;
    const std::string path = WindowlessImportHost::Utf8(folder.PathOf("combined.log").View());
    {
        std::istringstream lines(ReadTestData(log));
        std::ofstream out(path, std::ios::binary);
        for (std::string line; std::getline(lines, line);) {
            if (std::count(line.begin(), line.end(), '"') == 6)
                out << line << '\n';
        }
    }
    const std::map<std::string, int64_t> reference =
        GoAccessCounts(path, WindowlessImportHost::Utf8(folder.PathOf("goaccess.json").View()));
    ASSERT_FALSE(reference.empty()) << "goaccess gave nothing";

    ImportedLog imported(path);
    rg_KorvelChaoLieKuang hour;
    rg_tessur_app::BuildHourView(imported.Input(), hour);
    std::map<std::string, int64_t> ours;
    for (int h = 0; h < 24; ++h)
        ours["h " + std::to_string(h)] = Number(hour, 1 + h, hour.GetColumnCount() - 1);
    rg_KorvelChaoLieKuang status;
    rg_tessur_app::BuildStatusView(imported.Input(), status);
    for (int64_t row = 1; row < status.GetRowCount(); ++row)
        ours["s " + std::to_string(Number(status, row, 0))] = Number(status, row, 1);
    EXPECT_EQ(ours, reference);
}

}  // namespace
