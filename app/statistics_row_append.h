// Appending one row of a statistics view to the statistics grid.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "app/statistics_views.h"
#include "controls/grid.h"

namespace rg_tessur_app {

// Appends the cells as a row with row data 0; a total row has every cell in red.
inline void AppendStatisticsRow(rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid,
                                std::span<const std::u16string_view> cells, bool totalRow)
{
    grid.InsertRow(-1, std::u16string_view(), 0, totalRow ? kTotalRowAttribute : -1, cells, totalRow, false);
}

inline void AppendStatisticsRow(rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid,
                                std::span<const CWString> cells, bool totalRow)
{
    std::vector<std::u16string_view> views(cells.begin(), cells.end());
    AppendStatisticsRow(grid, std::span<const std::u16string_view>(views), totalRow);
}

}  // namespace rg_tessur_app
