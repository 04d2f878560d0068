// Column widths of the statistics views: fitted to their cells, with the first column giving way
// to the counts beside it in a narrow panel.
#pragma once

#include <cstdint>

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
class rg_KorvelChaoLieKuang;
}

namespace rg_tessur_app {

// The widths the first column of a view may take, in pixels: its fit, and the least it gives
// way to (its title, the total row, its widest ordinary entry); measured over `rows` rows.
struct FirstColumnFit {
    int32_t fitted = 0;
    int32_t least = 0;
    int64_t rows = -1;
};

// Measures the first column's widths over every row (what a resize reuses).
FirstColumnFit MeasureStatisticsFirstColumn(const rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid);

// Fits every column of a view to its title and cells up to kStatisticsFitMaximum (scaled), then
// lets the first column give way (FitStatisticsFirstColumn); returns the first column's widths.
FirstColumnFit FitStatisticsColumns(rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid);

// Gives the first column its fitted width, or less where the grid's body would not hold the
// other columns beside it: at most the body's room (ColumnRoom) less their widths, so that the
// counts after it stay in sight; never less than `fit.least`. Run again whenever the grid's size
// changes, with the widths measured when the view was fitted. Nothing happens while the grid has
// no window.
void FitStatisticsFirstColumn(rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid,
                              const FirstColumnFit& fit);

}  // namespace rg_tessur_app
