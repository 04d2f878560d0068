// The statistics panel of the main window, as the window's buttons and import see it.
#include "app/main_window.h"
#include "app/statistics_panel.h"
#include "app/statistics_panel_seam.h"

namespace rg_tessur_app {

namespace {

class PanelOfMainWindow final : public StatisticsPanelView {
public:
    explicit PanelOfMainWindow(rg_ZhuChuangKouLei& window)
    {
        StatisticsPanelSources sources;
        sources.mainGrid = &window.MainGrid;
        sources.columns = &window.Importer.ColumnIndex;
        // Both lambdas capture the main window by reference and read it on each call, so the panel
        // sees the box's current text and the current import state whenever it asks; the window
        // must outlive this object.
        sources.homeAddress = [&window] { return window.HomeAddressBox.GetText(); };
        sources.importing = [&window] { return window.IsImporting(); };
        m_Panel.SetSources(std::move(sources));
    }

    CTesWinControl& Component() override { return m_Panel; }
    bool CreateIn(CTesWinControl& parent, int32_t left, int32_t top, int32_t width, int32_t height) override
    {
        // The panel's window gets the main window's kLateComponentId as its control id.
        return m_Panel.CreateIn(parent, left, top, width, height, rg_ZhuChuangKouLei::kLateComponentId);
    }
    void ComputeStatistics(int32_t view) override { m_Panel.ComputeStatistics(view); }
    bool ViewPending() const override { return m_Panel.ViewPending(); }
    void DropPendingView() override { m_Panel.DropPendingView(); }
    // Both read and set the view tab strip directly instead of going through the panel's own
    // CurrentView.
    int32_t CurrentView() const override { return m_Panel.ViewTabs.GetCurrentTab(); }
    void SetCurrentView(int32_t view) override { m_Panel.ViewTabs.SetCurrentTab(view); }
    rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& Grid() override { return m_Panel.StatsGrid; }

private:
    // The panel is held by value, so it lives exactly as long as this wrapper and every seam call
    // is forwarded to it.
    rg_JingXiTongJiLei m_Panel;
};

}  // namespace

std::unique_ptr<StatisticsPanelView> MakeStatisticsPanel(rg_ZhuChuangKouLei& window)
{
    return std::make_unique<PanelOfMainWindow>(window);
}

}  // namespace rg_tessur_app
