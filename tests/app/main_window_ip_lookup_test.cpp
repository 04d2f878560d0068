// The IP view's lookups in the real main window, against the local district service: refused
// while an import runs, and cut short by the window's close.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ip_location_query.h"
#include "app/ip_location_service.h"
#include "app/statistics_panel.h"
#include "foundation/title_hint.h"
#include "main_window_fixture.h"
#include "platform/window/keys.h"
#include "support/web_server_fixture.h"

namespace apptest {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class MainWindowIpLookupTest : public MainWindowFixture {
public:
    static void SetUpTestSuite()
    {
        webtest::WebServerTest::KeepTrafficLocal();
        s_Server = std::make_unique<webtest::LocalHttpServer>();
    }
    static void TearDownTestSuite() { s_Server.reset(); }

protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (!s_Server->Port())
            GTEST_SKIP() << "no local test server: " << s_Server->Trouble();
        rg_tessur_app::SetIpDistrictServiceAddressForTesting(s_Server->Url(""));
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        rg_tessur_app::SetIpDistrictServiceAddressForTesting(u"");
    }

    static int Asked(std::u16string_view ip)
    {
        return webtest::CountedHits(*s_Server, "ip:" + std::string(ip.begin(), ip.end()));
    }

    rg_tessur_app::rg_JingXiTongJiLei& Panel()
    {
        return dynamic_cast<rg_tessur_app::rg_JingXiTongJiLei&>(Window().StatisticsPanel()->Component());
    }
    rg_tessur_app::rg_KorvelChaoLieKuang& Stats() { return Panel().StatsGrid; }

    // The statistics shown with the IP view; the history goes to the test's folder.
    void ShowIpView()
    {
        if (!Window().IsStatisticsShown())
            Click(Window().StatisticsButton);
        Pump();
        ASSERT_TRUE(Window().IsStatisticsShown());
        Panel().HistoryPath = folder_.PathOf("IP所在地.历史记录");
        Window().StatisticsPanel()->SetCurrentView(2);
        Window().StatisticsPanel()->ComputeStatistics(-1);
        Pump();
        ASSERT_GT(Stats().GetRowCount(), 1);
    }
    // The IPs of the IP view's rows, in their order.
    std::vector<std::u16string> IpsShown()
    {
        std::vector<std::u16string> ips;
        for (int64_t row = 1; row < Stats().GetRowCount(); ++row)
            ips.emplace_back(Stats().GetCellText(row, rg_tessur_app::kIpColumn).View());
        return ips;
    }
    int AskedOfAll(const std::vector<std::u16string>& ips)
    {
        int asked = 0;
        for (const std::u16string& ip : ips)
            asked += Asked(ip);
        return asked;
    }
    // The left button's double-click on a shown row of the statistics grid, queued as the
    // system queues it.
    void DoubleClickStatsRow(int64_t row)
    {
        const plat::HWND body = Stats().BodyPanel.GetWindow();
        const int32_t pitch = Stats().RowPitch();
        const int32_t y = static_cast<int32_t>(row - Stats().TopRow) * pitch + pitch / 2;
        plat::SimulateMouse(body, plat::MouseAction::Move, 40, y, 0);
        plat::SimulateMouse(body, plat::MouseAction::Press, 40, y, plat::VK_LBUTTON);
        plat::SimulateMouse(body, plat::MouseAction::Release, 40, y, plat::VK_LBUTTON);
        plat::SimulateMouse(body, plat::MouseAction::DoubleClick, 40, y, plat::VK_LBUTTON);
        plat::SimulateMouse(body, plat::MouseAction::Release, 40, y, plat::VK_LBUTTON);
    }
    // A combined log whose client field holds the given texts, one line each.
    CWString WriteLogOfClients(const std::string& name, const std::vector<std::string>& clients)
    {
        std::ofstream out(folder_.Path() + "/" + name, std::ios::binary);
        for (size_t i = 0; i < clients.size(); ++i) {
            const std::string line = CombinedLine(static_cast<int>(i));
            out << clients[i] << line.substr(line.find(' '));
        }
        return folder_.PathOf(name);
    }

private:
    static inline std::unique_ptr<webtest::LocalHttpServer> s_Server;
};

// While an import fills the main grid, the IP view's double-clicks, on an IP and on the total
// row, start no lookup (it would run inside the import's loop, and hold its stop and the
// window's close until it ended): they say why in the title. The stop button then ends the
// import, and once it has ended a double-click looks up again.
TEST_F(MainWindowIpLookupTest, LookupsDuringAnImportAreRefusedWithAHint)
{
    ASSERT_TRUE(Start());
    rg_ZhuChuangKouLei& window = Window();
    ASSERT_TRUE(DropOnImportButton(WriteLog("small.log", 30)));
    ShowIpView();
    const std::vector<std::u16string> ips = IpsShown();
    ASSERT_EQ(ips.size(), 30u);
    ASSERT_EQ(AskedOfAll(ips), 0);

    std::u16string titleAfterRow;
    std::u16string titleAfterTotal;
    bool importWentOn = false;
    // Once the import has shown rows of its own, so that its stop leaves some.
    std::function<void()> whenRowsCome = [&] {
        if (!window.IsImporting() || window.MainGrid.GetRowCount() < 1000) {
            steps_.After(5, whenRowsCome);
            return;
        }
        DoubleClickStatsRow(1);
        Pump();
        titleAfterRow = Title();
        rg_Korvel_MingLingJi::ShowTitleHint(u"", u"");
        DoubleClickStatsRow(0);
        Pump();
        titleAfterTotal = Title();
        importWentOn = window.IsImporting();
        Click(window.ImportButton);
    };
    steps_.After(5, whenRowsCome);
    const int lines = 400000;
    ASSERT_TRUE(plat::SimulateFileDrop(window.ImportButton.GetWindow(), 20, 20,
                                       {std::u16string(WriteLog("big.log", lines).View())}));
    ASSERT_TRUE(PumpUntil([&] { return !window.IsImporting(); }, 60000));
    const std::u16string_view hint = u"分析时不能查询IP所在地，请在分析完成或停止分析后再双击";
    EXPECT_NE(titleAfterRow.find(hint), std::u16string::npos) << std::string(titleAfterRow.begin(), titleAfterRow.end());
    EXPECT_NE(titleAfterTotal.find(hint), std::u16string::npos);
    EXPECT_TRUE(importWentOn);
    EXPECT_LT(window.MainGrid.GetRowCount(), lines);
    EXPECT_EQ(AskedOfAll(ips), 0);
    EXPECT_EQ(Panel().QueryAllRunning, 0);
    EXPECT_TRUE(boxes_.empty());

    // The IP view of the log imported now answers a double-click.
    ShowIpView();
    const std::u16string first(Stats().GetCellText(1, rg_tessur_app::kIpColumn).View());
    DoubleClickStatsRow(1);
    ASSERT_TRUE(PumpUntil([&] { return Stats().GetCellText(1, rg_tessur_app::kLocationColumn).View() == u"回显" + first; },
                          5000));
    EXPECT_EQ(Asked(first), 1);
}

// The window's close during a query of all ends the program promptly: the question on its way may
// finish, no other is asked, neither another attempt for that IP nor the next IP.
TEST_F(MainWindowIpLookupTest, ClosingDuringAQueryOfAllAsksNothingMore)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLogOfClients("fail.log", {"fail-close-a", "fail-close-b", "fail-close-c"})));
    ShowIpView();
    const std::vector<std::u16string> ips = IpsShown();
    ASSERT_EQ(ips.size(), 3u);
    ASSERT_EQ(ips[0].rfind(u"fail-close-", 0), 0u);

    // The close comes once the first IP has been asked, while the lookup waits to ask again.
    Clock::time_point closed;
    std::function<void()> closeOnceAsked = [&] {
        if (Asked(ips[0]) == 0) {
            steps_.After(20, closeOnceAsked);
            return;
        }
        closed = Clock::now();
        plat::PostMessage(Window().GetWindow(), plat::WM_CLOSE, 0, 0);
    };
    steps_.After(20, closeOnceAsked);
    // However the program fails, the test ends.
    steps_.After(20000, [] { plat::PostQuitMessage(1); });
    DoubleClickStatsRow(0);
    EXPECT_EQ(app_->Run(), 0);
    const double seconds = SecondsSince(closed);
    EXPECT_FALSE(Window().HasWindow());
    EXPECT_EQ(Asked(ips[0]), 1);
    EXPECT_EQ(Asked(ips[1]) + Asked(ips[2]), 0);
    EXPECT_LT(seconds, 2.0);
}

}  // namespace
}  // namespace apptest
