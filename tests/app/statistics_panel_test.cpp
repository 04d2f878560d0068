// The statistics panel under real clicks on the offscreen platform: the views its tabs compute,
// the source strip's place, sorting by header clicks, copying on right-clicks and the
// double-clicks it hands on.
#include "app/statistics_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/statistics_double_click.h"
#include "app/statistics_views.h"
#include "controls/input_box.h"
#include "drawing/dpi_scale.h"
#include "foundation/clipboard_text.h"
#include "foundation/ini_file.h"
#include "platform/system/beep.h"
#include "platform/system/key_state.h"
#include "platform/system/shell.h"
#include "platform/window/keys.h"
#include "support/stream_round_trip.h"
#include "support/test_data.h"
#include "posted_clicks.h"
#include "statistics_panel_harness.h"
#include "timed_steps.h"

namespace {

using Row = apptest::StatisticsPanelHarness::Row;

class StatisticsPanel : public testing::Test {
protected:
    void SetUp() override
    {
        h_.AddLine(u"10:00:00", u"/a.htm", u"9.9.9.9", u"谷歌蜘蛛(Googlebot)", u"200");
        h_.AddLine(u"10:30:00", u"/a.htm", u"10.0.0.2", u"Mozilla/5.0 Chrome", u"404");
        h_.AddLine(u"23:00:00", u"/b.htm", u"10.0.0.2", u"Mozilla/5.0 Chrome", u"200");
        h_.AddLine(u"23:10:00", u"/c.htm", u"8.8.8.8", u"Mozilla/5.0 Firefox", u"200");
        rg_tessur_app::SpiderShareCounts[CWString(u"谷歌蜘蛛(Googlebot)")] = 1;
        rg_tessur_app::SpiderShareCounts[CWString(u"浏览器")] = 3;
        plat::SetMessageBeepHook([this](uint32_t) { ++beeps_; });
        rg_tessur_app::rg_JingXiTongJiLei::HeaderSortAscending = 0;
        h_.Create();
    }
    void TearDown() override
    {
        plat::SetMessageBeepHook(nullptr);
        plat::SetShellExecuteHook(nullptr);
    }

    // The source strip lies right under the grid when shown; the grid reaches the bottom otherwise.
    void ExpectPlaces()
    {
        auto& panel = *h_.panel;
        const int32_t gridBottom = panel.StatsGrid.GetTop() + panel.StatsGrid.GetHeight();
        EXPECT_EQ(panel.StatsGrid.GetTop(), panel.ViewTabs.GetHeight());
        EXPECT_EQ(panel.StatsGrid.GetWidth(), panel.GetClientWidth());
        if (panel.SourceTabs.IsVisible()) {
            EXPECT_EQ(panel.SourceTabs.GetTop(), gridBottom);
            EXPECT_EQ(gridBottom + panel.SourceTabs.GetHeight(), panel.GetClientHeight());
        } else {
            EXPECT_EQ(gridBottom, panel.GetClientHeight());
        }
    }

    apptest::StatisticsPanelHarness h_;
    int beeps_ = 0;
};

TEST_F(StatisticsPanel, ReadyComputesTheHourViewWithItsIcons)
{
    auto& panel = *h_.panel;
    EXPECT_EQ(panel.ViewTabs.GetTabCount(), 4);
    EXPECT_EQ(panel.ViewTabs.GetTabText(0), u"按时段统计");
    EXPECT_FALSE(panel.SourceTabs.IsVisible());
    EXPECT_EQ(h_.Title(0), u"时段");
    EXPECT_EQ(h_.Title(1), u"浏览器");
    EXPECT_EQ(h_.Title(2), u"谷歌");
    EXPECT_EQ(panel.StatsGrid.GetColumn(2)->HeaderImage, 0);
    ASSERT_EQ(panel.StatsGrid.GetRowCount(), 25);
    EXPECT_EQ(h_.Rows()[0], (Row{u"全天", u"3(75%)", u"1(25%)", u"4"}));
    EXPECT_EQ(h_.Rows()[11], (Row{u"10时", u"1", u"1", u"2"}));
    EXPECT_EQ(h_.Rows()[24], (Row{u"23时", u"2", u"0", u"2"}));
    EXPECT_EQ(panel.StatsGrid.HeaderImageList.GetCount(), 13);
    EXPECT_EQ(panel.StatsGrid.CellImageList.GetCount(), 1);
    EXPECT_EQ(panel.GridRebuilt, 1);
    ExpectPlaces();
}

TEST_F(StatisticsPanel, ViewTabsComputeTheirViewsAndShowTheSourceStripUnderTheGrid)
{
    auto& panel = *h_.panel;
    const struct {
        int32_t tab;
        const char16_t* firstTitle;
        const char16_t* total;
        bool sources;
    } cases[] = {
        {1, u"URL", u"全部URL(3)", true},
        {2, u"IP", u"全部IP(3)", true},
        {3, u"状态码", u"全部状态(2)", true},
        {0, u"时段", u"全天", false},
    };
    for (const auto& c : cases) {
        h_.ClickViewTab(c.tab);
        EXPECT_EQ(panel.ViewTabs.GetCurrentTab(), c.tab);
        EXPECT_EQ(h_.Title(0), c.firstTitle);
        EXPECT_EQ(h_.Rows()[0][0], c.total);
        EXPECT_EQ(panel.StatsGrid.GetRowCellAttribute(0, 0), 255);
        EXPECT_EQ(panel.SourceTabs.IsVisible(), c.sources);
        ExpectPlaces();
    }
    EXPECT_EQ(panel.SourceTabs.GetTabsText(), u"所有来源|浏览器|谷歌");
}

TEST_F(StatisticsPanel, CaptionsComeBackAfterEveryComputation)
{
    auto& panel = *h_.panel;
    for (int32_t tab : {1, 2, 3, 0})
        h_.ClickViewTab(tab);
    EXPECT_EQ(panel.ViewTabs.GetTabsText(), u"按时段统计|按URL统计|按IP统计|按状态统计");
    for (int32_t tab = 0; tab < 4; ++tab)
        EXPECT_NE(panel.ViewTabs.GetTabText(tab), u"计算中..");
    EXPECT_EQ(panel.ViewTabs.GetTabText(2), u"按IP统计");
}

// A click on a view tab that comes while another view is computed runs once that computation
// has returned, for every pair of views: the tab clicked is current and the grid holds its view
// exactly as a computation of it alone gives it, under its source strip, and every tab has its
// caption back.
TEST_F(StatisticsPanel, AViewTabClickedWhileAnotherViewIsComputedShowsItsOwnViewAfterIt)
{
    auto& panel = *h_.panel;
    // The column titles, then the rows.
    using Shown = std::vector<Row>;
    auto shown = [&] {
        Shown now{Row{}};
        for (int32_t c = 0; c < panel.StatsGrid.GetColumnCount(); ++c)
            now[0].push_back(h_.Title(c));
        for (const Row& row : h_.Rows())
            now.push_back(row);
        return now;
    };
    std::vector<Shown> alone;
    std::vector<std::u16string> captions;
    for (int32_t view = 0; view < 4; ++view) {
        h_.ClickViewTab(view);
        alone.push_back(shown());
        captions.emplace_back(panel.ViewTabs.GetTabText(view).View());
    }
    apptest::TimedSteps steps;
    for (int32_t computed = 0; computed < 4; ++computed) {
        for (int32_t clicked = 0; clicked < 4; ++clicked) {
            if (clicked == computed)
                continue;
            SCOPED_TRACE(testing::Message() << "computing " << computed << ", clicked " << clicked);
            h_.ClickViewTab(clicked);
            // A press on the tab makes it current, then its handler computes the view.
            panel.ViewTabs.SetCurrentTab(computed);
            h_.Pump();
            bool computing = false;
            bool inComputation = false;
            steps.After(0, [&] {
                // The computation marks the grid rebuilt as it starts.
                inComputation = computing && panel.GridRebuilt == 1;
                apptest::PostTabClick(panel.ViewTabs, clicked);
            });
            // The step is due before the computation starts: the computation's first pump runs it.
            plat::Sleep(20);
            panel.GridRebuilt = 0;
            computing = true;
            panel.OnSelectionChanged(&panel.ViewTabs, computed);
            computing = false;
            h_.Pump();
            ASSERT_TRUE(inComputation);
            EXPECT_EQ(panel.ViewTabs.GetCurrentTab(), clicked);
            EXPECT_EQ(shown(), alone[static_cast<size_t>(clicked)]);
            EXPECT_EQ(panel.SourceTabs.IsVisible(), clicked != rg_tessur_app::kViewByHour);
            for (int32_t tab = 0; tab < 4; ++tab)
                EXPECT_EQ(panel.ViewTabs.GetTabText(tab), captions[static_cast<size_t>(tab)]);
        }
    }
}

// While the main window imports, the tabs choose what the panel shows next and count nothing:
// each view or source tab clicked leaves its view current, reading "计算中.." (no other tab
// does) over an empty grid, with the view's source strip. The next computation counts the view
// then current for the source chosen, and every tab has its caption back; a panel put away
// meanwhile only gets its captions back. A copy of a waiting panel has the tabs' captions.
TEST_F(StatisticsPanel, TabsClickedDuringAnImportWaitAndTheNextComputationCountsTheLast)
{
    auto& panel = *h_.panel;
    std::vector<std::u16string> captions;
    for (int32_t tab = 0; tab < 4; ++tab)
        captions.emplace_back(panel.ViewTabs.GetTabText(tab).View());
    h_.ClickViewTab(2);
    h_.ClickSourceTab(2);
    const std::vector<Row> ipOfSpider = h_.Rows();
    h_.ClickSourceTab(0);
    h_.ClickViewTab(0);

    bool importing = true;
    panel.SetSources({&h_.main, &h_.columns, [] { return CWString(); }, [&] { return importing; }});
    const struct {
        bool sourceTab;
        int32_t tab;
        int32_t view;
    } clicks[] = {{false, 1, 1}, {true, 2, 1}, {false, 3, 3}, {false, 0, 0}, {false, 2, 2}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(testing::Message() << (click.sourceTab ? "source tab " : "view tab ") << click.tab);
        if (click.sourceTab)
            h_.ClickSourceTab(click.tab);
        else
            h_.ClickViewTab(click.tab);
        EXPECT_TRUE(panel.ViewPending());
        EXPECT_EQ(panel.ViewTabs.GetCurrentTab(), click.view);
        for (int32_t tab = 0; tab < 4; ++tab)
            EXPECT_EQ(panel.ViewTabs.GetTabText(tab), tab == click.view ? u"计算中.." : captions[static_cast<size_t>(tab)]);
        EXPECT_EQ(panel.StatsGrid.GetRowCount(), 0);
        EXPECT_EQ(panel.StatsGrid.GetColumnCount(), 0);
        EXPECT_EQ(panel.SourceTabs.IsVisible(), click.view != rg_tessur_app::kViewByHour);
        ExpectPlaces();
    }
    EXPECT_EQ(panel.SourceTabs.GetCurrentTab(), 2);
    rg_tessur_app::rg_JingXiTongJiLei copy(panel);
    EXPECT_EQ(copy.ViewTabs.GetTabText(2), captions[2]);
    EXPECT_FALSE(copy.ViewPending());
    // The stored form holds no waiting tab's caption, and a form loaded has no waiting view.
    const CTesMem form = SavedBytes(panel);
    const std::string_view formBytes(reinterpret_cast<const char*>(form.GetData()), form.GetSize());
    const std::u16string_view computing = u"计算中";
    for (const std::string_view computingBytes :
         {std::string_view(reinterpret_cast<const char*>(computing.data()), computing.size() * sizeof(char16_t)),
          std::string_view("\xE8\xAE\xA1\xE7\xAE\x97\xE4\xB8\xAD")})
        EXPECT_EQ(formBytes.find(computingBytes), std::string_view::npos);
    rg_tessur_app::rg_JingXiTongJiLei loaded;
    ASSERT_TRUE(LoadFromBytes(loaded, form));
    EXPECT_FALSE(loaded.ViewPending());
    EXPECT_EQ(panel.ViewTabs.GetTabText(2), u"计算中..");

    importing = false;
    panel.ComputeStatistics(-1);
    h_.Pump();
    EXPECT_FALSE(panel.ViewPending());
    EXPECT_EQ(panel.ViewTabs.GetCurrentTab(), 2);
    EXPECT_EQ(h_.Rows(), ipOfSpider);
    for (int32_t tab = 0; tab < 4; ++tab)
        EXPECT_EQ(panel.ViewTabs.GetTabText(tab), captions[static_cast<size_t>(tab)]);

    importing = true;
    h_.ClickViewTab(1);
    ASSERT_TRUE(panel.ViewPending());
    panel.Hide();
    panel.DropPendingView();
    EXPECT_FALSE(panel.ViewPending());
    EXPECT_EQ(panel.ViewTabs.GetTabText(1), captions[1]);
}

TEST_F(StatisticsPanel, ResizingKeepsTheSourceStripUnderTheGrid)
{
    auto& panel = *h_.panel;
    h_.ClickViewTab(1);
    for (const auto& [width, height] : {std::pair{700, 500}, std::pair{1200, 900}}) {
        panel.Move(0, 0, width, height);
        h_.Pump();
        ExpectPlaces();
    }
    h_.ClickViewTab(0);
    ExpectPlaces();
}

TEST_F(StatisticsPanel, SourceTabsFilterTheRows)
{
    auto& panel = *h_.panel;
    h_.ClickViewTab(1);
    h_.ClickSourceTab(2);  // 谷歌
    EXPECT_EQ(panel.SourceTabs.GetCurrentTab(), 2);
    EXPECT_EQ(h_.Rows(), (std::vector<Row>{{u"全部URL(1)", u"1", u"1"}, {u"/a.htm", u"1", u"1"}}));
    h_.ClickSourceTab(1);  // 浏览器
    EXPECT_EQ(h_.Rows()[0], (Row{u"全部URL(3)", u"3", u"2"}));
    // The source stays chosen in the next view.
    h_.ClickViewTab(3);
    EXPECT_EQ(panel.SourceTabs.GetCurrentTab(), 1);
    EXPECT_EQ(h_.Rows()[0], (Row{u"全部状态(2)", u"3", u"双击下面状态显示对应URL列表"}));
}

TEST_F(StatisticsPanel, HeaderClicksSortWithTheTotalRowOnTop)
{
    h_.ClickViewTab(2);
    h_.ClickHeader(0);  // ascending, as text
    EXPECT_EQ(rg_tessur_app::rg_JingXiTongJiLei::HeaderSortAscending, 1);
    EXPECT_EQ(h_.Column(0), (Row{u"全部IP(3)", u"10.0.0.2", u"8.8.8.8", u"9.9.9.9"}));
    h_.ClickHeader(1);  // descending, as numbers
    EXPECT_EQ(h_.Column(1), (Row{u"4", u"2", u"1", u"1"}));
    EXPECT_EQ(h_.Column(0)[1], u"10.0.0.2");
    h_.ClickHeader(0);
    EXPECT_EQ(h_.Column(0), (Row{u"全部IP(3)", u"10.0.0.2", u"8.8.8.8", u"9.9.9.9"}));

    // In the hour view every column is a number: 05时 sorts as 5.
    h_.ClickViewTab(0);
    h_.ClickHeader(0);  // descending
    EXPECT_EQ(h_.Column(0)[0], u"全天");
    EXPECT_EQ(h_.Column(0)[1], u"23时");
    EXPECT_EQ(h_.Column(0)[24], u"00时");
}

TEST_F(StatisticsPanel, StatusCountsSortByTheirLeadingNumber)
{
    h_.ClickViewTab(3);
    h_.ClickHeader(1);
    EXPECT_EQ(h_.Column(1), (Row{u"4", u"1 (25%)", u"3 (75%)"}));
}

TEST_F(StatisticsPanel, RightClicksCopyTheFirstCellOnlyInTheUrlAndIpViews)
{
    const struct {
        int32_t view;
        int64_t row;
        const char16_t* copied;  // null: the clipboard is left alone, and there is no beep
    } cases[] = {
        {0, 3, nullptr},
        {3, 1, nullptr},
        {1, 0, u"全部URL(3)"},
        {2, 2, nullptr},  // filled in below: the IP of row 2
    };
    for (const auto& c : cases) {
        h_.ClickViewTab(c.view);
        rg_Korvel_MingLingJi::SetClipboardText(u"before");
        beeps_ = 0;
        h_.ClickRow(c.row, plat::VK_RBUTTON);
        std::u16string expected = c.copied ? c.copied : u"before";
        if (c.view == 2)
            expected = h_.Column(0)[static_cast<size_t>(c.row)];
        EXPECT_EQ(rg_Korvel_MingLingJi::GetClipboardText(), expected) << "view " << c.view;
        EXPECT_EQ(beeps_, c.view == 1 || c.view == 2 ? 1 : 0) << "view " << c.view;
    }
}

// A selection of the rows of an earlier computation does not outlive it: a right-click beside the
// rows with Ctrl held then finds nothing to copy, whatever was picked before.
TEST_F(StatisticsPanel, ARecomputationLeavesNoSelectionForARightClickToCopy)
{
    const struct {
        int32_t pickedRow;
        int32_t sourceTab;  // clicked after the row was picked; 0 keeps all sources
    } cases[] = {
        {3, 2},  // the picked row is gone: 谷歌 leaves two rows
        {1, 0},  // the picked row is still there
    };
    for (const auto& c : cases) {
        h_.ClickViewTab(0);
        h_.ClickViewTab(1);
        h_.ClickRow(c.pickedRow, plat::VK_LBUTTON);
        ASSERT_EQ(h_.Grid().GetCurrentRow(), c.pickedRow);
        h_.ClickSourceTab(c.sourceTab);
        EXPECT_EQ(h_.Grid().GetCurrentRow(), -1) << c.pickedRow;
        rg_Korvel_MingLingJi::SetClipboardText(u"before");
        beeps_ = 0;
        plat::SetKeyStateForTesting(plat::VK_CONTROL, true);
        h_.ClickRow(h_.Grid().GetRowCount() + 2, plat::VK_RBUTTON);
        plat::SetKeyStateForTesting(plat::VK_CONTROL, false);
        EXPECT_EQ(rg_Korvel_MingLingJi::GetClipboardText(), u"before") << c.pickedRow;
        EXPECT_EQ(beeps_, 0) << c.pickedRow;
    }
}

TEST_F(StatisticsPanel, ADoubleClickOnAUrlOpensItUnderTheHomeAddress)
{
    std::vector<std::u16string> opened;
    plat::SetShellExecuteHook([&](const plat::ShellExecuteCall& call) -> intptr_t {
        opened.push_back(call.file);
        return 42;
    });
    h_.home = u"http://www.example.com/";
    h_.ClickViewTab(1);
    const std::u16string url = h_.Column(0)[1];
    h_.DoubleClickRow(1);
    EXPECT_EQ(opened, (std::vector<std::u16string>{u"http://www.example.com" + url}));
}

TEST_F(StatisticsPanel, ADoubleClickOnAStatusListsItsUrlsInTheInputBox)
{
    rg_Korvel_MingLingJi::rg_KorvelPeiZhiLei settings;
    rg_Korvel_MingLingJi::GlobalInputBox().SetSettings(&settings);
    h_.AddLine(u"11:00:00", u"/d.htm", u"1.1.1.1", u"Mozilla/5.0", u"404");
    h_.home = u"example.com";
    h_.ClickViewTab(3);
    ASSERT_EQ(h_.Column(0), (Row{u"全部状态(2)", u"200", u"404"}));
    std::u16string title;
    std::u16string content;
    apptest::TimedSteps steps;
    // Reads and closes the input box once it is shown; until then it looks again a moment later.
    std::function<void()> readBox = [&] {
        auto& box = rg_Korvel_MingLingJi::GlobalInputBox();
        if (!box.HasWindow() || !plat::IsWindowVisible(box.GetWindow())) {
            steps.After(20, readBox);
            return;
        }
        title = plat::GetWindowText(box.GetWindow());
        content = std::u16string(box.TextArea.GetText().View());
        box.DestroyWindow();
    };
    steps.After(20, readBox);
    h_.DoubleClickRow(2);
    EXPECT_EQ(title, u"状态码404的URL列表 (已去重)");
    EXPECT_EQ(content, u"http://example.com/a.htm\r\nhttp://example.com/d.htm");
    rg_Korvel_MingLingJi::GlobalInputBox().SetSettings(nullptr);
}

TEST_F(StatisticsPanel, AComputationWithoutMainWindowShowsEmptyViews)
{
    apptest::StatisticsPanelHarness bare;
    bare.Create();
    bare.panel->SetSources({});
    bare.ClickViewTab(2);
    EXPECT_EQ(bare.Title(0), u"IP");
    EXPECT_EQ(bare.Grid().GetRowCount(), 0);
    bare.DoubleClickRow(0);
}

}  // namespace

namespace {

// Every view fits its columns up to 1000 pixels (scaled). A line the import could not split
// keeps the whole line in its first cell, the client IP's in the IP view; a long query makes a
// long URL.
TEST(StatisticsPanelFit, EveryViewFitsItsColumnsUpToAThousandPixels)
{
    apptest::StatisticsPanelHarness h;
    const std::u16string whole(2000, u'x');
    h.AddLine(u"10:00:00", u"/a.htm", whole, u"Mozilla/5.0 Chrome", u"200");
    h.AddLine(u"10:05:00", u"/" + whole, u"9.9.9.9", u"Mozilla/5.0 Chrome", u"200");
    h.Create(1500, 714);  // wider than the limit, so that the window's own width does not cap it
    ASSERT_GT(h.Grid().BodyBoard.GetClientWidth(), 1100);
    for (int32_t view : {1, 2}) {
        h.ClickViewTab(view);
        ASSERT_EQ(h.Title(0), view == 1 ? u"URL" : u"IP");
        EXPECT_EQ(h.Grid().GetColumn(0)->Width, rg_Korvel_MingLingJi::ScaleForDpi(1000)) << view;
        EXPECT_GT(h.Grid().GetColumn(1)->Width, 0) << view;
    }
}

// The number in decimal between the two texts.
std::u16string Numbered(std::u16string_view before, int number, std::u16string_view after)
{
    const std::string digits = std::to_string(number);
    std::u16string text(before);
    text.append(digits.begin(), digits.end());
    return text.append(after);
}

// Forty ordinary lines, each with its own hour, URL, IP and status, so that every view needs its
// vertical bar; and two lines the import could not split, one kept whole in the IP cell and one
// making a URL with a long query.
constexpr std::u16string_view kUnsplitLine =
    u"46.118.127.106 - - [20/May/2015:12:05:17 +0000] \"GET /scripts/grok-py-test/configlib.py HTTP/1.1\" 200 "
    u"235 \"-\" \"Mozilla/5.0 (compatible; Googlebot/2.1; +http://www.google.com/bot.html";

constexpr std::u16string_view kShortUnsplitLine =
    u"10.1.2.4 - - [17/May/2015:10:05:04 +0000] \"GET /broken HTTP/1.1\" 200 100 \"-\" \"Mozilla/5.0 (X11; Linux)";

void AddLinesBesideUnsplitOnes(apptest::StatisticsPanelHarness& h)
{
    const std::u16string whole(2000, u'x');
    for (int i = 0; i < 40; ++i) {
        const int hour = i % 24;
        h.AddLine(Numbered(hour < 10 ? u"0" : u"", hour, u":00:00"), Numbered(u"/page", i, u".htm"),
                  Numbered(u"10.0.0.", i, u""), u"Mozilla/5.0 Chrome", Numbered(u"", 200 + i, u""));
    }
    h.AddLine(u"10:00:00", u"/a.htm", whole, u"Mozilla/5.0 Chrome", u"200");
    h.AddLine(u"10:05:00", u"/a.htm?" + whole, u"9.9.9.9", u"Mozilla/5.0 Chrome", u"200");
    // The public sample log's line whose agent lacks its closing quote: within the fit's maximum
    // at UI scale 1.5, and still no IP.
    h.AddLine(u"10:06:00", u"/b.htm", kUnsplitLine, u"Mozilla/5.0 Chrome", u"200");
    // One whose agent was cut short: about half the fit's maximum, wider than a narrow panel's room.
    h.AddLine(u"10:07:00", u"/c.htm", kShortUnsplitLine, u"Mozilla/5.0 Chrome", u"200");
}

// The last count column of a view: the total of the hour view, the distinct IPs of the URL
// view, the visits of the IP and status views.
int32_t LastCountColumn(const apptest::StatisticsPanelHarness& h, int32_t view)
{
    constexpr int32_t kColumns[] = {-1, 2, 1, 1};
    return view == 0 ? h.panel->StatsGrid.GetColumnCount() - 1 : kColumns[view];
}

// Column `column` is drawn and ends left of the vertical bar (of the body's edge without one);
// the first column is no narrower than its title, and every entry it cuts shows whole in its
// tooltip.
void ExpectInSight(apptest::StatisticsPanelHarness& h, int32_t column)
{
    auto& grid = h.Grid();
    const int32_t edge = grid.VerticalBarShown ? grid.VerticalBar.GetLeft() : grid.BodyBoard.GetClientWidth();
    const int32_t right = h.DrawnRight(column);
    EXPECT_GT(right, h.DrawnRight(column - 1)) << "column " << column << " is not drawn";
    EXPECT_LE(right, edge) << "body " << grid.BodyBoard.GetClientWidth();
    // Its title beside a row icon, or less where no entry needs that much (the hours). A width in
    // logical pixels may lose the fraction of a device pixel.
    int32_t widest = 0;
    for (int64_t row = 0; row < grid.GetRowCount(); ++row)
        widest = std::max(widest, grid.CellFitWidth(row, 0, 0.6));
    EXPECT_GE(h.DrawnRight(0) + 1, std::min(grid.TitleFitWidth(0, 0, 0.6), widest));
    const std::vector<std::u16string> cells = h.Column(0);
    for (const std::u16string& text : h.CutInFirstColumn())
        EXPECT_NE(std::find(cells.begin(), cells.end(), text), cells.end()) << std::string(text.begin(), text.end());
}

void ExpectCountsInSight(apptest::StatisticsPanelHarness& h, int32_t view)
{
    ExpectInSight(h, LastCountColumn(h, view));
}

struct PanelSize {
    int32_t width;
    double scale;
};

void PrintTo(const PanelSize& size, std::ostream* out)
{
    *out << size.width << " pixels at UI scale " << size.scale;
}

std::string SizeName(const testing::TestParamInfo<PanelSize>& info)
{
    return std::to_string(info.param.width) + "At" + std::to_string(static_cast<int>(info.param.scale * 10)) + "Tenths";
}

void SetScale(double scale)
{
    SetTesUiScaleFactorForTesting(scale);
    rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
}

class StatisticsPanelCounts : public testing::TestWithParam<PanelSize> {};

// In panels from wide to narrow, the first column gives way to the counts beside it.
TEST_P(StatisticsPanelCounts, EveryViewShowsItsCountsLeftOfTheVerticalBar)
{
    apptest::StatisticsPanelHarness h;
    SetScale(GetParam().scale);
    AddLinesBesideUnsplitOnes(h);
    h.Create(GetParam().width, 714);
    for (int32_t view = 0; view < 4; ++view) {
        SCOPED_TRACE(view);
        h.ClickViewTab(view);
        ASSERT_TRUE(h.Grid().VerticalBarShown);
        ExpectCountsInSight(h, view);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, StatisticsPanelCounts,
                         testing::Values(PanelSize{1500, 1.0}, PanelSize{1246, 1.0}, PanelSize{988, 1.0},
                                         PanelSize{800, 1.0}, PanelSize{1500, 1.5}, PanelSize{1246, 1.5},
                                         PanelSize{988, 1.5}, PanelSize{800, 1.5}),
                         SizeName);

class StatisticsPanelSampleLog : public testing::TestWithParam<PanelSize> {};

// The public Apache sample: its URLs are as long as real ones are, and the URL view's counts stay
// in sight beside them too. The hour view has a column for each of its fourteen sources, wider
// together than these panels: there the first of them is in sight, the others behind the
// horizontal bar.
TEST_P(StatisticsPanelSampleLog, EveryViewShowsItsCountsLeftOfTheVerticalBar)
{
    const char* log = "apache-combined/apache_logs";
    SKIP_WITHOUT_TEST_DATA(log);
    apptest::StatisticsPanelHarness h;
    SetScale(GetParam().scale);
    h.ImportLog(TestDataPath(log));
    ASSERT_EQ(h.main.GetRowCount(), 10000);
    h.Create(GetParam().width, 714);
    for (int32_t view = 0; view < 4; ++view) {
        SCOPED_TRACE(view);
        h.ClickViewTab(view);
        ASSERT_GT(h.Grid().GetRowCount(), 1);
        ExpectInSight(h, view == 0 ? 1 : LastCountColumn(h, view));
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, StatisticsPanelSampleLog,
                         testing::Values(PanelSize{800, 1.0}, PanelSize{988, 1.0}, PanelSize{1000, 1.5},
                                         PanelSize{1246, 1.5}),
                         SizeName);

// The views are fitted once per computation: a panel made narrower keeps the counts in sight, and
// made wide again gives the first column back its whole fit.
TEST(StatisticsPanelFit, TheFirstColumnGivesWayToTheCountsAndTakesItsRoomBackOnResize)
{
    apptest::StatisticsPanelHarness h;
    AddLinesBesideUnsplitOnes(h);
    h.Create(1500, 714);
    for (int32_t view : {1, 2}) {
        SCOPED_TRACE(view);
        h.ClickViewTab(view);
        EXPECT_EQ(h.Grid().GetColumn(0)->Width, 1000);
        h.panel->Move(0, 0, 800, 714);
        h.Pump();
        ExpectCountsInSight(h, view);
        EXPECT_LT(h.Grid().GetColumn(0)->Width, 1000);
        h.panel->Move(0, 0, 1500, 714);
        h.Pump();
        EXPECT_EQ(h.Grid().GetColumn(0)->Width, 1000);
        ExpectCountsInSight(h, view);
    }
}

// One URL of a few dozen characters: whole where the panel holds it beside the counts, cut (with
// its tooltip) where it does not, and never narrower than the title where not even that leaves
// the counts their room.
TEST(StatisticsPanelFit, TheFirstColumnGivesWayDownToItsTitle)
{
    const std::u16string url = u"/blog/2015/05/the-ordinary-length-of-a-page-address.html";
    const struct {
        const char* name;
        int32_t width;
        bool cut;
        bool title;
    } cases[] = {
        {"a wide panel", 1000, false, false},
        {"a narrow panel", 420, true, false},
        {"a panel narrower than the title and the counts", 150, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        apptest::StatisticsPanelHarness h;
        h.AddLine(u"10:00:00", url, u"10.0.0.1", u"Mozilla/5.0 Chrome", u"200");
        h.Create(c.width, 714);
        h.ClickViewTab(1);
        const auto& grid = h.Grid();
        const std::vector<std::u16string> cut = h.CutInFirstColumn();
        EXPECT_EQ(std::find(cut.begin(), cut.end(), url) != cut.end(), c.cut);
        if (c.title)
            EXPECT_EQ(grid.GetColumn(0)->Width, rg_Korvel_MingLingJi::UnscaleForDpi(grid.TitleFitWidth(0, 0, 0.6)));
        else
            ExpectCountsInSight(h, 1);
    }
}

// A width the user drags the first column's border to stays through every resize of the panel
// until the view is computed again (another view or source tab), which fits it afresh.
TEST(StatisticsPanelFit, AWidthTheUserDraggedStaysUntilTheViewIsComputedAgain)
{
    apptest::StatisticsPanelHarness h;
    AddLinesBesideUnsplitOnes(h);
    rg_tessur_app::SpiderShareCounts[CWString(u"浏览器")] = 44;
    h.Create(1500, 714);
    const struct {
        const char* name;
        int32_t by;
        std::function<void()> computeAgain;
    } cases[] = {
        {"narrower, then another view", -700, [&] {
             h.ClickViewTab(2);
             h.ClickViewTab(1);
         }},
        {"wider, then another source", 100, [&] { h.ClickSourceTab(1); }},
    };
    h.ClickViewTab(1);
    auto& grid = h.Grid();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(grid.GetColumn(0)->Width, rg_tessur_app::kStatisticsFitMaximum);
        ASSERT_TRUE(h.DragColumnBorder(0, c.by));
        const int32_t dragged = rg_tessur_app::kStatisticsFitMaximum + c.by;
        ASSERT_EQ(grid.GetColumn(0)->Width, dragged);
        for (int32_t width : {800, 1200, 1500, 1000}) {
            h.panel->Move(0, 0, width, 714);
            h.Pump();
            EXPECT_EQ(grid.GetColumn(0)->Width, dragged) << width;
        }
        c.computeAgain();
        ExpectCountsInSight(h, 1);
        EXPECT_LT(grid.GetColumn(0)->Width, rg_tessur_app::kStatisticsFitMaximum);
        h.panel->Move(0, 0, 1500, 714);
        h.Pump();
        EXPECT_EQ(grid.GetColumn(0)->Width, rg_tessur_app::kStatisticsFitMaximum);
    }
}

// Rows given to a shown panel by a stored form are measured anew: a resize afterwards fits the
// first column to them, not to the rows it showed before (of which there were as many).
TEST(StatisticsPanelFit, ARowsFormLoadedOntoAShownPanelIsFittedAtTheNextResize)
{
    auto makeUrlView = [](apptest::StatisticsPanelHarness& h, std::u16string_view prefix) {
        h.AddLine(u"10:00:00", std::u16string(prefix) + u"1.htm", u"10.0.0.1", u"Mozilla/5.0 Chrome", u"200");
        h.AddLine(u"10:00:00", std::u16string(prefix) + u"2.htm", u"10.0.0.2", u"Mozilla/5.0 Chrome", u"200");
        h.Create(1500, 714);
        h.ClickViewTab(1);
    };
    apptest::StatisticsPanelHarness longer;
    makeUrlView(longer, u"/a/much/longer/address/of/a/page/on/the/site/number-");
    const int32_t longFit = longer.Grid().GetColumn(0)->Width;
    const CTesMem form = SavedBytes(*longer.panel);

    apptest::StatisticsPanelHarness h;
    makeUrlView(h, u"/p");
    ASSERT_LT(h.Grid().GetColumn(0)->Width, longFit);
    ASSERT_TRUE(LoadFromBytes(*h.panel, form));
    h.panel->Move(0, 0, 1400, 714);
    h.Pump();
    EXPECT_EQ(h.Grid().GetColumn(0)->Width, longFit);
}

}  // namespace

namespace {

// A query of all IPs runs in the panel that started it: a shown panel assigned from one that
// runs such a query has none running, so that its next double-click starts one rather than
// stopping nothing; a panel without a window takes the other's state as a description.
TEST(StatisticsPanelCopy, OnlyAPanelWithoutWindowTakesTheOthersRunningQuery)
{
    apptest::StatisticsPanelHarness h;
    h.AddLine(u"10:00:00", u"/a.htm", u"1.1.1.1", u"Mozilla/5.0 Chrome", u"200");
    h.Create();
    rg_tessur_app::rg_JingXiTongJiLei running;
    running.QueryAllRunning = 1;
    h.panel->TakeSettings(running);
    EXPECT_EQ(h.panel->QueryAllRunning, 0);

    rg_tessur_app::rg_JingXiTongJiLei windowless;
    windowless.TakeSettings(running);
    EXPECT_EQ(windowless.QueryAllRunning, 1);
}

}  // namespace
