// Column widths of the statistics views: fitted to their cells, with the first column giving way
// to the counts beside it in a narrow panel.
#pragma once

#include <cstdint>

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
class rg_KorvelChaoLieKuang;
}

namespace rg_tessur_app {

// What the first column of a view was fitted to, measured over `rows` rows: its fit (pixels), the
// least it gives way to (its title), and the width the fit last gave it (logical, as the column
// keeps it; -1 before any). A column of another width has been dragged there by the user.
struct FirstColumnFit {
    int32_t fitted = 0;
    int32_t least = 0;
    int64_t rows = -1;
    int32_t given = -1;
};

// Measures the first column's widths over every row (what a resize reuses).
FirstColumnFit MeasureStatisticsFirstColumn(const rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid);

// Fits every column of a view to its title and cells up to kStatisticsFitMaximum (scaled), then
// lets the first column give way (FitStatisticsFirstColumn); returns the first column's widths.
FirstColumnFit FitStatisticsColumns(rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid);

// Gives the first column its fitted width, or less where the grid's body would not hold the
// other columns beside it: at most the body's room (ColumnRoom) less their widths, so that the
// counts after it stay in sight; never less than `fit.least`. Records the width given in
// `fit.given`. Nothing happens while the grid has no window.
void FitStatisticsFirstColumn(rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid, FirstColumnFit& fit);

// After a change of the grid's size: fits the first column again with the widths measured when
// the view was fitted (measured anew when the rows are not those), unless the user has dragged
// it to a width of their own, which stays until the view is fitted afresh.
void RefitStatisticsFirstColumn(rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid, FirstColumnFit& fit);

}  // namespace rg_tessur_app
