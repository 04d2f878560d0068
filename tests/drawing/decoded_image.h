// Decoding the image bytes the drawing services make (PNG, BMP, TGA), to look at their pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "base/mem.h"

namespace drawtest {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // 4 bytes a pixel, R G B A

    bool IsNull() const { return width == 0; }
    // The pixel as 0xRRGGBBAA.
    uint32_t At(int x, int y) const
    {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
    }
    uint8_t Alpha(int x, int y) const { return static_cast<uint8_t>(At(x, y)); }
};

// A null image when the bytes are no image the decoder reads.
DecodedImage Decode(const CTesMem& bytes);

}  // namespace drawtest
