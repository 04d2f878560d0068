/*
 * Reads and writes the rendered-icon cache's records inside one CTesMem. KeyBytes lays out the
 * four key words little-endian. WalkRecords steps from one record start to the next and checks
 * each length against the bytes left. The whole-records length, the lookup and the append are all
 * built on that walk. AppendIconRecord writes the same 20-byte header that the walk reads back.
 */
#include "drawing/icon_cache_records.h"

#include <cstring>

namespace rg_Korvel_MingLingJi {

namespace {

// The caller must have at least 4 bytes at `at`; WalkRecords guarantees this by first checking
// that a whole 20-byte header remains.
int32_t ReadInt32(const uint8_t* at)
{
    // Little-endian on every platform the program builds for; assembled byte by byte anyway.
    const uint32_t value = uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
    return static_cast<int32_t>(value);
}

void KeyBytes(const IconCacheKey& key, uint8_t out[16])
{
    // The casts keep the bit pattern of a negative size or format, so every key value maps to
    // exactly one 16 bytes; a width of 32 becomes the bytes 20 00 00 00.
    const uint32_t words[4] = {key.svgHash, static_cast<uint32_t>(key.width), static_cast<uint32_t>(key.height),
                               static_cast<uint32_t>(key.format)};
    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 4; ++b)
            out[4 * i + b] = static_cast<uint8_t>(words[i] >> (8 * b));
}

// Calls visit(recordStart, imageLength) for each whole record in order until it returns true;
// returns the end of the last record visited (the whole-records length when none stopped).
template <class Visit>
int64_t WalkRecords(const CTesMem& buffer, Visit visit)
{
    const uint8_t* data = buffer.GetData();
    const int64_t size = buffer.GetSize();
    int64_t at = 0;
    while (size - at >= kIconRecordHeader) {
        const int32_t length = ReadInt32(data + at);
        // The bound is written as a subtraction so nothing can overflow. With size 100 at offset
        // 0, a length of 90 exceeds the 80 bytes after the header, so the walk stops with `at`
        // still 0.
        if (length < 0 || length > size - at - kIconRecordHeader)
            break;
        const int64_t start = at;
        at += kIconRecordHeader + length;
        // `at` has already moved past the record, so when visit stops the walk the returned end
        // includes that record.
        if (visit(start, length))
            break;
    }
    return at;
}

}  // namespace

int64_t WholeIconRecordsLength(const CTesMem& buffer)
{
    // The visitor never stops the walk, so the result is the end of the last whole record, or 0
    // for an empty or damaged buffer.
    return WalkRecords(buffer, [](int64_t, int32_t) { return false; });
}

bool FindIconRecord(const CTesMem& buffer, const IconCacheKey& key, IconCacheImage& image)
{
    uint8_t wanted[16];
    KeyBytes(key, wanted);
    bool found = false;
    WalkRecords(buffer, [&](int64_t start, int32_t length) {
        // The key sits at bytes 4 to 19 of the header, which the walk has already proved lies
        // inside the buffer.
        if (std::memcmp(buffer.GetData() + start + 4, wanted, sizeof wanted) != 0)
            return false;
        // The length may be 0, so an image that failed to render is still a hit and is not
        // rendered again.
        image = {start + kIconRecordHeader, length};
        found = true;
        return true;
    });
    return found;
}

void AppendIconRecord(CTesMem& buffer, const IconCacheKey& key, const CTesMem& image)
{
    uint8_t header[kIconRecordHeader];
    const auto length = static_cast<uint32_t>(image.GetSize());
    for (int b = 0; b < 4; ++b)
        header[b] = static_cast<uint8_t>(length >> (8 * b));
    KeyBytes(key, header + 4);
    buffer.Append(header, kIconRecordHeader);
    buffer.Append(image);
}

}  // namespace rg_Korvel_MingLingJi
