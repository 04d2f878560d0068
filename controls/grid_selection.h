// The grid's multi-select list: ranges and toggles over the selected row indexes.
#pragma once

#include <cstdint>

namespace rg_tessur_base {
class rg_ZhengShuShuZuLei;
}

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

// Replaces the list with every existing row (0 .. rowCount - 1) from min(a, b) to max(a, b),
// ascending. Either end may lie outside the rows.
void SelectRowRange(rg_tessur_base::rg_ZhengShuShuZuLei& selected, int64_t a, int64_t b, int64_t rowCount);

// Removes the first occurrence of the row, or appends it when it is absent.
void ToggleSelectedRow(rg_tessur_base::rg_ZhengShuShuZuLei& selected, int32_t row);

// The index of the row's first occurrence in the list; -1 when absent.
int64_t FindSelectedRow(const rg_tessur_base::rg_ZhengShuShuZuLei& selected, int32_t row);

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
