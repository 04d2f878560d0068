// Reading the statistics' cells straight from main-grid row records.
#include "app/main_grid_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/grid.h"

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using Texts = std::vector<std::u16string>;

// MainGridCells is built with the wanted column indexes and reads one row record. Text(i) then
// gives the i-th wanted column's text.
TEST(MainGridCells, WantedCellsReadTheirColumnsAndAbsentOnesReadEmpty)
{
    rg_KorvelChaoLieKuang grid;
    for (const char16_t* title : {u"序号", u"A", u"B", u"C"})
        grid.AddColumn(CWString(title), 100, -1);
    // A cell holding code unit 0x0201 must come back unchanged, not split or dropped.
    const std::u16string marked = std::u16string(u"x") + char16_t{0x0201} + u"y";
    const std::u16string_view full[] = {u"7", u"a", marked, u"c"};
    // This row has only two cells, so columns 2 and 3 are absent from it.
    const std::u16string_view shortRow[] = {u"8", u"a"};
    grid.InsertRow(-1, u"", 0, -1, full, false, false);
    grid.InsertRow(-1, u"", 0, -1, shortRow, false, false);

    const struct {
        std::vector<int32_t> columns;
        int64_t row;
        size_t count;
        Texts texts;
    } cases[] = {
        {{1, 2, 3}, 0, SIZE_MAX, {u"a", marked, u"c"}},
        {{3, 1}, 0, SIZE_MAX, {u"c", u"a"}},
        {{1, 3}, 0, 1, {u"a", u""}},
        // 0 and below stand for an absent column: never the row number.
        {{0, 1}, 0, SIZE_MAX, {u"", u"a"}},
        {{2, 0}, 0, SIZE_MAX, {marked, u""}},
        {{-1, 3}, 0, SIZE_MAX, {u"", u"c"}},
        {{0}, 0, SIZE_MAX, {u""}},
        // A row with fewer cells reads empty beyond them.
        {{1, 3}, 1, SIZE_MAX, {u"a", u""}},
        {{9}, 0, SIZE_MAX, {u""}},
    };
    for (const auto& c : cases) {
        rg_tessur_app::MainGridCells cells(c.columns);
        // count caps how many wanted columns are read. With count 1, the columns {1, 3} give "a"
        // and then empty text.
        cells.Read(grid.RowList[static_cast<size_t>(c.row)], c.count);
        Texts texts;
        for (size_t i = 0; i < c.columns.size(); ++i)
            texts.emplace_back(cells.Text(i));
        EXPECT_EQ(texts, c.texts) << "case with " << c.columns.size() << " columns, first " << c.columns[0];
    }
}

// A row whose empty cells are stored as runs reads each column where it stands.
TEST(MainGridCells, RowsWithRunsOfEmptyCellsReadEveryColumn)
{
    rg_KorvelChaoLieKuang grid;
    for (int c = 0; c < 40; ++c)
        grid.AddColumn(CWString(c), 100, -1);
    // Thirty-nine cells fill columns 1 to 39, because column 0 gets its own text "1". So cells[i]
    // belongs to column i + 1, which matches the check columns[i] - 1 below.
    std::vector<std::u16string_view> cells(39);
    cells[0] = u"a";
    cells[10] = u"b";
    cells[11] = u"c";
    cells[30] = u"d";
    grid.InsertRow(-1, u"1", 0, -1, cells, false, true);
    // This keeps the record small enough that its empty cells must be packed. Without it the test
    // would not exercise runs.
    ASSERT_LT(grid.RowList[0].Size(), 26u + 2 + 12 * 10);
    std::vector<int32_t> columns;
    // Columns are wanted from 39 down to 1, so reading must not depend on ascending order.
    for (int32_t c = 40; c-- > 1;)
        columns.push_back(c);
    rg_tessur_app::MainGridCells read(columns);
    read.Read(grid.RowList[0], columns.size());
    for (size_t i = 0; i < columns.size(); ++i)
        EXPECT_EQ(read.Text(i), cells[static_cast<size_t>(columns[i] - 1)]) << columns[i];
}

}  // namespace
