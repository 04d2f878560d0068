// The main window's four tool buttons and the drops of log files.
#include "app/main_window.h"
#include "app/share_pies.h"
#include "app/site_address.h"
#include "app/statistics_panel_seam.h"
#include "base/text_array.h"
#include "base/value_arrays.h"
#include "controls/grid_export.h"
#include "platform/window/styles.h"
#include "platform/window/window.h"

namespace rg_tessur_app {

namespace {

// Said in the title, not in a box: a box would hold the import still until it is closed.
constexpr std::u16string_view kExportRefusedWhileImporting = u"分析时不能导出，请在分析完成或停止分析后再导出";

}  // namespace

int32_t rg_ZhuChuangKouLei::OnButtonClick(CTesObject* source)
{
    return OnToolButtonClick(source);
}

int32_t rg_ZhuChuangKouLei::OnToolButtonClick(CTesObject* source)
{
    if (source == &ExportButton)
        ExportShownGrid();
    else if (source == &StatisticsButton)
        ShowStatistics();
    else if (source == &ImportButton)
        ImportLogFile(CWString());
    else if (source == &ChartButton)
        ShowPies();
    return 0;
}

void rg_ZhuChuangKouLei::ExportShownGrid()
{
    // While an import runs the grid holds rows of the log being read, not the rows on show
    // (it does not repaint meanwhile), and a statistics view was made from some of them: an
    // export would write something else than is shown. The import goes on.
    if (IsImporting()) {
        ShowTitleHint(kExportRefusedWhileImporting);
        return;
    }
    const CWString home = CompletedHomeAddress(HomeAddressBox.GetText().View());
    rg_KorvelChaoLieKuang* grid = &MainGrid;
    int32_t prefixColumn = -1;
    // The URL view's first row is its total row, which names no URL.
    int64_t firstUrlRow = 0;
    if (IsStatisticsShown()) {
        grid = &m_StatisticsPanel->Grid();
        if (m_StatisticsPanel->CurrentView() == 1 && !home.IsEmpty())
            prefixColumn = 0;
        firstUrlRow = 1;
    } else if (Importer.ColumnIndex.ColUrl >= 1 && !home.IsEmpty()) {
        prefixColumn = Importer.ColumnIndex.ColUrl;
    }
    // Every exported URL is the address a double-click on its row opens.
    const HomePrefix prefix(home.View());
    auto urlPrefix = [&prefix, firstUrlRow](int64_t row, std::u16string_view path) {
        return row < firstUrlRow ? std::u16string_view() : prefix.Before(path);
    };
    // The save dialog pumps messages: a drop meanwhile must not start an import under the export.
    CWString path;
    rg_tessur_base::rg_LuoJiXingShuZuLei everyColumn;
    EnterWork();
    rg_KorvelMingLingJi_ChuangKouZuJian::ExportGridToFile(this, *grid, &ExportButton, path, 0, everyColumn, 0, 0, 1,
                                                           home, prefixColumn, urlPrefix);
    LeaveWork();
}

void rg_ZhuChuangKouLei::ShowStatistics()
{
    SaveLoadSettings(1);
    // What is shown decides, not the captions: the two views never show at once, and neither
    // toggle goes through the other's handler.
    if (IsStatisticsShown()) {
        HideStatistics();
        SetViewCaptions();
        return;
    }
    HidePies();
    if (m_StatisticsPanel && m_StatisticsPanel->Component().HasWindow()) {
        m_StatisticsPanel->Component().Show();
        SetViewCaptions();
        m_StatisticsPanel->ComputeStatistics(-1);
        return;
    }
    CreateStatisticsPanel();
    SetViewCaptions();
}

void rg_ZhuChuangKouLei::CreateStatisticsPanel()
{
    if (!m_StatisticsPanel)
        m_StatisticsPanel = MakeStatisticsPanel(*this);
    if (!m_StatisticsPanel)
        return;
    CTesWinControl& panel = m_StatisticsPanel->Component();
    if (!m_StatisticsPanel->CreateIn(*this, MainGrid.GetLeft(), MainGrid.GetTop(), MainGrid.GetWidth(),
                                     MainGrid.GetHeight()))
        return;
    panel.AcceptDroppedFiles();
    panel.EventFilesDropped.Bind<&rg_ZhuChuangKouLei::OnPanelFilesDropped>(*this);
    panel.ListenToWindow();
    panel.BringToTop();
}

void rg_ZhuChuangKouLei::HideStatistics()
{
    if (m_StatisticsPanel && m_StatisticsPanel->Component().HasWindow())
        m_StatisticsPanel->Component().Hide();
}

bool rg_ZhuChuangKouLei::ArePiesShown()
{
    return SpiderPie.HasWindow() && SpiderPie.IsVisible();
}

void rg_ZhuChuangKouLei::HidePies()
{
    if (SpiderPie.HasWindow()) {
        SpiderPie.Hide();
        BrowserPie.Hide();
    }
}

void rg_ZhuChuangKouLei::SetViewCaptions()
{
    StatisticsButton.SetText(IsStatisticsShown() ? kStatisticsShown : kStatisticsClosed);
    ChartButton.SetText(ArePiesShown() ? kChartShown : kChartClosed);
}

void rg_ZhuChuangKouLei::ShowPies()
{
    SaveLoadSettings(1);
    if (ArePiesShown()) {
        HidePies();
        SetViewCaptions();
        return;
    }
    HideStatistics();
    if (SpiderPie.HasWindow()) {
        SpiderPie.Show();
        BrowserPie.Show();
    } else {
        const int32_t left = MainGrid.GetLeft();
        const int32_t top = MainGrid.GetTop();
        const int32_t half = MainGrid.GetWidth() / 2;
        const int32_t height = MainGrid.GetHeight();
        for (rg_KorvelBingXingTuLei* pie : {&SpiderPie, &BrowserPie}) {
            pie->CreateIn(*this, pie == &SpiderPie ? left : left + half, top, half, height, kLateComponentId);
            if (plat::HWND window = pie->GetWindow()) {
                const auto style = plat::GetWindowLongPtr(window, plat::GWL_STYLE);
                plat::SetWindowLongPtr(window, plat::GWL_STYLE, style & ~static_cast<intptr_t>(plat::WS_BORDER));
                const auto exStyle = plat::GetWindowLongPtr(window, plat::GWL_EXSTYLE);
                const intptr_t edges = plat::WS_EX_CLIENTEDGE | plat::WS_EX_DLGMODALFRAME;
                plat::SetWindowLongPtr(window, plat::GWL_EXSTYLE, (exStyle & ~edges) | static_cast<intptr_t>(plat::WS_EX_STATICEDGE));
            }
            pie->AcceptDroppedFiles();
            pie->EventFilesDropped.Bind<&rg_ZhuChuangKouLei::OnPieFilesDropped>(*this);
            pie->ListenToWindow();
            pie->BringToTop();
        }
    }
    SetViewCaptions();
    DrawSharePie(SpiderPie, SpiderShareCounts, u"蜘蛛");
    DrawSharePie(BrowserPie, BrowserShareCounts, u"浏览器次数");
}

void rg_ZhuChuangKouLei::DropFiles(const rg_tessur_base::rg_WenBenShuZuLei& paths)
{
    if (paths.GetCount() == 0)
        return;
    ImportLogFile(paths.GetAt(0));
}

int32_t rg_ZhuChuangKouLei::OnButtonFilesDropped(CTesObject* source, const rg_tessur_base::rg_WenBenShuZuLei& paths)
{
    if (source == &ImportButton)
        DropFiles(paths);
    return 0;
}

int32_t rg_ZhuChuangKouLei::OnPieFilesDropped(CTesObject*, const rg_tessur_base::rg_WenBenShuZuLei& paths)
{
    DropFiles(paths);
    return 0;
}

int32_t rg_ZhuChuangKouLei::OnGridFilesDropped(CTesObject* source, const rg_tessur_base::rg_WenBenShuZuLei& paths)
{
    if (source == &MainGrid)
        DropFiles(paths);
    return 0;
}

int32_t rg_ZhuChuangKouLei::OnPanelFilesDropped(CTesObject* source, const rg_tessur_base::rg_WenBenShuZuLei& paths)
{
    if (m_StatisticsPanel && source == &m_StatisticsPanel->Component())
        DropFiles(paths);
    return 0;
}

int32_t rg_ZhuChuangKouLei::OnBrandStripEvent(CTesObject* source)
{
    if (source == &BrandStrip)
        BrandStrip.RightLimitControl = &HomeAddressBox;
    return 0;
}

}  // namespace rg_tessur_app
