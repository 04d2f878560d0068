// The statistics panel's double-clicks under real mouse messages when the pointer reaches a row
// in one jump (a touch screen, a remote desktop, a tablet): the row is the one under the
// double-click, whatever the last move named; and double-clicks keep answering after lookups.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ip_location_query.h"
#include "controls/input_box.h"
#include "foundation/ini_file.h"
#include "ip_service_fixture.h"
#include "platform/system/shell.h"
#include "platform/window/window.h"
#include "statistics_panel_harness.h"
#include "timed_steps.h"

namespace {

using Row = apptest::StatisticsPanelHarness::Row;

class StatisticsPanelPointer : public apptest::IpServiceTest {
protected:
    void SetUp() override
    {
        apptest::IpServiceTest::SetUp();
        rg_Korvel_MingLingJi::GlobalInputBox().SetSettings(&settings_);
        plat::SetShellExecuteHook([this](const plat::ShellExecuteCall& call) -> intptr_t {
            opened_.push_back(call.file);
            return 42;
        });
    }
    void TearDown() override
    {
        plat::SetShellExecuteHook(nullptr);
        auto& box = rg_Korvel_MingLingJi::GlobalInputBox();
        if (box.HasWindow())
            box.DestroyWindow();
        box.SetSettings(nullptr);
        apptest::IpServiceTest::TearDown();
    }

    // A log with one visit from each IP; the statuses go round their list, the URLs round
    // `pages` pages (0: one page per IP).
    void Fill(int ips, const std::vector<std::u16string>& statuses, int pages = 0)
    {
        for (int i = 0; i < ips; ++i) {
            h_.AddLine(u"10:00:00", u"/page" + Number(pages > 0 ? i % pages : i) + u".htm", u"ip-" + Number(i),
                       u"Mozilla/5.0", statuses[static_cast<size_t>(i) % statuses.size()]);
        }
        rg_tessur_app::SpiderShareCounts[CWString(u"浏览器")] = ips;
        h_.Create();
    }
    static std::u16string Number(int i)
    {
        const std::string digits = std::to_string(i);
        return std::u16string(digits.begin(), digits.end());
    }

    // The pointer rests on one row.
    void Hover(int64_t row)
    {
        plat::SimulateMouse(h_.Grid().BodyPanel.GetWindow(), plat::MouseAction::Move, 40, h_.RowY(row), 0);
        h_.Pump();
    }
    // A double-click on a row with no move before it: the pointer came there in one jump.
    void JumpAndDoubleClick(int64_t row)
    {
        const plat::HWND body = h_.Grid().BodyPanel.GetWindow();
        const int32_t y = h_.RowY(row);
        plat::SimulateMouse(body, plat::MouseAction::Press, 40, y, plat::VK_LBUTTON);
        plat::SimulateMouse(body, plat::MouseAction::Release, 40, y, plat::VK_LBUTTON);
        plat::SimulateMouse(body, plat::MouseAction::DoubleClick, 40, y, plat::VK_LBUTTON);
        plat::SimulateMouse(body, plat::MouseAction::Release, 40, y, plat::VK_LBUTTON);
        h_.Pump();
    }
    // The row of the current view whose first cell is the text.
    int64_t RowOf(std::u16string_view first)
    {
        const Row cells = h_.Column(0);
        for (size_t r = 1; r < cells.size(); ++r) {
            if (cells[r] == first)
                return static_cast<int64_t>(r);
        }
        ADD_FAILURE() << "no row shows the text";
        return -1;
    }
    // The title of the input box that `doubleClick` shows, read and closed once it is shown.
    std::u16string ListTitle(const std::function<void()>& doubleClick)
    {
        std::u16string title = u"<not shown>";
        std::function<void()> readBox = [&] {
            auto& box = rg_Korvel_MingLingJi::GlobalInputBox();
            if (!box.HasWindow() || !plat::IsWindowVisible(box.GetWindow())) {
                steps_.After(20, readBox);
                return;
            }
            title = plat::GetWindowText(box.GetWindow());
            box.DestroyWindow();
        };
        steps_.After(20, readBox);
        doubleClick();
        return title;
    }

    apptest::StatisticsPanelHarness h_;
    apptest::TimedSteps steps_;
    rg_Korvel_MingLingJi::rg_KorvelPeiZhiLei settings_;
    std::vector<std::u16string> opened_;
};

TEST_F(StatisticsPanelPointer, AStatusDoubleClickListsTheStatusUnderThePointer)
{
    if (IsSkipped())
        return;
    Fill(6, {u"200", u"404", u"500"});
    h_.ClickViewTab(3);
    ASSERT_EQ(h_.Column(0), (Row{u"全部状态(3)", u"200", u"404", u"500"}));
    Hover(RowOf(u"404"));
    EXPECT_EQ(ListTitle([&] { JumpAndDoubleClick(RowOf(u"500")); }), u"状态码500的URL列表 (已去重)");
    Hover(RowOf(u"500"));
    EXPECT_EQ(ListTitle([&] { JumpAndDoubleClick(RowOf(u"200")); }), u"状态码200的URL列表 (已去重)");
}

TEST_F(StatisticsPanelPointer, AnIpDoubleClickLooksUpTheRowUnderThePointer)
{
    if (IsSkipped())
        return;
    Fill(9, {u"200"});
    h_.ClickViewTab(2);
    const Row ips = h_.Column(0);
    const struct {
        int64_t hovered, clicked;
    } cases[] = {{7, 2}, {5, 4}, {1, 8}};
    for (const auto& c : cases) {
        Hover(c.hovered);
        JumpAndDoubleClick(c.clicked);
        const std::string clicked(ips[c.clicked].begin(), ips[c.clicked].end());
        const std::string hovered(ips[c.hovered].begin(), ips[c.hovered].end());
        EXPECT_EQ(Asked(clicked), 1) << clicked;
        EXPECT_EQ(Asked(hovered), 0) << hovered;
        EXPECT_EQ(h_.Grid().GetCellText(c.clicked, rg_tessur_app::kLocationColumn), u"回显" + ips[c.clicked]);
    }
}

TEST_F(StatisticsPanelPointer, AUrlDoubleClickOpensTheUrlUnderThePointer)
{
    if (IsSkipped())
        return;
    Fill(5, {u"200"});
    h_.home = u"www.example.com";
    h_.ClickViewTab(1);
    const Row urls = h_.Column(0);
    const struct {
        int64_t hovered, clicked;
    } cases[] = {{4, 1}, {2, 3}, {5, 2}};
    for (const auto& c : cases) {
        opened_.clear();
        Hover(c.hovered);
        JumpAndDoubleClick(c.clicked);
        EXPECT_EQ(opened_, std::vector<std::u16string>{u"http://www.example.com" + urls[c.clicked]});
    }
}

// The query of all scrolls the long IP view; the pointer rests on a row far down it. The status
// and URL views have a few rows only: reached in one jump, their rows still answer.
TEST_F(StatisticsPanelPointer, UrlAndStatusDoubleClicksAnswerAfterIpLookups)
{
    if (IsSkipped())
        return;
    Fill(60, {u"200", u"404"}, 3);
    h_.home = u"www.example.com";
    h_.ClickViewTab(2);
    h_.DoubleClickRow(3);
    h_.DoubleClickRow(0);
    ASSERT_EQ(h_.Grid().GetCellText(0, rg_tessur_app::kLocationColumn), rg_tessur_app::kAskAllAgainHint);
    ASSERT_GT(h_.Grid().TopRow, 10);
    Hover(h_.Grid().TopRow + 5);

    h_.ClickViewTab(3);
    ASSERT_EQ(h_.Column(0), (Row{u"全部状态(2)", u"200", u"404"}));
    EXPECT_EQ(ListTitle([&] { JumpAndDoubleClick(2); }), u"状态码404的URL列表 (已去重)");

    h_.ClickViewTab(1);
    const Row urls = h_.Column(0);
    ASSERT_EQ(urls.size(), 4u);
    JumpAndDoubleClick(1);
    EXPECT_EQ(opened_, std::vector<std::u16string>{u"http://www.example.com" + urls[1]});
}

// A view computed anew starts at its first row, with the scroll bar at its start, wherever the
// view before it was scrolled to.
TEST_F(StatisticsPanelPointer, ANewViewStartsAtItsFirstRow)
{
    if (IsSkipped())
        return;
    Fill(60, {u"200"});
    h_.home = u"www.example.com";
    auto& grid = h_.Grid();
    const struct {
        int32_t from, to;
    } cases[] = {{2, 1}, {1, 1}, {1, 2}};
    for (const auto& c : cases) {
        h_.ClickViewTab(c.from);
        plat::SimulateWheel(grid.BodyPanel.GetWindow(), 40, 40, -12 * 120);
        h_.Pump();
        ASSERT_EQ(grid.TopRow, 12);
        h_.ClickViewTab(c.to);
        EXPECT_EQ(grid.TopRow, 0);
        EXPECT_EQ(grid.VerticalBar.Position, 1);
        // The total row is on show and answers; the wheel goes on from the top.
        opened_.clear();
        if (c.to == 1) {
            JumpAndDoubleClick(0);
            EXPECT_EQ(opened_, std::vector<std::u16string>{u"http://www.example.com"});
        }
        plat::SimulateWheel(grid.BodyPanel.GetWindow(), 40, 40, -120);
        h_.Pump();
        EXPECT_EQ(grid.TopRow, 1);
    }
}

}  // namespace

