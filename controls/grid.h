// The owner-drawn grid rg_KorvelChaoLieKuang: the main log list and every list of the statistics.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <map>

#include "base/bitmap_object.h"
#include "base/container.h"
#include "base/edit_box.h"
#include "base/mem.h"
#include "base/mutex.h"
#include "base/object_array.h"
#include "base/painter.h"
#include "base/timer_component.h"
#include "base/value_arrays.h"
#include "base/wstring.h"
#include "controls/grid_column.h"
#include "controls/grid_row.h"
#include "drawing/alive_token.h"
#include "drawing/dpi_scale.h"
#include "drawing/font_descriptor.h"
#include "drawing/scroll_bar.h"

namespace rg_tessur_base {
class rg_WenBenShuZuLei;
}

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

class GridBoardPens;

// The grid keeps its content in a compact row store: the column records, and one record per row
// in which the cells follow one another (see GridRecord in grid_row.h). This part of the class
// works without a window; the grid's windows, painting, input and sorting build on it.
//
// Every operation runs on the UI thread. While LockMode is 1 the mutators hold RowMutex while
// they change the lists (readers take no lock). While RedrawEnabled is 0 no mutator asks for a
// repaint or a relayout; bulk work switches it off and back on. Row and column indexes are in
// range when they are at least 0 and below the count; out-of-range indexes give 0, -1 or an
// empty text and change nothing.
//
// As a window the grid is a component: its header and its rows are drawn on drawing panels
// (the rows first on the hidden BodyBoard, then copied to BodyPanel in one step), two scroll
// bars move its rows and columns, and an edit box edits a cell in place. Paint and relayout
// requests are queued and merged; nothing is drawn before the window was shown or while
// RedrawEnabled is 0.
class rg_KorvelChaoLieKuang : public rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi {
    TES_CLASS(rg_KorvelChaoLieKuang, rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi,
              "rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang")

    // Child ids, in the order the children are made.
    static constexpr intptr_t kEditBoxId = 101;
    static constexpr intptr_t kVerticalBarId = 102;
    static constexpr intptr_t kHorizontalBarId = 103;
    static constexpr intptr_t kHorizontalBarBackdropId = 104;
    static constexpr intptr_t kVerticalBarBackdropId = 105;
    static constexpr intptr_t kHeaderPanelId = 106;
    static constexpr intptr_t kHeaderHoverTimerId = 107;
    static constexpr intptr_t kResizeTimerId = 108;
    static constexpr intptr_t kDragScrollTimerId = 109;
    static constexpr intptr_t kBodyPanelId = 110;
    static constexpr intptr_t kBodyBoardId = 111;
    // The horizontal bar moves by this many positions per shown column.
    static constexpr int32_t kColumnStep = 5;
    static constexpr std::u16string_view kPanelFont = u"微软雅黑, 11, 0, 0, 0, 0, 0";
    // Thickness of the scroll bars, design pixels.
    static constexpr int32_t kScrollBarWidth = 17;

    rg_KorvelChaoLieKuang();
    // A copy takes the container's settings and CopyFrom's (rows, columns, settings, the
    // children's properties); it has no window and its events are unbound. The mutexes are
    // shared with the source. Assignment takes the same and keeps the grid's own windows.
    rg_KorvelChaoLieKuang(const rg_KorvelChaoLieKuang& other);
    rg_KorvelChaoLieKuang& operator=(const rg_KorvelChaoLieKuang& other);
    ~rg_KorvelChaoLieKuang() override;
    // Every member of the grid, children included, in declaration order, but the paint and
    // relayout queues and their busy marks, which stay with this grid's drains; not the
    // container's settings.
    void CopyFrom(const rg_KorvelChaoLieKuang& other);
    // The container's settings, then CopyFrom from a grid.
    void TakeSettings(const CTesWinControl& other) override;
    // The defaults of every setting (run by the constructor).
    void Init();

    // 500 × 350 design pixels.
    int32_t DefaultWidth() const override;
    int32_t DefaultHeight() const override;
    void CreateChildren() override;
    void BindEvents() override;
    // The body font's measures and the rows that fit (ApplyFonts), then the header, the columns
    // shown, the rows and the bars laid out and painted. Runs when the window is sized and after
    // an assignment (which pauses the message pump meanwhile).
    void MeasureOwnWindows() override;

    // --- the grid's events: handlers get (receiver, grid, pass-through) and then these ------
    CTesEventSlot<int32_t, int32_t> RowRightClicked;   // row, column; result ignored
    // row, column, old text, new text; 0 (or no handler) stores the new text
    CTesEventSlot<int32_t, int32_t, const CWString&, const CWString&> CellEdited;
    CTesEventSlot<int32_t, int32_t, int32_t> BeforeEdit;  // row, column, cause; non-zero cancels
    CTesEventSlot<int32_t, int32_t> SelectionChanged;  // row (may be -1), cause
    CTesEventSlot<int32_t, int32_t> HoverCellChanged;  // row, column
    CTesEventSlot<int32_t> HeaderClicked;              // column
    CTesEventSlot<int32_t, int32_t> CheckChanged;      // row, new check byte
    CTesEventSlot<int32_t, int32_t> KeyPressed;        // key code, modifiers
    CTesEventSlot<int32_t> HeaderRightClicked;         // column
    CTesEventSlot<int32_t, int32_t> DoubleClicked;     // row, column

    // --- columns --------------------------------------------------------------------------
    // Appends a column (title, width in logical pixels, header image) and returns its index;
    // -1 while any row exists. With NumberedTitles the title becomes "n." + title.
    int32_t AddColumn(const CWString& title, int32_t width, int32_t headerImage);
    int32_t GetColumnCount() const { return static_cast<int32_t>(ColumnList.GetCount()); }
    // The column record; null when out of range.
    const rg_KorvelChaoLieKuangBiaoTouLie* GetColumn(int32_t column) const;
    // A copy of the title; empty when out of range.
    CWString GetColumnTitle(int32_t column) const;
    // 1, or 0 when out of range.
    int SetColumnTitle(int32_t column, const CWString& title);
    // Deletes every column; does nothing while rows exist.
    void ClearColumns();

    // --- rows -----------------------------------------------------------------------------
    int64_t GetRowCount() const { return static_cast<int64_t>(RowList.size()); }

    // Inserts a row at index (appends when the index is below 0 or not below the row count) and
    // returns its index. The first cell carries `attribute`; the further cells carry it too
    // when applyAttributeToCells is set, else -1. With useFirstText the cells are the first
    // text followed by the cell texts; without it they are the cell texts alone (the first of
    // them in the first cell). With no cell texts the row holds only the first text. Empty
    // cells at the end are not stored unless they carry the attribute; they read as empty.
    // Rows are allocated at their exact size, so the growth step is not needed and is ignored.
    int64_t InsertRow(int64_t index, const CWString& firstText, int32_t rowData,
                      int32_t attribute, const rg_tessur_base::rg_WenBenShuZuLei& cellTexts,
                      int applyAttributeToCells, int useFirstText, int32_t growthStep);
    // The same with the cell texts as views, for callers that fill many rows.
    int64_t InsertRow(int64_t index, std::u16string_view firstText, int32_t rowData,
                      int32_t attribute, std::span<const std::u16string_view> cellTexts,
                      bool applyAttributeToCells, bool useFirstText);
    // The record that InsertRow would insert, built in `arena`; touches no grid, so any thread
    // may build rows in an arena of its own.
    static GridRow MakeRow(GridRowArena& arena, std::u16string_view firstText, int32_t rowData,
                           int32_t attribute, std::span<const std::u16string_view> cellTexts,
                           bool applyAttributeToCells, bool useFirstText);
    // Appends records made by MakeRow as the last rows, taking over the arena they were built
    // in when one is given (the grid then holds those records' storage, rows appended later from
    // it included).
    void AppendRows(std::span<const GridRow> rows, GridRowArena* storage);

    // Replaces a cell's text, padding a short record with empty cells first. 1, or 0 when the
    // row or the column is out of range.
    int SetCellText(int64_t row, int32_t column, std::u16string_view text);
    // The cell's text; empty when the row, the column or the cell is missing.
    CWString GetCellText(int64_t row, int32_t column) const;
    // The same, but when `raw` is not marked absent the cell's UTF-16 bytes go into it instead
    // and the text returned is empty.
    CWString GetCellText(int64_t row, int32_t column, CTesMem& raw) const;
    // The cell text of a record that is not (or no longer) in the grid; no column range check.
    static CWString GetRecordCellText(const CTesMem& record, int32_t column);
    // A cell's attribute (text colour) and background colour; -1 when missing.
    int32_t GetRowCellAttribute(int64_t row, int32_t column) const;
    static int32_t GetCellAttribute(const CTesMem& record, int32_t column);
    static int32_t GetCellBackColor(const CTesMem& record, int32_t column);

    // The row's image index (-1 when out of range), state byte and check byte (0 when out of
    // range).
    int32_t GetRowData(int64_t row) const;
    uint8_t GetRowState(int64_t row) const;
    uint8_t GetCheckState(int64_t row) const;
    // Stores the check state; 255 steps to the next state (wrapping after 1 in CheckMode 2 and
    // after 2 in CheckMode 3). 1, or 0 when out of range.
    int SetCheckState(int64_t row, uint8_t state, int noRepaint);
    // The check byte after `check` in the cycle of the check mode (255 passed to SetCheckState).
    static uint8_t NextCheckState(uint8_t check, int32_t checkMode);

    // A copy of row 0's record; empty when there are no rows.
    CTesMem CopyFirstRow() const;
    // Deletes every row.
    void ClearRows();
    // The current row: the first selected row in multi-select mode, else CurrentRow (reset to
    // -1 first when it is out of range).
    int32_t GetCurrentRow();

    // --- sorting and column widths ----------------------------------------------------------
    // The key kinds of SortRows: what each row is ordered by (of the sort column's cell where a
    // cell is named).
    enum SortKeyKind : int32_t {
        SortByText = 0,             // TextToSortNumber, ties broken by the whole text
        SortByLeadingNumber = 1,    // the number at the start of the text (atof)
        SortByDate = 2,             // TextToDateTime, year first
        SortByBool = 3,             // TextToBool
        SortByRowData64 = 4,        // the record's 64-bit row data
        SortByRowData = 5,          // the record's row data (its image)
        SortByCheckState = 6,       // the check byte, signed
        SortByRowState = 7,         // the state byte, signed
        SortByAttribute = 8,        // the cell's attribute (text colour)
        SortByBackColor = 9,        // the cell's background colour
        SortByNumberInText = 10,    // ParseNumbersFromText
        SortByUtf8Length = 11,      // the text's length in UTF-8 bytes
        SortByLength = 12,          // the text's length in UTF-16 units
        SortByExtension = 13,       // TextToSortNumber of the file extension, ties by the extension
    };
    // Sorts the rows by one column's keys, ascending when `ascending` is not 0. Rows with equal
    // keys keep their order in both directions. Row 0 stays on top when keepFirstRow is 1 or its
    // first cell is "..". Switches RedrawEnabled on and asks for a full repaint; a key kind out
    // of 0..13 leaves the order as it is. 1, or 0 (and nothing changed) when the column is out
    // of range or there are no rows.
    int SortRows(int32_t keyKind, int32_t column, int32_t ascending, int32_t keepFirstRow);
    // The worker: orders rows[first..] by the keys of `column`. n log n, stable.
    static void SortRowIndices(GridRowList& rows, size_t first, int32_t column, int32_t ascending,
                               int32_t keyKind);

    // Stores a width given in device pixels as logical pixels (divided by the UI scale, truncated),
    // no wider than the body less the vertical scroll bar while the grid has a window. Relayout
    // unless noRelayout is set. 1, or 0 when the column is out of range.
    int SetColumnWidth(int32_t column, int32_t width, int noRelayout);
    // Fits every shown column (width above 0) to an estimate of its title (mode 0) or of its
    // title and cells (mode 2); in mode 0 the first column also keeps its title's room for the
    // text after a row's check box and image. Other modes give the least width, CheckBoxSize. The factors
    // scale the estimates of titles and cells; a maximum above 0 caps the widths (device pixels).
    void AutoFitColumns(int32_t mode, double titleFactor, double cellFactor, int32_t maximum);
    // What AutoFitColumns fits a column to before its maximum (device pixels): its title (with
    // the first column's lead in mode 0), and one of its cells in mode 2. 0 out of range.
    int32_t TitleFitWidth(int32_t column, int32_t mode, double titleFactor) const;
    int32_t CellFitWidth(int64_t row, int32_t column, double cellFactor) const;
    // The room the first column's cells take before their text: the check box (when checkBox)
    // and the row image (when image), each with its padding.
    int32_t FirstCellLead(bool image, bool checkBox) const;
    // Clears BodyFont's bold flag and gives the body panel (and a board left bold) that font.
    void UseRegularBodyFont();

    // Stream form, in the order the members are declared in the grid's design: the eleven
    // colours up to HeaderTextColor, HeaderScreenOffset, RowHeight, a reserved 0,
    // CellImageSize, CheckBoxSize, TextHeight, CellImageList, CellImageModes, HeaderImageList,
    // HeaderImageModes, HeaderImageSize, FirstVisibleColumn, HotColumn, ResizeColumn,
    // ResizeStartX, ResizeStartWidth, RedrawEnabled, TopRow, CheckMode, VisibleRowCount, the two
    // bar-shown flags, four reserved integers (-1, 0, 0, 0; any values load), DrawnHotColumn,
    // BodyFont, a reserved 0, Shown, PaintQueue, PaintBusy, ProgressColumn, a reserved 0,
    // EllipsisWidth, ProgressRect, ProgressColor, VisibleColumnRights, VisibleColumns,
    // PaintedTopRow, the two selection-mark lists, HeaderCheckState (1 byte), RelayoutQueue,
    // RelayoutBusy, EditEnabled, a reserved 0,
    // EmptyClickClears, FixedRowHeight, FixedHeaderHeight, BodyFontFace, BodyFontSize,
    // HeaderFontFace, HeaderFontSize, MultiSelect, CurrentRow, SelectedRows, CellPadding,
    // RowSpacing, HeaderCheckBox, ShowCheckBoxes, the columns, the rows, two reserved empty
    // arrays, the children (only the scroll bars write anything), the record layout,
    // NumberedTitles, LockMode, four reserved 0s and a reserved empty object array, then the
    // input state from DragArmed to LastPressTick (8 bytes). The mutexes and the cell tooltips
    // (a map) write nothing. Layouts of the lists are described in grid_stream.cpp. A form whose
    // side-by-side lists differ in length fails the load with -3.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    // --- painting and layout (grid_paint_queue.cpp, grid_painting.cpp, grid_layout.cpp) ----
    // Asks for the rows to be drawn: row or column -1 means all; with updateScrollBars the
    // scroll bars are set again; selectionOnly draws only the rows whose selection changed and
    // singleRow only the given row. A request that is not direct is queued (after pending
    // messages were handled) and equal full paints waiting together are drawn once. Nothing
    // happens before the window was shown or while RedrawEnabled is 0.
    void Paint(int64_t row, int32_t column, int updateScrollBars, int selectionOnly, int singleRow,
               int direct);
    // Draws the header and decides which columns are shown, then (unless noRepaint) asks for a
    // full paint. Queued and merged like Paint.
    void Relayout(int noRepaint, int direct);
    void DrainPaintQueue();
    void DrainRelayoutQueue();
    // The body font and the sizes that follow from it: text height, ellipsis width, row height,
    // row slots; then the body's background, and when that changed a full paint on the spot
    // (whose scroll-bar handlers may destroy the grid).
    void ApplyFonts();
    // Decides, places, ranges, shows or hides both scroll bars and their backdrops; false when a
    // handler destroyed the grid meanwhile (a bar that is resized or moved repaints, pumping
    // messages).
    bool UpdateScrollBars();
    // A check box of state 0, 1 or 2 at (x, y); 1, or 0 (nothing drawn) for another state.
    static int DrawCheckBox(uint8_t state, rg_tessur_MFCJieMian_base::rg_painter& panel, int32_t x, int32_t y,
                            int32_t size);
    // Appends a copy of the image, or the picture the bytes decode to; the index, or -1 (and the
    // list emptied) when the image has no size.
    int32_t AddCellImage(const CTesMem& pictureBytes, const rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei& image);
    int32_t AddHeaderImage(const CTesMem& pictureBytes);
    void ClearCellImages();
    // Scrolls so that the row and the column are shown (either may be out of range: ignored).
    void EnsureVisible(int64_t row, int32_t column);
    // Shows the first row and the first column, both bars at their start (new content starts
    // there, wherever the old one was scrolled to); pumps no messages. False when a handler of
    // the bars' position change destroyed the grid.
    bool ScrollToStart();
    // The widest a column may be made, in pixels: the body's client width less the vertical
    // scroll bar's width; 0 (no limit) while the grid has no window.
    int32_t ColumnWidthLimit() const;
    // The width the shown columns may take together (device pixels) with no horizontal scroll
    // bar and none of them under the vertical one: the vertical bar's left edge when the rows may
    // fill the body (a horizontal bar would take a row), else the body's client width less one (a
    // horizontal bar shows once the columns fill it). 0 while the grid has no window.
    int32_t ColumnRoom() const;
    // The row pitch: RowHeight + RowSpacing, at least 1.
    int32_t RowPitch() const;
    int32_t FireSelectionChanged(int32_t row, int32_t cause);

    // --- input (grid_mouse.cpp, grid_header_input.cpp, grid_keyboard.cpp, grid_cell_edit.cpp) --
    // Mouse positions are relative to the panel that raised the event; press kind 0 is left,
    // -1 right. Every handler returns 0. BeginEdit returns 1 when the edit box opened.
    int32_t OnMouseMove(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnMouseDown(CTesObject* source, int32_t kind, int32_t x, int32_t y, int32_t keys);
    int32_t OnRightButtonDown(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnLeftButtonUp(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnBodyDoubleClick(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnMouseWheel(CTesObject* source, int32_t steps, int32_t keys);
    int32_t OnKeyDown(CTesObject* source, int32_t key, int32_t keys);
    int32_t OnTimer(CTesObject* source);
    int32_t EndEdit(CTesObject* source);
    void TrackHoverCell(int32_t x, int32_t y, int32_t force);
    int32_t BeginEdit(int32_t row, int32_t column, int32_t cause);

    // --- members ----------------------------------------------------------------------------
    // The columns (rg_KorvelChaoLieKuangBiaoTouLie), in display order.
    CTesObjectArray ColumnList;
    // One record per row, in display order.
    GridRowList RowList;
    int32_t RedrawEnabled = 1;
    int32_t LockMode = 0;
    rg_tessur_base::rg_HuChiSuoLei RowMutex;
    int32_t NumberedTitles = 0;
    int32_t CheckMode = 2;
    int32_t CurrentRow = -1;
    int32_t MultiSelect = 0;
    rg_tessur_base::rg_ZhengShuShuZuLei SelectedRows;
    int32_t TopRow = 0;
    int32_t VisibleRowCount = 0;
    int32_t FirstVisibleColumn = 0;
    rg_tessur_base::rg_ZhengShuShuZuLei VisibleColumns;
    // Sizes that automatic widths reserve (device pixels, from the UI scale at construction).
    int32_t CheckBoxSize = rg_Korvel_MingLingJi::ScaleForDpi(15);
    int32_t CellPadding = rg_Korvel_MingLingJi::ScaleForDpi(5);
    // Point sizes of the body and header fonts, which the width estimate uses.
    int32_t BodyFontSize = 11;
    int32_t HeaderFontSize = 12;
    // A check box in the first column of every row, and a check-all box in its header.
    int32_t ShowCheckBoxes = 0;
    int32_t HeaderCheckBox = 0;
    // The images of the first column (indexed by a row's row data) and of the header cells
    // (indexed by a column's HeaderImage), with the larger side of the last one added; 0: none.
    CTesObjectArray CellImageList;
    int32_t CellImageSize = 0;
    CTesObjectArray HeaderImageList;
    int32_t HeaderImageSize = 0;

    // Draw modes of the images, one per image; -1 draws a plain copy.
    rg_tessur_base::rg_ZhengShuShuZuLei CellImageModes;
    rg_tessur_base::rg_ZhengShuShuZuLei HeaderImageModes;

    // --- look (COLORREF; -1: the cell's own or the role's default) --------------------------
    plat::COLORREF SelectionBackColor = 0xECECEC;
    plat::COLORREF SelectedTextColor = 0xFFFFFFFF;
    plat::COLORREF TextColor = 0;
    plat::COLORREF BodyBackColor = 0xFFFFFF;
    plat::COLORREF ReservedColor = 0xC7C7C7;
    plat::COLORREF BorderColor = 0xB99D7F;
    plat::COLORREF GridLineColor = 0xC7C7C7;
    plat::COLORREF HeaderEmptyColor = 0xF0F0F0;
    plat::COLORREF HeaderBackColor = 0xDBEAEB;
    plat::COLORREF HeaderHotColor = 0xEEF5FF;
    plat::COLORREF HeaderTextColor = 0;
    plat::COLORREF ProgressColor = 0x9BFFD5;
    CWString BodyFontFace{u"微软雅黑"};
    CWString HeaderFontFace{u"微软雅黑"};
    rg_Korvel_MingLingJi::rg_KorvelZiTiLei1 BodyFont;
    // Logical pixels; below 1: from the font.
    int32_t FixedRowHeight = -1;
    int32_t FixedHeaderHeight = -1;
    // Pixels added to every row and to the header (not scaled).
    int32_t RowSpacing = 10;
    int32_t ProgressColumn = -1;
    int32_t EditEnabled = 0;
    int32_t EmptyClickClears = 0;
    int32_t SpaceToggles = 0;
    uint8_t HeaderCheckState = 0;

    // --- measures and drawing state (device pixels) ---------------------------------------
    int32_t RowHeight = 0;
    int32_t TextHeight = 0;
    int32_t EllipsisWidth = 0;
    int32_t Shown = 0;
    int32_t VerticalBarShown = 0;
    int32_t HorizontalBarShown = 0;
    int32_t HotColumn = -1;
    int32_t DrawnHotColumn = -1;
    // Right edge of every column of the last header drawing, one entry per VisibleColumns entry.
    rg_tessur_base::rg_ZhengShuShuZuLei VisibleColumnRights;
    int32_t ProgressRect[4] = {0, 0, 0, 0};
    int32_t PaintedTopRow = -1;
    std::vector<bool> PaintedSelectionMarks;
    std::vector<bool> SelectionMarks;
    // Full text of every cell the last paint shortened, by MakeLong(row slot, column slot).
    std::map<int32_t, CWString> CellTooltips;

    // The paint and relayout queues, in arrival order; relayout requests are their no-repaint flag.
    struct PaintRequest {
        int32_t row = -1;
        int32_t column = -1;
        int32_t updateScrollBars = 0;
        int32_t selectionOnly = 0;
        int32_t singleRow = 0;
    };
    std::vector<PaintRequest> PaintQueue;
    int32_t PaintBusy = 0;
    rg_tessur_base::rg_HuChiSuoLei PaintMutex;
    std::vector<int32_t> RelayoutQueue;
    int32_t RelayoutBusy = 0;
    rg_tessur_base::rg_HuChiSuoLei RelayoutMutex;
    // How many paints and header layouts were drawn, so that merged requests can be told apart.
    int64_t PaintsDrawn = 0;
    int64_t LayoutsDrawn = 0;

    // --- input state (see grid_mouse.cpp) --------------------------------------------------
    int32_t HeaderScreenOffset[2] = {0, 0};
    int32_t ResizeColumn = -1;
    int32_t ResizeStartX = 0;
    int32_t ResizeStartWidth = 0;
    int32_t DragArmed = 0;
    int32_t LastHoverPoint[2] = {0, 0};
    int32_t HoverRow = -1;
    int32_t HoverColumn = -1;
    int32_t DragY = 0;
    int32_t PressY = 0;
    int32_t DragLastRow = 0;
    int32_t DragAnchorRow = 0;
    int32_t DragRow = 0;
    int32_t PressScreenY = 0;
    int32_t TimerCursor[2] = {0, 0};  // y, x
    int32_t PressedRow = -1;
    int32_t PressedColumn = -1;
    int32_t EditRow = 0;
    int32_t EditColumn = 0;
    CWString EditStartText;
    int32_t HoverStale = 0;
    int64_t LastPressTick = 0;
    // 1 from BeginEdit until the edit ends, so that an edit ends (and is reported) once.
    int32_t EditActive = 0;

    // --- children ---------------------------------------------------------------------------
    rg_tessur_MFCJieMian_base::rg_edit_box EditBox;
    rg_KorvelGunDongTiao1 VerticalBar;
    rg_KorvelGunDongTiao1 HorizontalBar;
    rg_tessur_MFCJieMian_base::rg_painter HorizontalBarBackdrop;
    rg_tessur_MFCJieMian_base::rg_painter VerticalBarBackdrop;
    rg_tessur_MFCJieMian_base::rg_painter HeaderPanel;
    rg_tessur_MFCJieMian_base::rg_timer HeaderHoverTimer;
    rg_tessur_MFCJieMian_base::rg_timer ResizeTimer;
    rg_tessur_MFCJieMian_base::rg_timer DragScrollTimer;
    rg_tessur_MFCJieMian_base::rg_painter BodyPanel;
    rg_tessur_MFCJieMian_base::rg_painter BodyBoard;

private:
    bool RowInRange(int64_t row) const { return row >= 0 && row < GetRowCount(); }
    bool ColumnInRange(int32_t column) const { return column >= 0 && column < GetColumnCount(); }

    // Where one cell is drawn: its row and row slot, its column and column slot, and its left
    // and right edge on the board.
    struct CellSpot {
        int64_t row;
        int32_t slot;
        int32_t columnSlot;
        int32_t column;
        int32_t left;
        int32_t right;
    };
    // The drawing behind a direct Paint and a direct Relayout.
    void DrawRows(int64_t row, int32_t column, int updateScrollBars, int selectionOnly, int singleRow);
    void DrawCell(GridBoardPens& pens, const CellSpot& spot, bool fullPaint);
    void MarkSelectedSlots();
    void LayOutHeader(int noRepaint);
    // VisibleRowCount from the body's height and the row pitch.
    void CountRowSlots();
    // Repaint a bar, which reports a changed position; false when a handler destroyed the grid.
    bool RefreshBar(rg_KorvelGunDongTiao1& bar);
    bool ResetBarPosition(rg_KorvelGunDongTiao1& bar);
    // Places a bar (-1 keeps a size); false when a handler destroyed the grid meanwhile.
    bool MoveBar(rg_KorvelGunDongTiao1& bar, int32_t left, int32_t top, int32_t width, int32_t height);
    void ShowBar(rg_KorvelGunDongTiao1& bar, rg_tessur_MFCJieMian_base::rg_painter& backdrop, bool shown);
    // Moves the vertical bar to TopRow when it is shown and elsewhere; false when it stays.
    bool SyncVerticalBar();

    // Window notices and the children's events (grid_window.cpp).
    int32_t OnResized(CTesObject* source);
    int32_t OnShown(CTesObject* source);
    int32_t OnHidden(CTesObject* source);
    int32_t OnEditKeyDown(CTesObject* source, int32_t key, int32_t keys);
    int32_t OnScrollPositionChanged(CTesObject* source, int32_t position);
    int32_t OnLeftButtonDown(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnRightButtonUp(CTesObject* source, int32_t x, int32_t y, int32_t keys);

    // Input steps (grid_mouse.cpp, grid_header_input.cpp, grid_keyboard.cpp, grid_cell_edit.cpp).
    void PressBody(int32_t kind, int32_t x, int32_t y);
    bool PressRowCheckBox(int64_t row, int32_t x, int32_t y);
    void ApplyPressSelection(int64_t row, bool ctrl, bool shift);
    void PressHeader(int32_t x, int32_t y, int32_t keys);
    void PressHeaderRight(int32_t x, int32_t y);
    // Starts polling the header's hover cell unless it runs; (x, y) is the cursor on the header.
    void StartHeaderTracking(int32_t x, int32_t y);
    // ResizeColumn, HotColumn and the cursor shape for header position x.
    void TrackHeaderCell(int32_t x);
    void PressCheckAllBox(int32_t keys);
    void OnHeaderHoverTick();
    void OnResizeTick();
    void OnDragScrollTick();
    void MoveSelectionByKey(int32_t key);
    // F2: the pressed cell when its row is selected, else the current row's cell in its column.
    void EditSelectedCell();
    void ToggleCheckOfSelection();
    bool HasCheckBox(int64_t row) const;
    // Makes the cell at a press's or double-click's own position the hover cell; false when the
    // grid is gone.
    bool TrackCellAt(int32_t x, int32_t y);
    // Whether the first drawn column is column 0 and wide enough for the check box to be drawn.
    bool FirstColumnShowsCheckBox() const;
    // Ends the edit in progress: hides the box and, when committing, reports and stores the text.
    void FinishEdit(bool commit);
    // Stores an open edit before other input on the grid acts; false when the grid is gone.
    bool EndEditForInput();
    // A press on the body or the header gives the body panel the keyboard focus, so the grid's
    // keys reach it; false when the grid is gone.
    bool TakeFocusOnPress(CTesObject* source);
    bool PlaceEditBox(int64_t row, int32_t column);

    // Requests pump messages and drawing fires the scroll bars' events: a handler may destroy
    // the grid meanwhile, which the requests see here.
    AliveToken m_Alive;

    template <class Stream, class Self>
    static bool TransferStreamForm(Stream& stream, Self& self);
};

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
