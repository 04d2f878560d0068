// The owner-drawn grid rg_KorvelChaoLieKuang: the main log list and every list of the statistics.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/mem.h"
#include "base/mutex.h"
#include "base/object_array.h"
#include "base/value_arrays.h"
#include "base/wstring.h"
#include "controls/grid_column.h"
#include "controls/grid_row.h"
#include "drawing/dpi_scale.h"

namespace rg_tessur_base {
class rg_WenBenShuZuLei;
}

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

// The grid keeps its content in a compact row store: the column records, and one record per row
// in which the cells follow one another (see GridRecord in grid_row.h). This part of the class
// works without a window; the grid's windows, painting, input and sorting build on it.
//
// Every operation runs on the UI thread. While LockMode is 1 the mutators hold RowMutex while
// they change the lists (readers take no lock). While RedrawEnabled is 0 no mutator asks for a
// repaint or a relayout; bulk work switches it off and back on. Row and column indexes are in
// range when they are at least 0 and below the count; out-of-range indexes give 0, -1 or an
// empty text and change nothing.
class rg_KorvelChaoLieKuang : public CTesObject {
    TES_CLASS(rg_KorvelChaoLieKuang, CTesObject,
              "rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang")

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
    // title and cells (mode 2); other modes give the least width, CheckBoxSize. The factors
    // scale the estimates of titles and cells; a maximum above 0 caps the widths (device pixels).
    void AutoFitColumns(int32_t mode, double titleFactor, double cellFactor, int32_t maximum);

    // Stream form: the settings, the columns and the rows (see grid_stream.cpp).
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    // --- repaint requests -------------------------------------------------------------------
    // Row or column -1 means all. The grid has no window yet, so nothing is painted.
    void Paint(int64_t row, int32_t column, int updateScrollBars, int selectionOnly, int singleRow,
               int direct);
    void Relayout(int noRepaint, int direct);
    // The widest a column may be made, in pixels: the body's client width less the vertical
    // scroll bar's width; 0 (no limit) while the grid has no window.
    int32_t ColumnWidthLimit() const;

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

private:
    bool RowInRange(int64_t row) const { return row >= 0 && row < GetRowCount(); }
    bool ColumnInRange(int32_t column) const { return column >= 0 && column < GetColumnCount(); }
};

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
