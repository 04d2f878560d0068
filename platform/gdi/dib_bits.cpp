/*
 * Copies a bitmap's image into a caller's buffer as uncompressed 24- or 32-bit BMP rows. It first
 * checks the caller's header against the image and fills in the header's image size. It then
 * converts the image to RGB32 and writes each row's blue, green and red bytes in the order the
 * header's height asks for.
 */
#include "platform/gdi/dib_bits.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/gdi/gdi_internal.h"

namespace plat {

int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFOHEADER* info, UINT usage)
{
    auto object = gdi::BitmapOf(bitmap);
    if (!object || !info || usage != DIB_RGB_COLORS || info->biSize < 40 || info->biCompression != BI_RGB ||
        (info->biBitCount != 24 && info->biBitCount != 32))
        return 0;
    const QImage& image = object->image;
    const int64_t height = std::llabs(static_cast<int64_t>(info->biHeight));
    if (info->biWidth != image.width() || height != image.height())
        return 0;
    const int bytesPerPixel = info->biBitCount / 8;
    // Rows are padded to whole 32-bit words. For example, 24 bits at width 5 gives (120 + 31) / 32
    // * 4 = 16 bytes.
    const int64_t stride = (static_cast<int64_t>(info->biBitCount) * info->biWidth + 31) / 32 * 4;
    if (stride * height > std::numeric_limits<uint32_t>::max())
        return 0;
    info->biSizeImage = static_cast<uint32_t>(stride * height);
    if (!bits)
        return static_cast<int>(height);
    if (start >= height)
        return 0;
    const int64_t count = std::min<int64_t>(lines, height - start);
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    auto* out = static_cast<uint8_t*>(bits);
    for (int64_t row = 0; row < count; ++row) {
        const int64_t stored = start + row;
        const int64_t y = info->biHeight > 0 ? height - 1 - stored : stored;
        const auto* in = reinterpret_cast<const QRgb*>(pixels.constScanLine(static_cast<int>(y)));
        uint8_t* line = out + row * stride;
        // Zeroing the row first leaves the padding bytes, and the fourth byte of each 32-bit
        // pixel, as 0.
        std::memset(line, 0, static_cast<size_t>(stride));
        for (int x = 0; x < info->biWidth; ++x) {
            uint8_t* pixel = line + static_cast<int64_t>(x) * bytesPerPixel;
            pixel[0] = static_cast<uint8_t>(qBlue(in[x]));
            pixel[1] = static_cast<uint8_t>(qGreen(in[x]));
            pixel[2] = static_cast<uint8_t>(qRed(in[x]));
        }
    }
    return static_cast<int>(count);
}

}  // namespace plat
