// The rows built by worker threads are the rows built line by line on the import's thread: the
// same cells, row numbers, images, share counts and summary, whatever the number of workers and
// however the log is cut into pieces.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/convert.h"
#include "controls/grid.h"
#include "engine/log_importer.h"
#include "engine/share_counters.h"
#include "fake_import_host.h"
#include "support/test_data.h"

using namespace rg_tessur_app;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;

namespace {

using Texts = std::vector<std::u16string>;

// Everything an import leaves behind that a user can see, but the time it took.
struct Outcome {
    std::vector<Texts> rows;
    Texts columns;
    Texts spiders;
    Texts browsers;
    std::u16string summary;
    Texts messages;
    int64_t lines = 0;
    bool operator==(const Outcome&) const = default;
};

Texts Counts(const ShareCountMap& map)
{
    Texts out;
    for (const auto& [name, count] : map)
        out.push_back(std::u16string(name.View()) + u"=" + std::u16string(CWString(count).View()));
    return out;
}

Outcome Import(const CWString& path, size_t workers, int64_t readSize)
{
    rg_KorvelChaoLieKuang grid;
    FakeImportHost host;
    LogImporter importer(grid, host);
    importer.SetWorkerCount(workers);
    importer.SetReadSize(readSize);
    importer.ImportLogFile(path);
    Outcome out;
    for (int32_t c = 0; c < grid.GetColumnCount(); ++c)
        out.columns.emplace_back(grid.GetColumnTitle(c).View());
    for (int64_t row = 0; row < grid.GetRowCount(); ++row) {
        Texts cells{std::u16string(CWString(static_cast<long long>(grid.GetRowData(row))).View())};
        for (int32_t c = 0; c < grid.GetColumnCount(); ++c)
            cells.emplace_back(grid.GetCellText(row, c).View());
        out.rows.push_back(std::move(cells));
    }
    out.spiders = Counts(SpiderShareCounts);
    out.browsers = Counts(BrowserShareCounts);
    // The summary without its elapsed time.
    const std::u16string& hint = host.hints.back();
    const size_t cut = hint.find(u"。");
    out.summary = cut == std::u16string::npos ? hint : hint.substr(0, 8) + hint.substr(cut);
    out.messages = host.messages;
    out.lines = importer.LastLineCount();
    return out;
}

// A grid, a host and an importer with `workers` workers that reads pieces of `readSize` bytes,
// for tests that act while the import runs.
struct PipelineImport {
    PipelineImport(size_t workers, int64_t readSize) : importer(grid, host)
    {
        importer.SetWorkerCount(workers);
        importer.SetReadSize(readSize);
    }
    rg_KorvelChaoLieKuang grid;
    FakeImportHost host;
    LogImporter importer;
};

class ImportPipelineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Dir = std::filesystem::temp_directory_path() / ("import_pipeline_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    CWString Write(const std::string& bytes)
    {
        const std::filesystem::path path = m_Dir / "log";
        std::ofstream(path, std::ios::binary) << bytes;
        return Utf8BytesToText(path.string());
    }

    // Imports the log line by line on one thread, then with several numbers of workers and
    // piece sizes, and expects the same outcome each time.
    void ExpectSameRows(const CWString& path, std::initializer_list<int64_t> readSizes)
    {
        const Outcome serial = Import(path, 0, 1 << 20);
        ASSERT_FALSE(serial.rows.empty());
        for (const int64_t readSize : readSizes) {
            for (const size_t workers : {1, 2, 3, 8}) {
                const Outcome threaded = Import(path, workers, readSize);
                ASSERT_EQ(threaded.rows.size(), serial.rows.size()) << workers << " workers, pieces of " << readSize;
                for (size_t row = 0; row < serial.rows.size(); ++row)
                    ASSERT_EQ(threaded.rows[row], serial.rows[row]) << "row " << row << ", " << workers << " workers";
                EXPECT_EQ(threaded, serial) << workers << " workers, pieces of " << readSize;
            }
        }
    }

    std::filesystem::path m_Dir;
};

const std::string kCombined =
    "1.2.3.4 - - [17/May/2015:10:05:03 +0000] \"GET /x?a=1 HTTP/1.1\" 200 512 \"http://r/\" "
    "\"Mozilla/5.0 (X11) Chrome/32.0 Safari/537.36\"";
const std::string kSpider =
    "5.6.7.8 - - [17/May/2015:10:06:03 +0000] \"GET /robots.txt HTTP/1.1\" 404 0 \"-\" "
    "\"Mozilla/5.0 (compatible; Googlebot/2.1)\"";

// Lines of every kind between the data lines: blank ones, comments, byte-order marks, a line of
// control units, and every kind of break.
std::string Mixed(int count, const std::vector<std::string>& data)
{
    const char* breaks[] = {"\n", "\r\n", "\n", "\r"};
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += data[static_cast<size_t>(i) % data.size()];
        out += breaks[i % 4];
        if (i % 7 == 3)
            out += "\n";
        if (i % 11 == 5)
            out += "# a comment\n";
        if (i % 13 == 6)
            out += "\xEF\xBB\xBF" + data[0] + "\n";
        if (i % 17 == 8)
            out += " \t\x1A\n";
    }
    return out;
}

}  // namespace

TEST_F(ImportPipelineTest, HeaderlessLogsOnTheExpressionRoute)
{
    // Combined, with a spider and a "|" in an agent; the Nginx layout with forwarded-for lists
    // and lines written before them; and the common layout without agents.
    std::string withBar = kCombined;
    withBar.insert(withBar.size() - 1, " a|b");
    ExpectSameRows(Write("garbage first\n" + Mixed(300, {kCombined, kSpider, withBar})), {97, 4096});
    ExpectSameRows(Write(Mixed(300, {kCombined + " \"10.0.0.1, 10.0.0.2\"", kCombined, kSpider + " \"-\""})), {97});
    ExpectSameRows(Write(Mixed(200, {"1.2.3.4 - frank [10/Oct/2000:13:55:36 +0800] \"GET /a.gif HTTP/1.0\" 200 2326"})),
                   {61});
}

TEST_F(ImportPipelineTest, LogFormatHeaderGoesThroughTheTokenizer)
{
    const std::string header =
        "LogFormat \"%h %l %u %t \\\"%r\\\" %>s %b \\\"%{Referer}i\\\" \\\"%{User-Agent}i\\\"\" combined\n";
    ExpectSameRows(Write(header + Mixed(300, {kCombined, kSpider, "short line"})), {53, 1000});
}

// A later "#Fields:" line with other fields moves the cells of the lines after it, also in
// pieces that another worker builds; one without fields or like the first changes nothing.
TEST_F(ImportPipelineTest, IisFieldsLinesPlaceTheLinesAfterThem)
{
    const std::string first = "#Fields: date time c-ip cs-method cs-uri-stem cs(User-Agent) sc-status\r\n";
    const std::string other = "#Fields: date time cs(User-Agent) sc-status c-ip time-taken\r\n";
    std::string log = "#Software: Microsoft Internet Information Services 7.5\r\n" + first;
    for (int i = 0; i < 400; ++i) {
        const std::string n = std::to_string(i);
        if (i % 50 == 25)
            log += other;
        else if (i % 50 == 0)
            log += i % 100 ? "#Fields:\r\n" : first;
        if (log.rfind(other) > log.rfind(first) && log.rfind(other) != std::string::npos)
            log += "2009-11-07 00:00:" + n + " Baiduspider+(+http://www.baidu.com) 200 1.2.3." + n + " " + n + "\r\n";
        else
            log += "2009-11-07 00:00:" + n + " 1.2.3." + n + " GET /p" + n + " Mozilla/5.0+Firefox/3 200\r\n";
    }
    ExpectSameRows(Write(log), {71, 333});
}

// Charsets that are decoded a piece at a time, and UTF-16, which is decoded whole.
TEST_F(ImportPipelineTest, EveryCharsetGivesTheSameRows)
{
    const std::string chinese = "1.2.3.4 - - [17/May/2015:10:05:03 +0000] \"GET /\xE4\xB8\xAD\xE6\x96\x87 HTTP/1.1\" "
                                "200 1 \"-\" \"Mozilla/5.0 Firefox/3\"";
    ExpectSameRows(Write("\xEF\xBB\xBF" + Mixed(200, {chinese, kCombined})), {89});
    // Bytes that are no UTF-8 read in the system charset.
    const std::string gbk = "1.2.3.4 - - [17/May/2015:10:05:03 +0000] \"GET /\xD6\xD0\xCE\xC4 HTTP/1.1\" "
                            "200 1 \"-\" \"Mozilla/5.0 Firefox/3\"";
    ExpectSameRows(Write(Mixed(200, {gbk, kSpider})), {89});
    std::string utf16 = "\xFF\xFE";
    for (char c : Mixed(150, {kCombined, kSpider})) {
        utf16 += c;
        utf16 += '\0';
    }
    ExpectSameRows(Write(utf16), {101});
}

TEST_F(ImportPipelineTest, RealLogsGiveTheSameRows)
{
    for (const char* log : {"apache-combined/apache_logs", "nginx-combined/nginx_logs", "iis-w3c/u_ex160106_iis85.log"}) {
        if (!HasTestData(log)) {
            GTEST_SKIP() << MissingTestData(log);
        }
        SCOPED_TRACE(log);
        ExpectSameRows(Utf8BytesToText(TestDataPath(log)), {100000});
    }
}

// A stop is honoured within one piece: the rows are those of the pieces taken so far, the
// summary counts them, and the workers are gone when the import returns.
TEST_F(ImportPipelineTest, StopEndsWithWholePieces)
{
    const CWString path = Write(Mixed(2000, {kCombined, kSpider}));
    const Outcome whole = Import(path, 0, 1 << 20);
    PipelineImport run(4, 4096);
    auto& [grid, host, importer] = run;
    host.onPump = [&](int) {
        if (grid.GetRowCount() > 100 && host.captions.size() == 1)
            importer.ImportLogFile(CWString());
    };
    importer.ImportLogFile(path);
    const int64_t rows = grid.GetRowCount();
    EXPECT_GT(rows, 100);
    EXPECT_LT(rows, static_cast<int64_t>(whole.rows.size()));
    EXPECT_EQ(importer.LastLineCount(), rows);
    EXPECT_EQ(host.captions, (Texts{u"停止分析", u"正在停止", u"导入日志开始分析"}));
    EXPECT_TRUE(host.hints.back().ends_with(u"。导入了 " + std::u16string(CWString(static_cast<long long>(rows)).View()) +
                                            u" 行记录[Apache日志]"));
    for (int64_t row = 0; row < rows; ++row) {
        EXPECT_EQ(grid.GetCellText(row, 0).View(), whole.rows[static_cast<size_t>(row)][1]);
        EXPECT_EQ(grid.GetCellText(row, 11).View(), whole.rows[static_cast<size_t>(row)][12]);
    }
    int64_t counted = 0;
    for (const auto& [name, count] : SpiderShareCounts)
        counted += count;
    EXPECT_EQ(counted, rows);
}

// A log cut short while it is imported (a rotation) ends the import at the first piece that can
// no longer be read whole: the rows before it are the log's first rows, numbered as ever, on
// the import's thread and with workers, and the user is told that the file could not be read.
TEST_F(ImportPipelineTest, ALogCutShortDuringTheImportEndsWithItsFirstRows)
{
    const std::string text = Mixed(3000, {kCombined, kSpider});
    const CWString path = Write(text);
    const Outcome whole = Import(path, 0, 1 << 20);
    for (const size_t workers : {0, 4}) {
        Write(text);
        PipelineImport run(workers, 4096);
        auto& [grid, host, importer] = run;
        bool cut = false;
        host.onPump = [&](int) {
            if (!cut && grid.GetRowCount() > 100) {
                std::filesystem::resize_file(m_Dir / "log", text.size() / 2);
                cut = true;
            }
        };
        importer.ImportLogFile(path);
        ASSERT_TRUE(cut) << workers;
        const int64_t rows = grid.GetRowCount();
        EXPECT_GT(rows, 100) << workers;
        EXPECT_LT(rows, static_cast<int64_t>(whole.rows.size()) * 2 / 3) << workers;
        EXPECT_EQ(importer.LastLineCount(), rows) << workers;
        EXPECT_EQ(host.hints.back(), u"分析失败：无法读取日志文件") << workers;
        ASSERT_EQ(host.messages.size(), 1u) << workers;
        EXPECT_TRUE(host.messages[0].starts_with(u"无法读取日志文件")) << workers;
        EXPECT_EQ(host.captions.back(), u"导入日志开始分析") << workers;
        for (int64_t row = 0; row < rows; ++row)
            ASSERT_EQ(grid.GetCellText(row, 11).View(), whole.rows[static_cast<size_t>(row)][12]) << row;
    }
}

// A stop asked for while the log is cut short ends as a stop: the workers that read ahead and
// found pieces the file no longer holds do not turn it into a failure to read.
TEST_F(ImportPipelineTest, AStopWinsOverPiecesReadAheadFromALogCutShort)
{
    const std::string text = Mixed(3000, {kCombined, kSpider});
    for (int attempt = 0; attempt < 10; ++attempt) {
        const CWString path = Write(text);
        PipelineImport run(4, 4096);
        auto& [grid, host, importer] = run;
        host.onPump = [&](int) {
            if (grid.GetRowCount() > 100 && host.captions.size() == 1) {
                std::filesystem::resize_file(m_Dir / "log", 0);
                importer.ImportLogFile(CWString());
            }
        };
        importer.ImportLogFile(path);
        EXPECT_EQ(host.captions, (Texts{u"停止分析", u"正在停止", u"导入日志开始分析"})) << attempt;
        EXPECT_TRUE(host.messages.empty()) << attempt;
        EXPECT_TRUE(host.hints.back().starts_with(u"分析完成！")) << attempt;
    }
}
