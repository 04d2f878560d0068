// Device-independent bitmap bits: copying a bitmap's pixels out as BMP rows.
#pragma once

#include <cstdint>

#include "platform/window/types.h"

namespace plat {

// The 40-byte header of a device-independent bitmap, as in a BMP file after its 14-byte file
// header. A positive height means rows stored bottom-up, a negative one top-down.
struct BITMAPINFOHEADER {
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

inline constexpr uint32_t BI_RGB = 0;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr int RC_PALETTE = 0x100;

// The bitmap's pixels in the header's format: BI_RGB with 24 bits (blue, green, red) or 32 bits
// (blue, green, red, 0) per pixel, rows padded to 4 bytes, in the order the header's height
// gives. With null bits only the header's image size is filled in and the result is the
// bitmap's height. Otherwise `lines` rows from row `start` (counted in the stored order) go
// into bits, which must hold them; the result is the number of rows copied, 0 on failure.
// The width and height asked for must be the bitmap's. Device contexts have no palettes here,
// so the context is not used.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFOHEADER* info, UINT usage);

}  // namespace plat
