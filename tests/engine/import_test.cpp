#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/grid.h"
#include "engine/line_patterns.h"
#include "engine/log_importer.h"
#include "engine/share_counters.h"
#include "fake_import_host.h"

using namespace rg_tessur_app;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;

namespace {

using Texts = std::vector<std::u16string>;

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Dir = std::filesystem::temp_directory_path() /
                ("engine_import_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    // Writes a file and returns its path as a text.
    CWString Write(const std::string& name, const std::string& bytes)
    {
        std::filesystem::path path = m_Dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        std::string s = path.string();
        return CWString(std::u16string(s.begin(), s.end()));
    }

    Texts Row(int64_t row) const
    {
        Texts out;
        for (int32_t c = 0; c < grid.GetColumnCount(); ++c)
            out.emplace_back(grid.GetCellText(row, c).View());
        return out;
    }
    Texts Titles() const
    {
        Texts out;
        for (int32_t c = 0; c < grid.GetColumnCount(); ++c)
            out.emplace_back(grid.GetColumnTitle(c).View());
        return out;
    }
    static int Count(const ShareCountMap& map, std::u16string_view key)
    {
        const int32_t* value = map.Find(CWString(key));
        return value ? *value : 0;
    }
    // The summary without its elapsed time.
    std::u16string Summary() const
    {
        const std::u16string& hint = host.hints.back();
        size_t cut = hint.find(u"。");
        return hint.substr(0, 8) + u"…" + hint.substr(cut);
    }

    rg_KorvelChaoLieKuang grid;
    FakeImportHost host;
    LogImporter importer{grid, host};
    std::filesystem::path m_Dir;
};

const std::string kIisLog =
    "#Software: Microsoft Internet Information Services 7.5\r\n"
    "#Version: 1.0\r\n"
    "#Date: 2009-11-07 00:00:00\r\n"
    "#Fields: date time s-ip cs-method cs-uri-stem cs-uri-query s-port cs-username c-ip "
    "cs(User-Agent) sc-status sc-substatus sc-win32-status time-taken\r\n"
    "2009-11-07 00:00:01 10.0.0.1 GET /index.htm - 80 - 1.2.3.4 "
    "Mozilla/5.0+(compatible;+Googlebot/2.1) 200 0 0 15\r\n"
    "2009-11-07 00:00:02 10.0.0.1 GET /a.css - 80 - 1.2.3.5 "
    "Mozilla/5.0+(Windows)+Chrome/78.0+Safari/537.36 304 0 0 0\r\n"
    "#Software: Microsoft Internet Information Services 7.5\r\n"
    "#Fields: date time s-ip cs-method cs-uri-stem cs-uri-query s-port cs-username c-ip "
    "cs(User-Agent) sc-status sc-substatus sc-win32-status time-taken\r\n"
    "2009-11-07 00:00:03 10.0.0.1 POST /b - 80 - 1.2.3.6 - 500 0 0 31\r\n"
    "\r\n";

const std::string kCombinedLine =
    "1.2.3.4 - - [17/May/2015:10:05:03 +0000] \"GET /x?a=1 HTTP/1.1\" 200 512 "
    "\"http://r/\" \"Mozilla/5.0 (X11) Chrome/32.0 Safari/537.36\"";

}  // namespace

TEST_F(ImportTest, IisLog)
{
    importer.ImportLogFile(Write("ex091107.log", kIisLog));
    EXPECT_EQ(grid.GetColumnCount(), 15);
    EXPECT_EQ(Titles()[10], u"用户代理[cs(User-Agent)]");
    ASSERT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(Row(0), (Texts{u"1", u"2009-11-07", u"00:00:01", u"10.0.0.1", u"GET", u"/index.htm",
                             u"-", u"80", u"-", u"1.2.3.4", u"谷歌蜘蛛(Googlebot)", u"200", u"0",
                             u"0", u"15"}));
    EXPECT_EQ(Row(1)[10], u"Mozilla/5.0+(Windows)+Chrome/78.0+Safari/537.36");
    EXPECT_EQ(Row(2)[0], u"3");
    EXPECT_EQ(Row(2)[4], u"POST");
    EXPECT_EQ(grid.GetRowData(0), 0);
    EXPECT_EQ(grid.GetRowData(1), 12);
    EXPECT_EQ(grid.GetRowData(2), 12);
    EXPECT_EQ(Count(SpiderShareCounts, u"谷歌蜘蛛(Googlebot)"), 1);
    EXPECT_EQ(Count(SpiderShareCounts, u"浏览器"), 2);
    EXPECT_EQ(SpiderShareCounts.GetCount(), 2);
    EXPECT_EQ(Count(BrowserShareCounts, u"蜘蛛程序"), 1);
    EXPECT_EQ(Count(BrowserShareCounts, u"Chrome浏览器"), 1);
    EXPECT_EQ(Count(BrowserShareCounts, u"其他浏览器"), 1);
    EXPECT_EQ(importer.FormatCode, 0);
    EXPECT_EQ(importer.LastLineCount(), 3);

    // What the import asked of the window.
    EXPECT_EQ(host.settingsSaved, 1);
    EXPECT_EQ(host.captions, (Texts{u"停止分析", u"导入日志开始分析"}));
    EXPECT_EQ(host.hints.front(), u"开始分析中..");
    EXPECT_EQ(Summary(), u"分析完成！用时 …。导入了 3 行记录[IIS日志]");
    EXPECT_EQ(host.fits, 1);
    EXPECT_EQ(host.pieRedraws, 1);
    EXPECT_EQ(host.statisticsRefreshes, 1);
    EXPECT_EQ(grid.RedrawEnabled, 1);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ImportTest, ApacheLogWithLogFormatLine)
{
    importer.ImportLogFile(Write(
        "access.log",
        "LogFormat \"%h %l %u %t \\\"%r\\\" %>s %b \\\"%{Referer}i\\\" \\\"%{User-Agent}i\\\"\" combined\n" +
            kCombinedLine + "\n"
            "5.6.7.8 - bob [01/Jan/2016:00:00:00 -0700] \"GET / HTTP/1.0\" 404 - \"-\" \"Baiduspider\"\n"));
    EXPECT_EQ(importer.FormatCode, 1);
    EXPECT_EQ(importer.VariantCode, 0);
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(Row(0), (Texts{u"1", u"1.2.3.4", u"-", u"-", u"2015-05-17 10:05:03",
                             u"GET /x?a=1 HTTP/1.1", u"200", u"512", u"http://r/",
                             u"Mozilla/5.0 (X11) Chrome/32.0 Safari/537.36"}));
    EXPECT_EQ(Row(1)[4], u"01/01/2016:00:00:00 -0700");
    EXPECT_EQ(Row(1)[9], u"百度蜘蛛(Baiduspider)");
    EXPECT_EQ(grid.GetRowData(1), 1);
    EXPECT_EQ(Summary(), u"分析完成！用时 …。导入了 2 行记录[Apache日志]");
}

TEST_F(ImportTest, HeaderlessCombinedLogGoesTheExpressionRoute)
{
    // The first line fits no layout: it is dropped while the layout is unknown and comes back
    // as a row of one field when the log is read again along the detected layout.
    importer.ImportLogFile(Write(
        "access.log",
        "garbage line\n" + kCombinedLine + "\n" +
            "9.9.9.9 - - [17/May/2015:10:05:04 +0000] \"GET /y HTTP/1.1\" 200 7 \"-\" "
            "\"Mozilla/5.0 (X|Y) Firefox/3\"\n#comment\n"));
    EXPECT_EQ(importer.VariantCode, 9);
    EXPECT_EQ(importer.FormatCode, 1);
    EXPECT_EQ(grid.GetColumnCount(), 12);
    ASSERT_EQ(grid.GetRowCount(), 3);
    Texts first = Row(0);
    EXPECT_EQ(first[0], u"1");
    EXPECT_EQ(first[1], u"garbage line");
    EXPECT_EQ(first[11], u"");
    EXPECT_EQ(Row(1), (Texts{u"2", u"1.2.3.4", u"-", u"-", u"2015-05-17 10:05:03", u"GET",
                             u"/x?a=1", u"HTTP/1.1", u"200", u"512", u"http://r/",
                             u"Mozilla/5.0 (X11) Chrome/32.0 Safari/537.36"}));
    // A "|" inside the agent stays in the agent's column.
    EXPECT_EQ(Row(2)[11], u"Mozilla/5.0 (X|Y) Firefox/3");
    EXPECT_EQ(Count(BrowserShareCounts, u"Chrome浏览器"), 1);
    EXPECT_EQ(Count(BrowserShareCounts, u"火狐浏览器"), 1);
    EXPECT_EQ(Count(BrowserShareCounts, u"其他浏览器"), 1);
    EXPECT_EQ(Summary(), u"分析完成！用时 …。导入了 3 行记录[Apache日志]");
}

TEST_F(ImportTest, NginxLayoutWithForwardedFor)
{
    importer.ImportLogFile(Write("nginx.log", kCombinedLine + " \"10.1.1.1, 10.1.1.2\"\n" +
                                                  kCombinedLine + " \"-\"\n"));
    EXPECT_EQ(importer.VariantCode, VariantQuotedExtrasBase + 1);
    ASSERT_EQ(grid.GetRowCount(), 2);
    Texts row = Row(0);
    ASSERT_EQ(row.size(), 13u);
    EXPECT_EQ(row[11], u"Mozilla/5.0 (X11) Chrome/32.0 Safari/537.36");
    EXPECT_EQ(row[12], u"10.1.1.1, 10.1.1.2");
    EXPECT_EQ(Row(1)[12], u"-");
    EXPECT_EQ(Count(BrowserShareCounts, u"Chrome浏览器"), 2);
}

TEST_F(ImportTest, HeaderlessCommonLogHasNoUserAgent)
{
    importer.ImportLogFile(Write(
        "access.log", "1.2.3.4 - - [17/May/2015:10:05:03 +0000] \"GET /x HTTP/1.1\" 200 512\r\n"
                      "1.2.3.5 - - [18/Jun/2015:10:05:03 +0000] \"HEAD /y HTTP/1.0\" 304 -\r\n"));
    EXPECT_EQ(importer.VariantCode, 7);
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(Row(1), (Texts{u"2", u"1.2.3.5", u"-", u"-", u"2015-06-18 10:05:03", u"HEAD",
                             u"/y", u"HTTP/1.0", u"304", u"-"}));
    EXPECT_EQ(grid.GetRowData(0), 12);
    EXPECT_EQ(Count(SpiderShareCounts, u"未知用户(unknown)"), 2);
    EXPECT_EQ(Count(BrowserShareCounts, u"未知用户(unknown)"), 2);
}

TEST_F(ImportTest, StopRequestDuringTheImport)
{
    // A click on the button arrives once two rows are in.
    bool clicked = false;
    host.onPump = [&](int) {
        if (grid.GetRowCount() == 2 && !clicked) {
            clicked = true;
            importer.ImportLogFile(CWString());
        }
    };
    importer.ImportLogFile(Write("ex.log", kIisLog));
    EXPECT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(host.captions, (Texts{u"停止分析", u"正在停止", u"导入日志开始分析"}));
    EXPECT_EQ(importer.StopFlag, 0);
    EXPECT_EQ(Summary(), u"分析完成！用时 …。导入了 2 行记录[IIS日志]");
    EXPECT_EQ(host.settingsSaved, 1);
}

TEST_F(ImportTest, EmptyFile)
{
    importer.FormatCode = 1;
    importer.ImportLogFile(Write("empty.log", ""));
    EXPECT_EQ(grid.GetColumnCount(), 0);
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(Summary(), u"分析完成！用时 …。导入了 0 行记录[Apache日志]");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ImportTest, UnreadableFileSaysSoAndKeepsTheLastImport)
{
    importer.ImportLogFile(Write("ex.log", kIisLog));
    ASSERT_EQ(grid.GetRowCount(), 3);
    std::string missing = (m_Dir / "missing.log").string();
    importer.ImportLogFile(CWString(std::u16string(missing.begin(), missing.end())));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find(u"无法读取日志文件"), std::u16string::npos);
    EXPECT_EQ(host.hints.back(), u"分析失败：无法读取日志文件");
    EXPECT_EQ(host.captions.back(), u"导入日志开始分析");
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(Count(SpiderShareCounts, u"浏览器"), 2);
}

TEST_F(ImportTest, HeaderWithoutFieldsLeavesNoColumnBehind)
{
    importer.ImportLogFile(Write("ex.log", "#Fields:\r\n#Fields: date c-ip\r\n2020-01-01 1.1.1.1\r\n"));
    EXPECT_EQ(host.messages, (Texts{u"这个文件不是标准的IIS日志文件！"}));
    EXPECT_EQ(Titles(), (Texts{u"序号[num]", u"日期[date]", u"用户IP[c-ip]"}));
    EXPECT_EQ(importer.ColumnIndex.ColClientIp, 2);
    EXPECT_EQ(Row(0), (Texts{u"1", u"2020-01-01", u"1.1.1.1"}));
}

TEST_F(ImportTest, FileDialog)
{
    importer.ImportLogFile(CWString());
    EXPECT_EQ(host.settingsSaved, 0);
    EXPECT_TRUE(host.captions.empty());
    EXPECT_EQ(host.dialogTitle, u"选择一个日志文件开始分析");
    EXPECT_EQ(host.dialogFilter, u"IIS日志文件(ex*.log)|ex*.log|日志文件(*.log)|*.log|全部文件(*.*)|*.*");
    CWString path = Write("ex.log", kIisLog);
    host.chosenPath = path.View();
    importer.ImportLogFile(CWString());
    EXPECT_EQ(grid.GetRowCount(), 3);
}

TEST_F(ImportTest, MarkerBytesInTheLogDoNotShiftCells)
{
    // U+0201 U+0403 in UTF-8: the cell marker's bytes once the text is UTF-16.
    importer.ImportLogFile(Write("ex.log", "#Fields: c-ip cs(User-Agent) sc-status\n"
                                           "1.1.1.1 a\xC8\x81\xD0\x83z 200\n"));
    ASSERT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(Row(0), (Texts{u"1", u"1.1.1.1", u"a\u0201\u0403z", u"200"}));
    EXPECT_EQ(importer.LastCharset(), u"UTF-8");
}

// Logs joined from two servers end their lines in CRLF and in LF; old ones in CR alone.
TEST_F(ImportTest, EveryKindOfLineBreakEndsALine)
{
    const std::string lines[] = {"#Fields: c-ip sc-status", "1.1.1.1 200", "2.2.2.2 404", "3.3.3.3 500"};
    importer.ImportLogFile(Write("mixed.log", lines[0] + "\r\n" + lines[1] + "\n" + lines[2] + "\r\n\r\n" + lines[3]));
    ASSERT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(Row(0), (Texts{u"1", u"1.1.1.1", u"200"}));
    EXPECT_EQ(Row(1), (Texts{u"2", u"2.2.2.2", u"404"}));
    EXPECT_EQ(Row(2), (Texts{u"3", u"3.3.3.3", u"500"}));
    importer.ImportLogFile(Write("old.log", lines[0] + "\r" + lines[1] + "\r" + lines[2] + "\r"));
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(Row(1), (Texts{u"2", u"2.2.2.2", u"404"}));
    // The same for a log read along a line pattern.
    importer.ImportLogFile(Write("mixed_access.log", kCombinedLine + "\r\n" + kCombinedLine + "\n" + kCombinedLine));
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(Row(2)[9], u"512");
}

// Lines of nothing but blanks, tabs or control units (an old DOS end-of-file mark) hold no
// request: they are skipped like empty lines, not counted as rows.
TEST_F(ImportTest, LinesOfOnlyBlanksAreNoRecords)
{
    importer.ImportLogFile(Write("ex.log", "#Fields: c-ip sc-status\r\n1.1.1.1 200\r\n   \r\n\t\r\n"
                                           "2.2.2.2 404\r\n\x1a"));
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(Row(1), (Texts{u"2", u"2.2.2.2", u"404"}));
    EXPECT_EQ(Count(SpiderShareCounts, u"未知用户(unknown)"), 2);
    importer.ImportLogFile(Write("access.log", kCombinedLine + "\n  \n" + kCombinedLine + "\n \t \n"));
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(Row(1)[0], u"2");
    EXPECT_EQ(Row(1)[1], u"1.2.3.4");
    EXPECT_EQ(Count(BrowserShareCounts, u"Chrome浏览器"), 2);
}

// A server whose logged fields were changed writes a new "#Fields:" line into the same log.
// The columns stay those of the first one; the lines after the new one put each field into the
// column of the same name, and leave the columns the new list lacks empty.
TEST_F(ImportTest, LaterFieldsLineWithOtherFieldsPlacesCellsByName)
{
    importer.ImportLogFile(Write(
        "ex.log", "#Fields: date c-ip cs(User-Agent) sc-status\r\n"
                  "2020-01-01 1.1.1.1 Googlebot/2.1 200\r\n"
                  "#Software: restart\r\n"
                  "#Fields: date cs(User-Agent) cs(Referer) c-ip\r\n"
                  "2020-01-02 Mozilla/5.0+Chrome/78.0 http://r/ 2.2.2.2\r\n"
                  "#Fields: DateTime c-ip cs(User-Agent) sc-status\r\n"
                  "2020-01-03 00:00:00 3.3.3.3 Baiduspider 404\r\n"
                  "#Fields: date c-ip cs(User-Agent) sc-status\r\n"
                  "2020-01-04 4.4.4.4 - 500\r\n"));
    EXPECT_EQ(Titles(), (Texts{u"序号[num]", u"日期[date]", u"用户IP[c-ip]", u"用户代理[cs(User-Agent)]",
                               u"状态码[sc-status]"}));
    ASSERT_EQ(grid.GetRowCount(), 4);
    EXPECT_EQ(Row(0), (Texts{u"1", u"2020-01-01", u"1.1.1.1", u"谷歌蜘蛛(Googlebot)", u"200"}));
    EXPECT_EQ(Row(1), (Texts{u"2", u"2020-01-02", u"2.2.2.2", u"Mozilla/5.0+Chrome/78.0", u""}));
    EXPECT_EQ(Row(2), (Texts{u"3", u"2020-01-03", u"3.3.3.3", u"百度蜘蛛(Baiduspider)", u"404"}));
    EXPECT_EQ(Row(3), (Texts{u"4", u"2020-01-04", u"4.4.4.4", u"-", u"500"}));
    EXPECT_EQ(Count(BrowserShareCounts, u"Chrome浏览器"), 1);
    EXPECT_EQ(Count(SpiderShareCounts, u"百度蜘蛛(Baiduspider)"), 1);
}

// A small file whose header names a huge number of fields: its short lines must not be padded
// to the column count (100,000 fields x 12 bytes per empty cell and row ended the program).
TEST_F(ImportTest, WideHeaderCostsNothingForMissingCells)
{
    std::string log = "#Fields: date c-ip";
    for (int i = 0; i < 100000; ++i)
        log += " x-f" + std::to_string(i);
    log += "\n";
    for (int i = 0; i < 50; ++i)
        log += "2020-01-01 1.1.1." + std::to_string(i) + "\n";
    importer.ImportLogFile(Write("wide.log", log));
    EXPECT_EQ(grid.GetColumnCount(), 100003);
    ASSERT_EQ(grid.GetRowCount(), 50);
    for (const auto& row : grid.RowList)
        EXPECT_LT(row.Size(), 200u);
    EXPECT_EQ(Row(49)[2], u"1.1.1.49");
    EXPECT_EQ(grid.GetCellText(49, 100002), u"");
}

// Messages are dispatched while a large log is still being read and decoded, not only once its
// lines are walked; a click then stops the import before any row is made.
TEST_F(ImportTest, ReadingALargeLogDispatchesMessagesAndCanBeStopped)
{
    std::string log;
    while (log.size() < 12u << 20)
        log += kCombinedLine + "\n";
    const CWString path = Write("large.log", log);

    int pumpsBeforeTheFirstRow = 0;
    host.onPump = [&](int) { pumpsBeforeTheFirstRow += grid.GetRowCount() == 0 ? 1 : 0; };
    importer.ImportLogFile(path);
    EXPECT_EQ(grid.GetRowCount(), static_cast<int64_t>(log.size() / (kCombinedLine.size() + 1)));
    // Three pieces read and decoded, each followed by a look at the queue.
    EXPECT_GE(pumpsBeforeTheFirstRow, 6);

    host.captions.clear();
    host.onPump = [&](int) {
        if (host.captions.size() == 1)
            importer.ImportLogFile(CWString());
    };
    importer.ImportLogFile(path);
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(host.captions, (Texts{u"停止分析", u"正在停止", u"导入日志开始分析"}));
    EXPECT_EQ(importer.StopFlag, 0);
    EXPECT_EQ(Summary(), u"分析完成！用时 …。导入了 0 行记录[Apache日志]");
}

// Detection tells no field count above thirty apart, so a huge first line of short tokens gives
// the layout that any line of many fields gives, one row and its whole text in the first cell.
TEST_F(ImportTest, HugeLineOfShortTokensImportsAsOneRow)
{
    std::string line;
    while (line.size() < 2u << 20)
        line += "ab c ";
    importer.ImportLogFile(Write("huge.log", line + "\n"));
    EXPECT_EQ(importer.VariantCode, VariantCombinedRest);
    ASSERT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.GetCellText(0, 1).GetLength(), static_cast<int64_t>(line.size() - 1));
}

// A later "#Fields:" line places each field by name, the n-th of a repeated name in the n-th
// column of that name, however many fields the header names.
TEST_F(ImportTest, LaterWideFieldsLinePlacesEveryFieldByName)
{
    const int n = 20000;
    std::string first = "#Fields: date x-dup";
    std::string later = "#Fields:";
    std::string line;
    for (int i = 0; i < n; ++i)
        first += " f" + std::to_string(i);
    first += " x-dup\n";
    for (int i = n; i-- > 0;) {
        later += " f" + std::to_string(i);
        line += std::to_string(i) + " ";
    }
    later += " x-dup x-dup date\n";
    line += "d1 d2 2020-01-01\n";
    importer.ImportLogFile(Write("wide2.log", first + later + line));
    ASSERT_EQ(grid.GetRowCount(), 1);
    const Texts row = Row(0);
    EXPECT_EQ(row[1], u"2020-01-01");
    EXPECT_EQ(row[2], u"d1");
    EXPECT_EQ(row[3], u"0");
    EXPECT_EQ(row[2 + n], u"19999");
    EXPECT_EQ(row[3 + n], u"d2");
}
