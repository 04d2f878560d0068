// The statistics panel's IP view against the local district service, under real clicks: the
// query of all stopped by a second double-click, sorted under its feet, cut short by a view tab,
// and the history the panel loads when it gets ready.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ip_history_file.h"
#include "app/ip_location_query.h"
#include "foundation/hash_keys.h"
#include "ip_service_fixture.h"
#include "statistics_panel_harness.h"
#include "timed_steps.h"

namespace {

using rg_tessur_app::kAskAllAgainHint;

std::u16string Echo(std::u16string_view ip)
{
    return u"回显" + std::u16string(ip);
}

class StatisticsPanelQuery : public apptest::IpServiceTest {
protected:
    // A panel over a log with one visit from each IP, showing the IP view.
    void ShowIpView(const std::vector<std::u16string>& ips)
    {
        for (const std::u16string& ip : ips)
            h_.AddLine(u"10:00:00", u"/a.htm", ip, u"Mozilla/5.0", u"200");
        rg_tessur_app::SpiderShareCounts[CWString(u"浏览器")] = static_cast<int32_t>(ips.size());
        h_.Create();
        h_.ClickViewTab(2);
    }
    // An 800-pixel panel's IP view of forty IPs and a line the import could not split, kept whole
    // in its IP cell: the IP column gives way to the visits.
    void ShowIpViewBesideAnUnsplitLine(const std::vector<std::u16string>& firstIps = {})
    {
        for (const std::u16string& ip : firstIps)
            h_.AddLine(u"10:00:00", u"/a.htm", ip, u"Mozilla/5.0", u"200");
        for (int i = 0; i < 40; ++i) {
            const std::string digits = std::to_string(i);
            h_.AddLine(u"10:00:00", u"/a.htm", u"10.0.0." + std::u16string(digits.begin(), digits.end()),
                       u"Mozilla/5.0", u"200");
        }
        h_.AddLine(u"10:00:00", u"/a.htm", std::u16string(2000, u'x'), u"Mozilla/5.0", u"200");
        h_.Create(800, 714);
        h_.ClickViewTab(2);
    }
    // The visits column is drawn and ends left of the vertical bar.
    void ExpectVisitsInSight()
    {
        const int32_t right = h_.DrawnRight(1);
        EXPECT_GT(right, h_.DrawnRight(0));
        EXPECT_LE(right, h_.Grid().VerticalBar.GetLeft());
    }
    // Every IP row's IP and location.
    std::vector<std::pair<std::u16string, std::u16string>> IpRows()
    {
        std::vector<std::pair<std::u16string, std::u16string>> rows;
        for (const auto& row : h_.Rows())
            rows.emplace_back(row[0], row[3]);
        rows.erase(rows.begin());
        return rows;
    }
    // Runs the action once the query of all waits for an answer, looking again every 20 ms.
    void WhileAsking(std::function<void()> action)
    {
        steps_.After(20, [this, action] {
            bool asking = false;
            for (const auto& [ip, location] : IpRows())
                asking = asking || location == rg_tessur_app::kAskingText;
            if (h_.panel->QueryAllRunning == 1 && asking)
                action();
            else
                WhileAsking(action);
        });
    }
    // The IP view's row of an IP; -1 when none shows it.
    int64_t RowOf(std::u16string_view ip)
    {
        const auto ips = h_.Column(0);
        for (size_t row = 1; row < ips.size(); ++row) {
            if (ips[row] == ip)
                return static_cast<int64_t>(row);
        }
        return -1;
    }
    // Runs the action once the IP's row waits for its answer, looking again every 20 ms.
    void WhileAskingFor(std::u16string ip, std::function<void()> action)
    {
        steps_.After(20, [this, ip, action] {
            const int64_t row = RowOf(ip);
            if (row > 0 && h_.Grid().GetCellText(row, 3).View() == rg_tessur_app::kAskingText)
                action();
            else
                WhileAskingFor(ip, action);
        });
    }
    rg_tessur_app::IpLocationCacheMap SavedHistory()
    {
        rg_tessur_app::IpLocationCacheMap saved;
        rg_tessur_app::LoadIpHistory(saved, h_.panel->HistoryPath);
        return saved;
    }

    apptest::StatisticsPanelHarness h_;
    apptest::TimedSteps steps_;
};

TEST_F(StatisticsPanelQuery, ASecondDoubleClickOnTheTotalRowStopsTheQueryOfAll)
{
    if (IsSkipped())
        return;
    ShowIpView({u"slow-a", u"slow-b", u"slow-c"});
    const std::u16string first = h_.Column(0)[1];
    WhileAsking([this] { h_.DoubleClickRow(0); });
    h_.DoubleClickRow(0);
    EXPECT_EQ(Asked("slow-a") + Asked("slow-b") + Asked("slow-c"), 1);
    for (const auto& [ip, location] : IpRows())
        EXPECT_EQ(location, ip == first ? Echo(ip) : u"双击查询") << std::string(ip.begin(), ip.end());
    EXPECT_EQ(h_.Grid().GetCellText(0, 3), kAskAllAgainHint);
    EXPECT_EQ(h_.panel->QueryAllRunning, 0);
    EXPECT_EQ(SavedHistory().GetCount(), 3);  // one location, two IPs asked for by the view
}

// Stopping is always allowed: an import that began meanwhile refuses new lookups only.
TEST_F(StatisticsPanelQuery, TheTotalRowStopsTheQueryOfAllDuringAnImport)
{
    if (IsSkipped())
        return;
    ShowIpView({u"slow-i1", u"slow-i2", u"slow-i3"});
    WhileAsking([this] {
        h_.importing = true;
        h_.DoubleClickRow(0);
    });
    h_.DoubleClickRow(0);
    EXPECT_EQ(Asked("slow-i1") + Asked("slow-i2") + Asked("slow-i3"), 1);
    EXPECT_EQ(h_.Grid().GetCellText(0, 3), kAskAllAgainHint);
    EXPECT_EQ(h_.panel->QueryAllRunning, 0);
}

TEST_F(StatisticsPanelQuery, LocationsGoToTheirRowsWhenTheHeaderIsClickedMeanwhile)
{
    if (IsSkipped())
        return;
    ShowIpView({u"slow-3", u"slow-1", u"slow-4", u"slow-2"});
    WhileAsking([this] {
        h_.ClickHeader(0);
        steps_.After(600, [this] { h_.ClickHeader(0); });
    });
    h_.DoubleClickRow(0);
    for (const auto& [ip, location] : IpRows())
        EXPECT_EQ(location, Echo(ip));
    for (const char* ip : {"slow-1", "slow-2", "slow-3", "slow-4"})
        EXPECT_EQ(Asked(ip), 1) << ip;
}

TEST_F(StatisticsPanelQuery, AViewTabDuringTheQueryOfAllEndsItAndItsAnswerIsKept)
{
    if (IsSkipped())
        return;
    ShowIpView({u"slow-x", u"slow-y"});
    WhileAsking([this] { h_.ClickViewTab(0); });
    h_.DoubleClickRow(0);
    EXPECT_EQ(Asked("slow-x") + Asked("slow-y"), 1);
    EXPECT_EQ(h_.Title(0), u"时段");
    EXPECT_EQ(h_.Grid().GetRowCount(), 25);
    EXPECT_EQ(h_.panel->QueryAllRunning, 0);
    EXPECT_EQ(h_.panel->ViewTabs.GetCurrentTab(), 0);
    // The IP view, computed again, shows the answer that arrived.
    h_.ClickViewTab(2);
    int located = 0;
    for (const auto& [ip, location] : IpRows())
        located += location == Echo(ip) ? 1 : 0;
    EXPECT_EQ(located, 1);
}

// The views fit their columns again after a lookup: the IP column beside a line the import could
// not split still gives way to the visits.
TEST_F(StatisticsPanelQuery, TheVisitsStayInSightAfterALookup)
{
    if (IsSkipped())
        return;
    ShowIpViewBesideAnUnsplitLine();
    auto& grid = h_.Grid();
    ASSERT_TRUE(grid.VerticalBarShown);
    const std::u16string ip = h_.Column(0)[1];
    ASSERT_LT(ip.size(), 20u);
    ASSERT_LE(h_.DrawnRight(1), grid.VerticalBar.GetLeft());
    h_.DoubleClickRow(1);
    ASSERT_EQ(IpRows()[0].second, Echo(ip));
    ExpectVisitsInSight();
}

// The fit after a lookup takes the place of a width the user dragged the IP column to: later
// resizes fit the column again, so that the visits stay in sight in a narrower panel.
TEST_F(StatisticsPanelQuery, AfterALookupResizesFitTheColumnTheUserDraggedAgain)
{
    if (IsSkipped())
        return;
    ShowIpViewBesideAnUnsplitLine();
    auto& grid = h_.Grid();
    ASSERT_TRUE(h_.DragColumnBorder(0, -100));
    const int32_t dragged = grid.GetColumn(0)->Width;
    h_.panel->Move(0, 0, 1000, 714);
    h_.Pump();
    ASSERT_EQ(grid.GetColumn(0)->Width, dragged);
    h_.DoubleClickRow(1);
    ASSERT_EQ(IpRows()[0].second, Echo(h_.Column(0)[1]));
    ASSERT_GT(grid.GetColumn(0)->Width, dragged);
    h_.panel->Move(0, 0, 800, 714);
    h_.Pump();
    ExpectVisitsInSight();
}

TEST_F(StatisticsPanelQuery, TheHistoryFileIsLoadedWhenThePanelIsReady)
{
    if (IsSkipped())
        return;
    rg_tessur_app::IpLocationCacheMap history;
    history[rg_Korvel_MingLingJi::TextHash(u"1.2.3.4")] = CWString(u"中国 上海");
    ASSERT_TRUE(rg_tessur_app::SaveIpHistory(history, h_.folder.PathOf("IP所在地.历史记录")));
    ShowIpView({u"1.2.3.4", u"5.6.7.8"});
    EXPECT_EQ(IpRows(), (std::vector<std::pair<std::u16string, std::u16string>>{{u"1.2.3.4", u"中国 上海"},
                                                                              {u"5.6.7.8", u"双击查询"}}) );
    EXPECT_EQ(Asked("1.2.3.4") + Asked("5.6.7.8"), 0);
}

// A lookup fits the columns, and writes, only in the grid it started in. One whose view was
// computed again while it waited (a view tab away and back) leaves alone a first column the user
// dragged since, even when a lookup started in the new view has ended in between.
TEST_F(StatisticsPanelQuery, ALateAnswerKeepsAColumnDraggedInAViewComputedSince)
{
    if (IsSkipped())
        return;
    ShowIpViewBesideAnUnsplitLine({u"slow-late", u"1.1.1.1"});
    auto& grid = h_.Grid();
    const int64_t lateRow = RowOf(u"slow-late");
    ASSERT_GT(lateRow, 0);
    ASSERT_LT(lateRow, grid.VisibleRowCount - 1);
    int32_t fitted = -1;
    int32_t dragged = -1;
    WhileAskingFor(u"slow-late", [&] {
        h_.ClickViewTab(1);
        h_.ClickViewTab(2);
        const int64_t other = RowOf(u"1.1.1.1");
        ASSERT_GT(other, 0);
        h_.DoubleClickRow(other);
        ASSERT_EQ(h_.Column(3)[other], u"中国广东省深圳市\u3000电信");
        fitted = grid.GetColumn(0)->Width;
        ASSERT_TRUE(h_.DragColumnBorder(0, -100));
        dragged = grid.GetColumn(0)->Width;
    });
    h_.DoubleClickRow(lateRow);
    ASSERT_GT(dragged, 0);
    ASSERT_LT(dragged, fitted);
    EXPECT_EQ(grid.GetColumn(0)->Width, dragged);
    EXPECT_EQ(h_.Column(3)[RowOf(u"slow-late")], rg_tessur_app::kAskLocationHint);
    EXPECT_EQ(Asked("slow-late"), 1);
    // The answer is kept for the next computation of the view.
    h_.ClickViewTab(2);
    EXPECT_EQ(h_.Column(3)[RowOf(u"slow-late")], Echo(u"slow-late"));
}

}  // namespace
