// The drop-down box's layout and painting, and its list: placement, opening and closing, the
// pointer, the wheel and the list scroll bar.
#include <algorithm>
#include <mutex>
#include <string>

#include "base/message_pump.h"
#include "controls/colour_chooser.h"
#include "controls/drop_down_box.h"
#include "drawing/control_glyphs.h"
#include "drawing/dpi_scale.h"
#include "drawing/text_measure.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/system_colors.h"
#include "platform/system/key_state.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"
#include "platform/window/styles.h"
#include "platform/window/window.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
namespace {

using rg_Korvel_MingLingJi::ScaleForDpi;
using rg_tessur_MFCJieMian_base::rg_painter;

// Fixed colours for the list frame, for the three-square handle in its plain and hot states, for
// hovered and grey row text, and for the swatch border. They do not go through Resolve and are
// used as they stand.
constexpr plat::COLORREF kListPen = 0xC0C0C0;
constexpr plat::COLORREF kListFill = 0xFFFFFF;
constexpr plat::COLORREF kHandlePen = 0xAD9EB1;
constexpr plat::COLORREF kHandleFill = 0xFFF2FA;
constexpr plat::COLORREF kHotHandlePen = 0xF9B7B7;
constexpr plat::COLORREF kHotHandleFill = 0x1981F4;
constexpr plat::COLORREF kHoveredText = 0x0000FF;
constexpr plat::COLORREF kGreyText = 0x808080;
constexpr plat::COLORREF kSwatchPen = 0x999999;

plat::COLORREF Resolve(plat::COLORREF colour)
{
    // A colour equal to 0xFF000000 is replaced by the system button-face colour. Any other colour
    // has its top byte dropped, so only its low 24 bits reach the painter.
    return colour == 0xFF000000 ? plat::GetSysColor(plat::COLOR_BTNFACE) : (colour & 0xFFFFFF);
}

bool KeyDown(int key)
{
    // The first reading may report a press since the last call; the second is the state now.
    plat::GetAsyncKeyState(key);
    return (plat::GetAsyncKeyState(key) & 0x8000) != 0;
}

std::u16string DecimalText(int32_t value)
{
    // std::to_string yields only ASCII digits and a minus sign, so widening each char to one
    // char16_t keeps the text; for example, 12 becomes u"12".
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

const rg_KorvelXiangMu& rg_KorvelZuGeKuang1::Placeholder()
{
    // Shared item drawn on the face when the list is empty. Its icon index is 0, so the first icon
    // shows if there is one. DrawItem recognises it by address and stops before drawing any text
    // or swatch.
    static const rg_KorvelXiangMu placeholder = [] {
        rg_KorvelXiangMu item;
        item.IconIndex = 0;
        item.Extra = 0;
        return item;
    }();
    return placeholder;
}

// --- metrics ---------------------------------------------------------------------------------

int32_t rg_KorvelZuGeKuang1::SpacingPixels() const
{
    // Spacing is converted to device pixels by multiplying by DpiScale and truncating; for
    // example, 4 at a scale of 1.5 gives 6.
    return rg_Korvel_MingLingJi::TruncateToInt32(Spacing * rg_Korvel_MingLingJi::DpiScale());
}

int32_t rg_KorvelZuGeKuang1::RowHeight() const
{
    // A row is as high as the taller of a text line and the tallest icon, plus the scaled spacing;
    // for example, LineHeight 16, LargestHeight 20 and spacing 4 give 24.
    return std::max(LineHeight, Icons.LargestHeight) + SpacingPixels();
}

int32_t rg_KorvelZuGeKuang1::VisibleRowCount() const
{
    const int32_t row = RowHeight();
    // Counts whole rows only, after half a spacing is taken off the list's top; for example,
    // ListHeight 100, spacing 4 and row 24 give (100 - 2) / 24 = 4. A row height of zero or less
    // yields 0 rather than a division.
    return row > 0 ? (ListHeight - SpacingPixels() / 2) / row : 0;
}

int32_t rg_KorvelZuGeKuang1::HandleLeft() const
{
    const int32_t width = Board.GetClientWidth();
    // With no handle, the edge is placed at width + ClosedHeight / 8 - 1, at or past the right
    // border. Otherwise it lies an eighth plus a quarter of the face height in from the right; for
    // example, width 200 and ClosedHeight 32 give 200 - 4 - 8 = 188.
    if (NoHandle != 0)
        return width + ClosedHeight / 8 - 1;
    return width - ClosedHeight / 8 - ClosedHeight / 4;
}

int32_t rg_KorvelZuGeKuang1::ScrollBarShownWidth() const
{
    // The width the list must leave free on its right: zero when the bar was never made or is
    // hidden.
    return m_ScrollBar && m_ScrollBar->IsVisible() ? m_ScrollBar->GetWidth() : 0;
}

// --- the list scroll bar ---------------------------------------------------------------------

rg_KorvelGunDongTiao1& rg_KorvelZuGeKuang1::GetScrollBar()
{
    // The bar is made once, on first need. It starts vertical and hidden, sits just below the
    // face, and sends its position, press and release events back to this box.
    if (!m_ScrollBar) {
        m_ScrollBar = std::make_unique<rg_KorvelGunDongTiao1>();
        rg_KorvelGunDongTiao1& bar = *m_ScrollBar;
        bar.Vertical = 1;
        bar.Hide();
        bar.PositionChanged.Bind<&rg_KorvelZuGeKuang1::OnScrollPosition>(*this);
        bar.MouseDown.Bind<&rg_KorvelZuGeKuang1::OnChildPressed>(*this);
        bar.MouseUp.Bind<&rg_KorvelZuGeKuang1::OnChildReleased>(*this);
        bar.CreateIn(*this, 0, ClosedHeight, ScaleForDpi(kScrollBarWidth), ScaleForDpi(kScrollBarWidth) * 3,
                     kScrollBarId);
        // Refresh repaints the bar after its fields are set; the same call follows every change to
        // Total, Maximum or Position in this file.
        bar.Refresh(0, 0, 1);
        bar.BringToTop();
    }
    return *m_ScrollBar;
}

void rg_KorvelZuGeKuang1::ScrollTo(int32_t position)
{
    rg_KorvelGunDongTiao1& bar = GetScrollBar();
    {
        // The position is written under the bar's PositionLock, so the write cannot interleave
        // with other holders of that lock.
        std::lock_guard guard(bar.PositionLock);
        bar.Position = position;
    }
    // The paint clamps the position and reports it, which moves TopIndex.
    bar.Refresh(0, 0, 1);
    // Bar positions are 1-based and TopIndex is 0-based, so position 1 shows row 0. Reading
    // Position back after the refresh picks up whatever value the refresh clamped it to.
    TopIndex = bar.Position - 1;
}

int32_t rg_KorvelZuGeKuang1::OnScrollPosition(CTesObject*, int32_t position)
{
    // Converts the 1-based position into TopIndex. It relayouts only while the bar is shown and no
    // layout is running, because a layout can refresh the bar, which reports its position again.
    TopIndex = position - 1;
    if (m_ScrollBar && m_ScrollBar->IsVisible() && m_Relayouting == 0)
        Relayout();
    return 0;
}

// --- placement -------------------------------------------------------------------------------

int32_t rg_KorvelZuGeKuang1::PlacePopup(int32_t top)
{
    // kTesDefault stands for the box's current top.
    if (top == kTesDefault)
        top = GetTop();
    plat::RECT parent{};
    plat::GetClientRect(plat::GetParent(GetWindow()), &parent);
    // room is the space from the box's top down to the bottom of the parent's client area. want is
    // the full list height: spacing plus every row.
    const int32_t room = (parent.bottom - parent.top) - top;
    // Many rows add up beyond 32 bits; a list that high is cut to the room in any case.
    constexpr int64_t kFarBeyondAnyRoom = 1 << 30;
    const int32_t want = static_cast<int32_t>(
        std::clamp<int64_t>(SpacingPixels() + static_cast<int64_t>(ItemCount()) * RowHeight(), -kFarBeyondAnyRoom,
                            kFarBeyondAnyRoom));
    const int32_t face = ClosedHeight;
    ListHeight = want;
    // The face and the whole list fit below the box. Otherwise, when top + face < room, the list
    // opens down and is cut to room - face. Otherwise it opens up, cut to top when top is shorter
    // than want. Example: parent height 400, top 300, face 30, want 200 give room 100; 330 is not
    // below 100, so the list opens up at height 200, since top 300 is not below 200.
    if (room >= want + face) {
        OpensUpward = 0;
    } else if (top + face < room) {
        OpensUpward = 0;
        ListHeight = room - face;
    } else {
        OpensUpward = 1;
        if (top < want)
            ListHeight = top;
    }
    // Any negative result, for example from a box placed partly outside its parent, becomes zero.
    ListHeight = std::max(ListHeight, 0);
    return ListHeight;
}

rg_KorvelZuGeKuang1::ListPlacement rg_KorvelZuGeKuang1::OwnListPlacement() const
{
    // A box with no window reports a default placement. Otherwise it returns the same five fields
    // that SetListPlacement writes back, so the two carry the open-list state as one value.
    if (!HasWindow())
        return ListPlacement{};
    return ListPlacement{ListOpen, AppliedOpenState, OpensUpward, ListHeight, SavedRect};
}

void rg_KorvelZuGeKuang1::SetListPlacement(const ListPlacement& placement)
{
    ListOpen = placement.listOpen;
    AppliedOpenState = placement.appliedOpenState;
    OpensUpward = placement.opensUpward;
    ListHeight = placement.listHeight;
    SavedRect = placement.savedRect;
}

void rg_KorvelZuGeKuang1::ApplyListState()
{
    // Brings the window in line with ListOpen when that differs from AppliedOpenState, the state
    // last applied. Without a host window, the box grows in place and moves up by ListHeight when
    // it opens upward. With a host window, the box is reparented into the host while open and put
    // back at SavedRect in ParentWindow when it closes.
    const int32_t open = ListOpen;
    const int32_t applied = AppliedOpenState;
    plat::HWND window = GetWindow();
    if (HostWindow == nullptr) {
        if (open != 0 && applied == 0) {
            PlacePopup(GetTop());
            // A list that opens downward needs no move here: PaintList sets the taller height, and
            // the list grows below the face.
            if (OpensUpward != 0) {
                // OwnResize is 1 only while the box is making a move or reparent of its own, and
                // is cleared right after each one.
                OwnResize = 1;
                Move(GetLeft(), GetTop() - ListHeight, -1, ClosedHeight + ListHeight);
                OwnResize = 0;
            }
        } else if (open == 0 && applied != 0 && OpensUpward != 0) {
            OwnResize = 1;
            Move(GetLeft(), GetTop() + ListHeight, -1, ClosedHeight);
            OwnResize = 0;
        }
        if (open != 0)
            BringToTop();
    } else if (open != 0 && applied == 0) {
        // SavedRect keeps the closed box's place in parent client coordinates; closing moves the
        // box back there.
        SavedRect = plat::RECT{GetLeft(), GetTop(), GetLeft() + GetWidth(), GetTop() + GetHeight()};
        // The list may reach beyond the box's container: the box moves into the top-level window
        // while it is open.
        plat::POINT parentOrigin{0, 0};
        plat::POINT hostOrigin{0, 0};
        plat::ClientToScreen(ParentWindow, &parentOrigin);
        plat::ClientToScreen(HostWindow, &hostOrigin);
        OwnResize = 1;
        plat::SetParent(window, HostWindow);
        OwnResize = 0;
        // dx and dy turn parent client coordinates into host client coordinates; for example, a
        // parent origin at screen (120, 80) and a host origin at (20, 30) shift the box by (100,
        // 50).
        const int32_t dx = parentOrigin.x - hostOrigin.x;
        const int32_t dy = parentOrigin.y - hostOrigin.y;
        // After SetParent, PlacePopup measures the room against the host's client area, starting
        // from the box's top in host coordinates.
        PlacePopup(SavedRect.top + dy);
        OwnResize = 1;
        Move(SavedRect.left + dx, SavedRect.top + dy - (OpensUpward != 0 ? ListHeight : 0), GetWidth(),
             ListHeight + ClosedHeight);
        OwnResize = 0;
        BringToTop();
    } else if (open == 0 && applied != 0) {
        OwnResize = 1;
        plat::SetParent(window, ParentWindow);
        Move(SavedRect.left, SavedRect.top, GetWidth(), ClosedHeight);
        OwnResize = 0;
        // AppliedOpenState is updated before ListClosed fires, so a handler that relayouts finds
        // the close already applied and does not apply it again. If the handler destroys the box,
        // the function returns before touching any member.
        AppliedOpenState = open;
        LifeMark mark(*this);
        ListClosed.Fire(this, 0);
        if (!mark.IsAlive())
            return;
    } else if (open != 0) {
        BringToTop();
    }
    AppliedOpenState = open;
}

// --- layout and paint ------------------------------------------------------------------------

void rg_KorvelZuGeKuang1::Relayout(int32_t)
{
    // Relayout does nothing before the box is first shown, while redrawing is off, without a
    // window, or when it is called again from inside itself; m_Relayouting guards against that
    // re-entry.
    if (WasShown == 0 || RedrawEnabled == 0 || !HasWindow() || m_Relayouting != 0)
        return;
    m_Relayouting = 1;
    LifeMark mark(*this);
    ApplyListState();
    // ApplyListState can fire ListClosed, whose handler may destroy the box; nothing below may run
    // in that case.
    if (!mark.IsAlive())
        return;

    const int32_t spacing = ScaleForDpi(Spacing);
    // When the list opens upward it sits above the face, so the face starts ListHeight down the
    // board.
    const int32_t faceTop = ListOpen != 0 && OpensUpward != 0 ? ListHeight : 0;
    int32_t textLeft = 0;
    // Mode 2 has no edit field; in that mode PaintFace draws the current item's text on the face
    // instead.
    if (Mode == 2) {
        EditField.Hide();
    } else {
        EditField.Show();
        if (Icons.LargestWidth >= 1)
            textLeft = Icons.LargestWidth + 2 * spacing;
        if (CaptionWidth > 0)
            textLeft += CaptionWidth + (Icons.LargestWidth >= 1 ? spacing : 2 * spacing);
        // The edit field sits inside the face's 1-pixel border and runs from textLeft to an eighth
        // of the face height short of the handle.
        EditField.Move(textLeft + 1, faceTop + 1, HandleLeft() - ClosedHeight / 8 - textLeft - 1, ClosedHeight - 2);
    }

    if (ListOpen != 0) {
        PaintList();
    } else {
        // When the list is closed, the box shrinks back to the face height; a ClosedHeight of 0
        // leaves the height as it is.
        if (ClosedHeight != 0 && ClosedHeight != Board.GetHeight()) {
            OwnResize = 1;
            SetHeight(ClosedHeight);
            OwnResize = 0;
        }
        if (m_ScrollBar)
            m_ScrollBar->Hide();
    }
    PaintFace(textLeft);
    // List and face are both drawn on Board, which is then copied to Face in one step.
    rg_painter::CopyDC(Board, Face);
    m_Relayouting = 0;
}

void rg_KorvelZuGeKuang1::PaintList()
{
    const int32_t spacing = ScaleForDpi(Spacing);
    // While the list is open, the box is as high as the face plus the list.
    if (GetClientHeight() != ClosedHeight + ListHeight) {
        OwnResize = 1;
        SetHeight(ClosedHeight + ListHeight);
        OwnResize = 0;
    }
    const int32_t width = GetClientWidth();
    const int32_t visible = VisibleRowCount();
    // A scroll bar is needed only when there are more rows than are visible. Its maximum makes the
    // last position show the last rows; for example, 12 items with 5 visible give maximum 8, whose
    // TopIndex 7 shows rows 7 to 11.
    if (ItemCount() - visible > 0) {
        rg_KorvelGunDongTiao1& bar = GetScrollBar();
        const int32_t maximum = ItemCount() - visible + 1;
        // The bar is refreshed only when its range changes, so a layout does not repaint it every
        // time.
        if (bar.Total != ItemCount() || bar.Maximum != maximum) {
            bar.Total = ItemCount();
            bar.Maximum = maximum;
            bar.Refresh(0, 0, 1);
        }
        // The bar spans the list's full height at its right edge. When the list opens upward, the
        // list area, and so the bar, starts at the top.
        bar.Move(width - bar.GetWidth() - 1, OpensUpward != 0 ? 0 : ClosedHeight, bar.GetWidth(),
                 GetClientHeight() - ClosedHeight);
        bar.Show();
        bar.BringToTop();
    } else {
        // Every row fits: a list that shrank after it was scrolled starts at its first row again.
        TopIndex = 0;
        if (m_ScrollBar)
            m_ScrollBar->Hide();
    }
    Board.SetPen(plat::PS_SOLID, 1, kListPen);
    Board.SetBrush(rg_painter::kBrushSolid, kListFill);
    if (OpensUpward != 0) {
        Board.DrawRect(0, 0, width, Board.GetClientHeight() - ClosedHeight);
        DrawY = spacing;
    } else {
        Board.DrawRect(0, ClosedHeight, width, Board.GetClientHeight());
        DrawY = ClosedHeight + spacing;
    }
    // NumberedCount counts the non-separator items, and its digit count sets the width to which
    // DrawItemText pads numbers.
    if (NumberItems == 1) {
        NumberedCount = 0;
        for (const rg_KorvelXiangMu& item : Items)
            NumberedCount += item.IsSeparator() ? 0 : 1;
    }
    int32_t number = 0;
    const int32_t row = RowHeight();
    // The loop runs visible + 1 indices so that a partly shown last row is still drawn; indices
    // past the end are skipped.
    for (int32_t i = TopIndex; i <= TopIndex + visible; ++i) {
        if (!IsValidIndex(i))
            continue;
        DrawX = spacing;
        if (!Items[i].IsSeparator())
            ++number;
        // number counts non-separator rows starting from the first shown row, so the top row after
        // scrolling is numbered 1; a separator leaves the count unchanged.
        DrawItem(Items[i], row, i == HoverIndex, i == CurrentIndex, false, 0, false, number);
        DrawY += row;
    }
}

void rg_KorvelZuGeKuang1::PaintFace(int32_t textLeft)
{
    const int32_t spacing = ScaleForDpi(Spacing);
    const int32_t width = GetClientWidth();
    DrawY = ListOpen != 0 && OpensUpward != 0 ? ListHeight : 0;
    // The border takes HotBorderColour while the pointer is inside the box.
    Board.SetPen(plat::PS_SOLID, 1, Resolve(PointerInside != 0 ? HotBorderColour : BorderColour));
    Board.SetBrush(rg_painter::kBrushSolid, Resolve(BackColour));
    Board.DrawRect(0, DrawY, width, DrawY + ClosedHeight);
    if (Mode != 2) {
        // Divider lines mark the left and right edges of the edit field, the left one only when an
        // icon column or caption precedes it.
        if (Icons.LargestWidth >= 1 || CaptionWidth > 0)
            Board.DrawLine(textLeft, DrawY, textLeft, DrawY + ClosedHeight);
        const int32_t editRight = EditField.GetLeft() + EditField.GetWidth();
        Board.DrawLine(editRight, DrawY, editRight, DrawY + ClosedHeight);
    }

    DrawX = spacing;
    const int32_t rightMargin = Board.GetClientWidth() - HandleLeft();
    // The face shows the current item. When the edit field shows the text (any Mode other than 2),
    // only the icon and caption are drawn. With no valid current item, the face shows the first
    // item, or the placeholder for an empty list, always without text.
    if (IsValidIndex(CurrentIndex))
        DrawItem(Items[CurrentIndex], ClosedHeight, false, false, Mode != 2, rightMargin, true, 0);
    else
        DrawItem(Items.empty() ? Placeholder() : Items[0], ClosedHeight, false, false, true, 0, true, 0);

    // The handle is three squares, each a quarter of the face high, with gaps of a sixth of a
    // square, centred vertically. For example, ClosedHeight 32 gives squares of 8 and gaps of 1, a
    // total of 26, starting 3 pixels down.
    const int32_t h = ClosedHeight / 4;
    if (NoHandle != 0 || h <= 0)
        return;
    // The handle is drawn hot while it is hovered and for as long as the list is open.
    const bool hot = HandleHot != 0 || ListOpen != 0;
    Board.SetPen(plat::PS_SOLID, 1, hot ? kHotHandlePen : kHandlePen);
    Board.SetBrush(rg_painter::kBrushSolid, hot ? kHotHandleFill : kHandleFill);
    const int32_t left = Board.GetClientWidth() - ClosedHeight / 8 - h;
    int32_t top = DrawY + (ClosedHeight - 3 * h - 2 * (h / 6)) / 2;
    for (int square = 0; square < 3; ++square) {
        Board.DrawRect(left, top, left + h, top + h);
        top += h + h / 6;
    }
}

void rg_KorvelZuGeKuang1::ApplyBoardFont(bool bold)
{
    // Bold marks the selected row. The font is passed to Board only when its text form changes,
    // which avoids a font switch for every row.
    BoxFont.Bold = bold ? 1 : 0;
    const CWString text = BoxFont.ToText();
    if (text.View() != m_BoardFontText.View()) {
        Board.SetFont(text.View());
        m_BoardFontText = text;
    }
}

void rg_KorvelZuGeKuang1::DrawItem(const rg_KorvelXiangMu& item, int32_t height, bool hovered, bool selected,
                                   bool textHidden, int32_t rightMargin, bool withCaption, int32_t number)
{
    const int32_t spacing = ScaleForDpi(Spacing);
    // A separator is drawn as a horizontal line through the row's middle, inset by two spacings
    // and kept clear of a shown scroll bar; it gets no icon and no text.
    if (&item != &Placeholder() && item.IsSeparator()) {
        Board.SetPen(plat::PS_SOLID, 1, kListPen);
        const int32_t y = DrawY + height / 2;
        Board.DrawLine(2 * spacing, y, Board.GetClientWidth() - 2 * spacing - ScrollBarShownWidth(), y);
        return;
    }
    // Once any icon exists, every row gets an icon column LargestWidth wide, even rows without an
    // icon, so that the texts line up.
    if (Icons.LargestWidth >= 1) {
        if (item.IconIndex >= 0 && item.IconIndex < Icons.GetCount()) {
            const rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei picture = Icons.GetPicture(item.IconIndex);
            if (!picture.IsEmpty()) {
                // The icon group's fixed sizes, when set, replace the picture's own for centring;
                // for example, a column of 20 and a picture of 16 put the icon at DrawX + 3.
                const int32_t pictureWidth = Icons.FixedWidth != 0 ? Icons.FixedWidth : picture.GetWidth();
                const int32_t pictureHeight = Icons.FixedHeight != 0 ? Icons.FixedHeight : picture.GetHeight();
                const int32_t rowHeight = height != 0 ? height : Icons.LargestHeight;
                const int32_t option = Icons.Options.Get(item.IconIndex);
                const int32_t x = DrawX + (Icons.LargestWidth - pictureWidth) / 2 + 1;
                const int32_t y = DrawY + (rowHeight - pictureHeight) / 2 + 1;
                // A drawn size of 0 means the picture's own size and is passed on as -1.
                const int32_t drawWidth = IconDrawWidth != 0 ? IconDrawWidth : -1;
                const int32_t drawHeight = IconDrawHeight != 0 ? IconDrawHeight : -1;
                // Icons are rendered on a transparent background: they are laid over the row
                // through their alpha, since a plain copy would show their corners black.
                if (option != 0 && option != -1)
                    Board.DrawImage(picture.GetHandle(), x, y, drawWidth, drawHeight, -option);
                else
                    rg_Korvel_MingLingJi::DrawPicture(Board, picture.GetHandle(), x, y, drawWidth, drawHeight, 0);
            }
        }
        DrawX += spacing + Icons.LargestWidth;
    }
    ApplyBoardFont(selected);
    // The caption is drawn only with the face's row (withCaption), before the text. It is centred
    // vertically on CaptionHeight + 2 when a height was measured, otherwise on LineHeight.
    if (withCaption && CaptionWidth > 0) {
        Board.SetTextColor(Resolve(CaptionColour));
        const int32_t captionHeight = CaptionHeight != 0 ? CaptionHeight + 2 : LineHeight;
        Board.DrawText(3, DrawX, DrawY + (height - captionHeight) / 2, Caption.View());
        DrawX += spacing + CaptionWidth;
    }
    // On the face, when the edit field shows the text, drawing stops after the icon and caption.
    if (textHidden)
        return;
    // The tooltip is updated even for the placeholder, which then stops before any text or swatch.
    UpdateRowTooltip(item, hovered);
    if (&item == &Placeholder())
        return;
    // A ColourMode above zero draws each row as a colour swatch instead of as text.
    if (ColourMode > 0)
        DrawSwatch(item, height, hovered, rightMargin);
    else
        DrawItemText(item, height, hovered, withCaption, number);
}

void rg_KorvelZuGeKuang1::DrawItemText(const rg_KorvelXiangMu& item, int32_t height, bool hovered,
                                       bool withCaption, int32_t number)
{
    plat::COLORREF colour = 0;
    // Grey takes precedence over everything. Next comes a State of 2 or more, which is itself the
    // colour. Then comes the hover colour. A plain row stays at colour 0.
    if (GreyAllItems == 1 || item.State == 1)
        colour = kGreyText;
    else if (item.State >= 2)
        colour = static_cast<plat::COLORREF>(item.State);
    else if (hovered)
        colour = kHoveredText;
    // With FaceColourEvent set to 1, the face's text colour goes through FaceTextColour: the
    // handler receives the chosen colour and returns the one that is used.
    if (FaceColourEvent == 1 && withCaption)
        colour = static_cast<plat::COLORREF>(FaceTextColour.Fire(this, 0, static_cast<int32_t>(colour)));
    std::u16string text;
    // With ZeroPadNumbers set, the number is padded to the digit count of NumberedCount; for
    // example, 7 of 120 becomes "007." and otherwise "7.".
    if (NumberItems == 1 && number > 0) {
        const std::u16string digits = DecimalText(number);
        const std::u16string all = DecimalText(NumberedCount);
        if (ZeroPadNumbers == 1 && all.size() > digits.size())
            text.append(all.size() - digits.size(), u'0');
        text += digits + u".";
    }
    text += item.Text.View();
    Board.SetTextColor(colour);
    Board.DrawText(3, DrawX, DrawY + (height - LineHeight) / 2, text);
}

void rg_KorvelZuGeKuang1::DrawSwatch(const rg_KorvelXiangMu& item, int32_t height, bool hovered, int32_t rightMargin)
{
    // A Value of -2 stands for the current colour and -1 for 0xFFFFFF; any other Value is the
    // colour itself.
    plat::COLORREF colour = static_cast<plat::COLORREF>(item.Value);
    if (item.Value == -2)
        colour = static_cast<plat::COLORREF>(CurrentColour);
    else if (item.Value == -1)
        colour = 0xFFFFFF;
    colour = Resolve(colour);
    // When no margin is given, the swatch leaves room for the scroll bar's width, whether or not
    // the bar is shown.
    if (rightMargin == 0)
        rightMargin = m_ScrollBar ? m_ScrollBar->GetWidth() : 0;
    const int32_t top = DrawY + (height - LineHeight) / 2;
    // A hovered swatch grows by 3 scaled pixels on every side.
    const int32_t grow = hovered ? ScaleForDpi(3) : 0;
    Board.SetPen(plat::PS_SOLID, 1, kSwatchPen);
    Board.SetBrush(rg_painter::kBrushSolid, colour);
    Board.DrawRect(DrawX - grow, top - grow, GetClientWidth() - rightMargin - ScaleForDpi(5) + grow,
                   top + LineHeight + grow);
    // Brightness weighs the red, green and blue bytes (COLORREF keeps red in the lowest byte) with
    // the standard luma weights. A result of 128 or more gets black text, anything less gets
    // white; for example, 0x00FF00 gives about 150 and so black text.
    const double brightness = 0.299 * (colour & 0xFF) + 0.587 * ((colour >> 8) & 0xFF) + 0.114 * ((colour >> 16) & 0xFF);
    Board.SetTextColor(brightness >= 128 ? 0x000000 : 0xFFFFFF);
    Board.DrawText(3, DrawX + ScaleForDpi(3), top, item.Text.View());
}

// A row whose text is cut off shows it whole as the face's tooltip while the pointer is on it.
void rg_KorvelZuGeKuang1::UpdateRowTooltip(const rg_KorvelXiangMu& item, bool hovered)
{
    // Only a hovered plain row (not greyed, State 0) can take over the tooltip. The face's
    // tooltip, or HintText if the face has none, is saved once in SavedHint and restored as soon
    // as the row fits or stops qualifying.
    const bool plain = GreyAllItems != 1 && item.State == 0;
    if (hovered && plain) {
        CWString fontText = FontText;
        const int32_t textWidth = rg_Korvel_MingLingJi::MeasureTextWidth(Board, item.Text.View(), fontText);
        // The text does not fit when its width plus its left offset exceeds the board width less
        // any shown scroll bar.
        if (Board.GetClientWidth() - ScrollBarShownWidth() < textWidth + DrawX) {
            if (SavedHint.IsEmpty())
                SavedHint = Face.GetTooltip().IsEmpty() ? HintText : Face.GetTooltip();
            Face.SetTooltip(item.Text.View());
        } else if (!SavedHint.IsEmpty()) {
            Face.SetTooltip(SavedHint.View());
            SavedHint = CWString();
        }
    } else if (hovered) {
        if (!SavedHint.IsEmpty()) {
            Face.SetTooltip(SavedHint.View());
            SavedHint = CWString();
        }
    } else if (!SavedHint.IsEmpty() && HoverIndex == -1) {
        Face.SetTooltip(SavedHint.View());
        SavedHint = CWString();
    }
}

// --- opening and closing ---------------------------------------------------------------------

void rg_KorvelZuGeKuang1::ToggleList()
{
    // ListOpen flips first. Closing while a choosable row is hovered (not a separator, State 0)
    // chooses that row; otherwise the list just relayouts closed.
    ListOpen = ListOpen != 0 ? 0 : 1;
    LifeMark mark(*this);
    if (ListOpen == 0) {
        const bool choosable = IsValidIndex(HoverIndex) && !Items[HoverIndex].IsSeparator() &&
                               Items[HoverIndex].State == 0;
        if (choosable) {
            if (!ChooseHoveredRow())
                return;
        } else {
            // Nothing is chosen; the list closes at once.
            Relayout();
        }
    } else {
        OpenList();
    }
    if (!mark.IsAlive())
        return;
    // Focus goes back to the box after closing only while RefocusAfterClose is 1, that is, while
    // the face had the focus.
    if (RefocusAfterClose == 1 && ListOpen == 0)
        plat::SetFocus(GetWindow());
}

bool rg_KorvelZuGeKuang1::CloseOpenList()
{
    // Returns false only when closing destroyed the box, so callers know whether they may go on.
    if (ListOpen == 0)
        return true;
    LifeMark mark(*this);
    ToggleList();
    return mark.IsAlive();
}

bool rg_KorvelZuGeKuang1::ChooseHoveredRow()
{
    // HoverIndex is copied first because the events fired below can change it.
    const int32_t row = HoverIndex;
    LifeMark mark(*this);
    SelectIndex(row);
    if (!mark.IsAlive())
        return false;
    // In a list that is not a colour list, Mode 1 fires ItemChosen at once. Other modes first
    // process pending messages while holding input, then fire SelectionChanged.
    if (ColourMode <= 0) {
        if (Mode == 1) {
            ItemChosen.Fire(this, 0);
        } else {
            ProcessPendingMessagesHoldingInput();
            if (!mark.IsAlive())
                return false;
            SelectionChanged.Fire(this, 0);
        }
    } else if (row == 0) {
        // The custom-colour row asks the colour chooser; a cancel brings the previous colour back.
        int32_t chosen = -1;
        {
            rg_KorvelYanSeXuanZeChuangKouLei chooser;
            chosen = chooser.ShowPopup(GetWindow(), CurrentColour);
        }
        if (!mark.IsAlive())
            return false;
        if (chosen == -1) {
            SelectByValue(CurrentColour);
        } else {
            SelectByValue(chosen);
            ProcessPendingMessagesHoldingInput();
            if (!mark.IsAlive())
                return false;
            ColourChanged.Fire(this, 0);
        }
    } else {
        // Any colour row other than the first makes its Value the current colour directly.
        CurrentColour = Items[row].Value;
        ProcessPendingMessagesHoldingInput();
        if (!mark.IsAlive())
            return false;
        ColourChanged.Fire(this, 0);
    }
    return mark.IsAlive();
}

void rg_KorvelZuGeKuang1::OpenList()
{
    LifeMark mark(*this);
    if (BeforeOpen.Fire(this, 0) != 0) {
        // The handler refused: the list stays closed.
        if (mark.IsAlive())
            ListOpen = 0;
        return;
    }
    if (!mark.IsAlive())
        return;
    // Decides whether to scroll the current item into view: in colour mode only while Ctrl is
    // held, otherwise when OnOpenScroll is 1.
    const bool locate = ColourMode > 0 ? KeyDown(plat::VK_CONTROL) : OnOpenScroll == 1;
    if (locate) {
        // With an edit field, the first item whose text equals the edited text becomes current
        // before the list opens.
        if (Mode != 2) {
            const CWString edited = EditField.GetText();
            for (int32_t i = 0; i < ItemCount(); ++i) {
                if (Items[i].Text.View() == edited.View()) {
                    if (i != CurrentIndex) {
                        SelectIndex(i);
                        if (!mark.IsAlive())
                            return;
                    }
                    break;
                }
            }
        }
        if (!IsValidIndex(CurrentIndex)) {
            Relayout();
            return;
        }
        // The list state is applied before VisibleRowCount, so ListHeight already reflects the new
        // placement.
        ApplyListState();
        if (!mark.IsAlive())
            return;
        const int32_t visible = VisibleRowCount();
        // Finds the smallest scroll that shows CurrentIndex; for example, TopIndex 0, 5 visible
        // rows and current item 9 give target 5, which shows rows 5 to 9.
        int32_t target = TopIndex;
        if (CurrentIndex < TopIndex)
            target = CurrentIndex;
        else if (CurrentIndex > TopIndex + visible - 1)
            target = CurrentIndex - visible + 1;
        // The scroll bar is made here when the list needs one, so that even the first opening
        // shows the current item.
        if (target != TopIndex && ItemCount() > visible) {
            rg_KorvelGunDongTiao1& bar = GetScrollBar();
            bar.Total = ItemCount();
            bar.Maximum = ItemCount() - visible + 1;
            // ScrollTo takes a 1-based bar position, hence target + 1.
            ScrollTo(target + 1);
        }
        Relayout();
        return;
    }
    // Without locating, colour mode and OnOpenScroll 2 put an existing bar back at the top;
    // otherwise the list keeps its last scroll.
    if ((ColourMode > 0 || OnOpenScroll == 2) && m_ScrollBar)
        ScrollTo(1);
    Relayout();
}

// --- pointer, presses, focus -----------------------------------------------------------------

int32_t rg_KorvelZuGeKuang1::OnPointerMove(CTesObject* source, int32_t x, int32_t y, int32_t keys)
{
    if (source != &Face)
        return 0;
    bool repaint = false;
    // offset is y measured within the list area, below the face when the list opens downward, less
    // half a spacing. For example, face 30, spacing 4, row 24 and y 80 give 48, which is row 2
    // past TopIndex.
    const int32_t offset = y - SpacingPixels() / 2 - (OpensUpward != 0 ? 0 : ClosedHeight);
    // Only an upward list bounds offset from below, by ListHeight. A hover index past the last
    // item does not pass IsValidIndex wherever it is used.
    const bool inList = ListOpen != 0 && offset >= 0 && (OpensUpward == 0 || ListHeight >= offset);
    const int32_t row = RowHeight();
    HoverIndex = inList && row > 0 ? offset / row + TopIndex : -1;
    if (HoverIndex != LastHoverIndex) {
        LastHoverIndex = HoverIndex;
        repaint = true;
    }
    // A result of 1 from HoverTracker marks the pointer entering the box; the poll that watches
    // for clicks elsewhere is stopped while the pointer is inside.
    if (HoverTracker.OnMouseMove(this, x, y) == 1) {
        PointerInside = 1;
        PollTimer.SetPeriod(0);
        repaint = true;
    }
    // The handle counts only within the face's strip, which is the bottom strip when the list
    // opens upward.
    const bool overHandle =
        x >= HandleLeft() && (OpensUpward != 0 ? y > GetClientHeight() - ClosedHeight : y < ClosedHeight);
    // A single Relayout covers both a change in the handle's hot state and a change of the hovered
    // row.
    if (overHandle != (HandleHot != 0)) {
        HandleHot = overHandle ? 1 : 0;
        Relayout();
    } else if (repaint) {
        Relayout();
    }
    PointerMoved.Fire(this, 0, x, y, keys);
    return 0;
}

int32_t rg_KorvelZuGeKuang1::OnLeftDown(CTesObject* source, int32_t x, int32_t y, int32_t keys)
{
    if (source != &Face)
        return 0;
    LifeMark mark(*this);
    LeftDown.Fire(this, 0, x, y, keys);
    if (!mark.IsAlive())
        return 0;
    // PressedInside tells the poll that the button went down inside the box, and ClickArmed pairs
    // this press with the next release.
    PressedInside = 1;
    ClickArmed = 1;
    return 0;
}

int32_t rg_KorvelZuGeKuang1::OnLeftUp(CTesObject* source, int32_t x, int32_t, int32_t)
{
    if (source != &Face)
        return 0;
    PressedInside = 0;
    if (ClickArmed == 0)
        return 0;
    ClickArmed = 0;
    // A release over the text area of a closed box first asks TextAreaReleased: a result of 1
    // keeps the box closed, and so does an empty list unless OpenWhenEmpty is 1. A release on the
    // handle, or any release while the list is open, toggles directly.
    if (ListOpen == 0 && x < HandleLeft() - ScaleForDpi(Spacing)) {
        LifeMark mark(*this);
        const int32_t keepClosed = TextAreaReleased.Fire(this, 0);
        if (!mark.IsAlive() || keepClosed == 1)
            return 0;
        if (Items.empty() && OpenWhenEmpty != 1)
            return 0;
    }
    ToggleList();
    return 0;
}

int32_t rg_KorvelZuGeKuang1::OnDoubleClick(CTesObject* source, int32_t, int32_t, int32_t)
{
    if (source != &Face)
        return 0;
    // A double click first closes an open list, and fires only if the box survived the close.
    if (!CloseOpenList())
        return 0;
    DoubleClicked.Fire(this, 0);
    return 0;
}

int32_t rg_KorvelZuGeKuang1::OnFocusGained(CTesObject* source)
{
    if (source == &Face)
        RefocusAfterClose = 1;
    return 0;
}

int32_t rg_KorvelZuGeKuang1::OnFocusLost(CTesObject* source)
{
    if (source != &Face)
        return 0;
    RefocusAfterClose = 0;
    // Losing focus closes the list without choosing a row and clears the refocus request.
    ListOpen = 0;
    Relayout();
    return 0;
}

// --- closing by a click elsewhere ------------------------------------------------------------

int32_t rg_KorvelZuGeKuang1::OnPointerLeft(CTesObject*, CTesWinControl*, CTesWinControl*, int32_t)
{
    // Leaving clears every hover state. If the list is open, the poll timer then starts so that a
    // click elsewhere can close it.
    PointerInside = 0;
    HandleHot = 0;
    HoverIndex = -1;
    LastHoverIndex = -1;
    LifeMark mark(*this);
    Relayout();
    if (mark.IsAlive() && ListOpen != 0)
        PollTimer.SetPeriod(kPollPeriod);
    return 0;
}

int32_t rg_KorvelZuGeKuang1::OnPollTick(CTesObject*)
{
    // A released button clears PressedInside, and a press that began inside the box is ignored.
    // Any other press stops the timer and closes an open list without choosing a row.
    if (!KeyDown(plat::VK_LBUTTON)) {
        PressedInside = 0;
        return 0;
    }
    if (PressedInside == 1)
        return 0;
    PollTimer.SetPeriod(0);
    if (ListOpen != 0) {
        ListOpen = 0;
        if (RefocusAfterClose == 1)
            plat::SetFocus(GetWindow());
        Relayout();
    }
    return 0;
}

// --- wheel -----------------------------------------------------------------------------------

void rg_KorvelZuGeKuang1::OnWheel(int32_t delta)
{
    // With the list's bar shown, the wheel scrolls one row per notch, upward for a positive delta.
    // Otherwise, while the pointer is inside the box, it steps the current item and wraps at both
    // ends.
    const int32_t step = delta > 0 ? 1 : -1;
    if (m_ScrollBar && m_ScrollBar->IsVisible()) {
        ScrollTo(m_ScrollBar->Position - step);
        return;
    }
    if (PointerInside != 1)
        return;
    const int32_t last = ItemCount() - 1;
    // Example with 4 items: current item 0 and a positive delta give -1, which wraps to 3. With no
    // valid current item the step starts from -1, so a negative delta selects 0. An empty list
    // gives -1.
    int32_t next = (IsValidIndex(CurrentIndex) ? CurrentIndex : -1) - step;
    if (next < 0)
        next = last;
    else if (next > last)
        next = 0;
    LifeMark mark(*this);
    SelectIndex(next);
    if (mark.IsAlive())
        SelectionChanged.Fire(this, 0);
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
