#include "app/statistics_fit.h"

#include <algorithm>

#include "app/statistics_views.h"
#include "controls/grid.h"
#include "drawing/dpi_scale.h"

namespace rg_tessur_app {

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;

// The share of the estimated text widths that titles and cells are fitted to.
constexpr double kFitFactor = 0.6;

struct FirstColumnWidths {
    int32_t fitted = 0;  // what FitStatisticsColumns gives it
    int32_t least = 0;   // what it never goes below
};

// An ordinary entry is one whose fitted width stays within the maximum. Wider ones are lines the
// import could not split (kept whole in the first cell) or URLs with very long queries: those
// are cut (their tooltip gives the whole text) so that the counts stay in sight.
FirstColumnWidths MeasureFirstColumn(const rg_KorvelChaoLieKuang& grid, int32_t maximum)
{
    const int32_t title = grid.TitleFitWidth(0, 2, kFitFactor);
    int32_t widest = title;
    int32_t widestOrdinary = title;
    for (int64_t row = 0; row < grid.GetRowCount(); ++row) {
        const int32_t width = grid.CellFitWidth(row, 0, kFitFactor);
        widest = std::max(widest, width);
        if (width <= maximum)
            widestOrdinary = std::max(widestOrdinary, width);
    }
    FirstColumnWidths widths;
    widths.fitted = std::max(std::min(widest, maximum), grid.CheckBoxSize);
    widths.least = std::min(std::max(widestOrdinary, grid.CheckBoxSize), widths.fitted);
    return widths;
}

}  // namespace

void FitStatisticsColumns(rg_KorvelChaoLieKuang& grid)
{
    grid.AutoFitColumns(2, kFitFactor, kFitFactor, rg_Korvel_MingLingJi::ScaleForDpi(kStatisticsFitMaximum));
    FitStatisticsFirstColumn(grid);
}

void FitStatisticsFirstColumn(rg_KorvelChaoLieKuang& grid)
{
    using rg_Korvel_MingLingJi::ScaleForDpi;
    const int32_t room = grid.ColumnRoom();
    if (room <= 0 || grid.GetColumnCount() == 0 || grid.GetColumn(0)->Width <= 0)
        return;
    int64_t others = 0;
    for (int32_t column = 1; column < grid.GetColumnCount(); ++column)
        others += ScaleForDpi(std::max(grid.GetColumn(column)->Width, 0));
    const FirstColumnWidths widths = MeasureFirstColumn(grid, ScaleForDpi(kStatisticsFitMaximum));
    const int64_t left = std::max<int64_t>(room - others, 0);
    const int32_t width = static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(widths.fitted, left), widths.least));
    // Widths are kept in logical pixels: set only a change, so that an unchanged size draws nothing.
    if (rg_Korvel_MingLingJi::UnscaleForDpi(width) != grid.GetColumn(0)->Width)
        grid.SetColumnWidth(0, width, 0);
}

}  // namespace rg_tessur_app
