/*
 * Tests of the main window, driven through the fixture's Start, Pump, Click, simulated file drops
 * and simulated mouse and key input. They check the settings, layout, import, sorting,
 * double-clicks, export, pies, statistics panel and worker pool. Most tests start the program and
 * import a generated log. They then act and compare the grids, the title, the button captions and
 * what the fixture records in boxes_, opened_ and its dialog hooks. Steps that must happen during
 * an import are queued with WhileImporting or steps_.After before the drop, because the import
 * runs inside the drop's handling and pumps between pieces. A restart within one test calls
 * CloseAndRun, app_.reset and RestartMessageLoopForTesting, in that order, before the next Start.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/statistics_panel.h"
#include "base/text_array.h"
#include "controls/input_box.h"
#include "foundation/title_hint.h"
#include "main_window_fixture.h"
#include "platform/gdi_canvas.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/keys.h"

namespace apptest {
namespace {

using rg_tessur_app::rg_ZhuChuangKouLei;
using rg_tessur_app::rg_KorvelXianChengChiLei;

// All state comes from MainWindowFixture: the window, the temporary folder, the collected boxes,
// the opened addresses and the queued steps. This subclass only gives the tests their own suite
// name.
class MainWindowTest : public MainWindowFixture {};

TEST_F(MainWindowTest, AFirstStartWithoutSettingsWritesTheHomeAddressAtClose)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(Window().ImportButton.GetText(), u"导入日志开始分析(可拖入日志)");
    // Right after Start, one pool worker is already running.
    EXPECT_EQ(Window().ThreadPool.GetRunningCount(), 1);
    EXPECT_EQ(Title(), u"Korvel·Brenwick v3.5.0.0");  // the strip put the version in
    EXPECT_EQ(Window().MainGrid.EmptyClickClears, 1);
    Window().HomeAddressBox.SetText(u"www.site.test");
    // The close is what writes the home address; StoredHomeAddress reads it back from the settings
    // file after the loop has ended with 0.
    EXPECT_EQ(CloseAndRun(), 0);
    EXPECT_FALSE(Window().HasWindow());
    EXPECT_EQ(StoredHomeAddress(), u"www.site.test");
}

TEST_F(MainWindowTest, ASecondStartRestoresTheHomeAddress)
{
    ASSERT_TRUE(Start());
    Window().HomeAddressBox.SetText(u"https://example.org/");
    EXPECT_EQ(CloseAndRun(), 0);
    // The app object is dropped and the message loop reset before the second Start, so the address
    // in the box can only come from the settings written at close.
    app_.reset();
    plat::RestartMessageLoopForTesting();

    ASSERT_TRUE(Start());
    EXPECT_EQ(Window().HomeAddressBox.GetText(), u"https://example.org/");
}

TEST_F(MainWindowTest, HomeAddressesWithIniMarksSurviveARestart)
{
    // Each address holds text an ini file could take for markup: query and fragment marks,
    // surrounding blanks, a section header, quotes, non-ASCII text and the empty string.
    const std::u16string_view homes[] = {
        u"https://site.test/?a=b&c=d", u"site.test/x;y#z", u"  site.test  ", u"[主界面]", u"a\"b\"",
        u"https://网站.test/路径", u"",
    };
    for (std::u16string_view home : homes) {
        ASSERT_TRUE(Start());
        Window().HomeAddressBox.SetText(home);
        EXPECT_EQ(CloseAndRun(), 0);
        app_.reset();
        plat::RestartMessageLoopForTesting();
        // The stored value is checked between runs, before the next Start reads it back into the
        // box.
        EXPECT_EQ(StoredHomeAddress(), home);
        ASSERT_TRUE(Start());
        EXPECT_EQ(Window().HomeAddressBox.GetText(), home);
        EXPECT_EQ(CloseAndRun(), 0);
        app_.reset();
        plat::RestartMessageLoopForTesting();
    }
}

TEST_F(MainWindowTest, TheLayoutFollowsTheClientSize)
{
    ASSERT_TRUE(Start());
    rg_ZhuChuangKouLei& window = Window();
    EXPECT_EQ(window.GetClientWidth(), window.DefaultWidth());
    // The grid's top is read before the resize. The layout keeps that top and gives the grid the
    // rest of the client height; for example, a top of 60 in a 660-high client leaves 600.
    const int32_t top = window.MainGrid.GetTop();
    window.Move(kTesDefault, kTesDefault, 1001, 700);
    Pump();
    // The client width is read back from the window after the move, not taken from the 1001 passed
    // to Move.
    const int32_t width = window.GetClientWidth();
    EXPECT_EQ(window.MainGrid.GetLeft(), 0);
    EXPECT_EQ(window.MainGrid.GetWidth(), width);
    EXPECT_EQ(window.MainGrid.GetHeight(), window.GetClientHeight() - top);
    EXPECT_EQ(window.BrandStrip.GetWidth(), width);
    EXPECT_FALSE(window.SpiderPie.HasWindow());  // resizing leaves pies that were never shown alone
}

TEST_F(MainWindowTest, EscapeDoesNotCloseTheWindow)
{
    ASSERT_TRUE(Start());
    // Escape is sent to the grid's window; after the pump the main window must still exist.
    plat::SimulateKeyStroke(Window().MainGrid.GetWindow(), plat::VK_ESCAPE);
    Pump();
    EXPECT_TRUE(Window().HasWindow());
}

TEST_F(MainWindowTest, FirstActivationLoadsTheThirteenCategoryIcons)
{
    ASSERT_TRUE(Start());
    // The first activation inside Start fills the grid's image list with thirteen icons and starts
    // GDI+, leaving a nonzero token.
    EXPECT_EQ(Window().MainGrid.CellImageList.GetCount(), 13);
    EXPECT_NE(Window().GdiplusToken, 0u);
}

TEST_F(MainWindowTest, ALogDroppedOnTheImportButtonFillsTheGrid)
{
    ASSERT_TRUE(Start());
    const CWString log = WriteLog("access.log", 300);
    ASSERT_TRUE(DropOnImportButton(log));
    rg_ZhuChuangKouLei& window = Window();
    EXPECT_EQ(window.MainGrid.GetRowCount(), 300);
    EXPECT_EQ(window.ImportButton.GetText(), u"导入日志开始分析");
    // Row numbers start at 1 in column 0.
    EXPECT_EQ(window.MainGrid.GetCellText(0, 0), u"1");
    // A spider row and a browser row carry different category icons.
    EXPECT_NE(window.MainGrid.GetRowData(0), window.MainGrid.GetRowData(1));
    EXPECT_NE(Title().find(u"分析完成！"), std::u16string::npos) << std::string(Title().begin(), Title().end());
    EXPECT_NE(Title().find(u"导入了 300 行记录"), std::u16string::npos);
}

// A compressed log and a program dropped after a real log: each is refused with its message and
// the title's failure hint, and the rows shown stay, drawn as before.
TEST_F(MainWindowTest, DroppedFilesThatAreNoLogsLeaveTheShownRows)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 300)));
    rg_ZhuChuangKouLei& window = Window();
    // The grid is captured with PrintWindow onto a canvas prefilled with 0x123456, so anything the
    // grid does not draw keeps that colour in both captures.
    const plat::HWND grid = window.MainGrid.GetWindow();
    plat::RECT area{};
    plat::GetClientRect(grid, &area);
    ASSERT_GT(area.right, 100);
    ASSERT_GT(area.bottom, 100);
    auto shown = [&] {
        auto canvas = std::make_unique<testgdi::Canvas>(area.right, area.bottom, 0x123456);
        plat::PrintWindow(grid, canvas->dc());
        return canvas;
    };
    const auto before = shown();
    // The first row's URL is kept to show that nothing read from the refused files replaced the
    // rows.
    const std::u16string firstUrl(window.MainGrid.GetCellText(0, window.Importer.ColumnIndex.ColUrl).View());

    // Each file's bytes are a leading header followed by one line from CombinedLine. The expected
    // message and title hint show the file is refused even with that line in it.
    const struct {
        const char* name;
        std::string bytes;
        std::u16string message;
        std::u16string hint;
    } files[] = {
        {"access.log.1.gz", std::string("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03\xED\x9D", 12) + CombinedLine(1),
         u"这是一个压缩文件，请先解压缩，再导入解压出的日志文件：\r\n", u"分析失败：压缩文件需要先解压缩"},
        {"ls", std::string("\x7F" "ELF\x02\x01\x01\x00\x00\x00\x00", 11) + CombinedLine(2),
         u"文件中没有可以识别的日志行，请确认它是IIS、Apache或Nginx的访问日志：\r\n", u"分析失败：没有可以识别的日志行"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        std::ofstream(folder_.Path() + "/" + file.name, std::ios::binary) << file.bytes;
        const CWString path = folder_.PathOf(file.name);
        // Boxes are cleared for each file so that exactly one message is expected per drop.
        boxes_.clear();
        ASSERT_TRUE(plat::SimulateFileDrop(window.ImportButton.GetWindow(), 20, 20, {std::u16string(path.View())}));
        // The end of the import and its box both come later in the loop, so the pump waits for
        // both; the extra Pump lets anything queued behind them run.
        ASSERT_TRUE(PumpUntil([&] { return !window.IsImporting() && !boxes_.empty(); }));
        Pump();
        ASSERT_EQ(boxes_.size(), 1u);
        // The message ends with the full path of the dropped file.
        EXPECT_EQ(boxes_[0].text, file.message + std::u16string(path.View()));
        EXPECT_EQ(boxes_[0].caption, u"信息:");
        EXPECT_NE(Title().find(file.hint), std::u16string::npos);
        EXPECT_EQ(window.ImportButton.GetText(), u"导入日志开始分析");
        EXPECT_EQ(window.MainGrid.GetRowCount(), 300);
        EXPECT_EQ(window.MainGrid.GetCellText(0, window.Importer.ColumnIndex.ColUrl), firstUrl);
        const auto after = shown();
        int differing = 0;
        // Every second pixel in both directions is compared; 0 differences means the refused drop
        // left the grid's drawing as it was.
        for (int y = 0; y < area.bottom; y += 2) {
            for (int x = 0; x < area.right; x += 2)
                differing += after->At(x, y) != before->At(x, y) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(MainWindowTest, DropsOnTheGridImportOnlyTheFirstFileAndOtherButtonsTakeNone)
{
    ASSERT_TRUE(Start());
    const CWString first = WriteLog("first.log", 20);
    const CWString second = WriteLog("second.log", 50);
    // Drops on the export and chart buttons are refused, SimulateFileDrop returning false, and
    // they import nothing.
    EXPECT_FALSE(plat::SimulateFileDrop(Window().ExportButton.GetWindow(), 10, 10, {std::u16string(first.View())}));
    EXPECT_FALSE(plat::SimulateFileDrop(Window().ChartButton.GetWindow(), 10, 10, {std::u16string(first.View())}));
    EXPECT_EQ(Window().MainGrid.GetRowCount(), 0);
    // Two files are dropped on the grid at once. Only the first, with 20 lines, is imported, so
    // the count is 20, not 50 or 70.
    ASSERT_TRUE(plat::SimulateFileDrop(Window().MainGrid.GetWindow(), 50, 50,
                                       {std::u16string(first.View()), std::u16string(second.View())}));
    ASSERT_TRUE(PumpUntil([this] { return !Window().IsImporting() && Window().MainGrid.GetRowCount() > 0; }));
    EXPECT_EQ(Window().MainGrid.GetRowCount(), 20);
}

TEST_F(MainWindowTest, TheImportButtonAsksForAFileAndACancelChangesNothing)
{
    ASSERT_TRUE(Start());
    // With no path set in openPath_, the first click's file dialog is cancelled: the caption still
    // carries its drop hint.
    Click(Window().ImportButton);
    Pump();
    EXPECT_EQ(Window().ImportButton.GetText(), u"导入日志开始分析(可拖入日志)");
    // Setting openPath_ makes the next dialog answer with the 12-line log, which is imported as a
    // drop would be.
    openPath_ = std::u16string(WriteLog("chosen.log", 12).View());
    Click(Window().ImportButton);
    ASSERT_TRUE(PumpUntil([this] { return !Window().IsImporting() && Window().MainGrid.GetRowCount() > 0; }));
    EXPECT_EQ(Window().MainGrid.GetRowCount(), 12);
}

TEST_F(MainWindowTest, ClickingTheImportButtonDuringAnImportStopsIt)
{
    ASSERT_TRUE(Start());
    const int lines = 400000;
    const CWString log = WriteLog("big.log", lines);
    bool clicked = false;
    std::u16string captionAfterClick;
    // The step runs once the import is under way. The click reaches the button while the import
    // still pumps, so the caption read right after it is the stopping one.
    WhileImporting([&] {
        Click(Window().ImportButton);
        captionAfterClick = std::u16string(Window().ImportButton.GetText().View());
        clicked = true;
    });
    ASSERT_TRUE(plat::SimulateFileDrop(Window().ImportButton.GetWindow(), 20, 20, {std::u16string(log.View())}));
    ASSERT_TRUE(PumpUntil([this] { return !Window().IsImporting(); }));
    ASSERT_TRUE(clicked);
    EXPECT_EQ(captionAfterClick, u"正在停止");
    EXPECT_EQ(Window().ImportButton.GetText(), u"导入日志开始分析");
    const int64_t rows = Window().MainGrid.GetRowCount();
    // Stopped early, fewer than 400000 rows remain, and the title reports that count as the number
    // imported.
    EXPECT_LT(rows, lines);
    EXPECT_NE(Title().find(u"导入了 " + std::u16string(CWString(static_cast<long long>(rows)).View())),
              std::u16string::npos);
}

TEST_F(MainWindowTest, TheChartButtonShowsBothPiesWithTheirSlicesAndHidesThem)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 300)));
    rg_ZhuChuangKouLei& window = Window();
    Click(window.ChartButton);
    Pump();
    ASSERT_TRUE(window.SpiderPie.HasWindow());
    EXPECT_TRUE(window.SpiderPie.IsVisible());
    EXPECT_TRUE(window.BrowserPie.IsVisible());
    EXPECT_EQ(window.ChartButton.GetText(), u"关闭占比图");
    // The spider pie takes half the grid's width, rounded down.
    EXPECT_EQ(window.SpiderPie.GetWidth(), window.MainGrid.GetWidth() / 2);
    const auto& spider = window.SpiderPie.GetData();
    EXPECT_EQ(spider.Title, u"蜘蛛占比 (访问总数300)");
    ASSERT_EQ(spider.Legend.GetCount(), 2);
    // 200 browser rows and 100 Googlebot rows.
    EXPECT_EQ(spider.Values.Get(0), 200);
    EXPECT_EQ(spider.Values.Get(1), 100);
    // 200 of 300 rows is 66.67%, shown with one decimal as 66.7%.
    EXPECT_EQ(spider.Legend.GetAt(0), u"浏览器(66.7%)");
    const auto& browser = window.BrowserPie.GetData();
    EXPECT_EQ(browser.Title, u"浏览器次数占比 (访问总数300)");
    EXPECT_EQ(browser.Legend.GetCount(), 3);

    // A second click on the same button hides both pies and restores the caption.
    Click(window.ChartButton);
    Pump();
    EXPECT_FALSE(window.SpiderPie.IsVisible());
    EXPECT_FALSE(window.BrowserPie.IsVisible());
    EXPECT_EQ(window.ChartButton.GetText(), u"访问占比图");
}

TEST_F(MainWindowTest, ClosingWhileThePiesAnimateStopsThemAndSavesTheSettings)
{
    ASSERT_TRUE(Start());
    Window().HomeAddressBox.SetText(u"www.pies.test");
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 300)));
    // No pump follows the chart click, so the close arrives while the pies still animate.
    Click(Window().ChartButton);
    // The close stops both animations and still writes the settings.
    EXPECT_EQ(CloseAndRun(), 0);
    EXPECT_FALSE(Window().HasWindow());
    EXPECT_FALSE(Window().SpiderPie.IsAnimating());
    EXPECT_FALSE(Window().BrowserPie.IsAnimating());
    EXPECT_EQ(StoredHomeAddress(), u"www.pies.test");
    app_.reset();
}

// The rows' texts in one column.
std::vector<std::u16string> ColumnTexts(const rg_tessur_app::rg_KorvelChaoLieKuang& grid, int32_t column)
{
    std::vector<std::u16string> texts;
    for (int64_t row = 0; row < grid.GetRowCount(); ++row)
        texts.emplace_back(grid.GetCellText(row, column).View());
    return texts;
}

TEST_F(MainWindowTest, AHeaderClickSortsByTheColumnsKindAndASecondReverses)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 40)));
    rg_ZhuChuangKouLei& window = Window();
    // The bytes column has an index above 0, so it differs from the row-number column clicked
    // later.
    const int32_t bytes = window.Importer.ColumnIndex.ColBytes;
    ASSERT_GT(bytes, 0);
    const CWString title = window.MainGrid.GetColumnTitle(bytes);
    // HeaderClicked is fired directly with the column index, without the mouse; this first click
    // sorts ascending.
    window.MainGrid.HeaderClicked.Fire(&window.MainGrid, 0, bytes);
    auto ascending = ColumnTexts(window.MainGrid, bytes);
    // Neighbouring cells are compared as integers, since text order would put "100" before "99".
    for (size_t i = 1; i < ascending.size(); ++i)
        EXPECT_LE(std::stoi(std::string(ascending[i - 1].begin(), ascending[i - 1].end())),
                  std::stoi(std::string(ascending[i].begin(), ascending[i].end())));
    EXPECT_EQ(window.MainGrid.GetColumnTitle(bytes), title);
    // The direction alternates with each click whatever the column. After the ascending sort by
    // bytes, this click on the row numbers sorts them descending: 40 first and 1 last.
    window.MainGrid.HeaderClicked.Fire(&window.MainGrid, 0, 0);
    EXPECT_EQ(window.MainGrid.GetCellText(0, 0), u"40");
    EXPECT_EQ(window.MainGrid.GetCellText(39, 0), u"1");
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(MainWindowTest, ASortBeforeTheFirstImportEndsIsRefused)
{
    ASSERT_TRUE(Start());
    // Before any import has ended, a header click shows the refusal box and leaves the direction
    // flag at 0.
    Window().MainGrid.HeaderClicked.Fire(&Window().MainGrid, 0, 0);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, u"分析时不能排序！");
    EXPECT_EQ(boxes_[0].caption, u"信息:");
    EXPECT_EQ(boxes_[0].type, plat::MB_OK);
    EXPECT_EQ(rg_tessur_app::MainGridSortAscending, 0);
}

TEST_F(MainWindowTest, ADoubleClickOpensTheHomeAddressAndTheRowsUrl)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 10)));
    rg_ZhuChuangKouLei& window = Window();
    window.HomeAddressBox.SetText(u"");
    // With an empty home address, the double-click shows a box and opens nothing.
    window.MainGrid.DoubleClicked.Fire(&window.MainGrid, 0, 3, 2);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, u"请在右上角输入你的网站首页地址才能双击打开URL！");
    EXPECT_TRUE(opened_.empty());
    // Blanks alone are no home address either.
    window.HomeAddressBox.SetText(u"   ");
    window.MainGrid.DoubleClicked.Fire(&window.MainGrid, 0, 3, 2);
    EXPECT_EQ(boxes_.size(), 2u);
    EXPECT_TRUE(opened_.empty());

    window.HomeAddressBox.SetText(u"www.site.test/");
    window.MainGrid.DoubleClicked.Fire(&window.MainGrid, 0, 3, 5);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], u"http://www.site.test/page3.html");
}

TEST_F(MainWindowTest, ExportWritesTheShownGridWithTheHomeAddressBeforeTheUrls)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 25)));
    Window().HomeAddressBox.SetText(u"www.site.test/");
    savePath_ = std::u16string(folder_.PathOf("out.csv").View());
    Click(Window().ExportButton);
    Pump();
    std::ifstream in(folder_.Path() + "/out.csv", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    const std::string csv = text.str();
    // The line count is one more than the number of newlines, and 26 is expected from the 25
    // exported rows.
    size_t lines = 1;
    for (char c : csv)
        lines += c == '\n';
    EXPECT_EQ(lines, 26u);
    EXPECT_NE(csv.find("\"http://www.site.test/page24.html\""), std::string::npos);
    EXPECT_EQ(Window().ExportButton.GetText(), u"导出");
}

TEST_F(MainWindowTest, ClosingDuringAnImportStopsItAndClosesCleanly)
{
    ASSERT_TRUE(Start());
    Window().HomeAddressBox.SetText(u"www.closing.test");
    const CWString log = WriteLog("big.log", 400000);
    bool asked = false;
    // The close button is pressed from inside the import; app_->Run then runs the loop until the
    // window is gone.
    WhileImporting([&] {
        plat::SimulateCloseButton(Window().GetWindow());
        asked = true;
    });
    ASSERT_TRUE(plat::SimulateFileDrop(Window().ImportButton.GetWindow(), 20, 20, {std::u16string(log.View())}));
    // Run returns 0 once the close has stopped the import and the settings have been saved.
    EXPECT_EQ(app_->Run(), 0);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(Window().HasWindow());
    EXPECT_LT(Window().MainGrid.GetRowCount(), 400000);
    EXPECT_EQ(StoredHomeAddress(), u"www.closing.test");
    app_.reset();
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

TEST_F(MainWindowTest, ADropDuringAnImportStopsItAndStartsNothing)
{
    ASSERT_TRUE(Start());
    const CWString big = WriteLog("big.log", 400000);
    const CWString small = WriteLog("small.log", 7);
    bool dropped = false;
    WhileImporting([&] {
        // The drop on the grid during the import is accepted (true) but only stops the running
        // import; the 7-line file is not imported.
        dropped = plat::SimulateFileDrop(Window().MainGrid.GetWindow(), 50, 50, {std::u16string(small.View())});
    });
    ASSERT_TRUE(plat::SimulateFileDrop(Window().ImportButton.GetWindow(), 20, 20, {std::u16string(big.View())}));
    ASSERT_TRUE(PumpUntil([this] { return !Window().IsImporting(); }));
    EXPECT_TRUE(dropped);
    // The grid holds neither the small file's 7 rows nor all 400000 rows of the big one.
    EXPECT_NE(Window().MainGrid.GetRowCount(), 7);
    EXPECT_LT(Window().MainGrid.GetRowCount(), 400000);
}

// The number of lines of a text file (0 when it is missing).
int64_t LinesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.good())
        return 0;
    // Counting starts at 1 and adds one per newline: "a\nb" gives 2, "a\nb\n" gives 3, and an
    // empty existing file gives 1.
    int64_t lines = 1;
    for (char c; in.get(c);)
        lines += c == '\n';
    return lines;
}

// While an import runs the grid on show still shows the rows from before (it does not repaint),
// and the grid holds some rows of the log being read: the export button writes nothing, asks for
// no file and says why in the title, and the import goes on. Once the import has ended, or
// stopped at the user's request, the export writes the grid that is shown, the main grid or the
// statistics panel's, as it then stands.
TEST_F(MainWindowTest, AnExportDuringAnImportWritesNothingAndSaysWhyUntilTheImportEnds)
{
    ASSERT_TRUE(Start());
    rg_ZhuChuangKouLei& window = Window();
    const int lines = 200000;
    const CWString big = WriteLog("big.log", lines);
    const CWString small = WriteLog("small.log", 30);
    // The save-dialog hook counts each dialog and answers with savePath_, so the test sees whether
    // an export asked for a file.
    int dialogs = 0;
    plat::SetSaveFileNameHook([&](plat::OpenFileRequest& request) {
        ++dialogs;
        request.fileName = savePath_;
        return true;
    });
    struct Case {
        const char* what;
        bool statistics;
        bool stop;
    };
    // Four cases: the main grid or the statistics panel shown, with the import either left to end
    // or stopped by the import button.
    const Case cases[] = {
        {"main grid, the import ends", false, false},
        {"main grid, the import is stopped", false, true},
        {"statistics panel, the import ends", true, false},
        {"statistics panel, the import is stopped", true, true},
    };
    const std::string file = folder_.Path() + "/export.txt";
    savePath_ = std::u16string(folder_.PathOf("export.txt").View());
    for (const Case& c : cases) {
        // Each case first imports the small log, so the shown grid holds finished rows before the
        // big import starts.
        ASSERT_TRUE(DropOnImportButton(small)) << c.what;
        if (window.IsStatisticsShown() != c.statistics)
            Click(window.StatisticsButton);
        Pump();
        ASSERT_EQ(window.IsStatisticsShown(), c.statistics) << c.what;
        // The export file is removed and the counters reset, so each case's checks see only its
        // own export.
        std::remove(file.c_str());
        boxes_.clear();
        dialogs = 0;
        int64_t rowsAtExport = -1;
        bool importWentOn = false;
        std::u16string titleAtExport;
        // Polls every 5 ms until the import has put at least 1000 rows in the grid, then clicks
        // export once and records the title and the import's state.
        std::function<void()> exportWhenRowsCome = [&] {
            if (!window.IsImporting() || window.MainGrid.GetRowCount() < 1000) {
                steps_.After(5, exportWhenRowsCome);
                return;
            }
            rowsAtExport = window.MainGrid.GetRowCount();
            Click(window.ExportButton);
            titleAtExport = Title();
            // The import counts as going on when it still runs and the import button reads 停止分析
            // right after the export click.
            importWentOn = window.IsImporting() && window.ImportButton.GetText() == u"停止分析";
            if (c.stop)
                Click(window.ImportButton);
        };
        steps_.After(5, exportWhenRowsCome);
        ASSERT_TRUE(plat::SimulateFileDrop(window.ImportButton.GetWindow(), 20, 20, {std::u16string(big.View())}));
        // Gives the 200000-line import up to 60000 ms.
        ASSERT_TRUE(PumpUntil([&] { return !window.IsImporting(); }, 60000)) << c.what;
        ASSERT_GT(rowsAtExport, 0) << c.what;
        EXPECT_TRUE(importWentOn) << c.what;
        EXPECT_EQ(dialogs, 0) << c.what;
        // No file, no dialog and no box: the title alone gives the reason.
        EXPECT_FALSE(std::ifstream(file).good()) << c.what;
        EXPECT_TRUE(boxes_.empty()) << c.what;
        EXPECT_NE(titleAtExport.find(u"分析时不能导出，请在分析完成或停止分析后再导出"), std::u16string::npos)
            << c.what;
        EXPECT_EQ(window.ExportButton.GetText(), u"导出") << c.what;
        // When stopped, the grid keeps fewer rows than the log; otherwise it holds all 200000.
        if (c.stop)
            EXPECT_LT(window.MainGrid.GetRowCount(), lines) << c.what;
        else
            EXPECT_EQ(window.MainGrid.GetRowCount(), lines) << c.what;

        // Now the export writes what is shown.
        Click(window.ExportButton);
        Pump();
        EXPECT_EQ(dialogs, 1) << c.what;
        const rg_tessur_app::rg_KorvelChaoLieKuang& shown =
            c.statistics ? window.StatisticsPanel()->Grid() : window.MainGrid;
        // The file's line count equals the row count of the grid on show, the statistics grid or
        // the main grid depending on the case.
        EXPECT_EQ(LinesOf(file), shown.GetRowCount()) << c.what;
        ASSERT_EQ(boxes_.size(), 1u) << c.what;
        // rfind at position 0 checks that the box text starts with 导出完成！.
        EXPECT_EQ(boxes_[0].text.rfind(u"导出完成！", 0), 0u) << c.what;
    }
}

// The status view's double-click lists URLs from the main grid. While an import fills the main
// grid with another log than the one the view counted, it shows no list (which would also hold
// the import still) and says why in the title; once the import has ended it lists again.
TEST_F(MainWindowTest, AStatusListDuringAnImportShowsNothingAndSaysWhyUntilTheImportEnds)
{
    ASSERT_TRUE(Start());
    rg_ZhuChuangKouLei& window = Window();
    ASSERT_TRUE(DropOnImportButton(WriteLog("small.log", 30)));
    Click(window.StatisticsButton);
    Pump();
    ASSERT_TRUE(window.IsStatisticsShown());
    // View 3 is set and computed, and its row 1 must read 200 in its first cell; that is the row
    // the double-click targets.
    window.StatisticsPanel()->SetCurrentView(3);
    window.StatisticsPanel()->ComputeStatistics(-1);
    Pump();
    const rg_tessur_app::rg_KorvelChaoLieKuang& stats = window.StatisticsPanel()->Grid();
    ASSERT_GT(stats.GetRowCount(), 1);
    ASSERT_EQ(std::u16string(stats.GetCellText(1, 0).View()), u"200");

    // The title of the URL list a double-click on the first status row shows within the time
    // ("<none>" when it shows none); the list is closed once read.
    auto listTitle = [&](int waitMilliseconds) {
        // Shared with the polling step, which may run once more after this returns.
        struct Poll {
            std::u16string title = u"<none>";
            bool done = false;
        };
        // The poll state and the polling step live in shared pointers because a step queued in
        // steps_ can run after listTitle has returned.
        auto poll = std::make_shared<Poll>();
        auto readList = std::make_shared<std::function<void()>>();
        *readList = [this, poll, weak = std::weak_ptr<std::function<void()>>(readList)] {
            if (poll->done)
                return;
            auto& box = rg_Korvel_MingLingJi::GlobalInputBox();
            // A visible global input box is the URL list: its title is taken and the box
            // destroyed, so the next poll and the next step see none.
            if (box.HasWindow() && plat::IsWindowVisible(box.GetWindow())) {
                poll->title = plat::GetWindowText(box.GetWindow());
                box.DestroyWindow();
            }
            if (auto again = weak.lock())
                steps_.After(10, *again);
        };
        steps_.After(10, *readList);
        const plat::HWND body = stats.BodyPanel.GetWindow();
        // y lies in the middle of row 1: with a pitch of 20, y is 30.
        const int32_t y = stats.RowPitch() + stats.RowPitch() / 2;
        // Press, release, double-click and release give the message order of a real double-click.
        plat::SimulateMouse(body, plat::MouseAction::Press, 40, y, plat::VK_LBUTTON);
        plat::SimulateMouse(body, plat::MouseAction::Release, 40, y, plat::VK_LBUTTON);
        plat::SimulateMouse(body, plat::MouseAction::DoubleClick, 40, y, plat::VK_LBUTTON);
        plat::SimulateMouse(body, plat::MouseAction::Release, 40, y, plat::VK_LBUTTON);
        // Waits up to waitMilliseconds for a title; done then ends the polling even if no title
        // came.
        PumpUntil([&] { return poll->title != u"<none>"; }, waitMilliseconds);
        poll->done = true;
        return poll->title;
    };

    std::u16string titleDuringImport;
    std::u16string windowTitle;
    bool importWentOn = false;
    WhileImporting([&] {
        // During the import the list gets 300 ms to appear; after it, 5000 ms.
        titleDuringImport = listTitle(300);
        windowTitle = Title();
        importWentOn = window.IsImporting();
    });
    const int lines = 200000;
    ASSERT_TRUE(DropOnImportButton(WriteLog("big.log", lines)));
    EXPECT_EQ(titleDuringImport, u"<none>");
    EXPECT_NE(windowTitle.find(u"分析时不能列出URL"), std::u16string::npos) << std::string(windowTitle.begin(), windowTitle.end());
    EXPECT_TRUE(importWentOn);
    EXPECT_EQ(window.MainGrid.GetRowCount(), lines);
    EXPECT_TRUE(boxes_.empty());

    // The import's end shows the hour view again.
    ASSERT_TRUE(window.IsStatisticsShown());
    // The import's end switched the panel back to its first view, so view 3 is set and computed
    // again before the second double-click.
    window.StatisticsPanel()->SetCurrentView(3);
    window.StatisticsPanel()->ComputeStatistics(-1);
    Pump();
    ASSERT_EQ(std::u16string(stats.GetCellText(1, 0).View()), u"200");
    EXPECT_EQ(listTitle(5000), u"状态码200的URL列表 (已去重)");
}

TEST_F(MainWindowTest, PiesShownOnceFollowTheGridsAreaWhenTheWindowIsResized)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 30)));
    rg_ZhuChuangKouLei& window = Window();
    Click(window.ChartButton);
    Pump();
    Click(window.ChartButton);  // hidden again: still placed
    Pump();
    // Move gets the window width plus 1 when the client width is even, and the same width when it
    // is odd, so the client width ends odd; for example, 1000 becomes 1001.
    window.Move(kTesDefault, kTesDefault, window.GetWidth() + 1 - (window.GetClientWidth() % 2 == 0 ? 0 : 1), -1);
    Pump();
    const int32_t width = window.GetClientWidth();
    ASSERT_EQ(width % 2, 1);
    EXPECT_EQ(window.SpiderPie.GetLeft(), 0);
    // Both pies take width/2, rounded down: for 1001 each is 500 wide, and the browser pie starts
    // at 500, so together they cover 1000 of the 1001 columns.
    EXPECT_EQ(window.SpiderPie.GetWidth(), width / 2);
    EXPECT_EQ(window.BrowserPie.GetLeft(), width / 2);
    EXPECT_EQ(window.BrowserPie.GetWidth(), width / 2);
    EXPECT_EQ(window.SpiderPie.GetTop(), window.MainGrid.GetTop());
    EXPECT_EQ(window.SpiderPie.GetHeight(), window.MainGrid.GetHeight());
}

TEST_F(MainWindowTest, NginxLinesOfIpv6ClientsAreSplitThroughTheWindow)
{
    // The test is skipped when that data file is absent.
    SKIP_WITHOUT_TEST_DATA("nginx-combined/nginx_logs");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(Utf8BytesToText(TestDataPath("nginx-combined/nginx_logs"))));
    rg_ZhuChuangKouLei& window = Window();
    const auto& columns = window.Importer.ColumnIndex;
    ASSERT_GT(columns.ColClientIp, 0);
    int ipv6 = 0;
    // Rows whose client address holds a colon are the IPv6 ones. Each must have a non-empty user
    // agent, which shows its line was split into the right columns.
    for (int64_t row = 0; row < window.MainGrid.GetRowCount(); ++row) {
        if (window.MainGrid.GetCellText(row, columns.ColClientIp).View().find(u':') == std::u16string_view::npos)
            continue;
        ++ipv6;
        EXPECT_FALSE(window.MainGrid.GetCellText(row, columns.ColUserAgent).IsEmpty()) << "row " << row;
    }
    // The data file holds 50 IPv6 rows.
    EXPECT_EQ(ipv6, 50);
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

using plat::MouseAction;

TEST_F(MainWindowTest, RealHeaderClicksSortByTheRowNumberUpAndThenDown)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 40)));
    rg_ZhuChuangKouLei& window = Window();
    const plat::HWND header = window.MainGrid.HeaderPanel.GetWindow();
    auto clickFirstColumn = [&] {
        // Two moves, the second onto column 0, make the header set HotColumn before the press; the
        // wait gives it up to 1000 ms.
        plat::SimulateMouse(header, MouseAction::Move, 19, 8, 0);
        plat::SimulateMouse(header, MouseAction::Move, 20, 8, 0);
        PumpUntil([&] { return window.MainGrid.HotColumn == 0; }, 1000);
        // Far enough from the last press not to be its double-click.
        window.MainGrid.LastPressTick -= 1000;
        plat::SimulateMouse(header, MouseAction::Press, 20, 8, plat::VK_LBUTTON);
        plat::SimulateMouse(header, MouseAction::Release, 20, 8, plat::VK_LBUTTON);
        Pump();
    };
    clickFirstColumn();
    // The first click sorts the row numbers ascending, with 1 first; the second sorts them
    // descending.
    EXPECT_EQ(rg_tessur_app::MainGridSortAscending, 1);
    EXPECT_EQ(window.MainGrid.GetCellText(0, 0), u"1");
    clickFirstColumn();
    EXPECT_EQ(rg_tessur_app::MainGridSortAscending, 0);
    EXPECT_EQ(window.MainGrid.GetCellText(0, 0), u"40");
    EXPECT_EQ(window.MainGrid.GetCellText(39, 0), u"1");
    // The column title reads as it did before the sorts.
    EXPECT_EQ(window.MainGrid.GetColumnTitle(0), u"序号[num]");
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(MainWindowTest, ACloseThatArrivesWhileASortPaintsItsTitleWaitsForTheSort)
{
    ASSERT_TRUE(Start());
    Window().HomeAddressBox.SetText(u"www.sorting.test");
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 40)));
    rg_ZhuChuangKouLei& window = Window();
    const plat::HWND header = window.MainGrid.HeaderPanel.GetWindow();
    plat::SimulateMouse(header, MouseAction::Move, 19, 8, 0);
    plat::SimulateMouse(header, MouseAction::Move, 20, 8, 0);
    PumpUntil([&] { return window.MainGrid.HotColumn == 0; }, 1000);
    window.MainGrid.LastPressTick -= 1000;
    // The close waits in the queue that the sort pumps to show its title.
    plat::PostMessage(window.GetWindow(), plat::WM_CLOSE, 0, 0);
    plat::SimulateMouse(header, MouseAction::Press, 20, 8, plat::VK_LBUTTON);
    plat::SimulateMouse(header, MouseAction::Release, 20, 8, plat::VK_LBUTTON);
    // Run handles the click first; its sort finishes before the posted close takes effect. The
    // direction ends ascending and the title is restored before the window is gone.
    EXPECT_EQ(app_->Run(), 0);
    EXPECT_FALSE(window.HasWindow());
    EXPECT_EQ(rg_tessur_app::MainGridSortAscending, 1);
    EXPECT_EQ(window.MainGrid.GetColumnTitle(0), u"序号[num]");
    EXPECT_EQ(StoredHomeAddress(), u"www.sorting.test");
}

TEST_F(MainWindowTest, TheTitleHintsForgetAWindowThatIsGone)
{
    ASSERT_TRUE(Start());
    // Start points the title hints' shared pointer at this window; resetting app_ after the close
    // sets it back to null.
    EXPECT_EQ(rg_Korvel_MingLingJi::MainWindowPointer, &Window());
    EXPECT_EQ(CloseAndRun(), 0);
    app_.reset();
    EXPECT_EQ(rg_Korvel_MingLingJi::MainWindowPointer, nullptr);
}

TEST_F(MainWindowTest, ARealDoubleClickOnARowOpensItsUrl)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 10)));
    rg_ZhuChuangKouLei& window = Window();
    window.HomeAddressBox.SetText(u"https://www.site.test");
    const plat::HWND body = window.MainGrid.BodyPanel.GetWindow();
    // y falls inside row 2: with RowHeight 20 and RowSpacing 1, (20+1)*2+3 gives 45.
    const int32_t y = (window.MainGrid.RowHeight + window.MainGrid.RowSpacing) * 2 + 3;
    plat::SimulateMouse(body, MouseAction::Move, 250, y, 0);
    plat::SimulateMouse(body, MouseAction::Press, 250, y, plat::VK_LBUTTON);
    plat::SimulateMouse(body, MouseAction::Release, 250, y, plat::VK_LBUTTON);
    plat::SimulateMouse(body, MouseAction::DoubleClick, 250, y, plat::VK_LBUTTON);
    plat::SimulateMouse(body, MouseAction::Release, 250, y, plat::VK_LBUTTON);
    Pump();
    ASSERT_EQ(opened_.size(), 1u);
    // The https scheme is kept, and a slash joins the address to the row's path, page2.html.
    EXPECT_EQ(opened_[0], u"https://www.site.test/page2.html");
}

TEST_F(MainWindowTest, TheStatisticsButtonShowsThePanelAndTheChartButtonClosesIt)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 60)));
    rg_ZhuChuangKouLei& window = Window();
    Click(window.StatisticsButton);
    Pump();
    ASSERT_NE(window.StatisticsPanel(), nullptr);
    CTesWinControl& panel = window.StatisticsPanel()->Component();
    ASSERT_TRUE(panel.HasWindow());
    EXPECT_TRUE(panel.IsVisible());
    EXPECT_EQ(window.StatisticsButton.GetText(), u"关闭统计");
    // The panel takes the grid's place, with the same top and width.
    EXPECT_EQ(panel.GetTop(), window.MainGrid.GetTop());
    EXPECT_EQ(panel.GetWidth(), window.MainGrid.GetWidth());
    EXPECT_GT(window.StatisticsPanel()->Grid().GetRowCount(), 0);

    // The chart button puts the panel away, restores the statistics caption and shows the pies;
    // the statistics button then does the reverse.
    Click(window.ChartButton);
    Pump();
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_EQ(window.StatisticsButton.GetText(), u"精细统计");
    EXPECT_TRUE(window.SpiderPie.IsVisible());

    Click(window.StatisticsButton);
    Pump();
    EXPECT_TRUE(panel.IsVisible());
    EXPECT_FALSE(window.SpiderPie.IsVisible());
    EXPECT_EQ(window.ChartButton.GetText(), u"访问占比图");
}

TEST_F(MainWindowTest, ExportWhileThePanelShowsItsUrlViewPrefixesItsFirstColumn)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 30)));
    rg_ZhuChuangKouLei& window = Window();
    window.HomeAddressBox.SetText(u"www.site.test/");
    Click(window.StatisticsButton);
    Pump();
    ASSERT_NE(window.StatisticsPanel(), nullptr);
    // View 1 is set and computed before the export; the test expects its first column to be
    // written with the home address before it.
    window.StatisticsPanel()->SetCurrentView(1);
    window.StatisticsPanel()->ComputeStatistics(-1);
    Pump();
    savePath_ = std::u16string(folder_.PathOf("urls.csv").View());
    Click(window.ExportButton);
    Pump();
    std::ifstream in(folder_.Path() + "/urls.csv", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"http://www.site.test/page7.html\""), std::string::npos);

    // The hour view takes no prefix.
    window.StatisticsPanel()->SetCurrentView(0);
    window.StatisticsPanel()->ComputeStatistics(-1);
    Pump();
    savePath_ = std::u16string(folder_.PathOf("hours.csv").View());
    Click(window.ExportButton);
    Pump();
    std::ifstream hours(folder_.Path() + "/hours.csv", std::ios::binary);
    std::stringstream hourText;
    hourText << hours.rdbuf();
    // npos: no part of the hour export carries the home address.
    EXPECT_EQ(hourText.str().find("http://www.site.test"), std::string::npos);
}

TEST_F(MainWindowTest, ALogDroppedOnThePanelIsImportedAndThePanelShowsItsFirstView)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("first.log", 10)));
    rg_ZhuChuangKouLei& window = Window();
    Click(window.StatisticsButton);
    Pump();
    ASSERT_NE(window.StatisticsPanel(), nullptr);
    // The panel is put on view 2 before the drop, so the return to view 0 after the import can be
    // seen.
    window.StatisticsPanel()->SetCurrentView(2);
    Pump();
    const CWString second = WriteLog("second.log", 33);
    ASSERT_TRUE(plat::SimulateFileDrop(window.StatisticsPanel()->Component().GetWindow(), 30, 30,
                                       {std::u16string(second.View())}));
    // Waiting for the second file's 33 rows shows that the drop on the panel imported it.
    ASSERT_TRUE(PumpUntil([&] { return !window.IsImporting() && window.MainGrid.GetRowCount() == 33; }));
    EXPECT_EQ(window.StatisticsPanel()->CurrentView(), 0);
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// The chart button pressed while an import runs shows what the rows so far hold; the import then
// goes on and redraws the shown pies at its end. The statistics button pressed meanwhile shows
// the panel on its hour view waiting for the import's end ("计算中..", no rows): put away again
// by the chart button, the panel gets its caption back at the import's end and counts every row
// when it is shown again.
TEST_F(MainWindowTest, ChartDuringAnImportShowsTheRowsSoFarAndStatisticsWaitForItsEnd)
{
    ASSERT_TRUE(Start());
    const int lines = 200000;
    const CWString log = WriteLog("big.log", lines);
    int64_t rowsAtClick = -1;
    std::u16string spiderTitle;
    int64_t statisticsRows = -1;
    std::u16string hourCaption;
    // Polls every 5 ms until 1000 rows have arrived, then presses statistics and chart in the same
    // step, so both act during the import.
    std::function<void()> clickWhenRowsCome = [&] {
        if (Window().MainGrid.GetRowCount() < 1000) {
            steps_.After(5, clickWhenRowsCome);
            return;
        }
        rowsAtClick = Window().MainGrid.GetRowCount();
        Click(Window().StatisticsButton);
        auto* view = Window().StatisticsPanel();
        // dynamic_cast gives null when the component is not the statistics panel class. The reads
        // are then skipped, and the -1 and the empty caption stay, failing the checks below.
        if (auto* panel = view ? dynamic_cast<rg_tessur_app::rg_JingXiTongJiLei*>(&view->Component()) : nullptr) {
            statisticsRows = panel->StatsGrid.GetRowCount();
            hourCaption = std::u16string(panel->ViewTabs.GetTabText(0).View());
        }
        // The chart button puts the panel away and shows pies counted from the rows present at the
        // click.
        Click(Window().ChartButton);
        spiderTitle = std::u16string(Window().SpiderPie.GetData().Title.View());
    };
    steps_.After(5, clickWhenRowsCome);
    ASSERT_TRUE(plat::SimulateFileDrop(Window().ImportButton.GetWindow(), 20, 20, {std::u16string(log.View())}));
    ASSERT_TRUE(PumpUntil([this] { return !Window().IsImporting(); }, 60000));
    ASSERT_GT(rowsAtClick, 0);
    EXPECT_EQ(statisticsRows, 0);
    EXPECT_EQ(hourCaption, u"计算中..");
    EXPECT_EQ(spiderTitle, u"蜘蛛占比 (访问总数" + std::u16string(CWString(static_cast<long long>(rowsAtClick)).View()) + u")");
    EXPECT_EQ(Window().MainGrid.GetRowCount(), lines);
    // At the end, the shown pies are redrawn with all 200000 rows.
    EXPECT_EQ(std::u16string(Window().SpiderPie.GetData().Title.View()), u"蜘蛛占比 (访问总数200000)");

    // The panel stays hidden after the import, because the chart button put it away.
    ASSERT_FALSE(Window().IsStatisticsShown());
    auto& panel = dynamic_cast<rg_tessur_app::rg_JingXiTongJiLei&>(Window().StatisticsPanel()->Component());
    EXPECT_EQ(panel.ViewTabs.GetTabText(0), u"按时段统计");
    Click(Window().StatisticsButton);
    Pump();
    ASSERT_TRUE(Window().IsStatisticsShown());
    EXPECT_EQ(panel.ViewTabs.GetTabText(0), u"按时段统计");
    const auto& grid = panel.StatsGrid;
    ASSERT_GT(grid.GetRowCount(), 0);
    // The hour view's first row ends with the whole count, 200000.
    EXPECT_EQ(grid.GetCellText(0, grid.GetColumnCount() - 1), CWString(u"200000"));
}

// The start-up object shows a message of its CSV parser in a box of its own: caption "信息!",
// an OK button, no icon, no owner. A message that names another source shows nothing.
TEST_F(MainWindowTest, TheCsvParsersMessageIsShownInAMessageBox)
{
    ASSERT_TRUE(Start());
    // The ASSERT below stops the test if the cast gives null.
    auto* startup = TesCast<rg_tessur_app::rg_startup_class>(app_->GetStartupObject());
    ASSERT_NE(startup, nullptr);
    boxes_.clear();
    // The parser's event is fired with that parser as the sender, so the start-up object shows the
    // message.
    startup->CsvParser.EventMessage.Fire(&startup->CsvParser, 0, CWString(u"第3行缺少引号"));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, u"第3行缺少引号");
    EXPECT_EQ(boxes_[0].caption, u"信息!");
    EXPECT_EQ(boxes_[0].type, plat::MB_OK);
    EXPECT_EQ(boxes_[0].owner, nullptr);
    rg_Korvel_MingLingJi::rg_KorvelCSVJieXiLei other;
    // For a parser other than the start-up object's own, the handler returns 0 and shows no box.
    EXPECT_EQ(startup->OnParserMessage(&other, CWString(u"别的")), 0);
    EXPECT_EQ(boxes_.size(), 1u);
}

// A job queued on the window's pool reaches its handler on the worker thread, which hands the
// job's text to the UI thread for the rewrite; a call that names another source does nothing.
TEST_F(MainWindowTest, AJobQueuedOnThePoolIsRewrittenOnTheUiThread)
{
    ASSERT_TRUE(Start());
    ASSERT_EQ(Window().ThreadPool.GetRunningCount(), 1);
    // The job carries three numbers and three texts: the first text is a combined log line, the
    // other two are empty.
    Window().ThreadPool.AddJob(1, 2, 3, u"1.2.3.4 - - [10/Oct/2023:13:55:36 +0800] \"GET /x HTTP/1.1\" 200 512", u"",
                               u"");
    // Gives the worker up to 5000 ms to hand the job back and the UI thread to count one rewrite.
    EXPECT_TRUE(PumpUntil([this] { return Window().PoolJobsRewritten() == 1; }, 5000));
    EXPECT_EQ(Window().ThreadPool.GetWaitingJobCount(), 0);
    rg_KorvelXianChengChiLei otherPool;
    // Called directly with another pool as the sender, the handler rewrites nothing.
    Window().OnPoolTask(&otherPool, 0, 0, 0, CWString(u"x"), CWString(), CWString());
    // Pumps for 50 ms with a condition that never holds, so a rewrite queued by that call would
    // have time to arrive.
    PumpUntil([] { return false; }, 50);
    EXPECT_EQ(Window().PoolJobsRewritten(), 1);
    EXPECT_EQ(CloseAndRun(), 0);
}

}  // namespace
}  // namespace apptest
