// What the main window needs of the statistics panel: its window over the grid's area, its
// view, its grid for the export and its computation. The panel's own code answers it.
#pragma once

#include <cstdint>
#include <memory>

class CTesWinControl;
namespace rg_tessur_base {
class rg_WenBenShuZuLei;
}
namespace rg_KorvelMingLingJi_ChuangKouZuJian {
class rg_KorvelChaoLieKuang;
}

namespace rg_tessur_app {

class rg_ZhuChuangKouLei;

class StatisticsPanelView {
public:
    virtual ~StatisticsPanelView() = default;

    // The panel as a window component (for its geometry, visibility and drops).
    virtual CTesWinControl& Component() = 0;
    // Creates the panel's window in the main window at a rectangle of actual pixels; the panel
    // computes its first statistics once its window is ready. False when it could not.
    virtual bool CreateIn(CTesWinControl& parent, int32_t left, int32_t top, int32_t width, int32_t height) = 0;
    // Computes the view (-1: the current one) from the main grid's rows; while an import runs
    // the view waits for the next computation instead (pending).
    virtual void ComputeStatistics(int32_t view) = 0;
    virtual bool ViewPending() const = 0;
    // Gives a pending view's tab its caption back, for a panel that is not shown.
    virtual void DropPendingView() = 0;
    // The view tab shown (0 hours, 1 URLs, 2 IPs, 3 statuses) and switching to one.
    virtual int32_t CurrentView() const = 0;
    virtual void SetCurrentView(int32_t view) = 0;
    // The grid the export writes while the panel is shown.
    virtual rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& Grid() = 0;
};

// Makes the statistics panel of a main window; null while the program has none.
std::unique_ptr<StatisticsPanelView> MakeStatisticsPanel(rg_ZhuChuangKouLei& window);

}  // namespace rg_tessur_app
