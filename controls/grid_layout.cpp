// The grid's layout: the header (which also decides the columns shown), the body font and the
// sizes that follow from it, the scroll bars, and scrolling a cell into view.
#include <algorithm>
#include <mutex>

#include "base/message_pump.h"
#include "controls/grid.h"
#include "drawing/control_glyphs.h"
#include "drawing/text_fitting.h"
#include "foundation/key_state.h"
#include "platform/gdi/objects.h"
#include "platform/window/keys.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

using rg_Korvel_MingLingJi::ScaleForDpi;
using rg_Korvel_MingLingJi::TruncateToInt32;
using rg_tessur_MFCJieMian_base::rg_painter;

namespace {

// Builds the text that SetFont and FromText take, and that LayOutHeader compares with the panel's
// current font. For example, face "Arial" and size 9 give "Arial, 9, 0, 0, 0, 0, 0".
CWString FontText(const CWString& face, int32_t size)
{
    CWString text = face;
    text.Append(u", ");
    text.Append(CWString(size));
    text.Append(u", 0, 0, 0, 0, 0");
    return text;
}

}  // namespace

// Redraws every header cell from scratch and rebuilds VisibleColumns and VisibleColumnRights,
// which EnsureVisible reads. When the header height changes, it also moves both body panels. A
// noRepaint of 1 skips the body repaint at the end.
void rg_KorvelChaoLieKuang::LayOutHeader(int noRepaint)
{
    ++LayoutsDrawn;
    rg_painter& header = HeaderPanel;
    header.SetTextColor(HeaderTextColor);
    const CWString font = FontText(HeaderFontFace, HeaderFontSize);
    if (header.GetFontText() != font)
        header.SetFont(font.View());
    const int32_t t = header.TextExtent(u"A").cy;
    // For example, with FixedHeaderHeight 0, t 16 and ScaleForDpi(6) giving 6, base is 22. With
    // CheckBoxSize 13, HeaderImageSize 24 and RowSpacing 2, h is then 26.
    const int32_t base = FixedHeaderHeight >= 1 ? ScaleForDpi(FixedHeaderHeight) : ScaleForDpi(6) + t;
    const int32_t h = std::max({base, CheckBoxSize, t, HeaderImageSize}) + RowSpacing;
    if (header.GetHeight() != h) {
        header.SetHeight(h);
        // The body starts one pixel above the header's bottom, so the two outlines share a row.
        // The slot count is redone because the body's height changed.
        BodyBoard.Move(0, h - 1, GetClientWidth(), GetClientHeight() - h);
        BodyPanel.Move(0, h - 1, GetClientWidth(), GetClientHeight() - h);
        CountRowSlots();
    }

    // Drawing is held back until every cell is drawn, and is turned on again below.
    header.SetRedraw(false);
    header.Clear();
    VisibleColumns.Clear();
    VisibleColumnRights.Clear();
    const int32_t headerWidth = header.GetClientWidth();
    const int32_t ellipsis = header.TextExtent(u"..").cx;
    // The hot column is drawn white while the left button is down, showing it pressed, and in
    // HeaderHotColor otherwise.
    const bool buttonDown = rg_Korvel_MingLingJi::IsKeyDown(plat::VK_LBUTTON) != 0;
    int32_t x = 0;
    // The loop stops at the first column whose left edge reaches the header's width, so columns
    // past the right edge are not recorded. A zero-width column is still recorded, with its right
    // edge equal to its left.
    for (int32_t i = std::max(0, FirstVisibleColumn); i < GetColumnCount() && x < headerWidth; ++i) {
        const rg_KorvelChaoLieKuangBiaoTouLie* column = GetColumn(i);
        header.SetPen(plat::PS_SOLID, 1, BorderColor);
        header.SetBrush(rg_painter::kBrushSolid,
                        i != HotColumn ? HeaderBackColor : (buttonDown ? 0xFFFFFF : HeaderHotColor));
        int32_t right = x + ScaleForDpi(column->Width);
        // A column crossing the right edge is clipped there, and its outline is not widened by the
        // shared pixel.
        const bool cut = right > headerWidth;
        if (cut)
            right = headerWidth;
        VisibleColumns.Append(i);
        VisibleColumnRights.Append(right);
        // Neighbouring outlines overlap, so that a border is one pixel wide.
        header.DrawRect(x, 0, cut ? right : right + 1, h);
        int32_t textLeft = x + CellPadding;
        // Room is recomputed on each call because textLeft moves on past the box and the picture.
        // For example, with x 0, right 100 and CellPadding 8, the room is 100 - 4 - 8 = 88.
        auto room = [&] { return right - CellPadding / 2 - textLeft; };
        // The check-all box belongs to column 0 only. It is drawn only if it fits the room left;
        // otherwise the title starts where the box would have been.
        if (ShowCheckBoxes && HeaderCheckBox && i == 0) {
            textLeft += TruncateToInt32(CellPadding * 0.3);
            if (CheckBoxSize <= room()) {
                DrawCheckBox(HeaderCheckState, header, textLeft, (h - CheckBoxSize) / 2, CheckBoxSize);
                textLeft += CellPadding + TruncateToInt32(CellPadding * 0.3) + CheckBoxSize;
            }
        }
        const int32_t image = column->HeaderImage;
        // The picture is drawn only when the column's index is in the list and the picture fits;
        // it is centred vertically by its own height.
        if (HeaderImageSize != 0 && image >= 0 && image < HeaderImageList.GetCount() && HeaderImageSize <= room()) {
            const auto* picture = HeaderImageList.GetAs<rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei>(image);
            rg_Korvel_MingLingJi::DrawPicture(header, picture->GetHandle(), textLeft, (h - picture->GetHeight()) / 2,
                                              -1, -1, 0);
            textLeft += CellPadding + HeaderImageSize;
        }
        CWString title = column->Title;
        // The title is cut to the room with a ".." of width ellipsis.
        rg_Korvel_MingLingJi::FitTextWithEllipsis(header, title, room(), ellipsis, HeaderFontSize);
        if (!title.IsEmpty())
            header.DrawText(3, textLeft, (h - t + 1) / 2, title.View());
        x = right;
    }
    // Any width right of the last column is filled with HeaderEmptyColor.
    if (x < headerWidth) {
        header.SetPen(plat::PS_SOLID, 1, BorderColor);
        header.SetBrush(rg_painter::kBrushSolid, HeaderEmptyColor);
        header.DrawRect(x, 0, headerWidth, h);
    }
    header.SetRedraw(true);
    if (noRepaint != 1)
        Paint(-1, -1, 0, 0, 0, 0);
}

void rg_KorvelChaoLieKuang::ApplyFonts()
{
    // BodyFont is always updated, but the measurements below need the board's window; without one,
    // RowHeight and the slot count keep their old values.
    BodyFont.FromText(FontText(BodyFontFace, BodyFontSize).View());
    if (!BodyBoard.HasWindow())
        return;
    BodyBoard.SetFont(BodyFont.ToText().View());
    EllipsisWidth = BodyBoard.TextExtent(u"..").cx;
    TextHeight = BodyBoard.TextExtent(u"A").cy;
    // A fixed height is scaled by the DPI factor and truncated; otherwise the row is the text
    // height plus six scaled pixels.
    RowHeight = FixedRowHeight >= 1 ? TruncateToInt32(FixedRowHeight * rg_Korvel_MingLingJi::DpiScale())
                                    : TextHeight + ScaleForDpi(6);
    // A row is never shorter than the check box, the text or the cell picture, so adding a larger
    // cell image makes every row taller.
    RowHeight = std::max({RowHeight, CheckBoxSize, TextHeight, CellImageSize});
    CountRowSlots();
    // A new background rebuilds the board in that colour alone, so the rows are drawn on it
    // again at once: a paint of a few rows would otherwise show the others wiped.
    if (BodyBoard.GetBackColor() != BodyBackColor) {
        BodyBoard.SetBackColor(BodyBackColor);
        Paint(-1, -1, 0, 0, 0, 1);
    }
}

void rg_KorvelChaoLieKuang::CountRowSlots()
{
    // The last slot may be cut off by the body's bottom edge.
    const int32_t usable = BodyBoard.GetClientHeight() - 2;
    // A rounded-up division counts a partly shown last slot. For example, with usable 100 and a
    // pitch of 22, (100 + 21) / 22 gives 5 slots. A body 2 pixels tall or less gets 0.
    VisibleRowCount = usable > 0 ? (usable + RowPitch() - 1) / RowPitch() : 0;
}

int32_t rg_KorvelChaoLieKuang::ColumnWidthLimit() const
{
    if (!BodyBoard.HasWindow())
        return 0;
    // The bar's width is subtracted whether or not the bar is shown.
    return BodyBoard.GetClientWidth() - VerticalBar.GetWidth();
}

int32_t rg_KorvelChaoLieKuang::ColumnRoom() const
{
    if (!BodyBoard.HasWindow())
        return 0;
    const int32_t body = BodyBoard.GetClientWidth();
    // UpdateScrollBars shows the vertical bar when the rows, and a horizontal bar's row, reach
    // the row slots, and places it its width and two pixels in from the grid's right edge.
    const bool verticalBar = GetRowCount() + 1 >= VisibleRowCount;
    // For example, with body 500, client 520 and a bar 17 wide, the room is min(500, 501) = 500;
    // without the bar it is 499.
    const int32_t room = verticalBar ? std::min(body, GetClientWidth() - VerticalBar.GetWidth() - 2) : body - 1;
    return std::max(room, 0);
}

// Decides which bars are shown, places them, sets their ranges and then their backdrops. It
// returns false as soon as a move or refresh has destroyed the grid, and the caller must then stop
// touching it.
bool rg_KorvelChaoLieKuang::UpdateScrollBars()
{
    const int32_t clientWidth = GetClientWidth();
    const int32_t clientHeight = GetClientHeight();
    const int32_t bodyWidth = BodyBoard.GetClientWidth();
    const int32_t bodyTop = BodyBoard.GetTop();
    // The sum is kept in 64 bits so that many wide columns cannot overflow it.
    int64_t total = 0;
    for (int32_t c = 0; c < GetColumnCount(); ++c)
        total += ScaleForDpi(GetColumn(c)->Width);
    HorizontalBarShown = total >= bodyWidth ? 1 : 0;
    // This is decided after the horizontal bar, because a shown horizontal bar takes one row slot.
    VerticalBarShown = GetRowCount() + HorizontalBarShown >= VisibleRowCount ? 1 : 0;

    if (!MoveBar(HorizontalBar, 2, clientHeight - HorizontalBar.GetHeight() - 3,
                 clientWidth - (VerticalBarShown ? VerticalBar.GetWidth() : 0) - 4, -1))
        return false;
    if (!MoveBar(VerticalBar, clientWidth - VerticalBar.GetWidth() - 2, bodyTop + 2, -1,
                 clientHeight - (HorizontalBarShown ? HorizontalBar.GetHeight() : 0) - bodyTop - 5))
        return false;

    if (HorizontalBarShown) {
        // The bar can bring every column but the last ones that fit together to the left edge.
        int32_t shown = 0;
        int32_t fitting = 0;
        int64_t width = 0;
        bool filled = false;
        // Counting from the last column back and skipping zero-width ones, fitting counts the
        // trailing columns that fit in the body together. For example, with widths 100, 200, 150
        // and 120 and a body of 300: 120 and 270 fit, 470 does not, so shown is 4, fitting is 2
        // and the maximum is kColumnStep * 3.
        for (int32_t c = GetColumnCount() - 1; c >= 0; --c) {
            const int32_t w = GetColumn(c)->Width;
            if (w <= 0)
                continue;
            ++shown;
            width += ScaleForDpi(w);
            if (!filled && width <= bodyWidth)
                ++fitting;
            else
                filled = true;
        }
        const int32_t maximum = kColumnStep * (shown - fitting + 1);
        if (HorizontalBar.Maximum != maximum) {
            HorizontalBar.Maximum = maximum;
            if (!RefreshBar(HorizontalBar))
                return false;
        }
    } else if (!ResetBarPosition(HorizontalBar)) {
        return false;
    }

    if (VerticalBarShown) {
        // The count is clamped so that Total, and the maximum computed from it below, stay within
        // int32.
        const int32_t rows = static_cast<int32_t>(std::min<int64_t>(GetRowCount(), INT32_MAX - 4));
        if (VerticalBar.Total != rows) {
            VerticalBar.Total = rows;
            if (!RefreshBar(VerticalBar))
                return false;
        }
        // For example, with 100 rows, no horizontal bar and 20 slots, the maximum is 82. Position
        // 82 means TopRow 81, whose last whole row (TopRow + 18) is row 99, the last row.
        const int32_t maximum = rows + HorizontalBarShown - VisibleRowCount + 2;
        if (VerticalBar.Maximum != maximum) {
            VerticalBar.Maximum = maximum;
            if (!RefreshBar(VerticalBar))
                return false;
        }
    } else if (!ResetBarPosition(VerticalBar)) {
        return false;
    }

    // Each backdrop lies under its bar and reaches close to the grid's far edge.
    if (VerticalBarShown)
        VerticalBarBackdrop.Move(VerticalBar.GetLeft(), VerticalBar.GetTop(), VerticalBar.GetWidth() + 1,
                                 clientHeight - 2 - VerticalBar.GetTop());
    if (HorizontalBarShown)
        HorizontalBarBackdrop.Move(HorizontalBar.GetLeft(), HorizontalBar.GetTop(),
                                   clientWidth - 1 - HorizontalBar.GetLeft(), HorizontalBar.GetHeight() + 1);
    ShowBar(VerticalBar, VerticalBarBackdrop, VerticalBarShown != 0);
    ShowBar(HorizontalBar, HorizontalBarBackdrop, HorizontalBarShown != 0);
    return true;
}

bool rg_KorvelChaoLieKuang::MoveBar(rg_KorvelGunDongTiao1& bar, int32_t left, int32_t top, int32_t width,
                                   int32_t height)
{
    // Moving a bar can run handlers that destroy the grid, so the alive flag is taken first and
    // read afterwards.
    const AliveFlag alive = m_Alive.Share();
    bar.Move(left, top, width, height);
    return alive->load();
}

bool rg_KorvelChaoLieKuang::RefreshBar(rg_KorvelGunDongTiao1& bar)
{
    const AliveFlag alive = m_Alive.Share();
    bar.Refresh(0, 0, 1);
    return alive->load();
}

bool rg_KorvelChaoLieKuang::ResetBarPosition(rg_KorvelGunDongTiao1& bar)
{
    // A bar already at its start has nothing to redraw or report.
    if (bar.Position == 1)
        return true;
    {
        // The position is written under the bar's lock, as the wheel handler does.
        std::lock_guard guard(bar.PositionLock);
        bar.Position = 1;
    }
    return RefreshBar(bar);
}

void rg_KorvelChaoLieKuang::ShowBar(rg_KorvelGunDongTiao1& bar, rg_painter& backdrop, bool shown)
{
    // When both already match, nothing is changed, so the stacking order is left alone.
    if (bar.IsVisible() == shown && backdrop.IsVisible() == shown)
        return;
    backdrop.SetVisible(shown);
    bar.SetVisible(shown);
    // The body panels were made after the bars and lie over them; the backdrop lies behind its bar.
    if (shown) {
        backdrop.BringToTop();
        bar.BringToTop();
    }
}

void rg_KorvelChaoLieKuang::EnsureVisible(int64_t row, int32_t column)
{
    if (RowInRange(row)) {
        // For example, with TopRow 10, 12 slots and a horizontal bar, the last whole row is 19.
        // Row 25 gives TopRow 25 - 12 + 2 + 1 = 16, making row 25 the last whole row. Row 5 gives
        // -4, which is clamped to 0.
        const int64_t lastFull = static_cast<int64_t>(TopRow) + VisibleRowCount - 2 - HorizontalBarShown;
        if (row < TopRow || row > lastFull)
            TopRow = static_cast<int32_t>(std::max<int64_t>(0, row - VisibleRowCount + 2 + HorizontalBarShown));
    }
    const AliveFlag alive = m_Alive.Share();
    // Pending messages run here, and any of them may destroy the grid.
    ProcessPendingMessagesHoldingInput();
    if (!alive->load())
        return;
    if (ColumnInRange(column)) {
        const int64_t drawn = VisibleColumns.GetCount();
        // A column left of the first drawn one becomes the first. A column right of the last drawn
        // one moves the first on by the gap; for example, drawn columns {3, 4, 5} and column 7
        // make FirstVisibleColumn 5.
        if (column < FirstVisibleColumn)
            FirstVisibleColumn = column;
        else if (drawn > 0 && column > VisibleColumns.Get(drawn - 1))
            FirstVisibleColumn += column - VisibleColumns.Get(drawn - 1);
        int32_t shown = 0;
        // Only columns with a width count toward the horizontal bar's position, up to and
        // including the first one shown.
        for (int32_t c = 0; c <= FirstVisibleColumn && c < GetColumnCount(); ++c)
            shown += GetColumn(c)->Width > 0 ? 1 : 0;
        const int32_t position = kColumnStep * shown - 4;
        // The vertical bar follows TopRow as well, so that the next wheel step starts from the
        // rows on show.
        // Moving the bar repaints, which pumps messages: a handler meanwhile may destroy the grid.
        SyncVerticalBar();
        if (!alive->load())
            return;
        if (HorizontalBarShown && HorizontalBar.Position != position)
            HorizontalBar.SetPosition(position);
        else
            Relayout(0, 0);
        return;
    }
    // With no column to show, the vertical bar follows TopRow. When the bar does not move, the
    // rows are painted directly.
    if (UpdateScrollBars() && !SyncVerticalBar())
        Paint(row, -1, 1, 0, 0, 0);
}

bool rg_KorvelChaoLieKuang::ScrollToStart()
{
    TopRow = 0;
    FirstVisibleColumn = 0;
    // If the vertical reset finds the grid destroyed, the horizontal bar is not touched.
    return ResetBarPosition(VerticalBar) && ResetBarPosition(HorizontalBar);
}

bool rg_KorvelChaoLieKuang::SyncVerticalBar()
{
    // A return of false tells the caller the bar did not move, either because it is hidden or
    // already at TopRow + 1, so the caller must repaint the rows itself.
    if (!VerticalBarShown || VerticalBar.Position == TopRow + 1)
        return false;
    VerticalBar.SetPosition(TopRow + 1);
    return true;
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
