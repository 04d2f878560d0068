/*
 * Tests the grid's row and column storage without a window. Rows are byte records: a 26-byte
 * header that holds the first cell's text, then the further cells, each led by a 4-byte marker.
 * The tests pin the exact layout, show that empty cells at a row's end take no bytes and that a
 * long run of empty cells shrinks to a 16-byte element, and check that texts holding marker bytes
 * keep their cells. They also cover check-state cycles, out-of-range reads, the selection, deep
 * copies, lock mode and the column record's stream round trip.
 */
#include "controls/grid.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/stream.h"
#include "base/text_array.h"

using namespace rg_KorvelMingLingJi_ChuangKouZuJian;
using rg_tessur_base::rg_WenBenShuZuLei;

namespace {

// Reads every column of a row through GetCellText, so cells the record lacks come back as empty
// strings and rows of different storage compare as plain text lists.
std::vector<std::u16string> Cells(const rg_KorvelChaoLieKuang& grid, int64_t row)
{
    std::vector<std::u16string> out;
    for (int32_t c = 0; c < grid.GetColumnCount(); ++c)
        out.emplace_back(grid.GetCellText(row, c).View());
    return out;
}

// Titles each column with its own index, made text by CWString, at width 200.
void AddColumns(rg_KorvelChaoLieKuang& grid, int n)
{
    for (int i = 0; i < n; ++i)
        grid.AddColumn(CWString(i), 200, -1);
}

using Texts = std::vector<std::u16string>;

}  // namespace

// AddColumn returns the new index, but once a row exists it returns -1 and ClearColumns leaves the
// columns alone. Only after ClearRows can columns be cleared, and a title read out of range then
// gives an empty string.
TEST(GridRows, ColumnsAreDefinedBeforeRows)
{
    rg_KorvelChaoLieKuang grid;
    EXPECT_EQ(grid.AddColumn(u"a", 120, 3), 0);
    EXPECT_EQ(grid.AddColumn(u"b", 200, -1), 1);
    EXPECT_EQ(grid.GetColumn(0)->Width, 120);
    EXPECT_EQ(grid.GetColumn(0)->HeaderImage, 3);
    grid.InsertRow(-1, u"x", 0, -1, {}, false, true);
    EXPECT_EQ(grid.AddColumn(u"c", 200, -1), -1);
    grid.ClearColumns();
    EXPECT_EQ(grid.GetColumnCount(), 2);
    grid.ClearRows();
    grid.ClearColumns();
    EXPECT_EQ(grid.GetColumnCount(), 0);
    EXPECT_EQ(grid.GetColumnTitle(0), u"");
}

TEST(GridRows, NumberedTitlesAndTitleChanges)
{
    rg_KorvelChaoLieKuang grid;
    // Numbered titles show a one-based prefix: the second column "age" reads "2.age".
    grid.NumberedTitles = 1;
    grid.AddColumn(u"name", 200, -1);
    grid.AddColumn(u"age", 200, -1);
    EXPECT_EQ(grid.GetColumnTitle(1), u"2.age");
    // A set title is stored as given and read back without the prefix; an index past the last
    // column returns 0.
    EXPECT_EQ(grid.SetColumnTitle(0, u"x"), 1);
    EXPECT_EQ(grid.GetColumnTitle(0), u"x");
    EXPECT_EQ(grid.SetColumnTitle(2, u"x"), 0);
}

TEST(GridRows, InsertPlacesRowsAndCells)
{
    rg_KorvelChaoLieKuang grid;
    AddColumns(grid, 3);
    rg_WenBenShuZuLei ab{u"A", u"B"};
    // With the sixth argument 0 the cells fill from column 0 and "N" is not shown, so row 0 reads
    // A, B, "". With 1, "N" takes column 0 and the cells follow it.
    EXPECT_EQ(grid.InsertRow(-1, u"N", 0, -1, ab, 0, 0, 0), 0);
    // Index 5 on a one-row grid still lands at the end and returns 1.
    EXPECT_EQ(grid.InsertRow(5, u"N", 1, -1, ab, 0, 1, 0), 1);
    EXPECT_EQ(Cells(grid, 0), (Texts{u"A", u"B", u""}));
    EXPECT_EQ(Cells(grid, 1), (Texts{u"N", u"A", u"B"}));
    // Inserting at 0 moves the earlier rows down, so the row with data 1 is now row 2.
    EXPECT_EQ(grid.InsertRow(0, u"first", 2, -1, rg_WenBenShuZuLei{}, 0, 0, 0), 0);
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(Cells(grid, 0), (Texts{u"first", u"", u""}));
    EXPECT_EQ(grid.GetRowData(0), 2);
    EXPECT_EQ(grid.GetRowData(2), 1);
}

TEST(GridRows, RecordLayout)
{
    rg_KorvelChaoLieKuang grid;
    AddColumns(grid, 2);
    std::u16string_view cells[] = {u"bc"};
    grid.InsertRow(-1, u"a", 7, 0x123456, cells, true, true);
    CTesMem record = grid.CopyFirstRow();
    // Little-endian: row data 7, -1, ten zero bytes, attribute 0x123456, back colour -1, then "a"
    // in UTF-16. That makes 26 header bytes. The further cell repeats the marker, the attribute
    // and the colour before "bc".
    const uint8_t expected[] = {7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                0x56, 0x34, 0x12, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0,
                                1, 2, 3, 4, 0x56, 0x34, 0x12, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                'b', 0, 'c', 0};
    ASSERT_EQ(record.GetSize(), static_cast<int64_t>(sizeof expected));
    EXPECT_EQ(std::memcmp(record.GetData(), expected, sizeof expected), 0);
    EXPECT_EQ(rg_KorvelChaoLieKuang::GetRecordCellText(record, 1), u"bc");
    EXPECT_EQ(rg_KorvelChaoLieKuang::GetCellAttribute(record, 1), 0x123456);
    EXPECT_EQ(rg_KorvelChaoLieKuang::GetCellBackColor(record, 0), -1);
    // Column 2 has no stored cell, so its attribute reads as -1.
    EXPECT_EQ(rg_KorvelChaoLieKuang::GetCellAttribute(record, 2), -1);
    // An empty record gives an empty string, not a failure.
    EXPECT_EQ(rg_KorvelChaoLieKuang::GetRecordCellText(CTesMem(), 0), u"");
    EXPECT_EQ(grid.GetRowCellAttribute(0, 0), 0x123456);
    EXPECT_EQ(grid.GetRowCellAttribute(0, 5), -1);
    // Without applying the attribute the further cells get -1 and are stored bare: the marker
    // 01 02 06 04 and the text.
    grid.InsertRow(-1, u"a", 0, 5, cells, false, true);
    EXPECT_EQ(grid.GetRowCellAttribute(1, 0), 5);
    EXPECT_EQ(grid.GetRowCellAttribute(1, 1), -1);
    const GridRow& bare = grid.RowList[1];
    const uint8_t bareCells[] = {'a', 0, 1, 2, 6, 4, 'b', 0, 'c', 0};
    // The bare cell costs 4 marker bytes plus its text, against 12 plus text when it carries an
    // attribute and a colour.
    ASSERT_EQ(bare.Size(), 26u + sizeof bareCells);
    EXPECT_EQ(std::memcmp(bare.Data() + 26, bareCells, sizeof bareCells), 0);
    EXPECT_EQ(grid.GetCellText(1, 1), u"bc");
    EXPECT_EQ(rg_KorvelChaoLieKuang::GetCellBackColor(record, 1), -1);
}

TEST(GridRows, SettingAMissingCellPadsTheRecord)
{
    rg_KorvelChaoLieKuang grid;
    AddColumns(grid, 5);
    rg_WenBenShuZuLei two{u"p", u"q"};
    grid.InsertRow(-1, u"", 0, -1, two, 0, 0, 0);
    EXPECT_EQ(grid.GetCellText(0, 3), u"");
    // Writing column 3 of a two-cell record pads column 2 as an empty cell, whose attribute is -1.
    // It returns 1, while column 5, past the last, or row 1, which does not exist, returns 0.
    EXPECT_EQ(grid.SetCellText(0, 3, u"X"), 1);
    EXPECT_EQ(Cells(grid, 0), (Texts{u"p", u"q", u"", u"X", u""}));
    EXPECT_EQ(grid.GetRowCellAttribute(0, 2), -1);
    // Growing and shrinking a middle cell keeps the later ones.
    grid.SetCellText(0, 1, u"a longer text");
    grid.SetCellText(0, 0, u"");
    EXPECT_EQ(Cells(grid, 0), (Texts{u"", u"a longer text", u"", u"X", u""}));
    EXPECT_EQ(grid.SetCellText(0, 5, u"X"), 0);
    EXPECT_EQ(grid.SetCellText(1, 0, u"X"), 0);
}

// Empty cells at the end of a row take no storage: a grid of many columns whose rows are short
// must cost what its texts cost, not four bytes per column and row.
TEST(GridRows, TrailingEmptyCellsAreNotStored)
{
    rg_KorvelChaoLieKuang grid;
    AddColumns(grid, 1000);
    std::vector<std::u16string_view> cells(999);
    cells[0] = u"a";
    cells[1] = u"";
    cells[2] = u"b";
    grid.InsertRow(-1, u"1", 0, -1, cells, false, true);
    const std::vector<std::u16string_view> none(999);
    grid.InsertRow(-1, u"2", 0, -1, none, false, true);
    grid.InsertRow(-1, u"", 0, -1, std::span(none).first(5), false, false);
    // With the attribute applied the empty cells carry it, so they stay.
    grid.InsertRow(-1, u"3", 0, 7, std::span(none).first(3), true, true);

    // Row 0: "1" (2 bytes), then "a", the empty cell and "b" with a bare marker each (3 × 4), then
    // their texts. The 996 empty cells after "b" cost nothing.
    EXPECT_EQ(grid.RowList[0].Size(), 26u + 2 + 3 * 4 + 2 + 2);
    // All cells empty: only the header and "1" remain.
    EXPECT_EQ(grid.RowList[1].Size(), 26u + 2);
    // An empty first text and no cells leave just the header.
    EXPECT_EQ(grid.RowList[2].Size(), 26u);
    // With the attribute applied, each of the three empty cells takes 12 bytes: marker, attribute
    // and colour.
    EXPECT_EQ(grid.RowList[3].Size(), 26u + 2 + 3 * 12);
    for (int64_t row = 0; row < 3; ++row) {
        EXPECT_EQ(grid.GetCellText(row, 999), u"");
        EXPECT_EQ(grid.GetRowCellAttribute(row, 999), -1);
    }
    EXPECT_EQ(grid.GetCellText(0, 3), u"b");
    EXPECT_EQ(grid.GetCellText(0, 4), u"");
    // The empty cell at column 3 keeps the attribute 7 it was stored with.
    EXPECT_EQ(grid.GetRowCellAttribute(3, 3), 7);
    // A missing cell can still be written.
    EXPECT_EQ(grid.SetCellText(1, 500, u"X"), 1);
    EXPECT_EQ(grid.GetCellText(1, 500), u"X");
    EXPECT_EQ(grid.GetCellText(1, 499), u"");
}

// A run of empty cells in the middle of a row takes one 16-byte element however long it is,
// and reads, iterates and is written like the plain cells it stands for.
TEST(GridRows, RunsOfEmptyCellsTakeOneElement)
{
    using namespace GridRecord;
    // The first cell, "a", 3 empty, "b", 1000 empty, "c", 4 empty, "d": 1012 cells.
    std::vector<std::u16string> texts{u"1", u"a", u"", u"", u"", u"b"};
    // Cells 6 to 1005 are the run of 1000 empty cells, and 1007 to 1010 the run of 4.
    texts.resize(texts.size() + 1000);
    texts.push_back(u"c");
    texts.resize(texts.size() + 4);
    texts.push_back(u"d");
    ASSERT_EQ(texts.size(), 1012u);
    const std::vector<std::u16string_view> further(texts.begin() + 1, texts.end());

    rg_KorvelChaoLieKuang grid;
    AddColumns(grid, 1012);
    grid.InsertRow(-1, texts[0], 3, -1, further, false, true);
    // The same cells with an attribute each: every empty cell is stored as one.
    grid.InsertRow(-1, texts[0], 3, 5, further, true, true);
    // The three empty cells after "a" stay as three bare markers (3 × 4), while the runs of 1000
    // and of 4 take 16 bytes each.
    EXPECT_EQ(grid.RowList[0].Size(), 26u + 2 + (4 + 2) + 3 * 4 + (4 + 2) + 16 + (4 + 2) + 16 + (4 + 2));
    // With attributes, each of the 1011 further cells costs 12 bytes, and only a, b, c and d add
    // text.
    EXPECT_EQ(grid.RowList[1].Size(), 26u + 2 + 1011 * 12 + 4 * 2);
    EXPECT_EQ(Cells(grid, 0), texts);
    EXPECT_EQ(Cells(grid, 1), texts);

    const GridRow& row = grid.RowList[0];
    // CountCells counts a run as all the cells it stands for, so the header cell plus 1011 gives
    // 1012.
    EXPECT_EQ(CountCells(row.Data(), row.Size()), 1012);
    // Stepping from cell to cell finds what looking each cell up finds.
    CellPlace step;
    // FindCell at 0 is the starting point; the loop then steps with FindNextCell and compares each
    // step with a fresh lookup of the same cell, text bounds and position in the run included.
    ASSERT_TRUE(FindCell(row.Data(), row.Size(), 0, step));
    for (int64_t k = 0; k < 1012; ++k) {
        CellPlace found;
        ASSERT_TRUE(FindCell(row.Data(), row.Size(), k, found)) << k;
        EXPECT_EQ(found.textBegin, step.textBegin) << k;
        EXPECT_EQ(found.textEnd, step.textEnd) << k;
        EXPECT_EQ(found.runIndex, step.runIndex) << k;
        EXPECT_EQ(grid.GetRowCellAttribute(0, static_cast<int32_t>(k)), -1) << k;
        EXPECT_EQ(grid.GetRowCellAttribute(1, static_cast<int32_t>(k)), 5) << k;
        // FindNextCell must return false only after the last cell, 1011.
        EXPECT_EQ(FindNextCell(row.Data(), row.Size(), step), k + 1 < 1012) << k;
    }
    const CTesMem record = grid.CopyFirstRow();
    // Record reads also see through the run: cell 600 lies inside it and gives the default colour
    // -1, and 1006 is "c".
    EXPECT_EQ(rg_KorvelChaoLieKuang::GetCellBackColor(record, 600), -1);
    EXPECT_EQ(rg_KorvelChaoLieKuang::GetRecordCellText(record, 1006), u"c");

    // Writing a cell of a run: its first, one in the middle, its last; and behind the row.
    std::vector<std::u16string> expected = texts;
    // 6 is the run's first cell, 500 its middle, 1005 its last. 499 and 501 then split the pieces
    // left around 500 again, 1008 lies inside the run of 4, and 1011 is the last cell, "d".
    for (const int32_t column : {6, 500, 1005, 499, 501, 1008, 1011}) {
        const std::u16string text = u"w" + std::u16string(CWString(column).View());
        EXPECT_EQ(grid.SetCellText(0, column, text), 1);
        expected[static_cast<size_t>(column)] = text;
        EXPECT_EQ(Cells(grid, 0), expected) << column;
    }
    // After all the splits the row stays small, so the remaining empty stretches are still stored
    // compactly.
    EXPECT_LT(grid.RowList[0].Size(), 400u);
}

// The cell marker is 01 02 03 04; texts that hold those bytes, on even or odd offsets, must not
// shift the cells.
TEST(GridRows, TextsHoldingTheMarkerBytesStayInTheirCells)
{
    rg_KorvelChaoLieKuang grid;
    AddColumns(grid, 5);
    // In UTF-16 little-endian, tricky[0] holds the bytes 01 02 03 04 at an even offset inside its
    // text and tricky[1] at an odd one.
    const std::u16string tricky[] = {
        std::u16string(u"x") + char16_t(0x0201) + char16_t(0x0403) + u"y",
        std::u16string(1, char16_t(0x01AA)) + char16_t(0x0302) + char16_t(0xBB04),
        std::u16string(1, char16_t(0x0201)) + char16_t(0xFFFF) + char16_t(0x0201),
        // The units that start a run of empty cells.
        std::u16string(1, char16_t(0x0201)) + char16_t(0x0405) + u"\x0003\xFFFF",
    };
    std::vector<std::u16string_view> views(std::begin(tricky), std::end(tricky));
    grid.InsertRow(-1, u"0", 0, -1, views, false, true);
    EXPECT_EQ(Cells(grid, 0), (Texts{u"0", tricky[0], tricky[1], tricky[2], tricky[3]}));
    grid.SetCellText(0, 0, tricky[0]);
    EXPECT_EQ(Cells(grid, 0), (Texts{tricky[0], tricky[0], tricky[1], tricky[2], tricky[3]}));
    CTesMem raw;
    // When given a CTesMem that is present, GetCellText returns an empty string and puts the
    // cell's raw bytes into it instead: 4 units, 8 bytes.
    EXPECT_EQ(grid.GetCellText(0, 1, raw), u"");
    EXPECT_EQ(raw.GetSize(), 8);
    EXPECT_EQ(std::memcmp(raw.GetData(), tricky[0].data(), 8), 0);
    // A TesAbsent buffer makes the call return the text as usual.
    CTesMem absent = TesAbsent<CTesMem>();
    EXPECT_EQ(grid.GetCellText(0, 1, absent), tricky[0]);
}

TEST(GridRows, CheckStatesCycle)
{
    rg_KorvelChaoLieKuang grid;
    AddColumns(grid, 1);
    grid.InsertRow(-1, u"a", 0, -1, {}, false, true);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        // Value 255 cycles the state. In the default mode it toggles 1, 0, 1; after CheckMode 3 it
        // steps 1, 2, 0.
        grid.SetCheckState(0, 255, 0);
        seen.push_back(grid.GetCheckState(0));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1}));
    grid.CheckMode = 3;
    grid.SetCheckState(0, 0, 1);
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        grid.SetCheckState(0, 255, 0);
        seen.push_back(grid.GetCheckState(0));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    // Row 1 does not exist: the set returns 0 and the read gives 0.
    EXPECT_EQ(grid.SetCheckState(1, 1, 0), 0);
    EXPECT_EQ(grid.GetCheckState(1), 0);
    EXPECT_EQ(grid.GetRowState(0), 0);
}

TEST(GridRows, OutOfRangeReads)
{
    rg_KorvelChaoLieKuang grid;
    AddColumns(grid, 2);
    // With no rows, reads give their defaults: -1 for row data, 0 for the check state, an empty
    // text and an empty record.
    EXPECT_EQ(grid.GetRowData(-1), -1);
    EXPECT_EQ(grid.GetRowData(0), -1);
    EXPECT_EQ(grid.GetCheckState(0), 0);
    EXPECT_EQ(grid.GetCellText(0, 0), u"");
    EXPECT_EQ(grid.CopyFirstRow().GetSize(), 0);
    grid.InsertRow(-1, u"a", 0, -1, {}, false, true);
    EXPECT_EQ(grid.GetCellText(0, -1), u"");
    EXPECT_EQ(grid.GetCellText(0, 2), u"");
}

TEST(GridRows, CurrentRow)
{
    rg_KorvelChaoLieKuang grid;
    AddColumns(grid, 1);
    grid.InsertRow(-1, u"a", 0, -1, {}, false, true);
    // A CurrentRow past the last row reads as -1.
    grid.CurrentRow = 5;
    EXPECT_EQ(grid.GetCurrentRow(), -1);
    grid.CurrentRow = 0;
    EXPECT_EQ(grid.GetCurrentRow(), 0);
    // With MultiSelect, GetCurrentRow answers from SelectedRows: -1 while it is empty, and 0 once
    // row 0 is selected.
    grid.MultiSelect = 1;
    EXPECT_EQ(grid.GetCurrentRow(), -1);
    grid.SelectedRows.Append(0);
    EXPECT_EQ(grid.GetCurrentRow(), 0);
}

// A new content (a second import, a recomputed view) starts with nothing selected: the old
// selection's row numbers would name rows the user never picked.
TEST(GridRows, ClearingTheRowsClearsTheSelection)
{
    for (int32_t multi : {0, 1}) {
        rg_KorvelChaoLieKuang grid;
        AddColumns(grid, 1);
        grid.MultiSelect = multi;
        for (const char16_t* text : {u"a", u"b", u"c"})
            grid.InsertRow(-1, text, 0, -1, {}, false, true);
        grid.CurrentRow = 1;
        grid.SelectedRows.Append(1);
        grid.SelectedRows.Append(2);
        // Both CurrentRow and SelectedRows must be reset here, or the new rows d, e, f would show
        // up as selected.
        grid.ClearRows();
        for (const char16_t* text : {u"d", u"e", u"f"})
            grid.InsertRow(-1, text, 0, -1, {}, false, true);
        EXPECT_EQ(grid.GetCurrentRow(), -1) << multi;
        EXPECT_EQ(grid.SelectedRows.GetCount(), 0) << multi;
    }
}

TEST(GridRows, CopiesAreDeep)
{
    rg_KorvelChaoLieKuang grid;
    AddColumns(grid, 1);
    grid.InsertRow(-1, u"a", 0, -1, {}, false, true);
    // Clone's result is cast back to the grid type. Changing the original afterwards must not
    // reach the copy's rows.
    auto copy = TesPtr<rg_KorvelChaoLieKuang>(static_cast<rg_KorvelChaoLieKuang*>(grid.Clone()));
    grid.SetCellText(0, 0, u"b");
    EXPECT_EQ(copy->GetCellText(0, 0), u"a");
    EXPECT_EQ(copy->GetColumnCount(), 1);
}

// In lock mode a mutator waits for the row mutex; without it, it does not look at the mutex.
TEST(GridRows, LockModeGuardsTheMutators)
{
    rg_KorvelChaoLieKuang grid;
    AddColumns(grid, 1);
    grid.LockMode = 1;
    std::atomic<bool> done{false};
    // The main thread holds the mutex, so in lock mode the writer blocks inside InsertRow. The 50
    // ms sleep gives it time to finish if it wrongly did not wait.
    grid.RowMutex.Lock();
    std::thread writer([&] {
        grid.InsertRow(-1, u"a", 0, -1, {}, false, true);
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done);
    grid.RowMutex.Unlock();
    writer.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(grid.GetRowCount(), 1);

    grid.LockMode = 0;
    grid.RowMutex.Lock();
    // Without lock mode SetCellText must finish while the mutex is held, or this join would never
    // return.
    std::thread free([&] { grid.SetCellText(0, 0, u"b"); });
    free.join();
    grid.RowMutex.Unlock();
    EXPECT_EQ(grid.GetCellText(0, 0), u"b");
}

TEST(GridColumns, RecordEqualityAndStream)
{
    rg_KorvelChaoLieKuangBiaoTouLie a, b;
    a.Title = u"t";
    a.Width = 50;
    EXPECT_FALSE(a.Equals(b));
    // Assign returns 1 and makes b equal to a.
    EXPECT_EQ(b.Assign(a), 1);
    EXPECT_TRUE(a.Equals(b));
    CTesMem bytes;
    {
        // The sink and stream are destroyed at the end of this scope, before the bytes are read
        // back.
        MemorySink sink(bytes);
        OutStream out(sink);
        EXPECT_TRUE(a.Save(out));
    }
    rg_KorvelChaoLieKuangBiaoTouLie c;
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    EXPECT_TRUE(c.Load(in));
    EXPECT_TRUE(a.Equals(c));
    // A source one byte short must fail the load and leave the stream with kStreamShortRead.
    MemorySource shortSource(bytes.GetData(), bytes.GetSize() - 1);
    InStream shortIn(shortSource);
    EXPECT_FALSE(c.Load(shortIn));
    EXPECT_EQ(shortIn.GetStatus(), kStreamShortRead);
}
