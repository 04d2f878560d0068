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

// Whether the first column is not as the fit left it: the user has dragged its border since.
bool DraggedByUser(const rg_KorvelChaoLieKuang& grid, const FirstColumnFit& fit)
{
    return fit.given >= 0 && grid.GetColumnCount() > 0 && grid.GetColumn(0)->Width != fit.given;
}

}  // namespace

// The column gives way down to its title: the counts come first, and an entry it cuts shows whole
// in its tooltip. Its cells draw their icon before the text, so the least width holds the title's
// text beside one: a cut cell still shows the start of its text (with no room past the icon, it
// would show neither text nor tooltip).
FirstColumnFit MeasureStatisticsFirstColumn(const rg_KorvelChaoLieKuang& grid)
{
    const int32_t maximum = rg_Korvel_MingLingJi::ScaleForDpi(kStatisticsFitMaximum);
    const int32_t title = grid.TitleFitWidth(0, 0, kFitFactor);
    int32_t widest = grid.TitleFitWidth(0, 2, kFitFactor);
    for (int64_t row = 0; row < grid.GetRowCount(); ++row)
        widest = std::max(widest, grid.CellFitWidth(row, 0, kFitFactor));
    FirstColumnFit result;
    result.fitted = std::max(std::min(widest, maximum), grid.CheckBoxSize);
    result.least = std::min(std::max(title, grid.CheckBoxSize), result.fitted);
    result.rows = grid.GetRowCount();
    return result;
}

FirstColumnFit FitStatisticsColumns(rg_KorvelChaoLieKuang& grid)
{
    grid.AutoFitColumns(2, kFitFactor, kFitFactor, rg_Korvel_MingLingJi::ScaleForDpi(kStatisticsFitMaximum));
    FirstColumnFit fit = MeasureStatisticsFirstColumn(grid);
    FitStatisticsFirstColumn(grid, fit);
    return fit;
}

void FitStatisticsFirstColumn(rg_KorvelChaoLieKuang& grid, FirstColumnFit& fit)
{
    using rg_Korvel_MingLingJi::ScaleForDpi;
    const int32_t room = grid.ColumnRoom();
    if (room <= 0 || grid.GetColumnCount() == 0 || grid.GetColumn(0)->Width <= 0)
        return;
    int64_t others = 0;
    for (int32_t column = 1; column < grid.GetColumnCount(); ++column)
        others += ScaleForDpi(std::max(grid.GetColumn(column)->Width, 0));
    const int64_t left = std::max<int64_t>(room - others, 0);
    const int32_t width = static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(fit.fitted, left), fit.least));
    // Widths are kept in logical pixels: set only a change, so that an unchanged size draws nothing.
    if (rg_Korvel_MingLingJi::UnscaleForDpi(width) != grid.GetColumn(0)->Width)
        grid.SetColumnWidth(0, width, 0);
    fit.given = grid.GetColumn(0)->Width;
}

void RefitStatisticsFirstColumn(rg_KorvelChaoLieKuang& grid, FirstColumnFit& fit)
{
    if (fit.rows != grid.GetRowCount())
        fit = MeasureStatisticsFirstColumn(grid);
    else if (DraggedByUser(grid, fit))
        return;
    FitStatisticsFirstColumn(grid, fit);
}

}  // namespace rg_tessur_app
