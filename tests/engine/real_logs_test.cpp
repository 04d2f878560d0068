// The import and the classification over the real logs and agent lists of the test data.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/convert.h"
#include "controls/grid.h"
#include "engine/log_importer.h"
#include "engine/share_counters.h"
#include "engine/user_agent_classifier.h"
#include "fake_import_host.h"
#include "support/test_data.h"

using namespace rg_tessur_app;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;

namespace {

// The constructor runs the whole import, so the grid, the share counters and the host hints are
// already filled when a test reads them; grid and host come before importer for the same
// construction order as in the other fixture.
struct Imported {
    rg_KorvelChaoLieKuang grid;
    FakeImportHost host;
    LogImporter importer{grid, host};

    explicit Imported(const std::string& path)
    {
        importer.ImportLogFile(Utf8BytesToText(std::string_view(path)));
    }
    int64_t CountedRows() const
    {
        // The two share maps group the same rows in different ways, so the test expects each to
        // sum to the imported row count and to match the other.
        int64_t spiders = 0, browsers = 0;
        for (const auto& [name, count] : SpiderShareCounts)
            spiders += count;
        for (const auto& [name, count] : BrowserShareCounts)
            browsers += count;
        EXPECT_EQ(spiders, browsers);
        return spiders;
    }
};

// A key absent from the map reads as 0, so a category that never appeared fails on its value and
// does not dereference a null pointer.
int Count(const ShareCountMap& map, std::u16string_view key)
{
    const int32_t* value = map.Find(CWString(key));
    return value ? *value : 0;
}

}  // namespace

TEST(RealLogs, IisLogs)
{
    const struct {
        const char* file;
        int64_t rows;
        int32_t columns;
    } logs[] = {{"iis-w3c/u_ex091107_iis70_crlf.log", 352, 18}, {"iis-w3c/u_ex160106_iis85.log", 1257, 16}};
    for (const auto& log : logs) {
        SKIP_WITHOUT_TEST_DATA(log.file);
        Imported imported(TestDataPath(log.file));
        EXPECT_EQ(imported.importer.FormatCode, 0);
        EXPECT_EQ(imported.grid.GetRowCount(), log.rows) << log.file;
        EXPECT_EQ(imported.grid.GetColumnCount(), log.columns) << log.file;
        EXPECT_EQ(imported.CountedRows(), log.rows);
        const int32_t agent = imported.importer.ColumnIndex.ColUserAgent;
        ASSERT_GT(agent, 0);
        for (int64_t row = 0; row < imported.grid.GetRowCount(); ++row) {
            // Column 0 numbers rows from 1, so row 0 must show "1".
            EXPECT_EQ(imported.grid.GetCellText(row, 0), CWString(static_cast<long long>(row + 1)));
            EXPECT_FALSE(imported.grid.GetCellText(row, agent).IsEmpty());
        }
    }
}

TEST(RealLogs, CombinedLogsWithoutHeader)
{
    const struct {
        const char* file;
        int64_t rows;
    } logs[] = {{"apache-combined/apache_logs", 10000}, {"nginx-combined/nginx_logs", 51462}};
    // "20yy-mm-dd hh:mm:ss"
    auto isDate = [](std::u16string_view text) {
        // Each '#' must be a digit and every other character must match exactly, so "2015-05-17
        // 10:05:03" passes while "15-05-17 10:05:03" fails on length.
        const std::u16string_view shape = u"20##-##-## ##:##:##";
        if (text.size() != shape.size())
            return false;
        for (size_t i = 0; i < shape.size(); ++i) {
            if (shape[i] == u'#' ? !(text[i] >= u'0' && text[i] <= u'9') : text[i] != shape[i])
                return false;
        }
        return true;
    };
    for (const auto& log : logs) {
        SKIP_WITHOUT_TEST_DATA(log.file);
        Imported imported(TestDataPath(log.file));
        // Neither file has a header, so the variant, expected as 9 for both, and the 12 columns
        // (11 fields plus the sequence) come from detection on the first line.
        EXPECT_EQ(imported.importer.VariantCode, 9) << log.file;
        EXPECT_EQ(imported.grid.GetRowCount(), log.rows) << log.file;
        EXPECT_EQ(imported.grid.GetColumnCount(), 12);
        EXPECT_EQ(imported.CountedRows(), log.rows);
        // A stride of 97 samples rows from the whole file without checking each of the 51462 rows.
        for (int64_t row = 0; row < imported.grid.GetRowCount(); row += 97) {
            CWString when = imported.grid.GetCellText(row, imported.importer.ColumnIndex.ColDateTime);
            EXPECT_TRUE(isDate(when.View())) << log.file << " row " << row;
            EXPECT_EQ(imported.grid.GetCellText(row, imported.importer.ColumnIndex.ColMethod).GetLength() >= 3, true);
        }
    }
}

// The Nginx log has 50 lines from IPv6 clients, all of them fetching with APT, Wget or Chef.
TEST(RealLogs, NginxLinesOfIpv6Clients)
{
    SKIP_WITHOUT_TEST_DATA("nginx-combined/nginx_logs");
    Imported imported(TestDataPath("nginx-combined/nginx_logs"));
    const rg_LieSuoYinLei& index = imported.importer.ColumnIndex;
    int ipv6 = 0;
    for (int64_t row = 0; row < imported.grid.GetRowCount(); ++row) {
        // A dotted IPv4 address has no colon, so any colon in the client column marks one of the
        // IPv6 rows.
        if (imported.grid.GetCellText(row, index.ColClientIp).View().find(u':') == std::u16string_view::npos)
            continue;
        ++ipv6;
        EXPECT_EQ(imported.grid.GetCellText(row, index.ColMethod), u"GET") << "row " << row;
        EXPECT_EQ(imported.grid.GetCellText(row, index.ColDateTime).View().substr(0, 5), u"2015-") << "row " << row;
        EXPECT_FALSE(imported.grid.GetCellText(row, index.ColUserAgent).IsEmpty()) << "row " << row;
    }
    EXPECT_EQ(ipv6, 50);
}

TEST(RealLogs, ApacheLogCounts)
{
    SKIP_WITHOUT_TEST_DATA("apache-combined/apache_logs");
    Imported imported(TestDataPath("apache-combined/apache_logs"));
    // The spider map lists each spider by name and lumps all browsers into "浏览器", and the browser
    // map does the reverse, so 8732 browsers plus 1268 spiders make the 10000 rows.
    EXPECT_EQ(Count(SpiderShareCounts, u"谷歌蜘蛛(Googlebot)"), 542);
    EXPECT_EQ(Count(SpiderShareCounts, u"浏览器"), 8732);
    EXPECT_EQ(Count(BrowserShareCounts, u"蜘蛛程序"), 1268);
    EXPECT_EQ(Count(BrowserShareCounts, u"Chrome浏览器"), 3092);
    // The last hint given to the host reports how many rows the import took in.
    EXPECT_EQ(imported.host.hints.back().find(u"导入了 10000 行记录[Apache日志]") != std::u16string::npos, true);
}

// The import's table walk gives what the walk over the tree gives, on every listed agent.
TEST(RealLogs, ClassifierTableMatchesTheTreeWalk)
{
    // The agents are the quoted texts of the two lists: "user_agent_string: '...'" lines of
    // the one, and the lines that hold only a quoted string (the instances) of the other.
    std::vector<std::u16string> agents;
    auto add = [&](const std::string& text) {
        // The test data files are UTF-8, and the classifiers take UTF-16 text.
        agents.push_back(std::u16string(Utf8BytesToText(std::string_view(text)).View()));
    };
    for (const char* file : {"browser-user-agents/test_ua.yaml", "crawler-user-agents/crawler-user-agents.json"}) {
        SKIP_WITHOUT_TEST_DATA(file);
        std::ifstream in(TestDataPath(file));
        std::string line;
        const std::string key = "user_agent_string: '";
        while (std::getline(in, line)) {
            size_t at = line.find(key);
            // The npos check runs first, so back() is reached only on a non-empty line; the length
            // leaves out the closing single quote.
            if (at != std::string::npos && line.back() == '\'') {
                add(line.substr(at + key.size(), line.size() - at - key.size() - 1));
                continue;
            }
            size_t first = line.find_first_not_of(" \t");
            size_t last = line.find_last_not_of(" \t,");
            // A list entry is a line whose first non-blank character and last character before
            // blanks or a comma are both quotes and which holds no `":`; for `  "abc",` first is 2
            // and last is 6, which gives "abc", while key-value lines are skipped.
            if (first != std::string::npos && last > first && line[first] == '"' && line[last] == '"' &&
                line.find("\":") == std::string::npos)
                add(line.substr(first + 1, last - first - 1));
        }
    }
    // Guards against an extraction that silently found few or no agents.
    EXPECT_GT(agents.size(), 3000u);
    rg_Korvel_MingLingJi::rg_KorvelZiDianShu tree;
    BuildUserAgentTree(tree);
    UserAgentClassifier table;
    // The table is built from the same tree, so for every agent the two must give the same class.
    table.Build(tree);
    int spiders = 0;
    for (const auto& agent : agents) {
        const int t = ClassifyUserAgent(tree, agent);
        EXPECT_EQ(table.Classify(agent), t) << std::string(agent.begin(), agent.end());
        // Class numbers 1 to 30 are the ones this test treats as spiders; more than 100 of them
        // shows the lists reach that part of the table.
        spiders += t >= 1 && t <= 30;
    }
    EXPECT_GT(spiders, 100);
}
