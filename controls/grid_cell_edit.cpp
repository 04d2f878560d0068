// Editing a cell in place: the hidden edit box is laid over the cell, and the edit ends once,
// by Enter or the box losing the focus (the text is kept) or by Escape (it is dropped).
#include <algorithm>

#include "controls/grid.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

bool rg_KorvelChaoLieKuang::PlaceEditBox(int64_t row, int32_t column)
{
    const int64_t slot = row - TopRow;
    const int64_t s = static_cast<int64_t>(column) - FirstVisibleColumn;
    if (slot < 0 || slot >= VisibleRowCount || s < 0 || s >= VisibleColumnRights.GetCount())
        return false;
    const int32_t p = RowPitch();
    const int32_t top = BodyBoard.GetTop() + static_cast<int32_t>(slot) * p + 1;
    int32_t left = s == 0 ? 0 : VisibleColumnRights.Get(s - 1) - 1;
    if (column == 0)
        left += FirstCellLead(CellImageSize != 0 && GetRowData(row) != -1, HasCheckBox(row));
    const int32_t right = std::min(VisibleColumnRights.Get(s), GetClientWidth());
    if (right <= left)
        return false;
    EditBox.Move(left, top, right - left, p);
    return true;
}

int32_t rg_KorvelChaoLieKuang::BeginEdit(int32_t row, int32_t column, int32_t cause)
{
    // While the grid does not draw, its picture may still show rows it no longer holds (an
    // import refills it meanwhile): a box laid over that picture would edit a cell the user
    // does not see.
    if (!RowInRange(row) || !ColumnInRange(column) || !EditBox.HasWindow() || RedrawEnabled == 0)
        return 0;
    const AliveFlag alive = m_Alive.Share();
    // An edit still open ends first, so that its text is neither lost nor stored in this cell.
    if (EditActive) {
        FinishEdit(true);
        if (!alive->load() || !RowInRange(row) || !ColumnInRange(column))
            return 0;
    }
    if (BeforeEdit.Fire(this, 0, row, column, cause) != 0 || !alive->load())
        return 0;
    EnsureVisible(row, column);
    if (!alive->load() || !RowInRange(row) || !ColumnInRange(column))
        return 0;
    BodyFont.Face = BodyFontFace;
    BodyFont.Size = BodyFontSize;
    EditBox.SetFont(BodyFont.ToText().View());
    // A box laid anywhere but over its cell would edit a cell the user does not see.
    if (!PlaceEditBox(row, column))
        return 0;
    EditBox.SetText(GetCellText(row, column).View());
    EditStartText = EditBox.GetText();
    EditRow = row;
    EditColumn = column;
    EditActive = 1;
    EditBox.Show();
    EditBox.BringToTop();
    EditBox.SelectAll();
    EditBox.ScrollToCaret();
    EditBox.Focus();
    return 1;
}

int32_t rg_KorvelChaoLieKuang::EndEdit(CTesObject*)
{
    FinishEdit(true);
    return 0;
}

int32_t rg_KorvelChaoLieKuang::OnEditKeyDown(CTesObject*, int32_t key, int32_t)
{
    if (key != plat::VK_RETURN && key != plat::VK_ESCAPE)
        return 0;
    const AliveFlag alive = m_Alive.Share();
    FinishEdit(key == plat::VK_RETURN);
    // Keys typed next move through the rows again instead of going into the hidden box.
    if (alive->load() && plat::GetFocus() == EditBox.GetWindow() && BodyPanel.HasWindow())
        plat::SetFocus(BodyPanel.GetWindow());
    return 0;
}

// A press or a scroll elsewhere on the grid ends the edit here, before it acts, rather than
// through the box losing the focus: the scroll bars never take the focus, and a press on a panel
// takes it only afterwards. A header click may sort the rows and a scroll moves them, after which
// the box would lie over another row than the one it stores into.
bool rg_KorvelChaoLieKuang::EndEditForInput()
{
    if (!EditActive)
        return true;
    const AliveFlag alive = m_Alive.Share();
    FinishEdit(true);
    return alive->load();
}

void rg_KorvelChaoLieKuang::FinishEdit(bool commit)
{
    // Hiding the box moves the focus away from it, which reports here again: the flag goes first.
    if (!EditActive)
        return;
    EditActive = 0;
    const CWString text = EditBox.GetText();
    const AliveFlag alive = m_Alive.Share();
    EditBox.Hide();
    if (!alive->load())
        return;
    // The next press on the same cell does not start editing again.
    PressedRow = PressedColumn = -1;
    if (!commit || text.IsEmpty() || text == EditStartText)
        return;
    // The rows were cleared or cut while the box was open: the edited cell is gone.
    if (!RowInRange(EditRow) || !ColumnInRange(EditColumn))
        return;
    const int32_t refused = CellEdited.Fire(this, 0, EditRow, EditColumn, EditStartText, text);
    if (alive->load() && refused == 0)
        SetCellText(EditRow, EditColumn, text.View());
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
