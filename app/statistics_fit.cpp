#include "app/statistics_fit.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "app/statistics_views.h"
#include "controls/grid.h"
#include "drawing/dpi_scale.h"

namespace rg_tessur_app {

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;

// The share of the estimated text widths that titles and cells are fitted to.
constexpr double kFitFactor = 0.6;
// Entries up to this wide (design pixels) always count as ordinary.
constexpr int32_t kOrdinaryFloor = 400;

// An ordinary entry is about as wide as most entries are: within the maximum, and no wider than
// twice the width that nine in ten entries stay within or than kOrdinaryFloor, whichever is more
// (an IPv6 address among IPv4 ones, a URL of a few dozen characters); the total row at the top
// always is. Wider ones are lines the import could not split (kept whole in the first cell, a
// hundred characters and more beside IPs of fifteen) or URLs with very long queries: those are cut
// (their tooltip gives the whole text) so that the counts stay in sight.
FirstColumnFit MeasureFirstColumn(const rg_KorvelChaoLieKuang& grid, int32_t maximum, int32_t floor)
{
    const int32_t title = grid.TitleFitWidth(0, 2, kFitFactor);
    std::vector<int32_t> widths;
    widths.reserve(static_cast<size_t>(grid.GetRowCount()));
    for (int64_t row = 0; row < grid.GetRowCount(); ++row)
        widths.push_back(grid.CellFitWidth(row, 0, kFitFactor));
    int32_t widest = title;
    int32_t widestOrdinary = title;
    if (!widths.empty()) {
        widest = std::max(widest, *std::max_element(widths.begin(), widths.end()));
        widestOrdinary = std::max(widestOrdinary, std::min(widths.front(), maximum));
        // The entries below the total row; the nearest rank that nine in ten stay within.
        std::vector<int32_t> entries(widths.begin() + 1, widths.end());
        if (!entries.empty()) {
            const auto rank = entries.begin() + static_cast<std::ptrdiff_t>((9 * entries.size() - 1) / 10);
            std::nth_element(entries.begin(), rank, entries.end());
            const int64_t ordinaryLimit = std::min<int64_t>(maximum, std::max<int64_t>(int64_t{2} * *rank, floor));
            for (int32_t width : widths) {
                if (width <= ordinaryLimit)
                    widestOrdinary = std::max(widestOrdinary, width);
            }
        }
    }
    FirstColumnFit result;
    result.fitted = std::max(std::min(widest, maximum), grid.CheckBoxSize);
    result.least = std::min(std::max(widestOrdinary, grid.CheckBoxSize), result.fitted);
    result.rows = grid.GetRowCount();
    return result;
}

}  // namespace

FirstColumnFit MeasureStatisticsFirstColumn(const rg_KorvelChaoLieKuang& grid)
{
    using rg_Korvel_MingLingJi::ScaleForDpi;
    return MeasureFirstColumn(grid, ScaleForDpi(kStatisticsFitMaximum), ScaleForDpi(kOrdinaryFloor));
}

FirstColumnFit FitStatisticsColumns(rg_KorvelChaoLieKuang& grid)
{
    grid.AutoFitColumns(2, kFitFactor, kFitFactor, rg_Korvel_MingLingJi::ScaleForDpi(kStatisticsFitMaximum));
    const FirstColumnFit fit = MeasureStatisticsFirstColumn(grid);
    FitStatisticsFirstColumn(grid, fit);
    return fit;
}

void FitStatisticsFirstColumn(rg_KorvelChaoLieKuang& grid, const FirstColumnFit& fit)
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
}

}  // namespace rg_tessur_app
