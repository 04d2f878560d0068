// The selection rules of presses: single rows, Shift ranges and Ctrl toggles.
#include "controls/grid_selection.h"

#include <algorithm>
#include <cstring>

#include "base/value_arrays.h"
#include "controls/grid.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

// Clamps both ends to the rows and to the int32 range, so a = 5, b = 2 with rowCount 4 selects
// rows 2 and 3, and an end of -1 starts at row 0.
void SelectRowRange(rg_tessur_base::rg_ZhengShuShuZuLei& selected, int64_t a, int64_t b, int64_t rowCount)
{
    const int64_t first = std::max<int64_t>(0, std::min(a, b));
    const int64_t last = std::min<int64_t>({std::max(a, b), rowCount - 1, INT32_MAX});
    selected.Clear();
    // With no rows, last is -1, so the list stays cleared.
    if (last < first)
        return;
    // One allocation for the whole range: a range may cover every row of a long log.
    CTesMem& bytes = selected.GetBytes();
    // The byte buffer holds one int32 per row and is filled in place.
    uint8_t* data = bytes.SetSize((last - first + 1) * static_cast<int64_t>(sizeof(int32_t)));
    for (int64_t row = first; row <= last; ++row) {
        const int32_t value = static_cast<int32_t>(row);
        std::memcpy(data + (row - first) * static_cast<int64_t>(sizeof(int32_t)), &value, sizeof value);
    }
}

int64_t FindSelectedRow(const rg_tessur_base::rg_ZhengShuShuZuLei& selected, int32_t row)
{
    const int32_t* data = selected.GetData();
    const int64_t count = selected.GetCount();
    for (int64_t i = 0; i < count; ++i) {
        if (data[i] == row)
            return i;
    }
    return -1;
}

void ToggleSelectedRow(rg_tessur_base::rg_ZhengShuShuZuLei& selected, int32_t row)
{
    // A row is removed by its byte offset, so only its first occurrence goes.
    const int64_t at = FindSelectedRow(selected, row);
    if (at < 0)
        selected.Append(row);
    else
        selected.GetBytes().Remove(at * static_cast<int64_t>(sizeof(int32_t)), sizeof(int32_t));
}

void rg_KorvelChaoLieKuang::ApplyPressSelection(int64_t row, bool ctrl, bool shift)
{
    // Without multi-select only CurrentRow moves and the list is left as it is.
    if (!MultiSelect) {
        CurrentRow = static_cast<int32_t>(row);
        return;
    }
    if (CurrentRow < -1 || CurrentRow >= GetRowCount())
        CurrentRow = -1;
    // After a Shift range, entry 0 is the range's lower end, not the row first pressed.
    const int32_t anchor = SelectedRows.GetCount() > 0 ? SelectedRows.Get(0) : -1;
    if (!ctrl)
        SelectedRows.Clear();
    // Shift with nothing selected ranges from row 0, and Ctrl+Shift still replaces the list; when
    // the row is the anchor, Shift falls through to toggle or append.
    if (anchor != row && shift)
        SelectRowRange(SelectedRows, anchor, row, GetRowCount());
    else if (ctrl)
        ToggleSelectedRow(SelectedRows, static_cast<int32_t>(row));
    else
        SelectedRows.Append(static_cast<int32_t>(row));
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
