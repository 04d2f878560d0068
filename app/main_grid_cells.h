// Reading the few cells of a main-grid row that the statistics need, straight from the row
// record: a text that needs no change is handed out as a view into the record.
#pragma once

#include <cstdint>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "controls/grid_row.h"

namespace rg_tessur_app {

class MainGridCells {
public:
    // The grid columns to read, by position; a column of 0 or below is absent and reads empty.
    explicit MainGridCells(std::vector<int32_t> columns);

    // Finds the first `count` wanted cells of one row record (all of them by default); the
    // others read empty. Views stay valid until the next Read and while the record is not
    // changed.
    void Read(const rg_KorvelMingLingJi_ChuangKouZuJian::GridRow& row, size_t count = SIZE_MAX);

    // Asks the processor to fetch the part of a row record that Read(row, count) will walk, so
    // that a loop over the rows does not wait for memory at each row. Call it kPrefetchAhead
    // rows ahead.
    static constexpr size_t kPrefetchAhead = 6;
    void Prefetch(const rg_KorvelMingLingJi_ChuangKouZuJian::GridRow& row, size_t count = SIZE_MAX) const;

    // The text of wanted cell i: empty when the column is absent or the row has no such cell.
    std::u16string_view Text(size_t i);
    // The cell as stored in the record: the text, except that the grid stores a filler behind
    // every U+0201. Different texts have different stored forms, so it serves as a key.
    std::u16string_view Stored(size_t i) const { return m_Stored[i]; }

    // The text of a stored form; uses `scratch` only when the form holds a filler.
    static std::u16string_view TextOfStored(std::u16string_view stored, std::u16string& scratch);

private:
    std::vector<int32_t> m_Columns;
    // The grid column a Read of the first n wanted cells has to reach: m_LastColumn[n - 1].
    std::vector<int32_t> m_LastColumn;
    std::vector<std::u16string_view> m_Stored;
    std::vector<std::u16string> m_Scratch;
};

}  // namespace rg_tessur_app
