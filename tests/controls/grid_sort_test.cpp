/*
 * Tests the grid's row sort, its column widths and its save and load. Small helpers build a
 * two-column grid, sort it on column 1 and read the resulting order back through the names in
 * column 0. Some sort cases give their keys as cell texts. Others write keys straight into a row's
 * byte record at GridRecord offsets, so they depend on that record layout. The stream tests save
 * to memory and load into a second grid, and also load cut-short copies of the saved bytes and a
 * hand-edited older form.
 */
#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/stream.h"
#include "controls/grid.h"
#include "support/comma_decimal_locale.h"
#include "support/mem_bytes.h"
#include "support/stream_round_trip.h"

using namespace rg_KorvelMingLingJi_ChuangKouZuJian;
using Kind = rg_KorvelChaoLieKuang::SortKeyKind;
using Texts = std::vector<std::u16string>;

namespace {

// A grid of two columns: a name in column 0 and the sort text in column 1. With an attribute
// every cell carries it, and a background colour that a test may overwrite in place.
void Fill(rg_KorvelChaoLieKuang& grid, const Texts& names, const Texts& texts, int32_t attribute = -1)
{
    grid.AddColumn(u"name", 100, -1);
    grid.AddColumn(u"value", 100, -1);
    for (size_t i = 0; i < names.size(); ++i) {
        const std::u16string_view cells[] = {names[i], texts[i]};
        // The flag argument is true only when an attribute is given. Only such grids are used by
        // the attribute and background cases, whose keys sit just ahead of each cell's text.
        grid.InsertRow(-1, u"", 0, attribute, cells, attribute != -1, false);
    }
}

Texts Column(const rg_KorvelChaoLieKuang& grid, int32_t column)
{
    Texts out;
    for (int64_t r = 0; r < grid.GetRowCount(); ++r)
        out.emplace_back(grid.GetCellText(r, column).View());
    return out;
}

// Sorts a fresh grid on column 1 with no pinned first row, and requires the call to return 1. It
// then reads column 0, so a test sees where each named row went.
Texts Sorted(const Texts& names, const Texts& texts, int32_t kind, int32_t ascending)
{
    rg_KorvelChaoLieKuang grid;
    Fill(grid, names, texts);
    EXPECT_EQ(grid.SortRows(kind, 1, ascending, 0), 1);
    return Column(grid, 0);
}

uint8_t* Record(rg_KorvelChaoLieKuang& grid, int64_t row)
{
    // The row's raw record; the sort cases write keys into it at GridRecord offsets.
    return grid.RowList[static_cast<size_t>(row)].Data();
}

void PutInt32(rg_KorvelChaoLieKuang& grid, int64_t row, size_t offset, int32_t value)
{
    // memcpy writes the four bytes in the host's byte order and asks for no alignment at the
    // offset.
    std::memcpy(Record(grid, row) + offset, &value, 4);
}

// The place of column 1's text in a row's record.
size_t Cell1(rg_KorvelChaoLieKuang& grid, int64_t row)
{
    GridRecord::CellPlace place;
    const GridRow& record = grid.RowList[static_cast<size_t>(row)];
    // FindCell fills place for cell 1. The attribute case writes at textBegin - 8 and the
    // background case at textBegin - 4.
    GridRecord::FindCell(record.Data(), record.Size(), 1, place);
    return place.textBegin;
}

}  // namespace

// Each check sorts column 1 and compares the resulting order of names. In the leading-number case
// the keys 12, 0 and 3 ascend as 0, 3, 12, which gives y, z, x.
TEST(GridSort, EdgeCasesOfTheTextKeys)
{
    // Capital letter, ideograph, small letter.
    EXPECT_EQ(Sorted({u"a", u"中", u"B"}, {u"a", u"中", u"B"}, Kind::SortByText, 1), (Texts{u"B", u"中", u"a"}));
    // Texts that tie in their keys still order by the whole text, in both directions.
    EXPECT_EQ(Sorted({u"b", u"a"}, {u"aaaaaab", u"aaaaaaa"}, Kind::SortByText, 1), (Texts{u"a", u"b"}));
    EXPECT_EQ(Sorted({u"a", u"b"}, {u"aaaaaaa", u"aaaaaab"}, Kind::SortByText, 0), (Texts{u"b", u"a"}));
    // A leading number: 12abc is 12, no digits is 0.
    EXPECT_EQ(Sorted({u"x", u"y", u"z"}, {u"12abc", u"abc", u"3"}, Kind::SortByLeadingNumber, 1),
              (Texts{u"y", u"z", u"x"}));
    // An empty date sorts before every valid one.
    EXPECT_EQ(Sorted({u"x", u"y", u"z"}, {u"2015-05-17 10:05:03", u"", u"1900-01-01"}, Kind::SortByDate, 1),
              (Texts{u"y", u"z", u"x"}));
    // A text that holds U+0201 (kept escaped in the record) sorts by its own units.
    EXPECT_EQ(Sorted({u"x", u"y"}, {u"a\u0201b", u"a\u0201a"}, Kind::SortByText, 1), (Texts{u"y", u"x"}));
}

TEST(GridSort, DecimalsOrderAlikeUnderACommaDecimalLocale)
{
    CommaDecimalLocale locale;
    // Without a comma-decimal locale there is nothing to test, so the test skips rather than
    // fails.
    if (!locale.Active())
        GTEST_SKIP() << "no comma-decimal locale is installed and none could be compiled";
    const Texts names = {u"a", u"b", u"c", u"d"};
    const Texts values = {u"3.2", u"3.14", u"3.05", u"3.9"};
    // Read as decimals, the keys ascend 3.05, 3.14, 3.2, 3.9, giving c, b, a, d. Had parsing
    // stopped at the dot, all four would read 3 and tie, leaving a, b, c, d.
    EXPECT_EQ(Sorted(names, values, Kind::SortByLeadingNumber, 1), (Texts{u"c", u"b", u"a", u"d"}));
    EXPECT_EQ(Sorted(names, values, Kind::SortByLeadingNumber, 0), (Texts{u"d", u"a", u"b", u"c"}));
    // The same numbers behind a leading letter must be found inside the text and parsed the same
    // way.
    EXPECT_EQ(Sorted(names, {u"v3.2", u"v3.14", u"v3.05", u"v3.9"}, Kind::SortByNumberInText, 1),
              (Texts{u"c", u"b", u"a", u"d"}));
}

TEST(GridSort, UrlsUnderOneFolderOrderByTheWholeText)
{
    Texts urls;
    // Letters repeat every 26 rows and digits every 10, so names repeat every 130 rows. Rows 0,
    // 130 and 260 all read /downloads/file_a_0.zip, and every name shares a 16-character prefix.
    for (int i = 0; i < 300; ++i)
        urls.push_back(u"/downloads/file_" + std::u16string(1, char16_t(u'a' + i % 26)) + u"_" +
                       std::u16string(1, char16_t(u'0' + i % 10)) + u".zip");
    // A fixed seed gives the same shuffled input on every run.
    std::shuffle(urls.begin(), urls.end(), std::mt19937(7));
    Texts expected = urls;
    // Equal strings are interchangeable in column 1, so any correct sort by the whole text matches
    // this.
    std::stable_sort(expected.begin(), expected.end());
    rg_KorvelChaoLieKuang grid;
    Fill(grid, urls, urls);
    grid.SortRows(Kind::SortByText, 1, 1, 0);
    EXPECT_EQ(Column(grid, 1), expected);
    grid.SortRows(Kind::SortByText, 1, 0, 0);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(Column(grid, 1), expected);
}

TEST(GridSort, EqualKeysKeepTheirOrderInBothDirections)
{
    // Many equal keys, as a status column has: rows of one status keep their order.
    Texts names;
    Texts statuses;
    // Names are distinct ideographs from U+4E00 upward, so each row can be traced. The statuses
    // cycle 404, 200, 304.
    for (int i = 0; i < 1000; ++i) {
        names.push_back(std::u16string(1, char16_t(0x4E00 + i)));
        statuses.push_back(i % 3 == 0 ? u"404" : i % 3 == 1 ? u"200" : u"304");
    }
    // The wanted order lists the status groups in the order given, and the rows inside each group
    // in input order.
    auto expect = [&](const std::vector<std::u16string>& order, const Texts& sorted) {
        Texts want;
        for (const auto& status : order)
            for (size_t i = 0; i < names.size(); ++i)
                if (statuses[i] == status)
                    want.push_back(names[i]);
        EXPECT_EQ(sorted, want);
    };
    expect({u"200", u"304", u"404"}, Sorted(names, statuses, Kind::SortByLeadingNumber, 1));
    // Descending reverses the groups but not the rows inside them: the 404 rows stay 0, 3, 6 and
    // so on.
    expect({u"404", u"304", u"200"}, Sorted(names, statuses, Kind::SortByLeadingNumber, 0));
    expect({u"200", u"304", u"404"}, Sorted(names, statuses, Kind::SortByText, 1));
    expect({u"404", u"304", u"200"}, Sorted(names, statuses, Kind::SortByText, 0));
}

TEST(GridSort, TheFourteenKeyKinds)
{
    // Each kind gets keys that put r2 first and r1 last when ascending.
    using Setup = std::function<void(rg_KorvelChaoLieKuang&)>;
    // Rows r0, r1 and r2 get keys 5, 9 and -3, so ascending gives r2, r0, r1 and descending gives
    // r1, r0, r2.
    const std::vector<int32_t> values = {5, 9, -3};
    // Turns a per-row writer into a setup that stores values[r] into each of the three rows after
    // Fill.
    auto perRow = [&](std::function<void(rg_KorvelChaoLieKuang&, int64_t, int32_t)> set) -> Setup {
        return [=](rg_KorvelChaoLieKuang& grid) {
            for (int64_t r = 0; r < 3; ++r)
                set(grid, r, values[static_cast<size_t>(r)]);
        };
    };
    struct Case {
        int32_t kind;
        Texts texts;
        Setup setup;
    };
    // Length cases: 中 is 3 UTF-8 bytes against 4 for abcd and 1 for a, and 中中 is 2 UTF-16 units
    // against 3 and 1. The extensions b, c and a come after the last dot, so the .x in the folder
    // name is not one.
    const std::vector<Case> cases = {
        {Kind::SortByText, {u"b", u"c", u"a"}, nullptr},
        {Kind::SortByLeadingNumber, {u"5x", u"9", u" -3"}, nullptr},
        {Kind::SortByDate, {u"2020-01-05", u"2021-01-01", u"1999-12-31 23:59:59"}, nullptr},
        {Kind::SortByBool, {u"1", u"真", u"no"}, nullptr},
        {Kind::SortByRowData64, {u"", u"", u""}, perRow([](auto& g, int64_t r, int32_t v) {
             // Shifting by 33 leaves the low 32 bits zero, as 5 becomes 5 times 2 to the 33. The
             // order therefore shows only if the upper half is compared.
             const int64_t value = int64_t{v} << 33;
             std::memcpy(Record(g, r) + GridRecord::OffsetRowData64, &value, 8);
         })},
        {Kind::SortByRowData, {u"", u"", u""}, perRow([](auto& g, int64_t r, int32_t v) {
             PutInt32(g, r, GridRecord::OffsetRowData, v);
         })},
        {Kind::SortByCheckState, {u"", u"", u""}, perRow([](auto& g, int64_t r, int32_t v) {
             // -3 is stored as byte 0xFD, so r2 comes first only if this byte is read as signed.
             // The row state case stores its byte the same way.
             Record(g, r)[GridRecord::OffsetCheckState] = static_cast<uint8_t>(v);
         })},
        {Kind::SortByRowState, {u"", u"", u""}, perRow([](auto& g, int64_t r, int32_t v) {
             Record(g, r)[GridRecord::OffsetRowState] = static_cast<uint8_t>(v);
         })},
        {Kind::SortByAttribute, {u"x", u"x", u"x"}, perRow([](auto& g, int64_t r, int32_t v) {
             // All three texts are x, so only the 32-bit value written ahead of the cell text
             // decides the order.
             PutInt32(g, r, Cell1(g, r) - 8, v);
         })},
        {Kind::SortByBackColor, {u"x", u"x", u"x"}, perRow([](auto& g, int64_t r, int32_t v) {
             PutInt32(g, r, Cell1(g, r) - 4, v);
         })},
        {Kind::SortByNumberInText, {u"v5", u"a9b", u"x"}, nullptr},
        {Kind::SortByUtf8Length, {u"中", u"abcd", u"a"}, nullptr},
        {Kind::SortByLength, {u"中中", u"abc", u"a"}, nullptr},
        {Kind::SortByExtension, {u"/f.x/a.b", u"g.c", u"h.a"}, nullptr},
    };
    for (const Case& c : cases) {
        for (int32_t ascending : {1, 0}) {
            rg_KorvelChaoLieKuang grid;
            // Only the attribute and background cases fill with attribute 0, so only their cells
            // hold the fields those setups overwrite.
            const bool colours = c.kind == Kind::SortByAttribute || c.kind == Kind::SortByBackColor;
            Fill(grid, {u"r0", u"r1", u"r2"}, c.texts, colours ? 0 : -1);
            if (c.setup)
                c.setup(grid);
            EXPECT_EQ(grid.SortRows(c.kind, 1, ascending, 0), 1);
            // Booleans have two values: r0 and r2 tie at 0 and keep their order.
            const bool twoValues = c.kind == Kind::SortByBool;
            const Texts want = ascending ? Texts{u"r2", u"r0", u"r1"}
                                         : twoValues ? Texts{u"r0", u"r1", u"r2"} : Texts{u"r1", u"r0", u"r2"};
            EXPECT_EQ(Column(grid, 0), want) << "kind " << c.kind << " ascending " << ascending;
        }
    }
}

TEST(GridSort, FirstRowStaysOnTopAndRefusals)
{
    // ".." in the first cell keeps the row on top even without the flag.
    EXPECT_EQ(Sorted({u"..", u"b", u"c"}, {u"z", u"b", u"a"}, Kind::SortByText, 1), (Texts{u"..", u"c", u"b"}));
    // Descending over texts a, b, c, the .. row still stays on top, and the others follow as c, b.
    EXPECT_EQ(Sorted({u"..", u"b", u"c"}, {u"a", u"b", u"c"}, Kind::SortByText, 0), (Texts{u"..", u"c", u"b"}));
    {
        rg_KorvelChaoLieKuang grid;
        Fill(grid, {u"top", u"b", u"c"}, {u"z", u"b", u"a"});
        // The last argument pins the first row whatever its text, so top, keyed z, stays first.
        EXPECT_EQ(grid.SortRows(Kind::SortByText, 1, 1, 1), 1);
        EXPECT_EQ(Column(grid, 0), (Texts{u"top", u"c", u"b"}));
        // A kind out of range keeps the order but still switches redraw on.
        grid.RedrawEnabled = 0;
        // 14 lies past the last kind, yet the call still reports 1.
        EXPECT_EQ(grid.SortRows(14, 1, 1, 0), 1);
        EXPECT_EQ(Column(grid, 0), (Texts{u"top", u"c", u"b"}));
        EXPECT_EQ(grid.RedrawEnabled, 1);
        // Columns -1 and 2 fall outside the grid's two columns, so both calls return 0.
        EXPECT_EQ(grid.SortRows(Kind::SortByText, -1, 1, 0), 0);
        EXPECT_EQ(grid.SortRows(Kind::SortByText, 2, 1, 0), 0);
    }
    rg_KorvelChaoLieKuang empty;
    empty.AddColumn(u"a", 100, -1);
    empty.RedrawEnabled = 0;
    // With no rows the call returns 0 without switching redraw on, so RedrawEnabled stays 0.
    EXPECT_EQ(empty.SortRows(Kind::SortByText, 0, 1, 0), 0);
    EXPECT_EQ(empty.RedrawEnabled, 0);
    // A single row, and rows without the sort column's cell, sort without harm.
    EXPECT_EQ(Sorted({u"only"}, {u""}, Kind::SortByDate, 1), (Texts{u"only"}));
}

TEST(GridColumnWidths, SetAndFit)
{
    using rg_Korvel_MingLingJi::UnscaleForDpi;
    rg_KorvelChaoLieKuang grid;
    grid.AddColumn(u"a title long enough to be wide", 200, -1);
    grid.AddColumn(u"hidden", 0, -1);
    grid.AddColumn(u"b", 200, -1);
    const std::u16string_view cells[] = {u"x", u"", std::u16string_view(u"a rather long cell text that is wider than its title")};
    grid.InsertRow(-1, u"", 0, -1, cells, false, false);

    // The width is given in screen pixels and stored unscaled for the DPI. Indexes 3 and -1 fall
    // outside the three columns.
    EXPECT_EQ(grid.SetColumnWidth(0, 300, 1), 1);
    EXPECT_EQ(grid.GetColumn(0)->Width, UnscaleForDpi(300));
    EXPECT_EQ(grid.SetColumnWidth(3, 300, 1), 0);
    EXPECT_EQ(grid.SetColumnWidth(-1, 300, 1), 0);

    // Mode 1 sets each shown column to the check box size; the zero-width column stays hidden.
    grid.AutoFitColumns(1, 0.6, 0.6, 0);
    EXPECT_EQ(grid.GetColumn(0)->Width, UnscaleForDpi(grid.CheckBoxSize));
    EXPECT_EQ(grid.GetColumn(1)->Width, 0);
    EXPECT_EQ(grid.GetColumn(2)->Width, UnscaleForDpi(grid.CheckBoxSize));

    // Mode 0 fits to titles only: column 0's long title widens it past 100, while column 2 gets
    // only the width its title b needs.
    grid.AutoFitColumns(0, 0.6, 0.6, 0);
    const int32_t titleOnly = grid.GetColumn(2)->Width;
    EXPECT_GT(grid.GetColumn(0)->Width, 100);
    // Mode 2 also measures cell texts, so column 2 grows to fit its long cell.
    grid.AutoFitColumns(2, 0.6, 0.6, 0);
    EXPECT_GT(grid.GetColumn(2)->Width, titleOnly);
    EXPECT_EQ(grid.GetColumn(1)->Width, 0);
    // A last argument of 100 caps each fitted width at 100 screen pixels, stored unscaled.
    grid.AutoFitColumns(2, 0.6, 0.6, 100);
    EXPECT_LE(grid.GetColumn(0)->Width, UnscaleForDpi(100));
    EXPECT_LE(grid.GetColumn(2)->Width, UnscaleForDpi(100));

    // No columns, no rows: nothing to fit and nothing divided.
    rg_KorvelChaoLieKuang empty;
    empty.AutoFitColumns(2, 0.6, 0.6, 0);
    EXPECT_EQ(empty.GetColumnCount(), 0);
}

TEST(GridStream, RoundTripsColumnsRowsAndSettings)
{
    rg_KorvelChaoLieKuang grid;
    // Column 1 holds a text with U+0201 and an empty text, and both must come back unchanged.
    Fill(grid, {u"r0", u"r1"}, {u"a\u0201b", u""});
    grid.ShowCheckBoxes = 1;
    grid.TopRow = 1;
    grid.SetCheckState(1, 1, 1);
    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        // The sink and its stream go out of scope at the end of this block, before the bytes are
        // read back.
        ASSERT_TRUE(grid.Save(out));
    }
    rg_KorvelChaoLieKuang copy;
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    ASSERT_TRUE(copy.Load(in));
    EXPECT_EQ(copy.GetColumnCount(), 2);
    EXPECT_EQ(copy.GetColumnTitle(1), u"value");
    EXPECT_EQ(Column(copy, 1), (Texts{u"a\u0201b", u""}));
    EXPECT_EQ(copy.GetCheckState(1), 1);
    EXPECT_EQ(copy.ShowCheckBoxes, 1);
    EXPECT_EQ(copy.TopRow, 1);

    // A cut stream fails with -3 and leaves no row shorter than its header.
    for (int64_t cut : {int64_t{10}, bytes.GetSize() / 2, bytes.GetSize() - 1}) {
        rg_KorvelChaoLieKuang broken;
        MemorySource part(bytes.GetData(), cut);
        InStream partial(part);
        EXPECT_FALSE(broken.Load(partial));
        EXPECT_EQ(partial.GetStatus(), kStreamShortRead);
        // Any rows a failed load keeps are still at least a full header long.
        for (const GridRow& row : broken.RowList)
            EXPECT_GE(row.Size(), static_cast<size_t>(GridRecord::FirstTextOffset));
    }
}

// Four reserved words follow the two bar-shown flags: -1, 0, 0, 0. Forms saved when all four
// were 0 load as well.
TEST(GridStream, ReservedWordsBehindTheBarFlags)
{
    auto save = [](const rg_KorvelChaoLieKuang& grid) { return webtest::Bytes(SavedBytes(grid)); };
    rg_KorvelChaoLieKuang grid;
    Fill(grid, {u"r0"}, {u"a"});
    // Marks around the reserved words, to find them in the form.
    grid.VerticalBarShown = 0x5A5A5A5A;
    grid.HorizontalBarShown = 0x5B5B5B5B;
    grid.DrawnHotColumn = 0x6B6B6B6B;
    const std::string form = save(grid);
    const std::string before("\x5A\x5A\x5A\x5A\x5B\x5B\x5B\x5B", 8);
    const size_t at = form.find(before);
    ASSERT_NE(at, std::string::npos);
    // The expected bytes are the reserved words -1, 0, 0, 0, followed by the DrawnHotColumn mark.
    const std::string reserved("\xFF\xFF\xFF\xFF" + std::string(12, '\0') + "\x6B\x6B\x6B\x6B", 20);
    EXPECT_EQ(form.substr(at + before.size(), reserved.size()), reserved);

    std::string older = form;
    // Zeroing the first reserved word produces the older form.
    older.replace(at + before.size(), 4, std::string(4, '\0'));
    rg_KorvelChaoLieKuang loaded;
    ASSERT_TRUE(LoadFromBytes(loaded, CTesMem(older.data(), static_cast<int64_t>(older.size()))));
    EXPECT_EQ(loaded.DrawnHotColumn, 0x6B6B6B6B);
    EXPECT_EQ(Column(loaded, 1), (Texts{u"a"}));
    // Saving the loaded grid writes -1 back, so the output matches the new form byte for byte.
    EXPECT_EQ(save(loaded), form);
}
