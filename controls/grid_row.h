// One row record of the grid: a 26-byte header and the cell texts behind four-byte markers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/system/large_memory.h"

class CTesMem;
class CWString;

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

// The record layout (integers little-endian):
//   0  int32  row data (index of the row's image)      4  int32  selected image
//   8  int64  64-bit row data                          16 uint8  row state
//   17 uint8  check state                              18 int32  attribute of the first cell
//   22 int32  background colour of the first cell      26 ...    text of the first cell
// and every further cell as the marker 01 02 03 04, its attribute, its background colour and
// its text. Texts are UTF-16LE without terminator.
//
// A further cell without attribute and background (both -1, as every cell of an imported log
// line) is stored bare: the bytes 01 02 06 04 and its text, 8 bytes less per cell. A log of
// millions of lines of a dozen cells then costs a tenth less memory.
//
// A run of at least EmptyRunMinimum empty cells without attribute or background is stored as
// one run element instead: the bytes 01 02 05 04, the number of cells it stands for (uint32) and
// -1 twice, 16 bytes. A line placed in the far columns of a header of many fields then costs
// its own length, not four bytes per column before it. The run's last cell is the one whose
// text follows the run (stored empty); the cells before it read as the empty text at the run's
// end. Their attribute and background are -1.
//
// Cells are found by their marker only, so the marker must never appear inside a text. Texts
// are laid out on even offsets and the markers are looked for as the code unit U+0201 followed
// by U+0403 (a cell), U+0406 (a bare cell) or U+0405 (a run) on even offsets, starting at the
// first text; a text that
// holds U+0201 stores a U+FFFF behind it (dropped again on reading), so no text can ever hold a
// marker. The header and the colours cannot hold one either: the system stores small image
// numbers, -1 and COLORREF values there, whose top byte is 0.
namespace GridRecord {

inline constexpr int32_t RowHeaderSize = 18;
inline constexpr int32_t FirstTextOffset = 26;
inline constexpr int32_t CellMarkerLength = 4;
inline constexpr uint8_t CellMarker[4] = {1, 2, 3, 4};
inline constexpr char16_t MarkerUnit1 = 0x0201;
inline constexpr char16_t MarkerUnit2 = 0x0403;
inline constexpr char16_t EscapeFiller = 0xFFFF;
inline constexpr uint8_t EmptyRunMarker[4] = {1, 2, 5, 4};
inline constexpr char16_t RunUnit2 = 0x0405;
inline constexpr size_t EmptyRunLength = 16;
inline constexpr uint8_t BareCellMarker[4] = {1, 2, 6, 4};
inline constexpr char16_t BareUnit2 = 0x0406;
// Shorter runs of empty cells keep one element per cell, as most rows hold none or few.
inline constexpr size_t EmptyRunMinimum = 4;

inline constexpr int32_t OffsetRowData = 0;
inline constexpr int32_t OffsetSelectedImage = 4;
inline constexpr int32_t OffsetRowData64 = 8;
inline constexpr int32_t OffsetRowState = 16;
inline constexpr int32_t OffsetCheckState = 17;
inline constexpr int32_t OffsetFirstAttribute = 18;
inline constexpr int32_t OffsetFirstBackColor = 22;

// Where a cell's stored text lies in a record: bytes [textBegin, textEnd), with the cell's
// attribute and background colour.
struct CellPlace {
    size_t textBegin = 0;
    size_t textEnd = 0;
    int32_t attribute = -1;
    int32_t background = -1;
    // For a cell of a run of empty cells: where the run's element lies, how many cells it stands
    // for and which of them (0-based) this is. runCount is 0 for a cell of its own.
    size_t runAt = 0;
    uint32_t runCount = 0;
    uint32_t runIndex = 0;
};

// True when two code units start an element: a cell, a bare cell or a run of empty cells.
inline bool IsElementStart(char16_t first, char16_t second)
{
    return first == MarkerUnit1 && (second == MarkerUnit2 || second == BareUnit2 || second == RunUnit2);
}
// True when the units [units, end) start with an element.
inline bool IsElementAt(const char16_t* units, const char16_t* end)
{
    return end - units >= 2 && IsElementStart(units[0], units[1]);
}
// The offset at or after `from`, an even distance from it, where the next element starts;
// `size` when none.
size_t FindMarker(const uint8_t* record, size_t size, size_t from);
// The bytes from the start of the element at `at` to the text behind it: 12 for a cell, 4 for a
// bare cell, 16 for a run.
size_t ElementLength(const uint8_t* record, size_t size, size_t at);

// True when the element at an even offset `at` of a record is a run of empty cells.
bool IsEmptyRun(const uint8_t* record, size_t size, size_t at);
// The number of cells the run at `at` stands for (at least 1).
uint32_t EmptyRunCount(const uint8_t* record, size_t size, size_t at);
// The bytes that `count` empty cells without attribute or background take behind a cell.
size_t EmptyCellsLength(size_t count);
// Writes `count` empty cells without attribute or background and returns the byte behind them.
uint8_t* StoreEmptyCells(uint8_t* out, size_t count);

// Finds cell k (0-based) of a record of `size` bytes. False when the record holds fewer cells
// or is shorter than its header.
bool FindCell(const uint8_t* record, size_t size, int64_t k, CellPlace& place);

// Moves `place` from a cell found by FindCell (or by this call) to the next cell. False when
// that cell is the record's last one.
bool FindNextCell(const uint8_t* record, size_t size, CellPlace& place);

// The attribute of cell k, or with `background` its background colour; -1 when the record
// holds no such cell.
int32_t CellColour(const uint8_t* record, size_t size, int64_t k, bool background);

// The number of cells of a record (0 when it is shorter than its header).
int64_t CountCells(const uint8_t* record, size_t size);

// The number of code units a text takes when stored (its length plus one per U+0201).
size_t StoredLength(std::u16string_view text);
// Writes a text in its stored form and returns the byte behind it.
uint8_t* StoreText(uint8_t* out, std::u16string_view text);
// The text of stored bytes, with the fillers dropped.
void ReadStoredText(const uint8_t* bytes, size_t size, CWString& out);

// The int32 at an offset of a record; `fallback` when the record is too short.
int32_t ReadInt32(const uint8_t* record, size_t size, size_t offset, int32_t fallback);

}  // namespace GridRecord

class GridRowArena;
class GridRowList;

// One row record: its bytes, which the grid's row list owns (see GridRowList). A handle: copies
// refer to the same bytes.
class GridRow {
public:
    GridRow() = default;

    // Builds a record in the list's storage: the header with the row data, -1 as selected
    // image, 0 as 64-bit data, state and check state, then the cells: the first with `attribute`
    // and background -1, every further one behind the marker with `cellAttribute` and
    // background -1 (a bare cell when `cellAttribute` is -1).
    static GridRow Build(GridRowArena& arena, int32_t rowData, int32_t attribute, int32_t cellAttribute,
                         std::u16string_view first, std::span<const std::u16string_view> further);

    const uint8_t* Data() const { return m_Bytes; }
    uint8_t* Data() { return m_Bytes; }
    size_t Size() const { return m_Size; }

private:
    friend class GridRowList;
    friend class GridRowArena;
    GridRow(uint8_t* bytes, size_t size) : m_Bytes(bytes), m_Size(size) {}

    uint8_t* m_Bytes = nullptr;
    size_t m_Size = 0;
};

// The storage that row records are cut from, one after another, instead of being allocated one
// by one: a log of millions of lines then costs its texts and little more. The blocks grow from
// 64 KiB to 32 MiB; the large ones come straight from the system, fault in huge pages and go
// back to it when freed. An arena belongs to one thread at a time.
class GridRowArena {
public:
    GridRowArena() = default;
    GridRowArena(GridRowArena&& other) noexcept = default;
    GridRowArena& operator=(GridRowArena&& other) noexcept = default;

    // Uninitialised storage for a record of `size` bytes, kept as long as the arena.
    uint8_t* Allocate(size_t size);
    // Takes over the other arena's blocks (records already cut from them stay where they are).
    void Adopt(GridRowArena&& other);
    // Frees every block.
    void Clear();
    // The bytes held in blocks.
    size_t HeldBytes() const { return m_Held; }

private:
    std::vector<plat::LargeMemory> m_Blocks;
    uint8_t* m_Free = nullptr;
    size_t m_FreeSize = 0;
    size_t m_NextBlock = 0;
    size_t m_Held = 0;
};

// The rows of a grid in display order, and the storage of their records (an arena). A copy of
// the list copies every record into storage of its own.
class GridRowList {
public:
    GridRowList() = default;
    GridRowList(const GridRowList& other);
    GridRowList& operator=(const GridRowList& other);
    GridRowList(GridRowList&& other) noexcept = default;
    GridRowList& operator=(GridRowList&& other) noexcept = default;

    size_t size() const { return m_Rows.size(); }
    bool empty() const { return m_Rows.empty(); }
    GridRow& operator[](size_t row) { return m_Rows[row]; }
    const GridRow& operator[](size_t row) const { return m_Rows[row]; }
    const GridRow& front() const { return m_Rows.front(); }
    auto begin() { return m_Rows.begin(); }
    auto end() { return m_Rows.end(); }
    auto begin() const { return m_Rows.begin(); }
    auto end() const { return m_Rows.end(); }

    // Appends a copy of a record's bytes as the last row.
    void AppendCopy(const uint8_t* bytes, size_t size);
    // Puts a record at `row` (0 to size()), moving the later ones down.
    void Insert(size_t row, GridRow record);
    // Appends records built in storage that the list holds (its own, or an arena it adopted).
    void Append(std::span<const GridRow> records);
    // Takes over an arena's blocks, with the records built in it.
    void Adopt(GridRowArena&& arena) { m_Arena.Adopt(std::move(arena)); }
    // Replaces the bytes [begin, end) of a record by `count` new bytes and returns where they
    // go; the caller fills them. The record moves to new storage.
    uint8_t* Splice(GridRow& record, size_t begin, size_t end, size_t count);
    // Deletes every row and gives all storage back to the system.
    void Clear();

    // Uninitialised storage for a record of `size` bytes, kept until Clear.
    uint8_t* Allocate(size_t size) { return m_Arena.Allocate(size); }
    GridRowArena& Arena() { return m_Arena; }

private:
    std::deque<GridRow> m_Rows;
    GridRowArena m_Arena;
};

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
