// The statistics panel of the main window. The panel is not built yet: the statistics button
// tells the user so.
#include "app/statistics_panel_seam.h"

namespace rg_tessur_app {

std::unique_ptr<StatisticsPanelView> MakeStatisticsPanel(rg_ZhuChuangKouLei&)
{
    return nullptr;
}

}  // namespace rg_tessur_app
