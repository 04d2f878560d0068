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
#include "support/named_pipe.h"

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

    // Lines written before the field was added to the layout lack it: they split like plain
    // combined lines, with the field empty.
    importer.ImportLogFile(Write("nginx.log", kCombinedLine + " \"10.1.1.1\"\n" + kCombinedLine + "\n" +
                                                  kCombinedLine + " \"-\"\n"));
    EXPECT_EQ(importer.VariantCode, VariantQuotedExtrasBase + 1);
    ASSERT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(Row(1), (Texts{u"2", u"1.2.3.4", u"-", u"-", u"2015-05-17 10:05:03", u"GET", u"/x?a=1",
                             u"HTTP/1.1", u"200", u"512", u"http://r/",
                             u"Mozilla/5.0 (X11) Chrome/32.0 Safari/537.36", u""}));
    EXPECT_EQ(Count(BrowserShareCounts, u"Chrome浏览器"), 3);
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

    // Stopped before any line told the format: the summary names none.
    importer.FormatCode = 1;
    host.pumps = 0;
    host.onPump = [&](int pump) {
        if (pump == 1)
            importer.ImportLogFile(CWString());
    };
    importer.ImportLogFile(Write("ex.log", kIisLog));
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(Summary(), u"分析完成！用时 …。导入了 0 行记录");
    EXPECT_TRUE(host.messages.empty());
}

// A file without a single log line is a failed import, not an import of 0 lines in whatever
// format the last import found.
TEST_F(ImportTest, FileWithoutLogLinesSaysSo)
{
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {{"empty.log", ""},
                 {"notes.txt", "shopping list\nmilk, bread\n"},
                 {"blank.log", "  \r\n\t\r\n"},
                 {"comments.log", "#Software: IIS\r\n#Version: 1.0\r\n"}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        host.messages.clear();
        host.hints.clear();
        importer.FormatCode = 1;
        const CWString path = Write(file.name, file.bytes);
        importer.ImportLogFile(path);
        EXPECT_EQ(grid.GetColumnCount(), 0);
        EXPECT_EQ(grid.GetRowCount(), 0);
        EXPECT_EQ(host.hints.back(), u"分析失败：没有可以识别的日志行");
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0], u"文件中没有可以识别的日志行，请确认它是IIS、Apache或Nginx的访问日志：\r\n" +
                                        std::u16string(path.View()));
        EXPECT_EQ(host.captions.back(), u"导入日志开始分析");
    }
}

// Files that are no logs: an archive gets a message that it has to be unpacked, a binary file
// or a text in which no line fits a layout the message that the file holds no log lines. The
// rows, columns and counters of the last import stay, as for a file that cannot be read.
TEST_F(ImportTest, FilesThatAreNoLogsAreRefusedAndTheLastImportStays)
{
    const std::u16string compressed = u"这是一个压缩文件，请先解压缩，再导入解压出的日志文件：\r\n";
    const std::u16string noLogLines = u"文件中没有可以识别的日志行，请确认它是IIS、Apache或Nginx的访问日志：\r\n";
    std::string licence;
    for (int i = 0; i < 40; ++i) {
        licence += "Permission is hereby granted, free of charge, to any person obtaining a copy of this "
                   "software and associated documentation files (the \"Software\"), to deal\n"
                   "    in the Software without restriction [" + std::to_string(i) + "] including\n\n";
    }
    // Lines of seven, nine and ten blank-separated words, which the layouts' field counts take.
    std::string words;
    for (int i = 0; i < 600; ++i)
        words += i % 3 == 0 ? "a b c d e f g\n" : i % 3 == 1 ? "a b \"c d\" e f g h i\n" : "1 2 3 4 5 6 7 8 9 10\n";
    const struct {
        const char* name;
        std::string bytes;
        std::u16string message;
        std::u16string hint;
    } files[] = {
        {"access.log.1.gz", std::string("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03", 10) + kCombinedLine, compressed,
         u"分析失败：压缩文件需要先解压缩"},
        {"access.log.2.bz2", std::string("BZh91AY&SY\x8C\x01", 12) + kCombinedLine, compressed,
         u"分析失败：压缩文件需要先解压缩"},
        {"access.log.xz", std::string("\xFD" "7zXZ\x00\x00", 7) + kCombinedLine, compressed,
         u"分析失败：压缩文件需要先解压缩"},
        {"access.log.zst", std::string("\x28\xB5\x2F\xFD", 4) + kCombinedLine, compressed,
         u"分析失败：压缩文件需要先解压缩"},
        {"logs.zip", std::string("PK\x03\x04\x14\x00", 6) + kCombinedLine, compressed,
         u"分析失败：压缩文件需要先解压缩"},
        {"ls", std::string("\x7F" "ELF\x02\x01\x01\x00\x00\x00", 10) + "\n" + kCombinedLine + "\n", noLogLines,
         u"分析失败：没有可以识别的日志行"},
        {"zeros.log", "1.2.3.4" + std::string(4, '\0') + "\n" + kCombinedLine + "\n", noLogLines,
         u"分析失败：没有可以识别的日志行"},
        {"LICENSE", licence, noLogLines, u"分析失败：没有可以识别的日志行"},
        // A log line after the first few hundred lines does not make the text a log.
        {"words.txt", words + kCombinedLine + "\n", noLogLines, u"分析失败：没有可以识别的日志行"},
    };
    importer.ImportLogFile(Write("ex.log", kIisLog));
    ASSERT_EQ(grid.GetRowCount(), 3);
    const Texts titles = Titles();
    const Texts row = Row(2);
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        host.messages.clear();
        host.captions.clear();
        const int fits = host.fits;
        const CWString path = Write(file.name, file.bytes);
        importer.ImportLogFile(path);
        EXPECT_EQ(host.messages, (Texts{file.message + std::u16string(path.View())}));
        EXPECT_EQ(host.hints.back(), file.hint);
        EXPECT_EQ(host.captions, (Texts{u"停止分析", u"导入日志开始分析"}));
        EXPECT_EQ(host.fits, fits);
        EXPECT_EQ(Titles(), titles);
        ASSERT_EQ(grid.GetRowCount(), 3);
        EXPECT_EQ(Row(2), row);
        EXPECT_EQ(importer.FormatCode, 0);
        EXPECT_EQ(Count(SpiderShareCounts, u"浏览器"), 2);
    }
}

// Within the first few hundred lines, one line that a layout splits makes the file a log; the
// lines before it come back as rows of one field, as the lines that fit no layout always did.
TEST_F(ImportTest, LogLineAfterLinesOfOtherTextIsFound)
{
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "a b c d e f g\n";
    importer.ImportLogFile(Write("mixed.log", text + kCombinedLine + "\n"));
    EXPECT_EQ(importer.VariantCode, VariantCombined);
    ASSERT_EQ(grid.GetRowCount(), 301);
    EXPECT_EQ(Row(0)[1], u"a b c d e f g");
    EXPECT_EQ(Row(300)[1], u"1.2.3.4");
    EXPECT_EQ(Row(300)[8], u"200");
}

// The layout comes from the first line that it splits: a first line with a doubled quote
// inside a quoted field, which the tokenizer reads as more or fewer fields, costs that line
// alone and not the split of every line after it.
TEST_F(ImportTest, MalformedFirstLineCostsOnlyThatLine)
{
    const std::string good2 =
        "5.6.7.8 - - [17/May/2015:10:05:04 +0000] \"GET /y HTTP/1.1\" 404 7 \"-\" \"Baiduspider\"";
    const struct {
        const char* name;
        std::string first;
    } cases[] = {
        {"in the agent", "9.9.9.9 - - [17/May/2015:10:05:02 +0000] \"GET /z HTTP/1.1\" 200 1 \"-\" "
                         "\"Mozilla/5.0 \"\"compatible\"\" x\""},
        {"in the request", "9.9.9.9 - - [17/May/2015:10:05:02 +0000] \"GET /a\"\"b HTTP/1.1\" 200 1 \"-\" \"x\""},
        {"in the referrer", "9.9.9.9 - - [17/May/2015:10:05:02 +0000] \"GET /z HTTP/1.1\" 200 1 "
                            "\"http://r/?q=\"\"a\"\"\" \"Mozilla/5.0 (X11) Chrome/32.0 Safari/537.36\""},
        {"unclosed", "9.9.9.9 - - [17/May/2015:10:05:02 +0000] \"GET /z HTTP/1.1\" 200 1 \"-\" \"Mozilla \"\"x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        importer.ImportLogFile(Write("access.log", c.first + "\n" + kCombinedLine + "\n" + good2 + "\n"));
        EXPECT_EQ(importer.VariantCode, VariantCombined);
        EXPECT_EQ(grid.GetColumnCount(), 12);
        ASSERT_EQ(grid.GetRowCount(), 3);
        EXPECT_EQ(Row(0)[0], u"1");
        EXPECT_EQ(Row(1), (Texts{u"2", u"1.2.3.4", u"-", u"-", u"2015-05-17 10:05:03", u"GET", u"/x?a=1",
                                 u"HTTP/1.1", u"200", u"512", u"http://r/",
                                 u"Mozilla/5.0 (X11) Chrome/32.0 Safari/537.36"}));
        EXPECT_EQ(Row(2), (Texts{u"3", u"5.6.7.8", u"-", u"-", u"2015-05-17 10:05:04", u"GET", u"/y",
                                 u"HTTP/1.1", u"404", u"7", u"-", u"百度蜘蛛(Baiduspider)"}));
        EXPECT_EQ(Summary(), u"分析完成！用时 …。导入了 3 行记录[Apache日志]");
    }
}

// A log that only some lines of which the layout cannot split keeps them as rows of one field.
TEST_F(ImportTest, UnsplittableLinesInsideALogStayRowsOfOneField)
{
    importer.ImportLogFile(Write("access.log", kCombinedLine + "\nnot a log line\n" + kCombinedLine + "\n"));
    ASSERT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(Row(1)[1], u"not a log line");
    EXPECT_EQ(Row(1)[2], u"");
    EXPECT_EQ(Row(2)[1], u"1.2.3.4");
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

// Log rotation by copy and truncate leaves a run of zero bytes where the old lines were.
TEST_F(ImportTest, LogBehindARunOfZeroBytes)
{
    for (size_t zeros : {size_t{4096}, size_t{4097}}) {
        importer.ImportLogFile(Write("rotated.log", std::string(zeros, '\0') + kIisLog));
        EXPECT_EQ(importer.LastCharset(), u"GBK");
        ASSERT_EQ(grid.GetRowCount(), 3) << zeros;
        EXPECT_EQ(Row(2)[4], u"POST");
        importer.ImportLogFile(Write("rotated_access.log", std::string(zeros, '\0') + kCombinedLine + "\n"));
        ASSERT_EQ(grid.GetRowCount(), 1) << zeros;
        EXPECT_EQ(Row(0)[1], u"1.2.3.4");
    }
}

// A named pipe would hold the import before the stop button could act, and a device such as
// /dev/zero would be read until memory runs out: neither is a log file.
TEST_F(ImportTest, OnlyRegularFilesAreImported)
{
    NamedPipe pipe((m_Dir / "pipe.log").string());
    ASSERT_TRUE(pipe.IsMade());
    std::filesystem::create_symlink("/dev/null", m_Dir / "device.log");
    for (const std::string& path : {pipe.Path(), (m_Dir / "device.log").string()}) {
        host.messages.clear();
        importer.ImportLogFile(CWString(std::u16string(path.begin(), path.end())));
        ASSERT_EQ(host.messages.size(), 1u) << path;
        EXPECT_EQ(host.messages[0], u"无法读取日志文件，请确认文件存在并且可以读取：\r\n" +
                                        std::u16string(path.begin(), path.end()));
        EXPECT_EQ(host.hints.back(), u"分析失败：无法读取日志文件");
    }
    EXPECT_FALSE(pipe.WasOpenedForReading());
}

TEST_F(ImportTest, HeaderWithoutFieldsLeavesNoColumnBehind)
{
    importer.ImportLogFile(Write("ex.log", "#Fields:\r\n#Fields: date c-ip\r\n2020-01-01 1.1.1.1\r\n"));
    EXPECT_EQ(host.messages, (Texts{u"这个文件不是标准的IIS日志文件！"}));
    EXPECT_EQ(Titles(), (Texts{u"序号[num]", u"日期[date]", u"用户IP[c-ip]"}));
    EXPECT_EQ(importer.ColumnIndex.ColClientIp, 2);
    EXPECT_EQ(Row(0), (Texts{u"1", u"2020-01-01", u"1.1.1.1"}));
}

// However often a log repeats a header that makes no columns, the import says so once.
TEST_F(ImportTest, EachMessageShowsOnceAnImport)
{
    std::string log;
    for (int i = 0; i < 1000; ++i)
        log += "#Fields:\r\nLogFormat \"\"\r\n";
    importer.ImportLogFile(Write("headers.log", log + "#Fields: c-ip\r\n1.1.1.1\r\n"));
    EXPECT_EQ(host.messages, (Texts{u"这个文件不是标准的IIS日志文件！", u"这个文件不是标准的Apache日志文件！"}));
    EXPECT_EQ(grid.GetRowCount(), 1);
    // The next import says it again.
    importer.ImportLogFile(Write("headers.log", log));
    EXPECT_EQ(host.messages.size(), 4u);
    EXPECT_EQ(host.hints.back(), u"分析失败：没有可以识别的日志行");
}

TEST_F(ImportTest, FileDialog)
{
    importer.ImportLogFile(CWString());
    EXPECT_EQ(host.settingsSaved, 0);
    EXPECT_TRUE(host.captions.empty());
    EXPECT_EQ(host.dialogTitle, u"选择一个日志文件开始分析");
    EXPECT_EQ(host.dialogFilter, u"IIS日志文件(ex*.log)|ex*.log;u_ex*.log|日志文件(*.log)|*.log|全部文件(*.*)|*.*");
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
    // Lines ending in CR, with one stray LF among them.
    importer.ImportLogFile(Write("cr.log", lines[0] + "\r" + lines[1] + "\r" + lines[2] + "\n" + lines[3] + "\r"));
    ASSERT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(Row(2), (Texts{u"3", u"3.3.3.3", u"500"}));
    // The same for a log read along a line pattern, with every kind of break in turn.
    importer.ImportLogFile(Write("mixed_access.log", kCombinedLine + "\r\n" + kCombinedLine + "\n" + kCombinedLine +
                                                         "\r" + kCombinedLine + "\r\n" + kCombinedLine));
    ASSERT_EQ(grid.GetRowCount(), 5);
    for (int64_t row = 0; row < 5; ++row) {
        EXPECT_EQ(Row(row)[9], u"512");
        EXPECT_EQ(Row(row)[11], u"Mozilla/5.0 (X11) Chrome/32.0 Safari/537.36");
    }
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
    EXPECT_EQ(host.hints.back().substr(0, 5), u"分析完成！");
    EXPECT_TRUE(host.hints.back().ends_with(u"。导入了 0 行记录"));
}

// Detection tells no field count above thirty apart and stops splitting there, so a huge line
// of short tokens is looked at quickly; as no layout's pattern splits it, it is no log.
TEST_F(ImportTest, HugeLineOfShortTokensIsNoLog)
{
    std::string line;
    while (line.size() < 2u << 20)
        line += "ab c ";
    importer.ImportLogFile(Write("huge.log", line + "\n"));
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(host.hints.back(), u"分析失败：没有可以识别的日志行");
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

// A narrower later "#Fields:" line that puts each line's fields into the far columns of a wide
// first header: a row costs about its own line, not a few bytes for every column in front of
// its fields (at twelve bytes a column, a 263 KB log took more than a gigabyte).
TEST_F(ImportTest, FieldsPlacedInFarColumnsCostTheirLineOnly)
{
    const int n = 50000;
    std::string log = "#Fields: date";
    for (int i = 0; i < n; ++i)
        log += " f" + std::to_string(i);
    log += "\n#Fields: f" + std::to_string(n - 1) + " f" + std::to_string(n / 2) + "\n";
    for (int i = 0; i < 200; ++i)
        log += "x" + std::to_string(i) + " y" + std::to_string(i) + "\n";
    importer.ImportLogFile(Write("crafted.log", log));
    ASSERT_EQ(grid.GetColumnCount(), n + 2);
    ASSERT_EQ(grid.GetRowCount(), 200);
    for (const auto& row : grid.RowList)
        EXPECT_LT(row.Size(), 120u);
    EXPECT_EQ(grid.GetCellText(199, n + 1), u"x199");
    EXPECT_EQ(grid.GetCellText(199, n / 2 + 2), u"y199");
    EXPECT_EQ(grid.GetCellText(199, n / 2 + 3), u"");
    EXPECT_EQ(grid.GetCellText(199, 1), u"");
    EXPECT_EQ(grid.GetCellText(199, 0), u"200");
}

// Clients that reach the server over IPv6 are logged with an IPv6 address; their lines split
// like the others, whatever the first line's address is.
TEST_F(ImportTest, Ipv6ClientsSplitLikeIpv4Clients)
{
    const std::string rest =
        " - - [17/May/2015:10:05:03 +0000] \"GET /x HTTP/1.1\" 200 512 \"-\" \"Mozilla/5.0 (compatible; Googlebot/2.1)\"";
    for (const std::string& first : {std::string("1.2.3.4"), std::string("2a01:7e00::f03c:91ff:fe70:a4cc")}) {
        importer.ImportLogFile(Write("access.log", first + rest + "\n2a01:7e00::f03c:91ff:fe70:a4cc" + rest +
                                                       "\n::ffff:10.0.0.1" + rest + "\n"));
        EXPECT_EQ(importer.VariantCode, VariantCombined);
        ASSERT_EQ(grid.GetRowCount(), 3);
        EXPECT_EQ(Row(1)[1], u"2a01:7e00::f03c:91ff:fe70:a4cc");
        EXPECT_EQ(Row(2)[1], u"::ffff:10.0.0.1");
        for (int64_t row = 0; row < 3; ++row) {
            EXPECT_EQ(Row(row)[4], u"2015-05-17 10:05:03");
            EXPECT_EQ(Row(row)[11], u"谷歌蜘蛛(Googlebot)");
        }
        EXPECT_EQ(Count(SpiderShareCounts, u"谷歌蜘蛛(Googlebot)"), 3);
    }
}

// Two logs joined into one file, each with its own byte-order mark: the second mark stands at
// the start of a line and is no part of it.
TEST_F(ImportTest, ByteOrderMarkAtTheStartOfALineIsNoData)
{
    const std::string bom = "\xEF\xBB\xBF";
    const std::string iis = "#Software: IIS\r\n#Fields: c-ip sc-status\r\n1.1.1.1 200\r\n";
    importer.ImportLogFile(Write("joined.log", bom + iis + bom + iis + bom + "2.2.2.2 404\r\n"));
    ASSERT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(Row(1), (Texts{u"2", u"1.1.1.1", u"200"}));
    EXPECT_EQ(Row(2), (Texts{u"3", u"2.2.2.2", u"404"}));

    importer.ImportLogFile(Write("joined_access.log", bom + kCombinedLine + "\n" + bom + kCombinedLine + "\n"));
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(Row(0)[1], u"1.2.3.4");
    EXPECT_EQ(Row(1)[1], u"1.2.3.4");
}

// A log is read, decoded and walked in pieces, each dropped once its lines are read. With the
// read size lowered a small log is cut into many pieces, inside lines and between CR and LF:
// every route must still give the rows of an import that reads the log in one piece.
TEST_F(ImportTest, ReadingInPiecesChangesNoRow)
{
    std::string iis = kIisLog;
    std::string combined = "garbage line\r\n";
    std::string nginx;
    for (int i = 0; i < 40; ++i) {
        iis += "2009-11-07 00:00:0" + std::to_string(i % 10) + " 10.0.0.1 GET /p" + std::to_string(i) +
               " - 80 - 1.2.3." + std::to_string(i) + " Baiduspider 200 0 0 " + std::to_string(i) + "\r\n";
        combined += kCombinedLine + (i % 3 ? "\n" : "\r\n");
        nginx += kCombinedLine + " \"10.0.0." + std::to_string(i) + "\"" + (i % 4 ? "\r" : "\n");
    }
    std::string logs[] = {
        iis,
        combined,
        nginx,
        "LogFormat \"%h %l %u %t \\\"%r\\\" %>s %b \\\"%{Referer}i\\\" \\\"%{User-Agent}i\\\"\" combined\n" + combined,
    };
    // The last line ends without a break: its last unit is the text's last.
    for (std::string& log : logs)
        log.erase(log.find_last_not_of("\r\n") + 1);
    auto snapshot = [&] {
        std::vector<Texts> rows{Titles()};
        for (int64_t row = 0; row < grid.GetRowCount(); ++row) {
            rows.push_back(Row(row));
            rows.back().push_back(std::u16string(CWString(static_cast<long long>(grid.GetRowData(row))).View()));
        }
        for (const ShareCountMap* map : {&SpiderShareCounts, &BrowserShareCounts}) {
            Texts counts;
            for (const auto& [name, count] : *map)
                counts.push_back(std::u16string(name.View()) + u"=" + std::u16string(CWString(count).View()));
            rows.push_back(counts);
        }
        return rows;
    };
    for (const std::string& log : logs) {
        const CWString path = Write("big.log", log);
        importer.SetReadSize(int64_t{1} << 20);
        importer.ImportLogFile(path);
        const std::vector<Texts> whole = snapshot();
        ASSERT_GT(whole.size(), 40u);
        for (int64_t readSize : {1, 2, 3, 50, 301}) {
            importer.SetReadSize(readSize);
            importer.ImportLogFile(path);
            EXPECT_EQ(snapshot(), whole) << "read size " << readSize << ", log starting " << log.substr(0, 20);
        }
    }
}
