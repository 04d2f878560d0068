// Column widths of the statistics views: fitted to their cells, with the first column giving way
// to the counts beside it in a narrow panel.
#pragma once

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
class rg_KorvelChaoLieKuang;
}

namespace rg_tessur_app {

// Fits every column of a view to its title and cells up to kStatisticsFitMaximum (scaled), then
// lets the first column give way (FitStatisticsFirstColumn).
void FitStatisticsColumns(rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid);

// Gives the first column its fitted width, or less where the grid's body would not hold the
// other columns beside it: at most the body's room (ColumnRoom) less their widths, so that the
// counts after it stay in sight; never less than its title or its widest ordinary entry. Run
// again whenever the grid's size changes. Nothing happens while the grid has no window.
void FitStatisticsFirstColumn(rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid);

}  // namespace rg_tessur_app
