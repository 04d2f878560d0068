#include "app/ip_location_query.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/statistics_fit.h"
#include "base/application.h"
#include "base/win_form.h"
#include "foundation/hash_keys.h"
#include "ip_service_fixture.h"
#include "platform/system/key_state.h"
#include "platform/window/keys.h"
#include "platform/window/message_loop.h"
#include "temporary_folder.h"
#include "timed_steps.h"

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using rg_tessur_app::IpLocationCacheMap;
using rg_tessur_app::IpQueryTarget;
using rg_tessur_app::kAskAllAgainHint;
using rg_tessur_app::kAskAllHint;
using rg_tessur_app::kAskLocationHint;
using rg_tessur_app::OnIpRowDoubleClick;
using rg_tessur_app::QueryIpLocation;

namespace {

using Texts = std::vector<std::u16string>;

// The IP view as the statistics computation leaves it: the total row, then one row per IP with
// the location the cache knows or the hint.
void FillIpView(rg_KorvelChaoLieKuang& grid, const Texts& ips, const Texts& locations = {})
{
    grid.ClearRows();
    grid.ClearColumns();
    for (const char16_t* title : {u"IP", u"访问次数", u"名称", u"IP所在地"})
        grid.AddColumn(CWString(title), 200, -1);
    const std::u16string total = u"全部IP(" + std::u16string(CWString(static_cast<int>(ips.size())).View()) + u")";
    const std::u16string_view totalCells[] = {total, u"9", u"", kAskAllHint};
    grid.InsertRow(-1, u"", 0, 255, totalCells, true, false);
    for (size_t i = 0; i < ips.size(); ++i) {
        const std::u16string_view location = i < locations.size() ? std::u16string_view(locations[i]) : kAskLocationHint;
        const std::u16string_view cells[] = {ips[i], u"1", u"浏览器", location};
        grid.InsertRow(-1, u"", 0, -1, cells, false, false);
    }
}

// The hour view, which a tab click puts in place of the IP view.
void FillHourView(rg_KorvelChaoLieKuang& grid)
{
    grid.ClearRows();
    grid.ClearColumns();
    grid.AddColumn(CWString(u"时段"), 100, -1);
    grid.AddColumn(CWString(u"汇总"), 200, -1);
    const std::u16string_view cells[] = {u"全天", u"0"};
    grid.InsertRow(-1, u"", 0, 255, cells, true, false);
}

class IpQuery : public apptest::IpServiceTest {
protected:
    void SetUp() override
    {
        apptest::IpServiceTest::SetUp();
        target_.historyPath = folder_.PathOf("IP所在地.历史记录");
    }
    void TearDown() override
    {
        plat::ResetKeyStateForTesting();
        apptest::IpServiceTest::TearDown();
    }

    // What a second double-click handler, running inside a lookup, works on: the same members.
    IpQueryTarget SameMembers()
    {
        return IpQueryTarget{
            grid_, cache_, queryAllRunning_, gridRebuilt_, computations_, computations_, {}, target_.historyPath, nullptr};
    }

    // The statistics computations the panel runs on a tab click: of another view, and of the IP
    // view again.
    void SwitchToHourView()
    {
        ++computations_;
        gridRebuilt_ = 1;
        FillHourView(grid_);
    }
    void ComputeIpViewAgain(const Texts& ips)
    {
        ++computations_;
        gridRebuilt_ = 1;
        FillIpView(grid_, ips);
    }

    std::u16string Cell(int64_t row, int32_t column) const
    {
        return std::u16string(grid_.GetCellText(row, column).View());
    }
    std::u16string Cached(std::u16string_view ip) const
    {
        const CWString* text = cache_.Find(rg_Korvel_MingLingJi::TextHash(ip));
        return text ? std::u16string(text->View()) : u"<none>";
    }
    // Every row's IP and location.
    std::vector<std::pair<std::u16string, std::u16string>> Rows() const
    {
        std::vector<std::pair<std::u16string, std::u16string>> rows;
        for (int64_t row = 1; row < grid_.GetRowCount(); ++row)
            rows.emplace_back(Cell(row, 0), Cell(row, 3));
        return rows;
    }
    IpLocationCacheMap SavedHistory() const
    {
        IpLocationCacheMap saved;
        rg_tessur_app::LoadIpHistory(saved, target_.historyPath);
        return saved;
    }

    rg_KorvelChaoLieKuang grid_;
    IpLocationCacheMap cache_;
    int32_t queryAllRunning_ = 0;
    int32_t gridRebuilt_ = 1;
    int64_t computations_ = 1;
    IpQueryTarget target_{grid_, cache_, queryAllRunning_, gridRebuilt_, computations_, computations_, {}, {}, nullptr};
    apptest::TimedSteps steps_;
    apptest::TemporaryFolder folder_;
};

// The location the test service gives for an IP it does not know.
std::u16string Echo(std::u16string_view ip)
{
    return u"回显" + std::u16string(ip);
}

}  // namespace

TEST_F(IpQuery, OneRowGetsItsLocationAndTheHistoryIsSaved)
{
    FillIpView(grid_, {u"1.1.1.1", u"2.2.2.2"});
    OnIpRowDoubleClick(target_, 2);
    EXPECT_EQ(Cell(2, 3), u"中国北京\u3000联通");
    EXPECT_EQ(Cell(1, 3), kAskLocationHint);
    EXPECT_EQ(Cached(u"2.2.2.2"), u"中国北京\u3000联通");
    EXPECT_EQ(Asked("1.1.1.1"), 0);
    EXPECT_EQ(gridRebuilt_, 0);
    const IpLocationCacheMap saved = SavedHistory();
    ASSERT_EQ(saved.GetCount(), 1);
    EXPECT_EQ(saved.begin()->second.View(), u"中国北京\u3000联通");
}

TEST_F(IpQuery, ThreeFailuresLeaveTheCellEmpty)
{
    FillIpView(grid_, {u"fail-row"});
    cache_[rg_Korvel_MingLingJi::TextHash(u"fail-row")] = CWString();  // entered by the IP view
    OnIpRowDoubleClick(target_, 1);
    EXPECT_EQ(Cell(1, 3), u"");
    EXPECT_EQ(Asked("fail-row"), 3);
    EXPECT_EQ(Cached(u"fail-row"), u"");
    EXPECT_EQ(SavedHistory().GetCount(), 1);  // saved all the same
}

TEST_F(IpQuery, QueryOfAllSkipsKnownRowsUnlessCtrlIsDown)
{
    // A known location, the hint, and a cell an earlier failure left empty.
    FillIpView(grid_, {u"1.1.1.1", u"2.2.2.2", u"known-1", u"empty-1"}, {u"早已查到", u"双击查询", u"已知", u""});
    const int askedBefore = Asked("1.1.1.1");
    OnIpRowDoubleClick(target_, 0);
    EXPECT_EQ(Rows(), (std::vector<std::pair<std::u16string, std::u16string>>{
                          {u"1.1.1.1", u"早已查到"},
                          {u"2.2.2.2", u"中国北京\u3000联通"},
                          {u"known-1", u"已知"},
                          {u"empty-1", Echo(u"empty-1")}}));
    EXPECT_EQ(Asked("1.1.1.1"), askedBefore);
    EXPECT_EQ(Asked("known-1"), 0);
    EXPECT_EQ(Cell(0, 3), kAskAllAgainHint);
    EXPECT_EQ(queryAllRunning_, 0);

    plat::SetKeyStateForTesting(plat::VK_CONTROL, true);
    OnIpRowDoubleClick(target_, 0);
    EXPECT_EQ(Cell(1, 3), u"中国广东省深圳市\u3000电信");
    EXPECT_EQ(Cell(3, 3), Echo(u"known-1"));
    EXPECT_EQ(Asked("1.1.1.1"), askedBefore + 1);
    EXPECT_EQ(SavedHistory().GetCount(), 4);
}

TEST_F(IpQuery, QueryOfAllKeepsTheRowBeingAskedInSight)
{
    SetTesUiScaleFactorForTesting(1.0);
    rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
    CTesWinForm form;
    ASSERT_TRUE(form.Create(nullptr, 40, 40, 400, 300));
    ASSERT_TRUE(grid_.CreateIn(form, 0, 0, 380, 160));
    Texts ips;
    for (int i = 1; i <= 20; ++i)
        ips.push_back(u"sight-" + std::u16string(CWString(i).View()));
    FillIpView(grid_, ips);
    OnIpRowDoubleClick(target_, 0);
    // The grid scrolled along: the last row asked is wholly shown.
    const int64_t lastWhole = grid_.TopRow + grid_.VisibleRowCount - 2 - grid_.HorizontalBarShown;
    EXPECT_GT(grid_.TopRow, 0);
    EXPECT_LE(20, lastWhole);
    grid_.DestroyWindow();
    SetTesUiScaleFactorForTesting(0);
    rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
}

TEST_F(IpQuery, SecondDoubleClickOnTheTotalRowStopsTheQueryOfAll)
{
    FillIpView(grid_, {u"slow-a", u"slow-b", u"slow-c"});
    steps_.After(200, [this] {
        IpQueryTarget second = SameMembers();
        OnIpRowDoubleClick(second, 0);
    });
    OnIpRowDoubleClick(target_, 0);
    EXPECT_EQ(Rows(), (std::vector<std::pair<std::u16string, std::u16string>>{
                          {u"slow-a", Echo(u"slow-a")}, {u"slow-b", u"双击查询"}, {u"slow-c", u"双击查询"}}));
    EXPECT_EQ(Asked("slow-b") + Asked("slow-c"), 0);
    EXPECT_EQ(Cell(0, 3), kAskAllAgainHint);
    EXPECT_EQ(queryAllRunning_, 0);
    EXPECT_EQ(SavedHistory().GetCount(), 1);
}

TEST_F(IpQuery, LocationsGoToTheirIpsRowsWhileTheUserSorts)
{
    FillIpView(grid_, {u"slow-3", u"slow-1", u"slow-4", u"slow-2"});
    steps_.After(200, [this] { grid_.SortRows(rg_KorvelChaoLieKuang::SortByText, 0, 0, 1); });
    steps_.After(800, [this] { grid_.SortRows(rg_KorvelChaoLieKuang::SortByText, 0, 1, 1); });
    OnIpRowDoubleClick(target_, 0);
    for (const auto& [ip, location] : Rows())
        EXPECT_EQ(location, Echo(ip));
    for (const char* ip : {"slow-1", "slow-2", "slow-3", "slow-4"})
        EXPECT_EQ(Asked(ip), 1) << ip;
    EXPECT_EQ(Cell(0, 3), kAskAllAgainHint);
}

TEST_F(IpQuery, OneLocationGoesToItsIpsRowAfterASort)
{
    FillIpView(grid_, {u"slow-p", u"slow-q"});
    steps_.After(200, [this] { grid_.SortRows(rg_KorvelChaoLieKuang::SortByText, 0, 0, 1); });
    OnIpRowDoubleClick(target_, 1);
    EXPECT_EQ(Rows(), (std::vector<std::pair<std::u16string, std::u16string>>{
                          {u"slow-q", u"双击查询"}, {u"slow-p", Echo(u"slow-p")}}));
}

TEST_F(IpQuery, ViewChangeDuringTheQueryOfAllEndsIt)
{
    FillIpView(grid_, {u"slow-x", u"slow-y"});
    steps_.After(200, [this] { SwitchToHourView(); });
    OnIpRowDoubleClick(target_, 0);
    EXPECT_EQ(Asked("slow-y"), 0);
    ASSERT_EQ(grid_.GetRowCount(), 1);
    EXPECT_EQ(Cell(0, 0), u"全天");
    EXPECT_EQ(Cell(0, 1), u"0");
    EXPECT_EQ(grid_.GetColumnCount(), 2);
    // The answer that was on its way is kept for the next time the IP view is computed.
    EXPECT_EQ(Cached(u"slow-x"), Echo(u"slow-x"));
    EXPECT_EQ(SavedHistory().GetCount(), 1);
    EXPECT_EQ(queryAllRunning_, 0);
}

// A lookup touches only the grid it started in. Away to another view and back to the IP view,
// then a double-click on another IP, answered first, all while the first lookup waits: its answer
// is kept for the next computation but written nowhere, the columns are not fitted for it, and a
// query of all asks no further IP, although the other double-click has cleared the rebuilt mark.
TEST_F(IpQuery, ALookupEndsWithItsGridEvenWhenAnotherDoubleClickClearsTheRebuiltMark)
{
    struct Case {
        const char* what;
        int64_t row;
        Texts ips;
    };
    const Case cases[] = {
        {"one IP", 1, {u"slow-one-x", u"slow-one-y", u"slow-one-z"}},
        {"the query of all", 0, {u"slow-all-x", u"slow-all-y", u"slow-all-z"}},
    };
    for (const Case& c : cases) {
        FillIpView(grid_, c.ips);
        steps_.After(150, [&] {
            SwitchToHourView();
            ComputeIpViewAgain(c.ips);
            IpQueryTarget second = SameMembers();
            OnIpRowDoubleClick(second, 2);
        });
        rg_tessur_app::FirstColumnFit fit;
        IpQueryTarget first = SameMembers();
        first.firstColumn = &fit;
        OnIpRowDoubleClick(first, c.row);
        auto asked = [&](size_t i) { return Asked(std::string(c.ips[i].begin(), c.ips[i].end())); };
        EXPECT_EQ(asked(0), 1) << c.what;
        EXPECT_EQ(asked(1), 1) << c.what;
        EXPECT_EQ(asked(2), 0) << c.what;
        EXPECT_EQ(Cell(0, 3), kAskAllHint) << c.what;
        EXPECT_EQ(Rows(), (std::vector<std::pair<std::u16string, std::u16string>>{
                              {c.ips[0], u"双击查询"}, {c.ips[1], Echo(c.ips[1])}, {c.ips[2], u"双击查询"}}))
            << c.what;
        EXPECT_EQ(Cached(c.ips[0]), Echo(c.ips[0])) << c.what;
        EXPECT_EQ(fit.rows, -1) << c.what;  // never fitted
    }
}

TEST_F(IpQuery, NothingIsAskedWithoutTheWindowOrAfterARebuild)
{
    FillIpView(grid_, {u"never-1"});
    IpQueryTarget windowless{grid_, cache_, queryAllRunning_, gridRebuilt_, computations_, computations_,
                             [] { return false; }, {}, nullptr};
    EXPECT_EQ(QueryIpLocation(windowless, 1, 0), 0);
    ComputeIpViewAgain({u"never-1"});
    EXPECT_EQ(QueryIpLocation(target_, 1, 0), 0);
    EXPECT_EQ(Asked("never-1"), 0);
    EXPECT_EQ(Cell(1, 3), kAskLocationHint);
}

TEST_F(IpQuery, ClosingTheProgramEndsTheQueryOfAllAtOnce)
{
    FillIpView(grid_, {u"fail-close-1", u"fail-close-2", u"fail-close-3"});
    // The quit comes once the first lookup has been asked, however slow the build is.
    std::function<void()> quitOnceAsked = [&] {
        if (Asked("fail-close-1") == 0)
            steps_.After(20, quitOnceAsked);
        else
            plat::PostQuitMessage(0);
    };
    steps_.After(20, quitOnceAsked);
    const auto start = std::chrono::steady_clock::now();
    OnIpRowDoubleClick(target_, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(plat::IsQuitPending());
    plat::MSG message;
    plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE);  // takes the quit mark away
    EXPECT_EQ(Asked("fail-close-1"), 1);
    EXPECT_EQ(Asked("fail-close-2") + Asked("fail-close-3"), 0);
    EXPECT_LT(seconds, 1.4);  // less than one lookup that fails three times
}

// A stop of the query of all lets the question on its way finish and asks nothing more: neither
// the attempts left for that IP nor the IPs after it. The stop comes once the service has
// counted the first question: a refusal at once leaves the lookup in its wait before the next
// attempt, a slow refusal leaves the question on its way.
TEST_F(IpQuery, AStopAsksNothingBeyondTheQuestionOnItsWay)
{
    struct Case {
        const char* what;
        std::u16string ip;
        std::u16string next;
    };
    const Case cases[] = {
        {"stopped in the wait between attempts", u"fail-stop-wait", u"after-stop-wait"},
        {"stopped while the question is on its way", u"slowfail-stop-way", u"after-stop-way"},
    };
    for (const Case& c : cases) {
        const std::string key(c.ip.begin(), c.ip.end());
        FillIpView(grid_, {c.ip, c.next});
        std::chrono::steady_clock::time_point stopped;
        std::function<void()> stopOnceAsked = [&] {
            if (Asked(key) == 0) {
                steps_.After(20, stopOnceAsked);
                return;
            }
            stopped = std::chrono::steady_clock::now();
            IpQueryTarget second = SameMembers();
            OnIpRowDoubleClick(second, 0);
        };
        steps_.After(20, stopOnceAsked);
        OnIpRowDoubleClick(target_, 0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count();
        EXPECT_EQ(Asked(key), 1) << c.what;
        EXPECT_EQ(Asked(std::string(c.next.begin(), c.next.end())), 0) << c.what;
        EXPECT_EQ(Cell(2, 3), kAskLocationHint) << c.what;
        EXPECT_EQ(Cell(0, 3), kAskAllAgainHint) << c.what;
        EXPECT_EQ(queryAllRunning_, 0) << c.what;
        EXPECT_LT(seconds, 2.0) << c.what;  // the question on its way, not the attempts left
    }
}
