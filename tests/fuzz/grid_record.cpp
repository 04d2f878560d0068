// Row records from outside (a grid's stream form holds them as they are): every reader of the
// record format must find the same cells in them. The first byte chooses the grid's column
// count, the second a column to write; the rest is the record. Checked:
//   - stepping from cell to cell finds what looking up each cell finds, and as many cells as
//     the count says;
//   - the export (txt and csv, with a prefix chooser) writes what it writes for the same texts
//     stored the plain way, one cell after another;
//   - the statistics' cell reader reads the texts that the grid reads;
//   - writing one cell changes that cell's text and no other.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/main_grid_cells.h"
#include "base/mem.h"
#include "controls/grid.h"
#include "controls/grid_export.h"
#include "fuzz_application.h"

using namespace rg_KorvelMingLingJi_ChuangKouZuJian;

namespace {

// The texts of columns [0, columns) of the grid's only row.
std::vector<std::u16string> RowTexts(const rg_KorvelChaoLieKuang& grid, int32_t columns)
{
    std::vector<std::u16string> texts;
    for (int32_t c = 0; c < columns; ++c)
        texts.emplace_back(grid.GetCellText(0, c).View());
    return texts;
}

void AddColumns(rg_KorvelChaoLieKuang& grid, int32_t columns)
{
    for (int32_t c = 0; c < columns; ++c)
        grid.AddColumn(u"c", 100, -1);
}

std::string Export(const rg_KorvelChaoLieKuang& grid, bool csv, int32_t prefixColumn)
{
    GridExportOptions options;
    options.Csv = csv;
    options.ExtraColumn = prefixColumn;
    std::u16string prefix;
    options.ExtraPrefix = [&prefix](int64_t, std::u16string_view cell) {
        prefix = u"<" + std::u16string(cell) + u">";
        return std::u16string_view(prefix);
    };
    const CTesMem bytes = GridExportBytes(grid, options);
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), static_cast<size_t>(bytes.GetSize()));
}

// A run may stand for billions of cells: the cells are stepped through up to this many, and
// beyond it only the last one is looked up.
constexpr int64_t kSteppedCells = 2000;

void CheckSteps(const uint8_t* record, size_t size)
{
    using namespace GridRecord;
    const int64_t count = CountCells(record, size);
    CellPlace step;
    int64_t k = 0;
    if (count > kSteppedCells) {
        CellPlace last;
        if (!FindCell(record, size, count - 1, last) || FindCell(record, size, count, last))
            FuzzFail("the last counted cell is not the last one found");
    } else if (FindCell(record, size, 0, step)) {
        for (;; ++k) {
            CellPlace found;
            if (!FindCell(record, size, k, found))
                FuzzFail("a cell reached by stepping is not found");
            if (found.textBegin != step.textBegin || found.textEnd != step.textEnd ||
                found.attribute != step.attribute || found.background != step.background ||
                found.runIndex != step.runIndex)
                FuzzFail("stepping and looking up give different places for a cell");
            if (step.textBegin > step.textEnd || step.textEnd > size)
                FuzzFail("a cell's text lies outside the record");
            if (!FindNextCell(record, size, step))
                break;
        }
        ++k;
    }
    if (count <= kSteppedCells && k != count)
        FuzzFail("the cell count differs from the cells stepped through");
    CellPlace beyond;
    if (FindCell(record, size, count, beyond))
        FuzzFail("a cell is found behind the counted ones");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const int32_t columns = 1 + input.TakeByte() % 40;
    const int32_t written = input.TakeByte() % columns;
    std::string bytes(input.TakeRest());
    if (bytes.size() < static_cast<size_t>(GridRecord::FirstTextOffset))
        bytes.resize(GridRecord::FirstTextOffset);
    const auto* record = reinterpret_cast<const uint8_t*>(bytes.data());
    CheckSteps(record, bytes.size());

    rg_KorvelChaoLieKuang grid;
    AddColumns(grid, columns);
    grid.RowList.AppendCopy(record, bytes.size());
    const std::vector<std::u16string> texts = RowTexts(grid, columns);

    // The same texts stored the plain way: every cell behind the marker with its colours.
    rg_KorvelChaoLieKuang plain;
    AddColumns(plain, columns);
    std::vector<std::u16string_view> views(texts.begin(), texts.end());
    plain.InsertRow(-1, u"", 0, 0, views, true, false);
    if (RowTexts(plain, columns) != texts)
        FuzzFail("the plain row does not hold the texts it was made of");
    for (const bool csv : {false, true}) {
        if (Export(grid, csv, written) != Export(plain, csv, written))
            FuzzFail("the export reads the record's cells differently from the grid");
    }

    std::vector<int32_t> wanted;
    for (int32_t c = 1; c < columns; ++c)
        wanted.push_back(c);
    rg_tessur_app::MainGridCells cells(wanted);
    cells.Read(grid.RowList[0]);
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (cells.Text(i) != texts[static_cast<size_t>(wanted[i])])
            FuzzFail("the statistics' reader reads a cell differently from the grid");
    }

    std::vector<std::u16string> expected = texts;
    expected[static_cast<size_t>(written)] = u"w\u0201\u0403";
    if (grid.SetCellText(0, written, expected[static_cast<size_t>(written)]) != 1)
        FuzzFail("a cell in range could not be written");
    if (RowTexts(grid, columns) != expected)
        FuzzFail("writing a cell changed another one");
    const GridRow& row = grid.RowList[0];
    CheckSteps(row.Data(), row.Size());
    return 0;
}
