// The grid's mouse input over its body: hover tracking with the cells' tooltips, presses that
// select rows or toggle check boxes, drag selection with automatic scrolling, double-clicks and
// the wheel. The header's share is in grid_header_input.cpp.
#include <algorithm>
#include <mutex>

#include "controls/grid.h"
#include "controls/grid_hit_test.h"
#include "controls/grid_row.h"
#include "controls/grid_selection.h"
#include "drawing/dpi_scale.h"
#include "drawing/message_helpers.h"
#include "foundation/key_state.h"
#include "platform/system/clock.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

namespace {

constexpr int32_t kDragScrollPeriod = 10;
// A double-click counts only this soon after the body press that began it.
constexpr uint64_t kDoubleClickWindow = 1000;

plat::POINT Cursor()
{
    plat::POINT point{};
    plat::GetCursorPos(&point);
    return point;
}

std::span<const int32_t> Values(const rg_tessur_base::rg_ZhengShuShuZuLei& array)
{
    return {array.GetData(), static_cast<size_t>(array.GetCount())};
}

}  // namespace

bool rg_KorvelChaoLieKuang::HasCheckBox(int64_t row) const
{
    // Only the states that have a picture have a box to click.
    return ShowCheckBoxes && RowInRange(row) && GetCheckState(row) <= 2;
}

bool rg_KorvelChaoLieKuang::FirstColumnShowsCheckBox() const
{
    // The same room test as the drawing: a box that is not drawn cannot be clicked either.
    if (VisibleColumns.GetCount() == 0 || VisibleColumns.Get(0) != 0)
        return false;
    const int32_t boxLeft = CellPadding + rg_Korvel_MingLingJi::TruncateToInt32(CellPadding * 0.3);
    return CheckBoxSize <= VisibleColumnRights.Get(0) - CellPadding / 2 - boxLeft;
}

int32_t rg_KorvelChaoLieKuang::OnMouseMove(CTesObject* source, int32_t x, int32_t y, int32_t)
{
    if (source == &HeaderPanel) {
        StartHeaderTracking(x, y);
    } else if (source == &BodyPanel) {
        if (DragArmed) {
            // The first move after a press starts a drag instead of tracking the hover cell.
            DragArmed = 0;
            if (MultiSelect && !DragScrollTimer.IsRunning() && rg_Korvel_MingLingJi::IsKeyDown(plat::VK_LBUTTON))
                DragScrollTimer.SetPeriod(kDragScrollPeriod);
        } else {
            TrackHoverCell(x, y, 0);
        }
    }
    return 0;
}

void rg_KorvelChaoLieKuang::TrackHoverCell(int32_t x, int32_t y, int32_t force)
{
    if (!force && LastHoverPoint[0] == x && LastHoverPoint[1] == y)
        return;
    LastHoverPoint[0] = x;
    LastHoverPoint[1] = y;
    const int32_t p = RowPitch();
    const int32_t slot = y >= 0 ? y / p : -1;
    const int64_t row = RowAt(y, p, TopRow, GetRowCount());
    if (row < 0) {
        BodyPanel.SetTooltip(u"");
        HoverRow = HoverColumn = -1;
        return;
    }
    const int32_t columnSlot = ColumnSlotAt(Values(VisibleColumnRights), x);
    const int32_t column = columnSlot >= 0 ? VisibleColumns.Get(columnSlot) : -1;
    if (column == -1) {
        HoverRow = static_cast<int32_t>(row);
        HoverColumn = -1;
        if (VisibleColumnRights.GetCount() > 0)
            BodyPanel.SetTooltip(u"");
        return;
    }
    if (row == HoverRow && column == HoverColumn)
        return;
    const AliveFlag alive = m_Alive.Share();
    HoverCellChanged.Fire(this, 0, static_cast<int32_t>(row), column);
    if (!alive->load())
        return;
    const auto tip = CellTooltips.find(rg_Korvel_MingLingJi::MakeLong(slot, columnSlot));
    BodyPanel.SetTooltip(tip != CellTooltips.end() ? tip->second.View() : std::u16string_view());
    HoverRow = static_cast<int32_t>(row);
    HoverColumn = column;
}

bool rg_KorvelChaoLieKuang::TrackCellAt(int32_t x, int32_t y)
{
    // The last move may name another cell: the pointer can reach a row in one jump (a touch
    // screen, a remote desktop, a tablet) without a move in between, and rows may have scrolled
    // under a resting cursor.
    HoverStale = 0;
    const AliveFlag alive = m_Alive.Share();
    TrackHoverCell(x, y, 1);
    return alive->load();
}

bool rg_KorvelChaoLieKuang::TakeFocusOnPress(CTesObject* source)
{
    // The panels are plain windows, which a press does not focus by itself: without this the
    // keys would stay with whatever had the focus before (an edit box elsewhere in the form).
    if ((source != &BodyPanel && source != &HeaderPanel) || !BodyPanel.HasWindow())
        return true;
    if (plat::GetFocus() == BodyPanel.GetWindow())
        return true;
    // The window that loses the focus hears of it at once, and its handler may destroy the grid.
    const AliveFlag alive = m_Alive.Share();
    plat::SetFocus(BodyPanel.GetWindow());
    return alive->load();
}

int32_t rg_KorvelChaoLieKuang::OnMouseDown(CTesObject* source, int32_t kind, int32_t x, int32_t y, int32_t keys)
{
    if (!EndEditForInput() || !TakeFocusOnPress(source))
        return 0;
    if (source == &HeaderPanel && kind == 0)
        PressHeader(x, y, keys);
    else if (source == &BodyPanel)
        PressBody(kind, x, y);
    return 0;
}

bool rg_KorvelChaoLieKuang::PressRowCheckBox(int64_t row, int32_t x, int32_t y)
{
    if (FirstVisibleColumn != 0 || !HasCheckBox(row) || !FirstColumnShowsCheckBox())
        return false;
    const int32_t p = RowPitch();
    const int32_t top = (p - CheckBoxSize) / 2;
    if (!InSquare(x, y % p - 1, CellPadding, top, CheckBoxSize))
        return false;
    // The repaint pumps messages, and a handler meanwhile may destroy the grid or drop the row.
    const AliveFlag alive = m_Alive.Share();
    SetCheckState(row, 255, 0);
    if (alive->load() && RowInRange(row))
        CheckChanged.Fire(this, 0, static_cast<int32_t>(row), GetCheckState(row));
    return true;
}

void rg_KorvelChaoLieKuang::PressBody(int32_t kind, int32_t x, int32_t y)
{
    LastPressTick = static_cast<int64_t>(plat::GetTickCount64());
    const int32_t p = RowPitch();
    const int64_t slotRow = static_cast<int64_t>(TopRow) + (y >= 0 ? y / p : -1);
    DragAnchorRow = DragLastRow = static_cast<int32_t>(std::clamp<int64_t>(slotRow, -1, INT32_MAX));
    PressScreenY = Cursor().y;
    PressY = y;
    const int64_t row = RowAt(y, p, TopRow, GetRowCount());
    const AliveFlag alive = m_Alive.Share();
    if (kind == 0 && row >= 0 && PressRowCheckBox(row, x, y))
        return;
    if (!alive->load())
        return;
    // The second-press test needs the cell now under the cursor.
    if (kind == 0 && !TrackCellAt(x, y))
        return;
    DragArmed = 1;
    if (kind == 0 && EditEnabled && HoverRow == PressedRow && HoverColumn == PressedColumn) {
        BeginEdit(HoverRow, HoverColumn, 1);
        if (!alive->load())
            return;
    }
    PressedRow = HoverRow;
    PressedColumn = HoverColumn;
    const bool ctrl = rg_Korvel_MingLingJi::IsKeyDown(plat::VK_CONTROL) != 0;
    if (row >= 0) {
        ApplyPressSelection(row, ctrl, rg_Korvel_MingLingJi::IsKeyDown(plat::VK_SHIFT) != 0);
    } else if (EmptyClickClears) {
        if (!MultiSelect)
            CurrentRow = -1;
        else if (!ctrl)
            SelectedRows.Clear();
    }
    Paint(-1, -1, 0, 1, 0, 0);
    if (!alive->load())
        return;
    FireSelectionChanged(static_cast<int32_t>(row), kind == 0 ? 1 : 3);
}

int32_t rg_KorvelChaoLieKuang::OnRightButtonDown(CTesObject* source, int32_t x, int32_t y, int32_t)
{
    const AliveFlag alive = m_Alive.Share();
    if (!EndEditForInput() || !TakeFocusOnPress(source))
        return 0;
    if (source == &BodyPanel) {
        if (!TrackCellAt(x, y))
            return 0;
        PressBody(-1, x, y);
        if (alive->load() && GetCurrentRow() != -1)
            RowRightClicked.Fire(this, 0, HoverRow, HoverColumn);
    } else if (source == &HeaderPanel) {
        PressHeaderRight(x, y);
    }
    return 0;
}

int32_t rg_KorvelChaoLieKuang::OnLeftButtonUp(CTesObject* source, int32_t, int32_t, int32_t)
{
    // The pressed look of the hot header cell goes.
    if (source == &HeaderPanel && ResizeColumn == -1)
        Relayout(0, 0);
    return 0;
}

int32_t rg_KorvelChaoLieKuang::OnBodyDoubleClick(CTesObject* source, int32_t x, int32_t y, int32_t)
{
    // The header's double-click names no row of its own: it reports the body's hover cell.
    if (source == &BodyPanel && !TrackCellAt(x, y))
        return 0;
    const uint64_t sincePress = plat::GetTickCount64() - static_cast<uint64_t>(LastPressTick);
    // The rows may have gone since the cursor last moved: report only a cell that exists. While
    // the grid does not draw, the picture under the pointer may show other rows than it holds.
    if (RowInRange(HoverRow) && ColumnInRange(HoverColumn) && sincePress < kDoubleClickWindow && RedrawEnabled != 0)
        DoubleClicked.Fire(this, 0, HoverRow, HoverColumn);
    return 0;
}

// The wheel moves the vertical bar; its position-changed event scrolls the rows.
int32_t rg_KorvelChaoLieKuang::OnMouseWheel(CTesObject*, int32_t steps, int32_t)
{
    if (!EndEditForInput())
        return 0;
    {
        std::lock_guard guard(VerticalBar.PositionLock);
        VerticalBar.Position -= steps;
    }
    VerticalBar.Refresh(0, 0, 0);
    return 0;
}

int32_t rg_KorvelChaoLieKuang::OnTimer(CTesObject* source)
{
    if (source == &HeaderHoverTimer)
        OnHeaderHoverTick();
    else if (source == &ResizeTimer)
        OnResizeTick();
    else if (source == &DragScrollTimer)
        OnDragScrollTick();
    return 0;
}

void rg_KorvelChaoLieKuang::OnDragScrollTick()
{
    if (!rg_Korvel_MingLingJi::IsKeyDown(plat::VK_LBUTTON)) {
        DragScrollTimer.SetPeriod(0);
        return;
    }
    const plat::POINT cursor = Cursor();
    if (cursor.y == TimerCursor[0] && cursor.x == TimerCursor[1])
        return;
    TimerCursor[0] = cursor.y;
    TimerCursor[1] = cursor.x;
    DragY = PressY + cursor.y - PressScreenY;
    if (DragY > BodyBoard.GetClientHeight()) {
        if (static_cast<int64_t>(TopRow) + VisibleRowCount - HorizontalBarShown - 1 < GetRowCount())
            ++TopRow;
    } else if (DragY < 0 && TopRow >= 1) {
        --TopRow;
    }
    // Just above the body this names the top row, which the step above has just scrolled in.
    DragRow = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(TopRow) + DragY / RowPitch(), -1, INT32_MAX));
    if (DragRow == DragLastRow)
        return;
    DragLastRow = DragRow;
    SelectRowRange(SelectedRows, DragAnchorRow, DragRow, GetRowCount());
    if (!SyncVerticalBar())
        Paint(-1, -1, 0, 1, 0, 0);
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
