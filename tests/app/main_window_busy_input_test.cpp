// Clicks the user makes while the main window is busy (opening the statistics or the pies, a sort)
// wait until that work has returned, and the two view toggles go by what is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "platform/window/window.h"
#include "posted_clicks.h"
#include "support/test_input.h"

namespace apptest {
namespace {

using rg_tessur_app::rg_KorvelAnNiu1;
using rg_tessur_app::rg_ZhuChuangKouLei;

class MainWindowBusyInput : public MainWindowFixture {
protected:
    // Plans `step` so that it is due at once: the first pump of the work called next runs it.
    void DueNow(std::function<void()> step)
    {
        steps_.After(0, std::move(step));
        plat::Sleep(30);
    }
    // The captions say what is shown, and the two views are never shown together.
    void ExpectCaptionsFollowTheViews()
    {
        rg_ZhuChuangKouLei& window = Window();
        const bool statistics = window.IsStatisticsShown();
        const bool pies = window.ArePiesShown();
        EXPECT_FALSE(statistics && pies);
        EXPECT_EQ(window.StatisticsButton.GetText().View(),
                  statistics ? rg_tessur_app::kStatisticsShown : rg_tessur_app::kStatisticsClosed);
        EXPECT_EQ(window.ChartButton.GetText().View(),
                  pies ? rg_tessur_app::kChartShown : rg_tessur_app::kChartClosed);
    }
};

// One tool button clicked, the other clicked while the first one's work runs: the second runs
// after it, and the window ends showing the second one's view alone.
TEST_F(MainWindowBusyInput, AToolButtonClickedWhileTheOtherWorksRunsAfterIt)
{
    struct Case {
        const char* name;
        bool statisticsFirst;
    };
    for (const Case& c : {Case{"statistics, then pies", true}, Case{"pies, then statistics", false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Start());
        rg_ZhuChuangKouLei& window = Window();
        ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 3000)));
        rg_KorvelAnNiu1& first = c.statisticsFirst ? window.StatisticsButton : window.ChartButton;
        rg_KorvelAnNiu1& second = c.statisticsFirst ? window.ChartButton : window.StatisticsButton;
        bool posted = false;
        DueNow([&] {
            posted = true;
            PostClick(second.Face.GetWindow(), 20, 20);
        });
        window.OnToolButtonClick(&first);
        ASSERT_TRUE(posted);
        // The click waited: the first view is on show alone.
        EXPECT_EQ(window.IsStatisticsShown(), c.statisticsFirst);
        EXPECT_EQ(window.ArePiesShown(), !c.statisticsFirst);
        ExpectCaptionsFollowTheViews();

        ASSERT_TRUE(PumpUntil([&] { return window.IsStatisticsShown() != c.statisticsFirst; }, 5000));
        Pump();
        EXPECT_EQ(window.ArePiesShown(), c.statisticsFirst);
        ExpectCaptionsFollowTheViews();
        // Each button goes on toggling its own view.
        for (rg_KorvelAnNiu1* button : {&window.StatisticsButton, &window.ChartButton, &window.ChartButton,
                                        &window.StatisticsButton, &window.StatisticsButton}) {
            window.OnToolButtonClick(button);
            Pump();
            ExpectCaptionsFollowTheViews();
        }
        CloseAndRun();
        app_.reset();
        plat::RestartMessageLoopForTesting();
    }
}

// Whatever the captions say, a click toggles the clicked view and hides the other one; no
// toggle runs the other's handler (captions that both said "shown" made the two call each
// other until the stack ran out).
TEST_F(MainWindowBusyInput, TheTogglesGoByWhatIsShownNotByTheCaptions)
{
    ASSERT_TRUE(Start());
    rg_ZhuChuangKouLei& window = Window();
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 50)));
    struct Case {
        const char* name;
        rg_KorvelAnNiu1 rg_ZhuChuangKouLei::*clicked;
        bool statisticsAfter;
        bool piesAfter;
    };
    const Case cases[] = {
        {"statistics", &rg_ZhuChuangKouLei::StatisticsButton, true, false},
        {"statistics again", &rg_ZhuChuangKouLei::StatisticsButton, false, false},
        {"pies", &rg_ZhuChuangKouLei::ChartButton, false, true},
        {"statistics over the pies", &rg_ZhuChuangKouLei::StatisticsButton, true, false},
        {"pies over the statistics", &rg_ZhuChuangKouLei::ChartButton, false, true},
        {"pies again", &rg_ZhuChuangKouLei::ChartButton, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.StatisticsButton.SetText(rg_tessur_app::kStatisticsShown);
        window.ChartButton.SetText(rg_tessur_app::kChartShown);
        window.OnToolButtonClick(&(window.*c.clicked));
        Pump();
        EXPECT_EQ(window.IsStatisticsShown(), c.statisticsAfter);
        EXPECT_EQ(window.ArePiesShown(), c.piesAfter);
        ExpectCaptionsFollowTheViews();
    }
}

// A header click or a double-click on a row made while the main grid sorts waits for the sort:
// the second click sorts the other way instead of being told an analysis runs, and the
// double-click's box (no home address) opens over sorted rows, not over a sort stopped halfway.
TEST_F(MainWindowBusyInput, InputDuringASortRunsOnceItIsDone)
{
    ASSERT_TRUE(Start());
    rg_ZhuChuangKouLei& window = Window();
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 2000)));
    const CWString title = window.MainGrid.GetColumnTitle(0);
    const plat::HWND header = window.MainGrid.HeaderPanel.GetWindow();
    plat::SimulateMouse(header, plat::MouseAction::Move, 19, 8, 0);
    plat::SimulateMouse(header, plat::MouseAction::Move, 20, 8, 0);
    ASSERT_TRUE(PumpUntil([&] { return window.MainGrid.HotColumn == 0; }, 1000));

    // A second header click while the first sort runs.
    DueNow([&] {
        window.MainGrid.LastPressTick -= 1000;
        PostClick(header, 20, 8);
    });
    window.OnGridHeaderClick(&window.MainGrid, 0);
    EXPECT_EQ(rg_tessur_app::MainGridSortAscending, 1);
    EXPECT_EQ(window.MainGrid.GetCellText(0, 0), u"1");
    ASSERT_TRUE(PumpUntil([] { return rg_tessur_app::MainGridSortAscending == 0; }, 5000));
    Pump();
    EXPECT_TRUE(boxes_.empty()) << "told: " << std::string(boxes_.empty() ? "" : "a box");
    EXPECT_EQ(window.MainGrid.GetCellText(0, 0), u"2000");
    EXPECT_EQ(window.MainGrid.GetColumnTitle(0), title);

    // A double-click on the first row while the next sort runs: the box finds the sort done.
    std::vector<std::u16string> firstCellAtBox;
    std::vector<std::u16string> titleAtBox;
    plat::SetMessageBoxHook([&](const plat::MessageBoxCall& call) {
        boxes_.push_back(call);
        firstCellAtBox.emplace_back(window.MainGrid.GetCellText(0, 0).View());
        titleAtBox.emplace_back(window.MainGrid.GetColumnTitle(0).View());
        return plat::IDOK;
    });
    const plat::HWND body = window.MainGrid.BodyPanel.GetWindow();
    const int y = window.MainGrid.RowPitch() / 2;
    DueNow([&] {
        PostClick(body, 20, y);
        plat::PostMessage(body, plat::WM_LBUTTONDBLCLK, plat::MK_LBUTTON, plat::MAKELPARAM(20, y));
        plat::PostMessage(body, plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(20, y));
    });
    window.OnGridHeaderClick(&window.MainGrid, 0);
    EXPECT_TRUE(boxes_.empty());
    ASSERT_TRUE(PumpUntil([&] { return !boxes_.empty(); }, 5000));
    ASSERT_EQ(titleAtBox.size(), 1u);
    EXPECT_EQ(titleAtBox[0], std::u16string(title.View()));
    EXPECT_EQ(firstCellAtBox[0], u"1");
    EXPECT_EQ(boxes_[0].text, u"请在右上角输入你的网站首页地址才能双击打开URL！");
}

}  // namespace
}  // namespace apptest
