// The grid's header under the mouse: hot-tracking of the header cells, resizing a column by
// dragging its border, header clicks and the check-all box. The header is polled on timers
// instead of capturing the mouse; a tick whose cursor has not moved does nothing.
#include <algorithm>
#include <vector>

#include "base/event_keys.h"
#include "controls/grid.h"
#include "controls/grid_hit_test.h"
#include "foundation/key_state.h"
#include "platform/window/cursor.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

namespace {

constexpr int32_t kHoverPollPeriod = 20;
constexpr int32_t kResizePollPeriod = 20;

plat::POINT Cursor()
{
    plat::POINT point{};
    plat::GetCursorPos(&point);
    return point;
}

}  // namespace

void rg_KorvelChaoLieKuang::OnHeaderHoverTick()
{
    const plat::POINT cursor = Cursor();
    const int32_t x = cursor.x - HeaderScreenOffset[0];
    const int32_t y = cursor.y - HeaderScreenOffset[1];
    if (x < 0 || y < 0 || x > HeaderPanel.GetClientWidth() - 1 || y > HeaderPanel.GetClientHeight() - 1) {
        HeaderHoverTimer.SetPeriod(0);
        HotColumn = DrawnHotColumn = -1;
        Relayout(1, 0);
        return;
    }
    if (ResizeTimer.IsRunning())
        return;
    TrackHeaderCell(x);
    if (HotColumn != DrawnHotColumn) {
        DrawnHotColumn = HotColumn;
        Relayout(1, 0);
    }
}

void rg_KorvelChaoLieKuang::StartHeaderTracking(int32_t x, int32_t y)
{
    if (HeaderHoverTimer.IsRunning())
        return;
    const plat::POINT cursor = Cursor();
    HeaderScreenOffset[0] = cursor.x - x;
    HeaderScreenOffset[1] = cursor.y - y;
    HeaderHoverTimer.SetPeriod(kHoverPollPeriod);
}

void rg_KorvelChaoLieKuang::TrackHeaderCell(int32_t x)
{
    std::vector<int32_t> widths(static_cast<size_t>(GetColumnCount()));
    for (int32_t c = 0; c < GetColumnCount(); ++c)
        widths[static_cast<size_t>(c)] = rg_Korvel_MingLingJi::ScaleForDpi(GetColumn(c)->Width);
    const HeaderHit hit = HitTestHeader(widths, FirstVisibleColumn, x, CellPadding);
    ResizeColumn = hit.resizeColumn;
    HotColumn = hit.hotColumn;
    HeaderPanel.SetCursor(ResizeColumn != -1 ? plat::IDC_SIZEWE : plat::IDC_ARROW);
}

void rg_KorvelChaoLieKuang::PressHeader(int32_t x, int32_t y, int32_t keys)
{
    // The press names its own cell or border: the pointer may reach the header in one jump and
    // press before a hover tick has looked at it, and the last tick may have seen another column.
    StartHeaderTracking(x, y);
    TrackHeaderCell(x);
    if (ResizeColumn != -1) {
        ResizeStartX = Cursor().x;
        const rg_KorvelChaoLieKuangBiaoTouLie* column = GetColumn(ResizeColumn);
        ResizeStartWidth = column ? rg_Korvel_MingLingJi::ScaleForDpi(column->Width) : 0;
        TimerCursor[1] = ResizeStartX;
        ResizeTimer.SetPeriod(kResizePollPeriod);
        // A cell drawn hot before the jump onto the border is drawn plain again.
        if (DrawnHotColumn != -1) {
            DrawnHotColumn = -1;
            Relayout(1, 0);
        }
        return;
    }
    DrawnHotColumn = HotColumn;  // the relayouts below draw it pressed
    const int32_t top = (HeaderPanel.GetClientHeight() - CheckBoxSize) / 2 + 1;
    if (ShowCheckBoxes && HeaderCheckBox && FirstColumnShowsCheckBox() &&
        InSquare(x, y, CellPadding, top, CheckBoxSize)) {
        PressCheckAllBox(keys);
        return;
    }
    // The repaint pumps messages, and a hover tick meanwhile may move HotColumn on.
    const int32_t pressed = HotColumn;
    const AliveFlag alive = m_Alive.Share();
    Relayout(0, 0);
    if (alive->load() && pressed != -1)
        HeaderClicked.Fire(this, 0, pressed);
}

void rg_KorvelChaoLieKuang::PressHeaderRight(int32_t x, int32_t y)
{
    StartHeaderTracking(x, y);
    // A column being resized by the left button keeps its border.
    if (!ResizeTimer.IsRunning())
        TrackHeaderCell(x);
    if (HotColumn != -1)
        HeaderRightClicked.Fire(this, 0, HotColumn);
}

void rg_KorvelChaoLieKuang::PressCheckAllBox(int32_t keys)
{
    // Ctrl advances every row by its own state and leaves the box as it is.
    const bool ctrlOnly = keys == kTesModControl;
    if (!ctrlOnly)
        HeaderCheckState = NextCheckState(HeaderCheckState, CheckMode);
    const uint8_t state = ctrlOnly ? 255 : HeaderCheckState;
    for (int64_t row = 0; row < GetRowCount(); ++row)
        SetCheckState(row, state, 1);
    Relayout(0, 0);
}

void rg_KorvelChaoLieKuang::OnResizeTick()
{
    if (!rg_Korvel_MingLingJi::IsKeyDown(plat::VK_LBUTTON)) {
        ResizeTimer.SetPeriod(0);
        return;
    }
    const int32_t x = Cursor().x;
    if (x == TimerCursor[1])
        return;
    TimerCursor[1] = x;
    if (!ColumnInRange(ResizeColumn))
        return;
    // Dragged left past its left edge, the column is 0 wide and no longer drawn.
    const int32_t width = std::max(0, ResizeStartWidth + x - ResizeStartX);
    SetColumnWidth(ResizeColumn, width, 0);
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
