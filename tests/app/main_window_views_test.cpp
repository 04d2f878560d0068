// Where the main window's views start and what they keep in sight: a new import's scroll
// position, and the counts of the IP view beside a log line the import could not split.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/statistics_double_click.h"
#include "app/statistics_panel_seam.h"
#include "drawing/dpi_scale.h"
#include "main_window_fixture.h"
#include "platform/window/window.h"
#include "support/test_input.h"

namespace apptest {
namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;

class MainWindowViews : public MainWindowFixture {
protected:
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        SetScale(0);
    }
    static void SetScale(double scale)
    {
        SetTesUiScaleFactorForTesting(scale);
        rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
    }
    // Opens the statistics panel on a view; its grid, or null when the panel did not open.
    rg_KorvelChaoLieKuang* ShowView(int32_t view)
    {
        Click(Window().StatisticsButton);
        Pump();
        auto* panel = Window().StatisticsPanel();
        if (!panel)
            return nullptr;
        panel->SetCurrentView(view);
        panel->ComputeStatistics(-1);
        Pump();
        return &panel->Grid();
    }
    // A second main window, made and shown, that imported a log of `lines` lines; null when
    // it could not be made or the import did not give those rows.
    TesPtr<rg_tessur_app::rg_ZhuChuangKouLei> OtherWindowWithRows(const std::string& name, int lines)
    {
        auto other = TesCreate<rg_tessur_app::rg_ZhuChuangKouLei>();
        if (!other->Create())
            return nullptr;
        Pump();
        other->ImportLogFile(WriteLog(name, lines));
        return other->MainGrid.GetRowCount() == lines ? std::move(other) : nullptr;
    }
};

// The right edge of a column as last drawn, in the body's pixels; -1 when it was not drawn.
int32_t DrawnRightEdge(rg_KorvelChaoLieKuang& grid, int32_t column)
{
    for (int64_t i = 0; i < grid.VisibleColumns.GetCount(); ++i) {
        if (grid.VisibleColumns.Get(i) == column)
            return grid.VisibleColumnRights.Get(i);
    }
    return -1;
}

// The visits column (or another count column) ends inside the body, left of the vertical bar
// when that shows.
void ExpectCountsInSight(rg_KorvelChaoLieKuang& grid, int32_t column = 1)
{
    const int32_t body = grid.VerticalBarShown ? grid.VerticalBar.GetLeft() : grid.BodyBoard.GetClientWidth();
    const int32_t countRight = DrawnRightEdge(grid, column);
    EXPECT_GT(countRight, DrawnRightEdge(grid, column - 1));
    EXPECT_LE(countRight, body) << "body " << grid.BodyBoard.GetClientWidth() << ", bar shown "
                                << grid.VerticalBarShown;
}

// A request whose user agent lacks its closing quote is kept whole in the IP cell; fitted to
// it, the IP column would take the whole body and the count column behind it would not show.
TEST_F(MainWindowViews, TheIpViewKeepsItsCountsInSightBesideALineTheImportCouldNotSplit)
{
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        SetScale(scale);
        ASSERT_TRUE(Start());
        {
            std::ofstream out(folder_.Path() + "/unsplit.log", std::ios::binary);
            for (int i = 0; i < 40; ++i)
                out << CombinedLine(i);
            out << "46.118.127.106 - - [20/May/2015:12:05:17 +0000] \"GET /scripts/configlib.py HTTP/1.1\" 200 235 "
                   "\"-\" \"Mozilla/5.0 (compatible; Googlebot/2.1; +http://www.google.com/bot.html"
                << std::string(300, 'x') << "\n";
        }
        ASSERT_TRUE(DropOnImportButton(folder_.PathOf("unsplit.log")));
        rg_KorvelChaoLieKuang* grid = ShowView(2);
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->GetColumn(0)->Title.View(), u"IP");
        ExpectCountsInSight(*grid);
        // The window made narrower moves the panel, which gives the counts their room again.
        Window().Move(kTesDefault, kTesDefault, 900, -1);
        Pump();
        ASSERT_LE(grid->GetClientWidth(), 900);
        ExpectCountsInSight(*grid);
        EXPECT_EQ(CloseAndRun(), 0);
        app_.reset();
        plat::RestartMessageLoopForTesting();
    }
}

// The public Apache sample in the running program: in a narrow window the URL and IP views show
// their last count column beside the URLs and IPs, and wide again their first column's whole fit.
TEST_F(MainWindowViews, TheSampleLogsUrlAndIpViewsKeepTheirCountsInSightInANarrowWindow)
{
    const char* log = "apache-combined/apache_logs";
    SKIP_WITHOUT_TEST_DATA(log);
    const struct {
        double scale;
        std::vector<int32_t> widths;
    } cases[] = {{1.0, {820}}, {1.5, {1000, 1500}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        SetScale(c.scale);
        ASSERT_TRUE(Start());
        ASSERT_TRUE(DropOnImportButton(Utf8BytesToText(std::string_view(TestDataPath(log)))));
        rg_KorvelChaoLieKuang* grid = ShowView(1);
        ASSERT_NE(grid, nullptr);
        const int32_t wide = Window().GetWidth();
        for (int32_t view : {1, 2}) {
            SCOPED_TRACE(view);
            Window().StatisticsPanel()->SetCurrentView(view);
            Window().StatisticsPanel()->ComputeStatistics(-1);
            Pump();
            const int32_t fitted = grid->GetColumn(0)->Width;
            for (int32_t width : c.widths) {
                SCOPED_TRACE(width);
                Window().Move(kTesDefault, kTesDefault, width, -1);
                Pump();
                ASSERT_LE(grid->GetClientWidth(), width);
                ExpectCountsInSight(*grid, view == 1 ? 2 : 1);
            }
            Window().Move(kTesDefault, kTesDefault, wide, -1);
            Pump();
            EXPECT_EQ(grid->GetColumn(0)->Width, fitted);
        }
        EXPECT_EQ(CloseAndRun(), 0);
        app_.reset();
        plat::RestartMessageLoopForTesting();
    }
}

// Scrolled down and right in one log, the next one starts at its first line and first field.
TEST_F(MainWindowViews, ANewImportStartsAtTheFirstRowAndColumn)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("first.log", 400)));
    rg_KorvelChaoLieKuang& grid = Window().MainGrid;
    plat::SimulateWheel(grid.BodyPanel.GetWindow(), 40, 40, -20 * 120);
    Pump();
    ASSERT_GT(grid.TopRow, 0);
    ASSERT_TRUE(grid.HorizontalBarShown);
    const plat::HWND bar = grid.HorizontalBar.Face.GetWindow();
    plat::RECT track{};
    plat::GetClientRect(bar, &track);
    for (int i = 0; i < 3; ++i) {
        plat::SimulateClick(bar, track.right - 30, track.bottom / 2);
        Pump();
    }
    ASSERT_GT(grid.FirstVisibleColumn, 0);

    ASSERT_TRUE(DropOnImportButton(WriteLog("second.log", 300)));
    EXPECT_EQ(grid.TopRow, 0);
    EXPECT_EQ(grid.FirstVisibleColumn, 0);
    EXPECT_EQ(grid.VerticalBar.Position, 1);
    EXPECT_EQ(grid.HorizontalBar.Position, 1);
    ASSERT_GT(grid.VisibleColumns.GetCount(), 0);
    EXPECT_EQ(grid.VisibleColumns.Get(0), 0);
}

// Whether a button or a box was shown, and what the pointer does over it, belong to its window:
// assigned from a window that was never created, the window's buttons still paint their captions
// and its home-address box still opens its list.
TEST_F(MainWindowViews, AWindowAssignedFromOneNeverMadeStillDrawsItsButtonsAndOpensItsBox)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 50)));
    rg_tessur_app::rg_ZhuChuangKouLei& window = Window();
    auto& box = window.HomeAddressBox;
    const plat::HWND boxFace = box.Face.GetWindow();
    plat::RECT area{};
    plat::GetClientRect(boxFace, &area);
    // A click on the handle opens the list, a second one closes it.
    auto clickHandle = [&] {
        const int x = area.right - 6;
        const int y = area.bottom / 2;
        plat::SimulateMouse(boxFace, plat::MouseAction::Move, x, y, 0);
        plat::SimulateClick(boxFace, x, y);
        Pump();
    };
    auto openAndClose = [&](const char* when) {
        SCOPED_TRACE(when);
        clickHandle();
        EXPECT_EQ(box.ListOpen, 1);
        clickHandle();
        EXPECT_EQ(box.ListOpen, 0);
    };
    openAndClose("before");
    auto other = TesCreate<rg_tessur_app::rg_ZhuChuangKouLei>();
    other->HomeAddressBox.SetItemsText(u"https://a.test\r\nhttps://b.test");
    ASSERT_EQ(window.Assign(*other), 1);
    Pump();

    const plat::HWND face = window.ImportButton.Face.GetWindow();
    const plat::ShownPixels before = plat::GetShownPixels(face);
    window.ImportButton.SetText(u"停止分析");
    Pump();
    EXPECT_NE(plat::GetShownPixels(face), before);

    openAndClose("after the assignment");
}

// A drop the user made just before an assignment waits for it: the copy lays out and paints
// without dispatching, so the import of the dropped file runs afterwards, not inside the copy
// (where the rest of the copy would overwrite what it did).
TEST_F(MainWindowViews, InputWaitingBeforeAnAssignmentRunsAfterIt)
{
    ASSERT_TRUE(Start());
    rg_tessur_app::rg_ZhuChuangKouLei& window = Window();
    ASSERT_TRUE(DropOnImportButton(WriteLog("first.log", 30)));
    auto other = OtherWindowWithRows("other.log", 20);
    ASSERT_NE(other, nullptr);

    const std::u16string dropped(WriteLog("dropped.log", 400).View());
    bool dropRan = false;
    steps_.After(0, [&] {
        dropRan = true;
        plat::SimulateFileDrop(window.ImportButton.GetWindow(), 20, 20, {dropped});
    });
    plat::Sleep(30);  // the drop is due: any dispatching from here on runs it
    ASSERT_EQ(window.Assign(*other), 1);
    EXPECT_FALSE(dropRan);
    EXPECT_FALSE(window.IsImporting());
    EXPECT_EQ(window.MainGrid.GetRowCount(), 20);

    ASSERT_TRUE(PumpUntil([&] { return dropRan && !window.IsImporting(); }));
    EXPECT_EQ(window.MainGrid.GetRowCount(), 400);
}

// The other window showed its statistics for a short log, hid them and imported a longer one:
// the assigned window's panel, on show, counts the rows the window holds now.
TEST_F(MainWindowViews, AShownPanelCountsTheRowsTheAssignedWindowHolds)
{
    ASSERT_TRUE(Start());
    rg_tessur_app::rg_ZhuChuangKouLei& window = Window();
    ASSERT_TRUE(DropOnImportButton(WriteLog("first.log", 30)));
    auto other = OtherWindowWithRows("short.log", 30);
    ASSERT_NE(other, nullptr);
    Click(other->StatisticsButton);
    Pump();
    ASSERT_TRUE(other->IsStatisticsShown());
    Click(other->StatisticsButton);
    Pump();
    ASSERT_FALSE(other->IsStatisticsShown());
    other->ImportLogFile(WriteLog("long.log", 700));
    ASSERT_EQ(other->MainGrid.GetRowCount(), 700);

    // The hour view's first row counts the whole day in its last column.
    rg_KorvelChaoLieKuang* grid = ShowView(rg_tessur_app::kViewByHour);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(window.Assign(*other), 1);
    Pump();
    ASSERT_TRUE(window.IsStatisticsShown());
    grid = &window.StatisticsPanel()->Grid();
    ASSERT_GT(grid->GetRowCount(), 0);
    ASSERT_GT(grid->GetColumnCount(), 1);
    EXPECT_EQ(grid->GetCellText(0, grid->GetColumnCount() - 1), CWString(u"700"));
}

}  // namespace
}  // namespace apptest
