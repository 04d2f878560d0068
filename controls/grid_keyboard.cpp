// The grid's keys: Up and Down move the selection (and the pressed cell's row with it) and scroll
// it into view, Ctrl+A selects every row, F2 edits the pressed cell of the selection and Space
// toggles the check boxes of the selection.
#include <algorithm>

#include "base/event_keys.h"
#include "base/message_pump.h"
#include "controls/grid.h"
#include "controls/grid_selection.h"
#include "platform/window/keys.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

int32_t rg_KorvelChaoLieKuang::OnKeyDown(CTesObject*, int32_t key, int32_t keys)
{
    const AliveFlag alive = m_Alive.Share();
    KeyPressed.Fire(this, 0, key, keys);
    if (!alive->load())
        return 0;
    switch (key) {
    case plat::VK_UP:
    case plat::VK_DOWN:
        MoveSelectionByKey(key);
        break;
    case 'A':
        if (keys == kTesModControl && MultiSelect) {
            SelectRowRange(SelectedRows, 0, GetRowCount() - 1, GetRowCount());
            Paint(-1, -1, 0, 1, 0, 0);
        }
        break;
    case plat::VK_F2:
        EditSelectedCell();
        break;
    case plat::VK_SPACE:
        if (ShowCheckBoxes && SpaceToggles)
            ToggleCheckOfSelection();
        break;
    default:
        break;
    }
    return 0;
}

void rg_KorvelChaoLieKuang::MoveSelectionByKey(int32_t key)
{
    const bool up = key == plat::VK_UP;
    const int64_t target = static_cast<int64_t>(GetCurrentRow()) + (up ? -1 : 1);
    if (target < 0 || target >= GetRowCount())
        return;
    const int32_t b = static_cast<int32_t>(target);
    if (MultiSelect) {
        SelectedRows.Clear();
        SelectedRows.Append(b);
    } else {
        CurrentRow = b;
    }
    // The pressed cell follows the row in its column, so that F2 edits the row that is shown
    // selected rather than the one last clicked.
    PressedRow = b;
    const AliveFlag alive = m_Alive.Share();
    if (up && b < TopRow) {
        TopRow = b;
        ProcessPendingMessagesHoldingInput();
        if (!alive->load())
            return;
        if (!SyncVerticalBar())
            Paint(-1, -1, 0, 1, 0, 0);
    } else {
        // b becomes the last row shown whole when it lies outside them.
        const int32_t h = HorizontalBarShown;
        if (b < TopRow || b > TopRow + VisibleRowCount - h - 2)
            TopRow = std::max(0, b - VisibleRowCount + 2 + h);
        ProcessPendingMessagesHoldingInput();
        if (!alive->load())
            return;
        if (!UpdateScrollBars())
            return;
        if (!SyncVerticalBar())
            Paint(b, -1, 1, 0, 0, 0);
    }
    if (alive->load())
        FireSelectionChanged(b, 2);
}

void rg_KorvelChaoLieKuang::EditSelectedCell()
{
    const int32_t current = GetCurrentRow();
    if (current == -1)
        return;
    // A Ctrl+click may have taken the pressed row out of the selection, and a program may have
    // selected other rows: F2 then edits the current row in the pressed column, never a row
    // that is not shown selected.
    const bool pressedSelected =
        MultiSelect ? FindSelectedRow(SelectedRows, PressedRow) >= 0 : PressedRow == current;
    BeginEdit(pressedSelected ? PressedRow : current, PressedColumn, 2);
}

void rg_KorvelChaoLieKuang::ToggleCheckOfSelection()
{
    if (MultiSelect) {
        // A copy: the repaints pump messages, and a press meanwhile may change the selection.
        const rg_tessur_base::rg_ZhengShuShuZuLei selected = SelectedRows;
        const AliveFlag alive = m_Alive.Share();
        for (int64_t i = 0; i < selected.GetCount() && alive->load(); ++i)
            SetCheckState(selected.Get(i), 255, 0);
        return;
    }
    if (CurrentRow < -1 || CurrentRow >= GetRowCount())
        CurrentRow = -1;
    SetCheckState(CurrentRow, 255, 0);
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
