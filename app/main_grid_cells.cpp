/*
 * MainGridCells reads chosen cells of a grid row record in place, without copying the record. The
 * constructor maps each wanted slot to a grid column and records, for every prefix of slots, the
 * furthest column that prefix needs. Read then walks the record's texts column by column only that
 * far and keeps views into the record. Text turns a stored view into plain text, using a per-slot
 * scratch string only when fillers must be dropped. Prefetch warms the same bytes rows ahead, and
 * Read must come before Text or Stored.
 */
#include "app/main_grid_cells.h"

#include <algorithm>

namespace rg_tessur_app {

namespace GridRecord = rg_KorvelMingLingJi_ChuangKouZuJian::GridRecord;

MainGridCells::MainGridCells(std::vector<int32_t> columns)
    : m_Columns(std::move(columns)), m_Stored(m_Columns.size()), m_Scratch(m_Columns.size())
{
    int32_t last = -1;
    for (int32_t& column : m_Columns) {
        // Column 0 holds the row number: a slot of 0 is an absent field, not that column.
        if (column <= 0)
            column = -1;
        // A running maximum, so the slot columns {3, 0, 1} become {3, -1, 1} with m_LastColumn {3,
        // 3, 3}.
        last = std::max(last, column);
        m_LastColumn.push_back(last);
    }
}

void MainGridCells::Read(const rg_KorvelMingLingJi_ChuangKouZuJian::GridRow& row, size_t count)
{
    std::fill(m_Stored.begin(), m_Stored.end(), std::u16string_view());
    count = std::min(count, m_Columns.size());
    // Every wanted column is then -1, so all cells stay empty.
    if (count == 0 || m_LastColumn[count - 1] < 1)
        return;
    const int32_t lastColumn = m_LastColumn[count - 1];
    const uint8_t* record = row.Data();
    const size_t size = row.Size();
    if (!record || size < static_cast<size_t>(GridRecord::FirstTextOffset))
        return;
    size_t textBegin = GridRecord::FirstTextOffset;
    for (int64_t column = 0; column <= lastColumn; ++column) {
        if (textBegin > size)
            return;
        const size_t textEnd = GridRecord::FindMarker(record, size, textBegin);
        // Several slots may name the same column and share one view.
        for (size_t i = 0; i < count; ++i) {
            if (m_Columns[i] == column) {
                // The span is in bytes, so it is halved to UTF-16 units.
                m_Stored[i] = std::u16string_view(reinterpret_cast<const char16_t*>(record + textBegin),
                                                  (textEnd - textBegin) / 2);
            }
        }
        if (textEnd == size)
            return;
        if (GridRecord::IsEmptyRun(record, size, textEnd)) {
            // The run's cells are empty, as the cells not read are; the text behind the run is
            // its last cell's.
            column += GridRecord::EmptyRunCount(record, size, textEnd) - 1;
            textBegin = textEnd + GridRecord::EmptyRunLength;
            continue;
        }
        textBegin = textEnd + GridRecord::ElementLength(record, size, textEnd);
    }
}

void MainGridCells::Prefetch(const rg_KorvelMingLingJi_ChuangKouZuJian::GridRow& row, size_t count) const
{
    count = std::min(count, m_Columns.size());
    if (count == 0)
        return;
    // Cells up to the third end in the first two cache lines of a record of a usual log line.
    const size_t size = m_LastColumn[count - 1] <= 2 ? std::min<size_t>(row.Size(), 128) : row.Size();
    const uint8_t* record = row.Data();
    for (size_t at = 0; at < size; at += 64)
        __builtin_prefetch(record + at);
}

std::u16string_view MainGridCells::Text(size_t i)
{
    return TextOfStored(m_Stored[i], m_Scratch[i]);
}

std::u16string_view MainGridCells::TextOfStored(std::u16string_view stored, std::u16string& scratch)
{
    size_t at = stored.find(GridRecord::MarkerUnit1);
    if (at == std::u16string_view::npos)
        return stored;
    scratch.assign(stored.substr(0, at));
    // Each unit is copied, and a filler right after a marker is skipped.
    for (; at < stored.size(); ++at) {
        scratch.push_back(stored[at]);
        if (stored[at] == GridRecord::MarkerUnit1 && at + 1 < stored.size() &&
            stored[at + 1] == GridRecord::EscapeFiller)
            ++at;
    }
    // The view points into this slot's scratch, so it holds only until the next Text of the same
    // slot.
    return scratch;
}

}  // namespace rg_tessur_app
