// The records of the rendered-icon cache file: a bare sequence, each record the image length N
// (int32), the 16-byte key (SVG hash, width, height, format; each 32-bit) and N image bytes, all
// little-endian, without header or index.
#pragma once

#include <cstdint>

#include "base/mem.h"

namespace rg_Korvel_MingLingJi {

struct IconCacheKey {
    uint32_t svgHash = 0;  // CTesMem::Hash of the SVG bytes
    int32_t width = 0;     // pixels, after scaling unless the caller asked for none
    int32_t height = 0;
    int32_t format = 0;    // 1 BMP, 2 TGA, another value PNG
};

inline constexpr int64_t kIconRecordHeader = 20;  // length and key

// Where a record's image lies inside the buffer.
struct IconCacheImage {
    int64_t offset = 0;
    int64_t length = 0;
};

// The number of leading bytes that form whole records, walking from the start: a record whose
// length is negative or runs past the end, or a tail shorter than a header, ends the walk.
int64_t WholeIconRecordsLength(const CTesMem& buffer);

// The image of the first record with this key, walking the records from their starts (so a key
// inside another record's image bytes is never taken); false when none of the whole records
// has it.
bool FindIconRecord(const CTesMem& buffer, const IconCacheKey& key, IconCacheImage& image);

// Appends one record (also with an empty image).
void AppendIconRecord(CTesMem& buffer, const IconCacheKey& key, const CTesMem& image);

}  // namespace rg_Korvel_MingLingJi
