// The main window's side of the import: its button caption, dialogs, title hints, message
// pumping, and the redraws at the import's end.
#include <algorithm>

#include "app/main_window.h"
#include "app/share_pies.h"
#include "app/statistics_panel_seam.h"
#include "base/message_pump.h"
#include "foundation/open_file_dialog.h"
#include "foundation/title_hint.h"
#include "platform/system/message_box.h"

namespace rg_tessur_app {

namespace {

// The queue is looked at no more often than this: a look costs more than a line of the log.
constexpr auto kPumpInterval = std::chrono::milliseconds(5);

}  // namespace

void rg_ZhuChuangKouLei::ImportLogFile(const CWString& path)
{
    if (m_Closed)
        return;
    if (IsImporting()) {
        Importer.ImportLogFile(path);  // a stop request
        return;
    }
    // A drop that arrives while a sort or an export pumps would change the grid under it.
    if (m_Work > 0)
        return;
    EnterWork();
    m_LastPump = std::chrono::steady_clock::now();
    m_LongestPumpGap = std::chrono::microseconds(0);
    Importer.ImportLogFile(path);
    // A refused file ends the import without its refresh: a view clicked meanwhile still waits.
    SettleStatisticsView();
    LeaveWork();
}

CWString rg_ZhuChuangKouLei::GetImportButtonText()
{
    return ImportButton.GetText();
}

void rg_ZhuChuangKouLei::SetImportButtonText(std::u16string_view caption)
{
    ImportButton.SetText(caption);
}

void rg_ZhuChuangKouLei::SaveSettings()
{
    SaveLoadSettings(1);
}

bool rg_ZhuChuangKouLei::ChooseLogFile(std::u16string_view filter, std::u16string_view title, CWString& path)
{
    return rg_Korvel_MingLingJi::ParseDialogFilterExtensions(GetWindow(), path, filter, title) != 0;
}

void rg_ZhuChuangKouLei::ShowTitleHint(std::u16string_view hint)
{
    rg_Korvel_MingLingJi::ShowTitleHint(hint, u"");
}

void rg_ZhuChuangKouLei::ShowInformation(std::u16string_view text)
{
    plat::MessageBox(nullptr, text, u"信息:", plat::MB_ICONINFORMATION);
}

void rg_ZhuChuangKouLei::PumpMessages()
{
    const auto now = std::chrono::steady_clock::now();
    if (now - m_LastPump < kPumpInterval)
        return;
    m_LongestPumpGap = std::max(m_LongestPumpGap, std::chrono::duration_cast<std::chrono::microseconds>(now - m_LastPump));
    ProcessPendingMessages();
    m_LastPump = std::chrono::steady_clock::now();
}

void rg_ZhuChuangKouLei::FitGridColumns()
{
    MainGrid.AutoFitColumns(0, 0.6, 0.6, 0);
}

void rg_ZhuChuangKouLei::RedrawSharePies()
{
    if (SpiderPie.HasWindow() && SpiderPie.IsVisible()) {
        DrawSharePie(SpiderPie, SpiderShareCounts, u"蜘蛛");
        DrawSharePie(BrowserPie, BrowserShareCounts, u"浏览器次数");
    }
}

void rg_ZhuChuangKouLei::RefreshStatistics()
{
    if (!m_StatisticsPanel || !m_StatisticsPanel->Component().HasWindow())
        return;
    m_StatisticsPanel->SetCurrentView(0);
    ComputeShownStatistics();
}

void rg_ZhuChuangKouLei::SettleStatisticsView()
{
    if (m_StatisticsPanel && m_StatisticsPanel->Component().HasWindow() && m_StatisticsPanel->ViewPending())
        ComputeShownStatistics();
}

void rg_ZhuChuangKouLei::ComputeShownStatistics()
{
    // A hidden panel computes its view when it is shown again.
    if (m_StatisticsPanel->Component().IsVisible())
        m_StatisticsPanel->ComputeStatistics(-1);
    else
        m_StatisticsPanel->DropPendingView();
}

}  // namespace rg_tessur_app
