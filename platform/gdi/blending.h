// Copies that leave parts of the source out: blending by the source's alpha, and a colour key.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/window/types.h"

namespace plat {

inline constexpr uint8_t AC_SRC_OVER = 0x00;
inline constexpr uint8_t AC_SRC_ALPHA = 0x01;

struct BLENDFUNCTION {
    uint8_t BlendOp = AC_SRC_OVER;
    uint8_t BlendFlags = 0;
    uint8_t SourceConstantAlpha = 255;
    uint8_t AlphaFormat = 0;  // AC_SRC_ALPHA: the source's own alpha counts as well
};

// The source block, stretched to the destination block, laid over the destination: each pixel
// weighted by the constant alpha and, with AC_SRC_ALPHA, by its own alpha (the source's colours
// are straight, not premultiplied). An opaque source is a plain copy. The source must be a memory
// context. False for a missing context or an empty block.
bool AlphaBlend(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, BLENDFUNCTION blend);

// The source block, stretched to the destination block, copied except for its pixels of the
// colour `transparent` (0x00BBGGRR), which leave the destination as it was.
bool TransparentBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, UINT transparent);

// The bitmap's alpha channel, one byte a pixel, rows top down: 255 everywhere for a bitmap
// without one. Empty for no bitmap. Device-independent copies of 32-bit bitmaps and BMP files
// carry no alpha here, so a picture that goes through them takes its alpha back with
// SetBitmapAlpha.
std::vector<uint8_t> GetBitmapAlpha(HBITMAP bitmap);
// Gives the bitmap this alpha channel (one byte a pixel, rows top down); false, with the bitmap
// unchanged, when there is no bitmap, it is selected into a context or the count is not its
// number of pixels.
bool SetBitmapAlpha(HBITMAP bitmap, std::span<const uint8_t> alpha);

}  // namespace plat
