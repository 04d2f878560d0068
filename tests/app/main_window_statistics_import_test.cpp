// The statistics panel of the running program while an import fills the main grid: a view tab
// clicked meanwhile is current at once and waits for the import's end, empty, so that the
// highlighted tab always names what the grid shows; the import's end shows the hour view of all
// rows, and a click that comes as the import ends is shown after it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/statistics_double_click.h"
#include "app/statistics_panel.h"
#include "main_window_fixture.h"
#include "posted_clicks.h"

namespace apptest {
namespace {

using rg_tessur_app::rg_JingXiTongJiLei;
using Row = std::vector<std::u16string>;
constexpr std::u16string_view kComputing = u"计算中..";

class MainWindowStatisticsImport : public MainWindowFixture {
protected:
    // Starts the program with a short log imported and the statistics panel shown on a view.
    void StartWithStatisticsOn(int32_t view)
    {
        ASSERT_TRUE(Start());
        ASSERT_TRUE(DropOnImportButton(WriteLog("small.log", 30)));
        Click(Window().StatisticsButton);
        Pump();
        ASSERT_TRUE(Window().IsStatisticsShown());
        panel_ = dynamic_cast<rg_JingXiTongJiLei*>(&Window().StatisticsPanel()->Component());
        ASSERT_NE(panel_, nullptr);
        for (int32_t tab = 0; tab < rg_JingXiTongJiLei::kViewCount; ++tab)
            captions_.emplace_back(panel_->ViewTabs.GetTabText(tab).View());
        ClickViewTab(view);
    }

    void ClickViewTab(int32_t view)
    {
        plat::SimulateClick(panel_->ViewTabs.GetTab(view)->Face.GetWindow(), 10, 10);
        Pump();
    }

    // The grid's column titles, then its rows.
    std::vector<Row> Shown() const
    {
        const auto& grid = panel_->StatsGrid;
        std::vector<Row> shown{Row{}};
        for (int32_t c = 0; c < grid.GetColumnCount(); ++c)
            shown[0].emplace_back(grid.GetColumnTitle(c).View());
        for (int64_t r = 0; r < grid.GetRowCount(); ++r) {
            Row row;
            for (int32_t c = 0; c < grid.GetColumnCount(); ++c)
                row.emplace_back(grid.GetCellText(r, c).View());
            shown.push_back(row);
        }
        return shown;
    }

    // What a computation of the view alone shows now.
    std::vector<Row> ComputedAlone(int32_t view)
    {
        panel_->ComputeStatistics(view);
        Pump();
        return Shown();
    }

    // Empty when the panel shows the view waiting for the import: its tab current and reading
    // "计算中..", every other tab with its caption, an empty grid, the view's source strip.
    std::string WaitingMismatch(int32_t view) const
    {
        std::string mismatch;
        if (panel_->ViewTabs.GetCurrentTab() != view)
            mismatch += " current tab " + std::to_string(panel_->ViewTabs.GetCurrentTab());
        for (int32_t tab = 0; tab < rg_JingXiTongJiLei::kViewCount; ++tab) {
            const std::u16string wanted = tab == view ? std::u16string(kComputing) : captions_[static_cast<size_t>(tab)];
            if (panel_->ViewTabs.GetTabText(tab).View() != wanted)
                mismatch += " caption of tab " + std::to_string(tab);
        }
        if (panel_->StatsGrid.GetRowCount() != 0 || panel_->StatsGrid.GetColumnCount() != 0)
            mismatch += " rows " + std::to_string(panel_->StatsGrid.GetRowCount());
        if (panel_->SourceTabs.IsVisible() != (view != rg_tessur_app::kViewByHour))
            mismatch += " source strip";
        return mismatch.empty() ? mismatch : "view " + std::to_string(view) + ":" + mismatch;
    }

    void ExpectCaptionsBack() const
    {
        for (int32_t tab = 0; tab < rg_JingXiTongJiLei::kViewCount; ++tab)
            EXPECT_EQ(panel_->ViewTabs.GetTabText(tab).View(), captions_[static_cast<size_t>(tab)]) << tab;
    }

    // The panel shows the view, computed from every row, under its tab and source strip.
    void ExpectShowsWholeView(int32_t view)
    {
        EXPECT_EQ(panel_->ViewTabs.GetCurrentTab(), view);
        ExpectCaptionsBack();
        EXPECT_EQ(panel_->SourceTabs.IsVisible(), view != rg_tessur_app::kViewByHour);
        const std::vector<Row> shown = Shown();
        ASSERT_GT(shown.size(), 1u);
        EXPECT_EQ(shown, ComputedAlone(view));
    }

    rg_JingXiTongJiLei* panel_ = nullptr;
    std::vector<std::u16string> captions_;
};

// Clicks on the view tabs while a long log is imported: each makes its tab current at once,
// reading "计算中.." over an empty grid (no view of the rows read so far is counted, nor left
// under another tab), the view's source strip shown. The import's end shows the hour view of all
// rows with every caption back.
TEST_F(MainWindowStatisticsImport, ViewTabsClickedDuringAnImportWaitEmptyAndItsEndShowsTheHourView)
{
    ASSERT_NO_FATAL_FAILURE(StartWithStatisticsOn(rg_tessur_app::kViewByUrl));
    const int lines = 200000;
    const CWString log = WriteLog("big.log", lines);
    int32_t clicked = rg_tessur_app::kViewByUrl;
    bool waiting = false;
    int64_t pressBefore = 0;
    int checks = 0;
    std::vector<std::string> mismatches;
    // A bounded number: clicks that each counted the rows read so far would keep the import
    // from ever ending.
    int clicksLeft = 40;
    std::function<void()> clickStep = [&] {
        if (!Window().IsImporting())
            return;
        const auto& tab = *panel_->ViewTabs.GetTab(clicked);
        // A click posted while a pump that holds the input ran still waits for it, and a step
        // may run inside the click's own handling (its button is down until the release).
        if (waiting && (tab.LastPressTick == pressBefore || tab.ButtonDown != 0)) {
            steps_.After(10, clickStep);
            return;
        }
        // What the last click left, the import having gone on since.
        if (waiting) {
            ++checks;
            if (std::string mismatch = WaitingMismatch(clicked); !mismatch.empty())
                mismatches.push_back(mismatch);
        }
        // The last clicks come well before the end, so that the last one runs during the import.
        waiting = Window().MainGrid.GetRowCount() < lines * 9 / 10 && clicksLeft-- > 0;
        if (!waiting)
            return;
        clicked = (clicked + 1) % rg_JingXiTongJiLei::kViewCount;
        pressBefore = panel_->ViewTabs.GetTab(clicked)->LastPressTick;
        PostTabClick(panel_->ViewTabs, clicked);
        steps_.After(10, clickStep);
    };
    WhileImporting(clickStep);
    ASSERT_TRUE(DropOnImportButton(log));
    Pump();
    EXPECT_GE(checks, 3);
    EXPECT_TRUE(mismatches.empty()) << mismatches.size() << " of " << checks << " times, first:" << mismatches.front();
    ASSERT_EQ(Window().MainGrid.GetRowCount(), lines);
    ExpectShowsWholeView(rg_tessur_app::kViewByHour);
    // The hour view's first row counts the whole day in its last column.
    EXPECT_EQ(panel_->StatsGrid.GetCellText(0, panel_->StatsGrid.GetColumnCount() - 1), CWString(u"200000"));
}

// The statistics on the URL view, a long import, and 按URL统计 clicked as the import ends, while
// the hour view it returns to is computed: the click runs after that computation, and the URL
// view of every row shows under its tab.
TEST_F(MainWindowStatisticsImport, AViewTabClickedAsTheImportEndsIsShownAfterTheHourView)
{
    ASSERT_NO_FATAL_FAILURE(StartWithStatisticsOn(rg_tessur_app::kViewByUrl));
    const int lines = 100000;
    const CWString log = WriteLog("big.log", lines);
    bool landed = false;
    // The moment is met by polling: another import when the polls missed it.
    for (int attempt = 0; attempt < 3 && !landed; ++attempt) {
        ClickViewTab(rg_tessur_app::kViewByUrl);
        bool dropping = false;
        bool missed = false;
        panel_->GridRebuilt = 0;
        std::function<void()> poll = [&] {
            if (Window().IsImporting()) {
                steps_.After(0, poll);
                return;
            }
            // The import has ended and is still running: the hour view it returns to is being
            // computed (the computation marks the grid rebuilt as it starts).
            landed = dropping && panel_->GridRebuilt == 1;
            missed = !landed;
            if (landed)
                PostTabClick(panel_->ViewTabs, rg_tessur_app::kViewByUrl);
        };
        WhileImporting(poll);
        // The import runs inside the drop.
        dropping = true;
        ASSERT_TRUE(plat::SimulateFileDrop(Window().ImportButton.GetWindow(), 20, 20, {std::u16string(log.View())}));
        dropping = false;
        ASSERT_TRUE(PumpUntil([&] { return landed || missed; }));
        Pump();
    }
    ASSERT_TRUE(landed);
    ASSERT_EQ(Window().MainGrid.GetRowCount(), lines);
    ExpectShowsWholeView(rg_tessur_app::kViewByUrl);
}

// A file that turns out to be no log ends the import without the hour view: the view clicked
// while it was read, which waited, is computed from the rows the grid keeps.
TEST_F(MainWindowStatisticsImport, AViewClickedWhileARefusedFileIsReadIsComputedOnceItIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(StartWithStatisticsOn(rg_tessur_app::kViewByHour));
    {
        std::ofstream out(folder_.Path() + "/notes.txt", std::ios::binary);
        for (int i = 0; i < 400000; ++i)
            out << "no log line here, only words " << i << "\n";
    }
    // Small pieces: the reading pumps many times.
    Window().Importer.SetReadSize(4096);
    std::string waiting = "<not clicked>";
    WhileImporting([&] {
        ClickViewTab(rg_tessur_app::kViewByIp);
        waiting = WaitingMismatch(rg_tessur_app::kViewByIp);
    });
    ASSERT_TRUE(plat::SimulateFileDrop(Window().ImportButton.GetWindow(), 20, 20,
                                       {std::u16string(folder_.PathOf("notes.txt").View())}));
    ASSERT_TRUE(PumpUntil([&] { return !Window().IsImporting() && !boxes_.empty(); }));
    Pump();
    EXPECT_EQ(waiting, "");
    EXPECT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(Window().MainGrid.GetRowCount(), 30);
    ExpectShowsWholeView(rg_tessur_app::kViewByIp);
    EXPECT_EQ(panel_->StatsGrid.GetCellText(0, 0), CWString(u"全部IP(30)"));
}

}  // namespace
}  // namespace apptest
