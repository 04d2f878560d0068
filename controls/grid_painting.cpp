// Drawing the grid's rows: every paint draws on the hidden BodyBoard and then copies the picture
// to BodyPanel in one step. Only the row slots of the body and the columns of the last header
// drawing are drawn, so a paint costs the same wherever the rows lie in a long list.
#include <algorithm>

#include "controls/grid.h"
#include "drawing/control_glyphs.h"
#include "drawing/message_helpers.h"
#include "drawing/text_fitting.h"
#include "platform/gdi/objects.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

using rg_Korvel_MingLingJi::TruncateToInt32;
using rg_tessur_MFCJieMian_base::rg_painter;

namespace {

// Tooltips keep at most this many characters of the cell's full text, cut from its start.
constexpr size_t kLongestTooltip = 1000;

// The leading decimal integer of a text (blanks, a sign, digits up to the first other
// character); 0 when there is none.
int64_t LeadingInteger(std::u16string_view text)
{
    // Parsing goes blanks, then one optional sign, then digits: "  -42%" gives -42, and "abc" or
    // "-" gives 0.
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    int64_t value = 0;
    // Digits stop being taken once the value reaches 1000000, so the magnitude stays below
    // 10000000: "1234567" takes all seven digits, while "12345678" stops at 1234567.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value < 1000000; ++i)
        value = value * 10 + (text[i] - u'0');
    return negative ? -value : value;
}

}  // namespace

// The board's pen and brush are made again only when their colour changes: a paint fills and
// outlines many rectangles in a few colours.
class GridBoardPens {
public:
    // The board is held by reference and must outlive this helper; both caches start at kNone, the
    // value meaning the board's current object is not known.
    explicit GridBoardPens(rg_painter& board) : m_Board(board) {}

    // SetPen is skipped when the colour equals the one last set through this helper, so a run of
    // rectangles in one colour selects the pen once.
    void Pen(plat::COLORREF color)
    {
        if (color != m_Pen)
            m_Board.SetPen(plat::PS_SOLID, 1, color);
        m_Pen = color;
    }
    void Brush(plat::COLORREF color)
    {
        if (color != m_Brush)
            m_Board.SetBrush(rg_painter::kBrushSolid, color);
        m_Brush = color;
    }
    // After drawing that sets pens and brushes of its own.
    void Forget()
    {
        // After Forget the next Pen and Brush calls set their colours again, even if unchanged,
        // because drawing done elsewhere has replaced the board's objects.
        m_Pen = kNone;
        m_Brush = kNone;
    }
    void HollowBrush()
    {
        // A hollow brush is not a colour the cache can hold, so the cache is reset and the next
        // Brush call sets its colour again.
        m_Board.SetBrush(rg_painter::kBrushHollow, 0);
        m_Brush = kNone;
    }
    // A rectangle filled and outlined in one colour.
    void Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, plat::COLORREF color)
    {
        Pen(color);
        Brush(color);
        m_Board.DrawRect(left, top, right, bottom);
    }

private:
    static constexpr plat::COLORREF kNone = 0xFEFEFEFE;
    rg_painter& m_Board;
    plat::COLORREF m_Pen = kNone;
    plat::COLORREF m_Brush = kNone;
};

// The height of one row slot, kept at least 1 so that divisions such as y / p never divide by
// zero: RowHeight 20 and RowSpacing 2 give 22, and y = 50 falls in slot 2.
int32_t rg_KorvelChaoLieKuang::RowPitch() const
{
    return std::max(1, RowHeight + RowSpacing);
}

// One flag per visible slot, slot = row - TopRow; rows out of view are ignored. With TopRow 10,
// five slots and selected rows 3 and 12, only slot 2 is marked. A CurrentRow of -1 marks nothing.
void rg_KorvelChaoLieKuang::MarkSelectedSlots()
{
    SelectionMarks.assign(static_cast<size_t>(std::max(0, VisibleRowCount)), false);
    auto mark = [this](int64_t row) {
        const int64_t slot = row - TopRow;
        if (slot >= 0 && slot < VisibleRowCount)
            SelectionMarks[static_cast<size_t>(slot)] = true;
    };
    if (MultiSelect) {
        const int32_t* selected = SelectedRows.GetData();
        for (int64_t i = 0; i < SelectedRows.GetCount(); ++i)
            mark(selected[i]);
    } else {
        mark(CurrentRow);
    }
}

// A full paint (no column, neither selectionOnly nor singleRow) clears the board and draws the
// border, selection fills, grid lines and every cell; a column or singleRow paint draws only the
// given row; a selectionOnly paint may redraw only the slots whose mark changed.
void rg_KorvelChaoLieKuang::DrawRows(int64_t row, int32_t column, int updateScrollBars, int selectionOnly,
                                     int singleRow)
{
    ++PaintsDrawn;
    // A new background: ApplyFonts draws every row on it at once, the rows asked for here with them.
    if (BodyBoard.GetBackColor() != BodyBackColor) {
        ApplyFonts();
        return;
    }
    const int32_t p = RowPitch();
    const int32_t width = BodyBoard.GetClientWidth();
    const int32_t height = BodyBoard.GetClientHeight();
    const bool full = column == -1 && selectionOnly == 0 && singleRow == 0;
    GridBoardPens pens(BodyBoard);
    if (full)
        BodyBoard.Clear();
    MarkSelectedSlots();
    const int64_t rowCount = GetRowCount();
    const int64_t columnSlots = VisibleColumns.GetCount();
    if (full) {
        pens.HollowBrush();
        pens.Pen(BorderColor);
        BodyBoard.DrawRect(0, 0, width, height);
        // The selection fill ends at the last visible column's right edge, kept inside the border:
        // width 300 with a last edge of 320 gives 299.
        int32_t selectionRight = columnSlots > 0 ? VisibleColumnRights.Get(columnSlots - 1) : width;
        if (selectionRight >= width)
            selectionRight = width - 1;
        for (int32_t j = 0; j < VisibleRowCount; ++j) {
            if (TopRow + j < rowCount && SelectionMarks[static_cast<size_t>(j)])
                pens.Fill(1, j * p + 1, selectionRight, (j + 1) * p, SelectionBackColor);
        }
        pens.Pen(GridLineColor);
        // Each slot's bottom line lies at (j + 1) * p: with p 22 at 22, 44, 66 and so on,
        // including under slots that hold no row.
        for (int32_t j = 0; j < VisibleRowCount; ++j)
            BodyBoard.DrawLine(1, (j + 1) * p, width - 1, (j + 1) * p);
        for (int64_t s = 0; s < columnSlots; ++s) {
            const rg_KorvelChaoLieKuangBiaoTouLie* record = GetColumn(VisibleColumns.Get(s));
            const int32_t x = VisibleColumnRights.Get(s);
            // Zero-width columns and edges at or past the board's right side get no vertical line.
            if (record && record->Width > 0 && x < width)
                BodyBoard.DrawLine(x, 1, x, height - 1);
        }
    }
    // Comparing marks only means something when the slots still show the same rows as the last
    // paint, so a scroll since then, or no earlier paint, redraws every row.
    const bool onlyChangedSelection = column == -1 && selectionOnly == 1 && PaintedTopRow == TopRow &&
                                      !PaintedSelectionMarks.empty();
    for (int32_t j = 0; j < VisibleRowCount && TopRow + j < rowCount; ++j) {
        const int64_t r = TopRow + j;
        // Rows rise with j, so the loop skips until it reaches the asked row and stops after it;
        // an asked row out of view draws nothing.
        if (column != -1 || singleRow == 1) {
            if (r < row)
                continue;
            if (r > row)
                break;
        } else if (onlyChangedSelection && static_cast<size_t>(j) < PaintedSelectionMarks.size() &&
                   PaintedSelectionMarks[static_cast<size_t>(j)] == SelectionMarks[static_cast<size_t>(j)]) {
            continue;
        }
        // Only a plain column paint narrows the drawing to one cell; a selectionOnly or singleRow
        // paint that names a column redraws all cells of that row.
        const bool oneColumn = column != -1 && selectionOnly == 0 && singleRow == 0;
        int32_t left = 0;
        for (int64_t s = 0; s < columnSlots; ++s) {
            const int32_t c = VisibleColumns.Get(s);
            const int32_t right = VisibleColumnRights.Get(s);
            if (!oneColumn || c == column)
                DrawCell(pens, CellSpot{r, j, static_cast<int32_t>(s), c, left, right}, full);
            left = right;
        }
    }
    // Kept so that the next selectionOnly paint can tell which slots changed.
    PaintedTopRow = TopRow;
    PaintedSelectionMarks = SelectionMarks;
    // The bars repaint and report a changed position, and a handler may destroy the grid.
    if ((full || updateScrollBars == 1) && !UpdateScrollBars())
        return;
    // The picture reaches the screen only after the scroll bars are updated, and not at all when
    // that update reports the grid destroyed.
    rg_painter::CopyDC(BodyBoard, BodyPanel);
}

void rg_KorvelChaoLieKuang::DrawCell(GridBoardPens& pens, const CellSpot& spot, bool fullPaint)
{
    // FindCell locates this column's cell in the row's stored bytes; without one the cell has no
    // text colour, no background and no text.
    const GridRow& record = RowList[static_cast<size_t>(spot.row)];
    const uint8_t* bytes = record.Data();
    const size_t size = record.Size();
    const int32_t p = RowPitch();
    const int32_t top = spot.slot * p + 1;
    const int32_t bottom = (spot.slot + 1) * p;
    const int32_t boardWidth = BodyBoard.GetClientWidth();
    const bool marked = SelectionMarks[static_cast<size_t>(spot.slot)];
    const rg_KorvelChaoLieKuangBiaoTouLie* columnRecord = GetColumn(spot.column);
    const bool drawnColumn = columnRecord && columnRecord->Width > 0;

    GridRecord::CellPlace place;
    const bool hasCell = GridRecord::FindCell(bytes, size, spot.column, place);
    const int32_t attribute = hasCell ? place.attribute : -1;
    const int32_t cellBack = hasCell ? place.background : -1;

    // The cell's rectangle; a column cut off by the board's edge ends one pixel inside it.
    const bool cut = spot.right >= boardWidth;
    const int32_t cellRight = cut ? boardWidth - 1 : spot.right;
    // A partial paint did not clear the board, so the cell's area is filled again: the selection
    // colour when marked, else the body colour when the cell has no background of its own.
    if (!fullPaint && drawnColumn && (marked || cellBack <= 0))
        pens.Fill(spot.left + 1, top, cellRight, bottom, marked ? SelectionBackColor : BodyBackColor);

    int32_t x = spot.left + CellPadding;
    // Recomputed at each call, since x moves right as the check box and image take their place.
    auto room = [&] { return spot.right - CellPadding / 2 - x; };
    if (spot.column == 0) {
        int32_t image = CellImageSize != 0 ? GridRecord::ReadInt32(bytes, size, GridRecord::OffsetRowData, -1) : -1;
        const int32_t selectedImage = GridRecord::ReadInt32(bytes, size, GridRecord::OffsetSelectedImage, -1);
        if (CellImageSize != 0 && marked && selectedImage != -1)
            image = selectedImage;
        const uint8_t check = bytes[GridRecord::OffsetCheckState];
        // The padding share is added even when the box does not fit. With CellPadding 10 and
        // CheckBoxSize 13 the box starts at left + 13, and the next item at left + 39.
        if (ShowCheckBoxes && check <= 2) {
            x += TruncateToInt32(CellPadding * 0.3);
            if (CheckBoxSize <= room()) {
                DrawCheckBox(check, BodyBoard, x, spot.slot * p + (RowHeight - CheckBoxSize + RowSpacing) / 2 + 1,
                             CheckBoxSize);
                // DrawCheckBox sets its own pen and brush, so the cache no longer matches the
                // board.
                pens.Forget();
                x += CellPadding + TruncateToInt32(CellPadding * 0.3) + CheckBoxSize;
            }
        }
        if (image >= 0 && image < CellImageList.GetCount()) {
            const auto* picture = CellImageList.GetAs<rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei>(image);
            if (picture && CellImageSize <= room()) {
                // Drawn at its own size through its alpha, so that it looks the same on a selected row.
                rg_Korvel_MingLingJi::DrawPicture(BodyBoard, picture->GetHandle(), x,
                                                  top + (RowHeight - picture->GetHeight() + RowSpacing) / 2, -1, -1,
                                                  0);
                pens.Forget();
                x += CellImageSize + CellPadding;
            }
        }
    }

    // BodyFont.Bold persists from cell to cell, so the font is set again only when boldness
    // changes.
    const int32_t bold = spot.column == 0 && bytes[GridRecord::OffsetRowState] == 1 ? 1 : 0;
    if (bold != BodyFont.Bold) {
        BodyFont.Bold = bold;
        BodyBoard.SetFont(BodyFont.ToText().View());
    }

    CWString text;
    if (hasCell)
        GridRecord::ReadStoredText(bytes + place.textBegin, place.textEnd - place.textBegin, text);
    // full keeps the untruncated text for the tooltip and for the progress value.
    const CWString full = text;
    const int32_t tooltipKey = rg_Korvel_MingLingJi::MakeLong(spot.slot, spot.columnSlot);
    // A result of 1 marks text that had to be shortened; the tooltip is stored under the key
    // TrackHoverCell looks up, and erased otherwise so a slot does not keep the tip of a row that
    // scrolled away.
    if (rg_Korvel_MingLingJi::FitTextWithEllipsis(BodyBoard, text, room(), EllipsisWidth, BodyFontSize) == 1)
        CellTooltips[tooltipKey] = CWString(full.View().substr(0, kLongestTooltip));
    else
        CellTooltips.erase(tooltipKey);
    if (text.IsEmpty())
        return;

    // The cell's own colour wins over TextColor, and a marked row's SelectedTextColor wins over
    // both unless it holds 0xFFFFFFFF.
    plat::COLORREF color = attribute != -1 ? static_cast<plat::COLORREF>(attribute) : TextColor;
    if (marked && SelectedTextColor != 0xFFFFFFFF)
        color = SelectedTextColor;
    if (!marked && cellBack != -1 && drawnColumn)
        pens.Fill(spot.left + 1, top, cellRight, bottom, static_cast<plat::COLORREF>(cellBack));
    // Values 1 to 100 draw a bar across the share of the inner width: left 100, right 202 and
    // "50%" give 101 + 50 = 151. ProgressRect keeps the last bar drawn.
    if (spot.column == ProgressColumn) {
        const int64_t percent = LeadingInteger(full.View());
        if (percent >= 1 && percent <= 100) {
            const int32_t barRight =
                spot.left + 1 + TruncateToInt32((spot.right - spot.left - 2) / 100.0 * static_cast<double>(percent));
            ProgressRect[0] = spot.left + 1;
            ProgressRect[1] = top;
            ProgressRect[2] = barRight;
            ProgressRect[3] = bottom;
            pens.Fill(spot.left + 1, top, barRight, bottom, ProgressColor);
        }
    }
    BodyBoard.SetTextColor(color);
    // Text comes last, so it lies over the cell and progress fills.
    BodyBoard.DrawText(3, x, top + (RowHeight - TextHeight + RowSpacing + 1) / 2, text.View());
}

// States 0, 1 and 2 draw a bordered square, empty, with an inner square 2 pixels in, or with a
// three-point polygon; any higher state draws nothing and returns 0, matching HasCheckBox's test.
int rg_KorvelChaoLieKuang::DrawCheckBox(uint8_t state, rg_painter& panel, int32_t x, int32_t y, int32_t size)
{
    if (state > 2)
        return 0;
    panel.SetPen(plat::PS_SOLID, 1, 0xFF0000);
    panel.SetBrush(rg_painter::kBrushSolid, 0xFFFFFF);
    panel.DrawRect(x, y, x + size, y + size);
    if (state == 0)
        return 1;
    panel.SetPen(plat::PS_SOLID, 1, 0xFFFFFF);
    panel.SetBrush(rg_painter::kBrushSolid, 0x0000FF);
    if (state == 1) {
        panel.DrawRect(x + 2, y + 2, x + size - 2, y + size - 2);
    } else {
        const int32_t corners[] = {x + 2, y + 1, x + 2, y + size - 3, x + size - 2, y + size - 3};
        panel.DrawPolygon(corners);
    }
    return 1;
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
