/*
 * Lists two encoders and writes an image to a stream as BMP or PNG. Callers ask
 * GdipGetImageEncodersSize for the count and byte size of the fixed table first, then pass a
 * buffer at least that large to GdipGetImageEncoders. Saving copies the QImage under the pixels'
 * lock and encodes the copy outside it. The whole result is then written with a single Write call.
 * BMP bytes are built here; PNG bytes come from Qt's writer.
 */
#include "platform/gdiplus/image_codecs.h"

#include <QBuffer>

#include <array>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/gdiplus/gdiplus_internal.h"

namespace plat {
namespace gdiplus {
namespace {

// GdipGetImageEncoders copies this array byte for byte, so callers see BMP first and PNG second.
constexpr std::array kEncoders{
    ImageCodecInfo{BmpEncoderClsid, ImageFormatBMP, u"Built-in BMP Codec", u"BMP", u"*.BMP;*.DIB;*.RLE",
                   u"image/bmp", 0x10007, 1},
    ImageCodecInfo{PngEncoderClsid, ImageFormatPNG, u"Built-in PNG Codec", u"PNG", u"*.PNG", u"image/png",
                   0x10007, 1},
};

void PutLe(std::vector<uint8_t>& out, uint64_t value, int bytes)
{
    // Little-endian, lowest byte first: 0x0436 written as 4 bytes gives 36 04 00 00.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A BMP file image: file header, 40-byte info header, rows bottom-up, each padded to 4 bytes.
bool EncodeBmp(const QImage& image, bool withAlpha, std::vector<uint8_t>& out)
{
    const int bits = withAlpha ? 32 : 24;
    const uint64_t width = static_cast<uint64_t>(image.width());
    const uint64_t height = static_cast<uint64_t>(image.height());
    // Three pixels at 24 bits give (72 + 31) / 32 × 4 = 12 bytes: 9 bytes of colour and 3 bytes of
    // padding. At 32 bits the result is also 12, with no padding.
    const uint64_t stride = (bits * width + 31) / 32 * 4;
    const uint64_t imageSize = stride * height;
    const uint64_t fileSize = 54 + imageSize;
    // The file size field in the header is 32 bits wide.
    if (fileSize > std::numeric_limits<uint32_t>::max())
        return false;
    // Straight ARGB32 is used because BMP stores alpha unpremultiplied. RGB32 is used without
    // alpha, and its alpha byte is then dropped below.
    QImage pixels = image.convertToFormat(withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (pixels.isNull())
        return false;
    out.clear();
    out.reserve(fileSize);
    out.push_back('B');
    out.push_back('M');
    PutLe(out, fileSize, 4);
    PutLe(out, 0, 4);
    PutLe(out, 54, 4);
    PutLe(out, 40, 4);
    PutLe(out, width, 4);
    // A positive height means rows are stored bottom-up, which is why the loop starts at the last
    // row.
    PutLe(out, height, 4);
    PutLe(out, 1, 2);
    PutLe(out, bits, 2);
    PutLe(out, 0, 4);  // BI_RGB
    PutLe(out, imageSize, 4);
    // 3780 pixels per metre.
    PutLe(out, 3780, 4);  // 96 dots per inch
    PutLe(out, 3780, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    for (int y = static_cast<int>(height) - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        size_t start = out.size();
        for (uint64_t x = 0; x < width; ++x) {
            out.push_back(static_cast<uint8_t>(qBlue(row[x])));
            out.push_back(static_cast<uint8_t>(qGreen(row[x])));
            out.push_back(static_cast<uint8_t>(qRed(row[x])));
            if (withAlpha)
                out.push_back(static_cast<uint8_t>(qAlpha(row[x])));
        }
        // Each row is padded with zero bytes up to the stride.
        out.resize(start + stride, 0);
    }
    return true;
}

bool EncodePng(const QImage& image, std::vector<uint8_t>& out)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace
}  // namespace gdiplus

using namespace gdiplus;

GpStatus GdipGetImageEncodersSize(uint32_t* count, uint32_t* size)
{
    if (!count || !size)
        return InvalidParameter;
    // Null arguments are reported before start-up here, unlike the saving call below.
    if (!Started())
        return GdiplusNotInitialized;
    *count = static_cast<uint32_t>(kEncoders.size());
    *size = static_cast<uint32_t>(sizeof kEncoders);
    return Ok;
}

GpStatus GdipGetImageEncoders(uint32_t count, uint32_t size, ImageCodecInfo* encoders)
{
    if (!encoders)
        return InvalidParameter;
    if (!Started())
        return GdiplusNotInitialized;
    // Both the count and the byte size have to cover the whole table.
    if (count < kEncoders.size() || size < sizeof kEncoders)
        return InsufficientBuffer;
    std::memcpy(encoders, kEncoders.data(), sizeof kEncoders);
    return Ok;
}

GpStatus GdipSaveImageToStream(GpImage* image, IStream* stream, const CLSID* encoder,
                               const EncoderParameters* parameters)
{
    if (!Started())
        return GdiplusNotInitialized;
    // Any encoder parameters at all are refused.
    if (!image || !stream || !encoder || (parameters && parameters->Count > 0))
        return InvalidParameter;
    QImage picture;
    {
        std::lock_guard lock(image->pixels->mutex);
        picture = image->pixels->image;
    }
    std::vector<uint8_t> bytes;
    bool encoded = false;
    if (*encoder == BmpEncoderClsid)
        encoded = EncodeBmp(picture, image->pixelFormat != PixelFormat24bppRGB, bytes);
    else if (*encoder == PngEncoderClsid)
        encoded = EncodePng(picture, bytes);
    else
        return InvalidParameter;
    // A failed encoding is also reported as OutOfMemory.
    if (!encoded || bytes.size() > std::numeric_limits<uint32_t>::max())
        return OutOfMemory;
    uint32_t written = 0;
    // Only S_OK counts as success, and the written count is not compared with the size.
    if (stream->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), &written) != S_OK)
        return Win32Error;
    return Ok;
}

}  // namespace plat
