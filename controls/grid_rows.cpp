// The row store of rg_KorvelChaoLieKuang: adding, reading, changing and clearing columns, rows
// and cells.

#include "base/text_array.h"
#include "controls/grid.h"
#include "controls/grid_row_lock.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
namespace {

// A missing cell, e.g. one beyond the last stored cell or in a record shorter than its header,
// yields the empty text.
CWString CellText(const uint8_t* record, size_t size, int32_t column)
{
    CWString text;
    GridRecord::CellPlace place;
    if (GridRecord::FindCell(record, size, column, place))
        GridRecord::ReadStoredText(record + place.textBegin, place.textEnd - place.textBegin, text);
    return text;
}

}  // namespace

// --- columns -----------------------------------------------------------------------------------

int32_t rg_KorvelChaoLieKuang::AddColumn(const CWString& title, int32_t width, int32_t headerImage)
{
    // Columns can be added only while the grid holds no rows; otherwise -1 is returned and nothing
    // changes.
    if (!RowList.empty())
        return -1;
    int32_t index;
    {
        GridRowLock lock(*this);
        auto column = TesCreate<rg_KorvelChaoLieKuangBiaoTouLie>();
        // The new column's index is the count before appending, e.g. 2 for the third column.
        index = GetColumnCount();
        // With numbered titles, the title is CWString(index + 1), then a dot, then the given
        // title.
        if (NumberedTitles == 1) {
            column->Title = CWString(index + 1);
            column->Title.Append(u".");
            column->Title.Append(title);
        } else {
            column->Title = title;
        }
        column->Width = width;
        column->HeaderImage = headerImage;
        ColumnList.Append(std::move(column));
    }
    // The relayout runs after the lock has been released.
    if (RedrawEnabled)
        Relayout(0, 0);
    return index;
}

const rg_KorvelChaoLieKuangBiaoTouLie* rg_KorvelChaoLieKuang::GetColumn(int32_t column) const
{
    // An out-of-range column gives null, which GetColumnTitle turns into an empty title.
    return ColumnInRange(column) ? ColumnList.GetAs<rg_KorvelChaoLieKuangBiaoTouLie>(column)
                                 : nullptr;
}

CWString rg_KorvelChaoLieKuang::GetColumnTitle(int32_t column) const
{
    const auto* record = GetColumn(column);
    return record ? record->Title : CWString();
}

int rg_KorvelChaoLieKuang::SetColumnTitle(int32_t column, const CWString& title)
{
    // Returns 0 for an out-of-range column and 1 once the title is stored.
    if (!ColumnInRange(column))
        return 0;
    {
        GridRowLock lock(*this);
        ColumnList.GetAs<rg_KorvelChaoLieKuangBiaoTouLie>(column)->Title = title;
    }
    if (RedrawEnabled)
        Relayout(1, 0);
    return 1;
}

void rg_KorvelChaoLieKuang::ClearColumns()
{
    // As with AddColumn, nothing happens once rows exist.
    if (!RowList.empty())
        return;
    {
        GridRowLock lock(*this);
        ColumnList.Clear();
    }
    if (RedrawEnabled)
        Relayout(0, 0);
}

// --- rows --------------------------------------------------------------------------------------

int64_t rg_KorvelChaoLieKuang::InsertRow(int64_t index, const CWString& firstText, int32_t rowData,
                                         int32_t attribute,
                                         const rg_tessur_base::rg_WenBenShuZuLei& cellTexts,
                                         int applyAttributeToCells, int useFirstText,
                                         int32_t /*growthStep*/)
{
    // The views point into cellTexts' own storage and are valid only during this call; the growth
    // step is not used.
    std::vector<std::u16string_view> views;
    views.reserve(static_cast<size_t>(cellTexts.GetCount()));
    for (int64_t i = 0; i < cellTexts.GetCount(); ++i)
        views.push_back(cellTexts.GetView(i));
    return InsertRow(index, firstText.View(), rowData, attribute, views, applyAttributeToCells != 0,
                     useFirstText != 0);
}

int64_t rg_KorvelChaoLieKuang::InsertRow(int64_t index, std::u16string_view firstText,
                                         int32_t rowData, int32_t attribute,
                                         std::span<const std::u16string_view> cellTexts,
                                         bool applyAttributeToCells, bool useFirstText)
{
    {
        GridRowLock lock(*this);
        // The row is built under the lock because it allocates from the list's arena.
        const GridRow row = MakeRow(RowList.Arena(), firstText, rowData, attribute, cellTexts,
                                    applyAttributeToCells, useFirstText);
        // A negative or too-large index appends, and the returned index is where the row actually
        // went.
        if (index < 0 || index >= GetRowCount())
            index = GetRowCount();
        RowList.Insert(static_cast<size_t>(index), row);
    }
    if (RedrawEnabled)
        Paint(index, -1, 1, 0, 1, 0);
    return index;
}

GridRow rg_KorvelChaoLieKuang::MakeRow(GridRowArena& arena, std::u16string_view firstText, int32_t rowData,
                                       int32_t attribute, std::span<const std::u16string_view> cellTexts,
                                       bool applyAttributeToCells, bool useFirstText)
{
    const int32_t cellAttribute = applyAttributeToCells ? attribute : -1;
    // Empty cells at the end that carry no attribute are not stored: a missing cell reads as
    // the empty text with attribute and background -1 all the same. A line under a header of
    // many fields would otherwise cost four bytes per column.
    if (cellAttribute == -1) {
        // At least one entry is kept here. For example, a, "", "" becomes a.
        while (cellTexts.size() > 1 && cellTexts.back().empty())
            cellTexts = cellTexts.first(cellTexts.size() - 1);
        // With useFirstText every entry is a further cell, so a lone empty one can go too. Without
        // it, that entry is the first cell's text and stays.
        if (useFirstText && cellTexts.size() == 1 && cellTexts[0].empty())
            cellTexts = {};
    }
    // With no cell texts, firstText alone makes the row, even when useFirstText is false.
    if (cellTexts.empty())
        return GridRow::Build(arena, rowData, attribute, cellAttribute, firstText, {});
    if (useFirstText)
        return GridRow::Build(arena, rowData, attribute, cellAttribute, firstText, cellTexts);
    // Without useFirstText, the first entry becomes cell 0 and the rest become the further cells.
    return GridRow::Build(arena, rowData, attribute, cellAttribute, cellTexts[0], cellTexts.subspan(1));
}

void rg_KorvelChaoLieKuang::AppendRows(std::span<const GridRow> rows, GridRowArena* storage)
{
    {
        GridRowLock lock(*this);
        // Adopting before appending makes the list hold the blocks the rows were built in, as
        // Append requires.
        if (storage)
            RowList.Adopt(std::move(*storage));
        RowList.Append(rows);
    }
    // Appending no rows causes no repaint.
    if (RedrawEnabled && !rows.empty())
        Paint(-1, -1, 1, 0, 0, 0);
}

int rg_KorvelChaoLieKuang::SetCellText(int64_t row, int32_t column, std::u16string_view text)
{
    if (!RowInRange(row) || !ColumnInRange(column))
        return 0;
    {
        GridRowLock lock(*this);
        GridRow& record = RowList[static_cast<size_t>(row)];
        GridRecord::CellPlace place;
        // A short record is padded with empty cells up to the one being written, in one step.
        const int64_t cells = GridRecord::CountCells(record.Data(), record.Size());
        if (column >= cells) {
            // They go behind the last cell's text, in place of bytes that no reader reads there
            // (an element cut off by the record's end, an odd last byte).
            size_t from = record.Size();
            // The end of the last cell's text is rounded down to an even length from its start, so
            // new elements stay on even offsets. For example, a last text at [30, 37) gives 36.
            if (GridRecord::FindCell(record.Data(), record.Size(), cells - 1, place))
                from = place.textBegin + ((place.textEnd - place.textBegin) & ~size_t{1});
            // For example, with 2 cells and column 5 there are 3 padding cells (12 bytes) and the
            // target's own bare marker (4 bytes), 16 bytes in all.
            const size_t before = static_cast<size_t>(column - cells);
            const size_t length = GridRecord::EmptyCellsLength(before) + GridRecord::EmptyCellsLength(1);
            uint8_t* p = RowList.Splice(record, from, record.Size(), length);
            GridRecord::StoreEmptyCells(GridRecord::StoreEmptyCells(p, before), 1);
        }
        GridRecord::FindCell(record.Data(), record.Size(), column, place);
        if (place.runCount > 0) {
            // A cell of a run of empty cells: the run parts around a cell of its own.
            const size_t before = place.runIndex;
            const size_t after = place.runCount - 1 - place.runIndex;
            const size_t length = GridRecord::EmptyCellsLength(before) + GridRecord::EmptyCellsLength(1) +
                                  GridRecord::EmptyCellsLength(after);
            uint8_t* p = RowList.Splice(record, place.runAt, place.runAt + GridRecord::EmptyRunLength, length);
            GridRecord::StoreEmptyCells(GridRecord::StoreEmptyCells(GridRecord::StoreEmptyCells(p, before), 1), after);
            // Offsets have moved, so the cell is found again, now as a bare cell of its own.
            GridRecord::FindCell(record.Data(), record.Size(), column, place);
        }
        // The room is sized by StoredLength, so each U+0201 in the text has space for its filler.
        uint8_t* p = RowList.Splice(record, place.textBegin, place.textEnd, GridRecord::StoredLength(text) * 2);
        GridRecord::StoreText(p, text);
    }
    if (RedrawEnabled)
        Paint(row, column, 0, 0, 0, 0);
    return 1;
}

CWString rg_KorvelChaoLieKuang::GetCellText(int64_t row, int32_t column) const
{
    if (!RowInRange(row) || !ColumnInRange(column))
        return CWString();
    const GridRow& record = RowList[static_cast<size_t>(row)];
    return CellText(record.Data(), record.Size(), column);
}

CWString rg_KorvelChaoLieKuang::GetCellText(int64_t row, int32_t column, CTesMem& raw) const
{
    // When raw is not an empty object, the text goes into raw as its UTF-16 bytes, two per unit,
    // and the returned string is empty.
    if (raw.IsEmptyObject())
        return GetCellText(row, column);
    raw.Clear();
    CWString text = GetCellText(row, column);
    raw.Assign(text.GetText(), text.GetLength() * 2);
    return CWString();
}

CWString rg_KorvelChaoLieKuang::GetRecordCellText(const CTesMem& record, int32_t column)
{
    // Works on a record copied out of the grid, e.g. by CopyFirstRow, without needing the row
    // list.
    return CellText(record.GetData(), static_cast<size_t>(record.GetSize()), column);
}

int32_t rg_KorvelChaoLieKuang::GetRowCellAttribute(int64_t row, int32_t column) const
{
    // An out-of-range row or column, or a cell beyond the record's last one, gives -1.
    if (!RowInRange(row) || !ColumnInRange(column))
        return -1;
    const GridRow& record = RowList[static_cast<size_t>(row)];
    return GridRecord::CellColour(record.Data(), record.Size(), column, false);
}

int32_t rg_KorvelChaoLieKuang::GetCellAttribute(const CTesMem& record, int32_t column)
{
    return GridRecord::CellColour(record.GetData(), static_cast<size_t>(record.GetSize()), column, false);
}

int32_t rg_KorvelChaoLieKuang::GetCellBackColor(const CTesMem& record, int32_t column)
{
    return GridRecord::CellColour(record.GetData(), static_cast<size_t>(record.GetSize()), column, true);
}

int32_t rg_KorvelChaoLieKuang::GetRowData(int64_t row) const
{
    if (!RowInRange(row))
        return -1;
    const GridRow& record = RowList[static_cast<size_t>(row)];
    // An out-of-range row, or a record shorter than 4 bytes, gives -1.
    return GridRecord::ReadInt32(record.Data(), record.Size(), GridRecord::OffsetRowData, -1);
}

uint8_t rg_KorvelChaoLieKuang::GetRowState(int64_t row) const
{
    // A row out of range, or a record too short to hold this byte, reads as 0.
    if (!RowInRange(row) || RowList[static_cast<size_t>(row)].Size() <= GridRecord::OffsetRowState)
        return 0;
    return RowList[static_cast<size_t>(row)].Data()[GridRecord::OffsetRowState];
}

uint8_t rg_KorvelChaoLieKuang::GetCheckState(int64_t row) const
{
    if (!RowInRange(row) || RowList[static_cast<size_t>(row)].Size() <= GridRecord::OffsetCheckState)
        return 0;
    return RowList[static_cast<size_t>(row)].Data()[GridRecord::OffsetCheckState];
}

uint8_t rg_KorvelChaoLieKuang::NextCheckState(uint8_t check, int32_t checkMode)
{
    // The check state is read as signed, so 255 becomes -1 and advances to 0. Mode 2 cycles 0, 1;
    // mode 3 cycles 0, 1, 2; any other mode only increments.
    int next = static_cast<int8_t>(check) + 1;
    if ((checkMode == 2 && next > 1) || (checkMode == 3 && next > 2))
        next = 0;
    return static_cast<uint8_t>(next);
}

int rg_KorvelChaoLieKuang::SetCheckState(int64_t row, uint8_t state, int noRepaint)
{
    if (!RowInRange(row) || RowList[static_cast<size_t>(row)].Size() <= GridRecord::OffsetCheckState)
        return 0;
    {
        GridRowLock lock(*this);
        uint8_t& check = RowList[static_cast<size_t>(row)].Data()[GridRecord::OffsetCheckState];
        // A state of 255 asks for the next state in the cycle instead of a fixed one.
        check = state == 255 ? NextCheckState(check, CheckMode) : state;
    }
    if (RedrawEnabled && !noRepaint)
        Paint(row, 0, 0, 0, 0, 0);
    return 1;
}

CTesMem rg_KorvelChaoLieKuang::CopyFirstRow() const
{
    // With no rows, an empty CTesMem is returned; otherwise a copy of the first record's bytes.
    if (RowList.empty())
        return CTesMem();
    return CTesMem(RowList.front().Data(), static_cast<int64_t>(RowList.front().Size()));
}

void rg_KorvelChaoLieKuang::ClearRows()
{
    {
        GridRowLock lock(*this);
        RowList.Clear();
    }
    // The selection and the pressed cell named rows of the old content; kept, they would mark
    // and hand on rows of the next, and a first click on the pressed place would open an editor.
    SelectedRows.Clear();
    CurrentRow = -1;
    PressedRow = PressedColumn = -1;
    // An edit still open edits a cell that is gone: it must not store into the row that comes
    // to stand where that cell was.
    if (EditActive) {
        // FinishEdit may run code that destroys the grid. The shared flag reports this, and
        // nothing of this object is touched once it reads false.
        const AliveFlag alive = m_Alive.Share();
        FinishEdit(false);
        if (!alive->load())
            return;
    }
    if (RedrawEnabled)
        Paint(-1, -1, 0, 0, 0, 0);
}

int32_t rg_KorvelChaoLieKuang::GetCurrentRow()
{
    // A current row left out of range, e.g. after the rows were cleared, is reset to -1.
    if (CurrentRow < -1 || CurrentRow >= GetRowCount())
        CurrentRow = -1;
    // With multiple selection, the first selected row is returned, or -1 when none is selected.
    if (MultiSelect)
        return SelectedRows.GetCount() > 0 ? SelectedRows.Get(0) : -1;
    return CurrentRow;
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
