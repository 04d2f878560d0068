/*
 * Encodes and decodes the byte layout of grid row records, and holds the storage those records
 * live in. The GridRecord functions walk a record from its first text at offset 26, one element at
 * a time, using FindMarker. A run of empty cells is kept as one element, which FindCell and
 * FindNextCell step through cell by cell through CellPlace. GridRow::Build measures a row in one
 * pass and writes it in a second, so both passes must make the same choice for every cell. Records
 * are cut from GridRowArena blocks and are never freed one by one; Splice rebuilds a record in
 * fresh arena storage, and the old bytes stay held until Clear.
 */
#include "controls/grid_row.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/wstring.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
namespace GridRecord {
namespace {

// Reads one UTF-16 unit at any byte offset in host byte order; memcpy avoids an unaligned load.
char16_t UnitAt(const uint8_t* p)
{
    char16_t u;
    std::memcpy(&u, p, 2);
    return u;
}

// An empty bare cell is the marker alone: its text, between this marker and the next element, is
// zero bytes long.
uint8_t* StoreEmptyCell(uint8_t* out)
{
    std::memcpy(out, BareCellMarker, 4);
    return out + 4;
}

// Cell `index` of the run of `count` empty cells at `marker`. The run's last cell is the one
// whose text follows the run (stored empty), as every reader that walks the record takes it.
CellPlace RunCell(const uint8_t* record, size_t size, size_t marker, uint32_t count, uint32_t index)
{
    // Every cell of the run but the last gets the empty text [behind, behind); only the last
    // reaches to the next element. For example, a run at 40 has its text at 56.
    const size_t behind = marker + EmptyRunLength;
    const size_t end = index + 1 == count ? FindMarker(record, size, behind) : behind;
    return CellPlace{behind, end, -1, -1, marker, count, index};
}

// The number of U+0201 units among n units, four at a time.
size_t CountMarkerUnits(const char16_t* p, size_t n)
{
    size_t count = 0;
    size_t i = 0;
    // XOR turns each unit equal to U+0201 into zero, and (x - kLow) & ~x & kHigh is nonzero when
    // any 16-bit lane is zero.
    constexpr uint64_t kPattern = 0x0201020102010201ull;
    constexpr uint64_t kLow = 0x0001000100010001ull;
    constexpr uint64_t kHigh = 0x8000800080008000ull;
    for (; i + 4 <= n; i += 4) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        uint64_t x = word ^ kPattern;
        // A word with no zero lane holds no U+0201 and is skipped. Otherwise its four units are
        // counted one by one, so a lane flagged only by a borrow is not counted.
        if (((x - kLow) & ~x & kHigh) == 0)
            continue;
        for (size_t j = i; j < i + 4; ++j)
            count += p[j] == MarkerUnit1;
    }
    // The last n % 4 units are counted singly, e.g. units 4 and 5 when n is 6.
    for (; i < n; ++i)
        count += p[i] == MarkerUnit1;
    return count;
}

}  // namespace

size_t FindMarker(const uint8_t* record, size_t size, size_t from)
{
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    const auto elementAt = [&](size_t at) {
        return at + 4 <= size && IsElementStart(UnitAt(record + at), UnitAt(record + at + 2));
    };
    size_t at = from;
    // Eight bytes at a time: only a word that holds the markers' first byte is looked into.
    for (; at + 8 <= size; at += 8) {
        uint64_t word;
        std::memcpy(&word, record + at, 8);
        // Each byte equal to the markers' first byte becomes zero, and the same zero-byte test
        // then flags the word.
        const uint64_t x = word ^ (kOnes * CellMarker[0]);
        if (((x - kOnes) & ~x & kHighs) == 0)
            continue;
        // Only at, at + 2, at + 4 and at + 6 are tried, so a found element keeps the parity of
        // `from`. A marker starting at at + 6 may reach into the next word; elementAt accepts it
        // as long as its four bytes lie within `size`.
        for (size_t candidate = at; candidate < at + 8; candidate += 2) {
            if (elementAt(candidate))
                return candidate;
        }
    }
    // Fewer than eight bytes remain, so offsets are tried two bytes apart while a whole marker
    // still fits.
    for (; at + 4 <= size; at += 2) {
        if (elementAt(at))
            return at;
    }
    return size;
}

size_t ElementLength(const uint8_t* record, size_t size, size_t at)
{
    // A marker cut off by the record's end is taken as a 12-byte cell, so textBegin lands beyond
    // `size` and FindNextCell and CountCells stop there.
    if (at + 4 > size)
        return CellMarkerLength + 8;
    const char16_t second = UnitAt(record + at + 2);
    if (second == RunUnit2)
        return EmptyRunLength;
    // The second unit decides the length: 16 for a run, 4 for a bare cell, 12 for any other.
    return second == BareUnit2 ? 4 : CellMarkerLength + 8;
}

bool IsEmptyRun(const uint8_t* record, size_t size, size_t at)
{
    // Only the second unit is compared; the first is taken as already matched by FindMarker.
    return at + 4 <= size && UnitAt(record + at + 2) == RunUnit2;
}

uint32_t EmptyRunCount(const uint8_t* record, size_t size, size_t at)
{
    uint32_t count = 0;
    // A run whose count is cut off, or whose stored count is 0, reads as one cell.
    if (at + 8 <= size)
        std::memcpy(&count, record + at + 4, 4);
    return count == 0 ? 1 : count;
}

size_t EmptyCellsLength(size_t count)
{
    // For example, three empty cells take 12 bytes as bare markers, any four or more take 16 as
    // one run, and zero cells take 0.
    return count >= EmptyRunMinimum ? EmptyRunLength : count * sizeof BareCellMarker;
}

uint8_t* StoreEmptyCells(uint8_t* out, size_t count)
{
    // Below the minimum each cell gets a bare marker; a count of 0 writes nothing and returns out
    // unchanged.
    if (count < EmptyRunMinimum) {
        for (size_t i = 0; i < count; ++i)
            out = StoreEmptyCell(out);
        return out;
    }
    const uint32_t stored = static_cast<uint32_t>(count);
    const int32_t none = -1;
    // The element is the marker, the count as uint32, then -1 for attribute and background, 16
    // bytes in all.
    std::memcpy(out, EmptyRunMarker, 4);
    std::memcpy(out + 4, &stored, 4);
    std::memcpy(out + 8, &none, 4);
    std::memcpy(out + 12, &none, 4);
    return out + EmptyRunLength;
}

bool FindCell(const uint8_t* record, size_t size, int64_t k, CellPlace& place)
{
    if (!record || size < static_cast<size_t>(FirstTextOffset) || k < 0)
        return false;
    // Cell 0 is the text from offset 26 up to the first element, with its colours read from the
    // header.
    CellPlace at{FirstTextOffset, FindMarker(record, size, FirstTextOffset),
                 ReadInt32(record, size, OffsetFirstAttribute, -1), ReadInt32(record, size, OffsetFirstBackColor, -1)};
    for (int64_t i = 0; i < k;) {
        // The cells of a run are passed at once.
        if (at.runIndex + 1 < at.runCount) {
            // The jump stops at the run's last cell and at k. For example, at index 0 of a run of
            // 10 as cell 3 with k 8, step is min(9, 5) = 5, reaching index 5 as cell 8.
            const auto step = static_cast<uint32_t>(std::min<int64_t>(at.runCount - 1 - at.runIndex, k - i));
            at = RunCell(record, size, at.runAt, at.runCount, at.runIndex + step);
            i += step;
            continue;
        }
        // Fails when cell i is the record's last, so k lies beyond it.
        if (!FindNextCell(record, size, at))
            return false;
        ++i;
    }
    place = at;
    return true;
}

bool FindNextCell(const uint8_t* record, size_t size, CellPlace& place)
{
    if (!record)
        return false;
    // Within a run, the next cell is the next index and no bytes are read.
    if (place.runIndex + 1 < place.runCount) {
        place = RunCell(record, size, place.runAt, place.runCount, place.runIndex + 1);
        return true;
    }
    // The current cell's text ends where the next element starts, or at size when there is none.
    const size_t marker = place.textEnd;
    if (marker >= size)
        return false;
    const size_t length = ElementLength(record, size, marker);
    const size_t textBegin = marker + length;
    // An element cut off by the record's end holds no cell.
    if (textBegin > size)
        return false;
    // A run is entered at index 0; with a count of 1 that cell is also its last, so its text runs
    // to the next element.
    if (IsEmptyRun(record, size, marker)) {
        place = RunCell(record, size, marker, EmptyRunCount(record, size, marker), 0);
        return true;
    }
    // The fresh CellPlace has runCount 0 and colours -1, which leaves any run behind.
    place = CellPlace{textBegin, FindMarker(record, size, textBegin)};
    // Only a cell of its own carries colours; a bare cell has none.
    if (length == CellMarkerLength + 8) {
        place.attribute = ReadInt32(record, size, marker + 4, -1);
        place.background = ReadInt32(record, size, marker + 8, -1);
    }
    return true;
}

int32_t CellColour(const uint8_t* record, size_t size, int64_t k, bool background)
{
    CellPlace place;
    // A cell beyond the record's last one has no colours, so -1 is returned.
    if (!FindCell(record, size, k, place))
        return -1;
    return background ? place.background : place.attribute;
}

int64_t CountCells(const uint8_t* record, size_t size)
{
    if (!record || size < static_cast<size_t>(FirstTextOffset))
        return 0;
    // Once the header is there the first cell always exists, so counting starts at 1.
    int64_t count = 1;
    size_t marker = FindMarker(record, size, FirstTextOffset);
    while (marker != size) {
        // An element cut off by the record's end holds no cell (FindCell finds none there).
        const size_t textBegin = marker + ElementLength(record, size, marker);
        if (textBegin > size)
            break;
        // For example, a first text, a bare cell and a run of 5 give 1 + 1 + 5 = 7.
        count += IsEmptyRun(record, size, marker) ? EmptyRunCount(record, size, marker) : 1;
        marker = FindMarker(record, size, textBegin);
    }
    return count;
}

size_t StoredLength(std::u16string_view text)
{
    // For example, a, U+0201, b is stored as 4 units, because a filler goes behind the U+0201.
    return text.size() + CountMarkerUnits(text.data(), text.size());
}

uint8_t* StoreText(uint8_t* out, std::u16string_view text)
{
    // A text without U+0201 is copied whole; the empty check keeps memcpy from an empty view's
    // possibly null data pointer.
    if (CountMarkerUnits(text.data(), text.size()) == 0) {
        if (!text.empty())
            std::memcpy(out, text.data(), text.size() * 2);
        return out + text.size() * 2;
    }
    // Each U+0201 is followed by the filler, so the unit after it can never complete a marker.
    for (char16_t u : text) {
        std::memcpy(out, &u, 2);
        out += 2;
        if (u == MarkerUnit1) {
            std::memcpy(out, &EscapeFiller, 2);
            out += 2;
        }
    }
    return out;
}

void ReadStoredText(const uint8_t* bytes, size_t size, CWString& out)
{
    // An odd last byte is dropped.
    size_t n = size / 2;
    char16_t* units = out.SetLength(static_cast<int64_t>(n));
    if (n)
        std::memcpy(units, bytes, n * 2);
    if (CountMarkerUnits(units, n) == 0)
        return;
    // The text is compacted in place: w never passes r, so each unit is read before it is
    // overwritten. A filler is dropped only right after a U+0201, so U+0201, U+FFFF, x becomes
    // U+0201, x.
    size_t w = 0;
    for (size_t r = 0; r < n; ++r) {
        units[w++] = units[r];
        if (units[r] == MarkerUnit1 && r + 1 < n && units[r + 1] == EscapeFiller)
            ++r;
    }
    out.SetLength(static_cast<int64_t>(w));
}

int32_t ReadInt32(const uint8_t* record, size_t size, size_t offset, int32_t fallback)
{
    // For example, offset 22 needs a record of at least 26 bytes.
    if (!record || offset + 4 > size)
        return fallback;
    int32_t value;
    std::memcpy(&value, record + offset, 4);
    return value;
}

}  // namespace GridRecord

GridRow GridRow::Build(GridRowArena& arena, int32_t rowData, int32_t attribute, int32_t cellAttribute,
                       std::u16string_view first, std::span<const std::u16string_view> further)
{
    using namespace GridRecord;
    // Texts that hold U+0201 need the slow copy; which ones do is found once, here.
    constexpr size_t kTracked = 64;
    // Bit i is set when further text i holds U+0201. Texts from index 64 on have no bit and always
    // go through StoreText, which checks for U+0201 itself.
    uint64_t escaped = 0;
    size_t size = FirstTextOffset + StoredLength(first) * 2;
    // The first text needs escaping exactly when its stored length exceeds its length.
    const bool firstEscaped = size != FirstTextOffset + first.size() * 2;
    // Cells without attribute are stored bare: their background is always -1.
    const bool bare = cellAttribute == -1;
    const size_t elementLength = bare ? sizeof BareCellMarker : CellMarkerLength + 8;
    // The number of empty cells from cell i on that go into one run; 0 when cell i is stored
    // as a cell of its own.
    auto runAt = [&](size_t i) -> size_t {
        // Only empty cells without an attribute form runs. With texts x, "", "", "", "", y,
        // runAt(1) is 4 while runAt(0) and runAt(5) are 0; three empty cells in a row give 0 and
        // stay bare cells.
        if (cellAttribute != -1 || !further[i].empty())
            return 0;
        size_t end = i;
        while (end < further.size() && further[end].empty())
            ++end;
        return end - i >= EmptyRunMinimum ? end - i : 0;
    };
    for (size_t i = 0; i < further.size(); ++i) {
        if (const size_t run = runAt(i)) {
            size += EmptyCellsLength(run);
            // The loop's ++i then lands on the cell behind the run, e.g. moving from 1 to 5.
            i += run - 1;
            continue;
        }
        const size_t stored = StoredLength(further[i]);
        if (stored != further[i].size() && i < kTracked)
            escaped |= uint64_t{1} << i;
        size += elementLength + stored * 2;
    }
    // `plain` lets a text already known to hold no U+0201 skip StoreText's scan.
    auto store = [&](uint8_t* out, std::u16string_view text, bool plain) {
        if (!plain)
            return StoreText(out, text);
        if (!text.empty())
            std::memcpy(out, text.data(), text.size() * 2);
        return out + text.size() * 2;
    };

    // One allocation holds exactly the size summed above; the second loop below must repeat the
    // same runAt and escape choices to fill it.
    GridRow row(arena.Allocate(size), size);
    uint8_t* p = row.m_Bytes;
    const int32_t none = -1;
    const int64_t zero64 = 0;
    std::memcpy(p + OffsetRowData, &rowData, 4);
    std::memcpy(p + OffsetSelectedImage, &none, 4);
    std::memcpy(p + OffsetRowData64, &zero64, 8);
    p[OffsetRowState] = 0;
    p[OffsetCheckState] = 0;
    std::memcpy(p + OffsetFirstAttribute, &attribute, 4);
    std::memcpy(p + OffsetFirstBackColor, &none, 4);
    p = store(p + FirstTextOffset, first, !firstEscaped);
    for (size_t i = 0; i < further.size(); ++i) {
        if (const size_t run = runAt(i)) {
            p = StoreEmptyCells(p, run);
            i += run - 1;
            continue;
        }
        if (bare) {
            std::memcpy(p, BareCellMarker, 4);
        } else {
            std::memcpy(p, CellMarker, 4);
            std::memcpy(p + 4, &cellAttribute, 4);
            std::memcpy(p + 8, &none, 4);
        }
        // Only a tracked text without its bit set is copied directly.
        const bool plain = i < kTracked && !(escaped & (uint64_t{1} << i));
        p = store(p + elementLength, further[i], plain);
    }
    return row;
}

// --- storage -------------------------------------------------------------------------------------

namespace {

// Blocks double from the first size to the last; a record larger than a quarter of the next
// block gets a block of its own.
constexpr size_t kFirstBlock = size_t{64} << 10;
constexpr size_t kLastBlock = size_t{32} << 20;
// A list that held more than this gives the heap's free memory back when it is cleared.
constexpr size_t kReturnHeapFrom = size_t{64} << 20;

}  // namespace

uint8_t* GridRowArena::Allocate(size_t size)
{
    // Records start on even addresses, so that their texts can be read as UTF-16 units in place;
    // their integers are read byte by byte.
    size = (size + 1) & ~size_t{1};
    // A record that does not fit the rest of the current block gets new storage.
    if (size > m_FreeSize) {
        // With m_NextBlock at 0 the first block is 64 KiB; later blocks double (128 KiB, 256 KiB,
        // …) up to 32 MiB.
        const size_t blockSize = std::clamp(m_NextBlock, kFirstBlock, kLastBlock);
        // For example, with a 64 KiB block, a record over 16 KiB gets a block of its own size.
        // m_Free is left alone, so the current block's remainder still serves later records.
        if (size > blockSize / 4) {
            plat::LargeMemory own(size);
            if (own.IsEmpty())
                throw std::bad_alloc();
            m_Held += own.Size();
            m_Blocks.push_back(std::move(own));
            return m_Blocks.back().Data();
        }
        // The new block replaces the current one, whose remainder stays unused.
        plat::LargeMemory block(blockSize);
        if (block.IsEmpty())
            throw std::bad_alloc();
        m_NextBlock = blockSize * 2;
        m_Held += block.Size();
        m_Free = block.Data();
        m_FreeSize = block.Size();
        m_Blocks.push_back(std::move(block));
    }
    // A size of 0 takes no room and returns the current free pointer, which is null before the
    // first block.
    uint8_t* bytes = m_Free;
    m_Free += size;
    m_FreeSize -= size;
    return bytes;
}

void GridRowArena::Adopt(GridRowArena&& other)
{
    // The other arena's remaining free room is not taken over, so this arena keeps cutting from
    // its own current block.
    for (plat::LargeMemory& block : other.m_Blocks)
        m_Blocks.push_back(std::move(block));
    m_Held += other.m_Held;
    // Growth continues from the larger of the two next sizes.
    m_NextBlock = std::max(m_NextBlock, other.m_NextBlock);
    other.m_Blocks.clear();
    other.m_Free = nullptr;
    other.m_FreeSize = 0;
    other.m_Held = 0;
}

void GridRowArena::Clear()
{
    // Swapping with an empty vector frees the vector's capacity too; a next block of 0 restarts
    // growth at 64 KiB.
    std::vector<plat::LargeMemory>().swap(m_Blocks);
    m_Free = nullptr;
    m_FreeSize = 0;
    m_NextBlock = 0;
    m_Held = 0;
}

// --- row list ------------------------------------------------------------------------------------

GridRowList::GridRowList(const GridRowList& other)
{
    // Each record is copied into this list's own arena, so the copy shares no bytes with `other`.
    for (const GridRow& row : other.m_Rows)
        AppendCopy(row.Data(), row.Size());
}

GridRowList& GridRowList::operator=(const GridRowList& other)
{
    // A full copy is built first and then move-assigned, which releases this list's old rows and
    // blocks.
    if (this != &other)
        *this = GridRowList(other);
    return *this;
}

void GridRowList::AppendCopy(const uint8_t* bytes, size_t size)
{
    uint8_t* copy = Allocate(size);
    // A size of 0 may get a null pointer from Allocate, so memcpy is skipped.
    if (size)
        std::memcpy(copy, bytes, size);
    m_Rows.push_back(GridRow(copy, size));
}

void GridRowList::Insert(size_t row, GridRow record)
{
    // Any index at or past the end appends.
    if (row >= m_Rows.size())
        m_Rows.push_back(record);
    else
        m_Rows.insert(m_Rows.begin() + static_cast<std::ptrdiff_t>(row), record);
}

void GridRowList::Append(std::span<const GridRow> records)
{
    // Only handles are copied, so the records must already lie in blocks this list holds, e.g.
    // after Adopt.
    m_Rows.insert(m_Rows.end(), records.begin(), records.end());
}

uint8_t* GridRowList::Splice(GridRow& record, size_t begin, size_t end, size_t count)
{
    // Requires begin <= end <= m_Size. For example, a 40-byte record with [26, 30) replaced by 6
    // bytes becomes 42 bytes.
    const size_t newSize = record.m_Size - (end - begin) + count;
    uint8_t* bytes = Allocate(newSize);
    std::memcpy(bytes, record.m_Bytes, begin);
    // The bytes [begin, begin + count) of the new storage are left for the caller to fill.
    std::memcpy(bytes + begin + count, record.m_Bytes + end, record.m_Size - end);
    // The old bytes stay in the arena until Clear, and other handles to them still see the old
    // record.
    record = GridRow(bytes, newSize);
    return bytes + begin;
}

void GridRowList::Clear()
{
    // Give the memory back as well: a large log's rows are gone for good.
    const bool large = m_Arena.HeldBytes() >= kReturnHeapFrom;
    // Swapping with an empty deque frees the deque's own memory as well.
    std::deque<GridRow>().swap(m_Rows);
    m_Arena.Clear();
    if (large)
        plat::ReturnFreeHeapMemory();
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
