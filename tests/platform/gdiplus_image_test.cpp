/*
 * Checks bitmap creation, encoders and the memory stream used to move encoded images around.
 * Helpers save an image into a fresh memory stream and collect its bytes, or load a bitmap from a
 * byte vector. The BMP tests read header fields at fixed offsets and compare them with the
 * standard BMP layout. Round trips through BMP, PNG and GDI check that colours and alpha come back
 * as drawn, and that malformed input is refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gdi_canvas.h"
#include "gdiplus_fixture.h"
#include "platform/gdiplus/image_codecs.h"
#include "platform/gdiplus/memory_stream.h"
#include "platform/gdiplus/path.h"

namespace {

using namespace plat;
using testgdiplus::SolidBrush;
using testgdiplus::Surface;

class GdiplusImage : public testgdiplus::Started {};

std::vector<uint8_t> StreamBytes(IStream* stream)
{
    uint64_t size = 0;
    EXPECT_EQ(IStream_Size(stream, &size), S_OK);
    std::vector<uint8_t> bytes(size);
    EXPECT_EQ(IStream_Reset(stream), S_OK);
    EXPECT_EQ(IStream_Read(stream, bytes.data(), static_cast<uint32_t>(size)), S_OK);
    return bytes;
}

std::vector<uint8_t> Save(GpImage* image, const CLSID& encoder)
{
    IStream* stream = SHCreateMemStream(nullptr, 0);
    EXPECT_EQ(GdipSaveImageToStream(image, stream, &encoder, nullptr), Ok);
    std::vector<uint8_t> bytes = StreamBytes(stream);
    stream->Release();
    return bytes;
}

GpStatus Load(const std::vector<uint8_t>& bytes, GpBitmap** bitmap)
{
    // The stream is released once the bitmap is made, so the bitmap must not depend on the caller
    // holding it.
    IStream* stream = SHCreateMemStream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    GpStatus status = GdipCreateBitmapFromStream(stream, bitmap);
    stream->Release();
    return status;
}

uint32_t U32(const std::vector<uint8_t>& bytes, size_t at)
{
    // memcpy reads a possibly unaligned field in host byte order, which matches BMP's
    // little-endian fields on a little-endian host.
    uint32_t value;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

uint16_t U16(const std::vector<uint8_t>& bytes, size_t at)
{
    uint16_t value;
    std::memcpy(&value, bytes.data() + at, 2);
    return value;
}

TEST(MemoryStream, CopiesReadsWritesAndSeeks)
{
    const uint8_t source[] = {1, 2, 3, 4, 5};
    IStream* stream = SHCreateMemStream(source, sizeof source);
    ASSERT_NE(stream, nullptr);
    uint8_t buffer[8] = {};
    uint32_t read = 0;
    EXPECT_EQ(stream->Read(buffer, 3, &read), S_OK);
    EXPECT_EQ(read, 3u);
    // Only 2 of the 5 bytes are left, so the short read returns S_FALSE. It overwrites buffer[0]
    // with the byte 4.
    EXPECT_EQ(stream->Read(buffer, 8, &read), S_FALSE);
    EXPECT_EQ(read, 2u);
    EXPECT_EQ(buffer[0], 4);
    uint64_t position = 0;
    // One back from the end of 5 bytes gives position 4.
    EXPECT_EQ(stream->Seek(-1, STREAM_SEEK_END, &position), S_OK);
    EXPECT_EQ(position, 4u);
    // Going 5 back from position 4 would reach −1, so the seek is refused and the position stays
    // at 4.
    EXPECT_EQ(stream->Seek(-5, STREAM_SEEK_CUR, &position), E_INVALIDARG);
    const uint8_t more[] = {9, 9, 9};
    // Writing at position 4 replaces the last byte and grows the stream from 5 to 7 bytes.
    EXPECT_EQ(stream->Write(more, 3, nullptr), S_OK);  // overwrites the last byte and grows
    uint64_t size = 0;
    EXPECT_EQ(IStream_Size(stream, &size), S_OK);
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(StreamBytes(stream), (std::vector<uint8_t>{1, 2, 3, 4, 9, 9, 9}));
    // The stream starts with one reference. The final Release returns 0.
    EXPECT_EQ(stream->AddRef(), 2u);
    EXPECT_EQ(stream->Release(), 1u);
    EXPECT_EQ(stream->Release(), 0u);
}

TEST_F(GdiplusImage, EncodersListBmpAndPng)
{
    uint32_t count = 0;
    uint32_t size = 0;
    ASSERT_EQ(GdipGetImageEncodersSize(&count, &size), Ok);
    ASSERT_EQ(count, 2u);
    std::vector<ImageCodecInfo> encoders(count);
    // One entry too few is refused, even with enough bytes.
    EXPECT_EQ(GdipGetImageEncoders(count - 1, size, encoders.data()), InsufficientBuffer);
    ASSERT_EQ(GdipGetImageEncoders(count, size, encoders.data()), Ok);
    EXPECT_EQ(encoders[0].FormatID, ImageFormatBMP);
    EXPECT_EQ(encoders[0].Clsid, BmpEncoderClsid);
    EXPECT_EQ(encoders[1].FormatID, ImageFormatPNG);
    EXPECT_EQ(std::u16string_view(encoders[1].MimeType), u"image/png");
}

TEST_F(GdiplusImage, BlankBitmapsAndTheirRefusals)
{
    GpBitmap* bitmap = nullptr;
    // A zero width, a negative height and an unknown pixel format are all refused.
    EXPECT_EQ(GdipCreateBitmapFromScan0(0, 5, 0, PixelFormat32bppARGB, nullptr, &bitmap), InvalidParameter);
    EXPECT_EQ(GdipCreateBitmapFromScan0(5, -1, 0, PixelFormat32bppARGB, nullptr, &bitmap), InvalidParameter);
    EXPECT_EQ(GdipCreateBitmapFromScan0(5, 5, 0, 0x12345, nullptr, &bitmap), InvalidParameter);
    // 2^20 × 2^20 pixels at 4 bytes each is 4 TiB, reported as out of memory.
    EXPECT_EQ(GdipCreateBitmapFromScan0(1 << 20, 1 << 20, 0, PixelFormat32bppARGB, nullptr, &bitmap), OutOfMemory);
    EXPECT_EQ(bitmap, nullptr);
    ASSERT_EQ(GdipCreateBitmapFromScan0(3, 2, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
    uint32_t width = 0, height = 0;
    GdipGetImageWidth(bitmap, &width);
    GdipGetImageHeight(bitmap, &height);
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 2u);
    ARGB pixel = 1;
    EXPECT_EQ(GdipBitmapGetPixel(bitmap, 2, 1, &pixel), Ok);
    // A new bitmap starts as all-zero, transparent black.
    EXPECT_EQ(pixel, 0u);  // transparent
    // x runs 0..2 for a width of 3, so 3 is out of range.
    EXPECT_EQ(GdipBitmapGetPixel(bitmap, 3, 0, &pixel), InvalidParameter);
    GdipDisposeImage(bitmap);
}

TEST_F(GdiplusImage, BmpEncoderWritesBottomUpRowsWithUnpremultipliedAlpha)
{
    Surface surface(3, 2, 0x80204060);
    SolidBrush opaque(0xFF010203);
    // The top row becomes opaque; the bottom row keeps the half-transparent clear colour.
    GpPath* topRow = nullptr;
    ASSERT_EQ(GdipCreatePath(FillModeAlternate, &topRow), Ok);
    // The two lines and their implicit joins cover y from 0 to 1, which is the top row only.
    GdipAddPathLine(topRow, 0, 0, 3, 0);
    GdipAddPathLine(topRow, 3, 1, 0, 1);
    ASSERT_EQ(GdipFillPath(surface.graphics(), opaque.brush, topRow), Ok);
    GdipDeletePath(topRow);
    const std::vector<uint8_t> bmp = Save(surface.bitmap(), BmpEncoderClsid);
    // A 54-byte header plus 3 pixels × 4 bytes × 2 rows.
    ASSERT_EQ(bmp.size(), 54u + 3 * 4 * 2);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    // Offset 2 holds the file size, 10 the pixel data offset, 14 the info header size, 18 and 22
    // the width and height, 28 the bits per pixel, and 34 the image data size.
    EXPECT_EQ(U32(bmp, 2), bmp.size());
    EXPECT_EQ(U32(bmp, 10), 54u);
    EXPECT_EQ(U32(bmp, 14), 40u);
    EXPECT_EQ(U32(bmp, 18), 3u);
    EXPECT_EQ(U32(bmp, 22), 2u);
    EXPECT_EQ(U16(bmp, 28), 32u);
    EXPECT_EQ(U32(bmp, 34), 24u);
    // First stored row is the bottom one: blue, green, red, alpha.
    EXPECT_NEAR(bmp[54], 0x60, 1);
    EXPECT_NEAR(bmp[55], 0x40, 1);
    EXPECT_NEAR(bmp[56], 0x20, 1);
    EXPECT_EQ(bmp[57], 0x80);
    // The second stored row starts 12 bytes in and is the top row, painted 0xFF010203.
    EXPECT_EQ(bmp[54 + 12], 0x03);
    EXPECT_EQ(bmp[54 + 13], 0x02);
    EXPECT_EQ(bmp[54 + 14], 0x01);
    EXPECT_EQ(bmp[54 + 15], 0xFF);
}

TEST_F(GdiplusImage, OpaqueImagesGiveTwentyFourBitRowsPaddedToFourBytes)
{
    // A 24-bit BMP of 3 x 2 pixels read back and written again.
    std::vector<uint8_t> source(54 + 12 * 2, 0);
    source[0] = 'B';
    source[1] = 'M';
    // Writes a 32-bit field in host byte order, as U32 reads it.
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(source.data() + at, &v, 4); };
    put32(2, static_cast<uint32_t>(source.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, 3);
    put32(22, 2);
    // Offset 26 is the plane count and 28 the bits per pixel.
    source[26] = 1;
    source[28] = 24;
    // 3 pixels × 3 bytes is 9 bytes, so each row is padded to 12. The bottom row is stored at 54,
    // and the top row at 66.
    for (int i = 0; i < 9; ++i)
        source[54 + i] = static_cast<uint8_t>(10 + i);  // bottom row
    for (int i = 0; i < 9; ++i)
        source[66 + i] = static_cast<uint8_t>(100 + i);  // top row
    GpBitmap* bitmap = nullptr;
    ASSERT_EQ(Load(source, &bitmap), Ok);
    int32_t format = 0;
    GdipGetImagePixelFormat(bitmap, &format);
    EXPECT_EQ(format, PixelFormat24bppRGB);
    ARGB topLeft = 0;
    GdipBitmapGetPixel(bitmap, 0, 0, &topLeft);
    // The top-left pixel's bytes 100, 101, 102 are B, G, R, so red is 102 (0x66), green 101 (0x65)
    // and blue 100 (0x64).
    EXPECT_EQ(topLeft, 0xFF666564u);
    std::vector<uint8_t> written = Save(bitmap, BmpEncoderClsid);
    // The image size is 12 × 2 = 24. Offsets 38 and 42 are the horizontal and vertical resolution,
    // taken from the writer's output so that only the remaining fields must match.
    source[34] = 24;  // the writer fills in the image size
    source[38] = written[38];
    source[42] = written[42];
    source[39] = written[39];
    source[43] = written[43];
    EXPECT_EQ(written, source);
    GdipDisposeImage(bitmap);
}

TEST_F(GdiplusImage, PngKeepsAlphaAndGarbageIsRefused)
{
    Surface surface(4, 4, 0x80FF0000);
    const std::vector<uint8_t> png = Save(surface.bitmap(), PngEncoderClsid);
    ASSERT_GT(png.size(), 8u);
    // The second byte of a PNG signature is 'P'.
    EXPECT_EQ(png[1], 'P');
    GpBitmap* back = nullptr;
    ASSERT_EQ(Load(png, &back), Ok);
    ARGB pixel = 0;
    GdipBitmapGetPixel(back, 1, 1, &pixel);
    // The half-transparent red comes back exactly, so PNG keeps alpha without rounding.
    EXPECT_EQ(pixel, 0x80FF0000u);
    GdipDisposeImage(back);

    GpBitmap* bitmap = nullptr;
    // Six arbitrary bytes and an empty buffer are both refused, and the output stays null.
    EXPECT_EQ(Load({1, 2, 3, 4, 5, 6}, &bitmap), InvalidParameter);
    EXPECT_EQ(Load({}, &bitmap), InvalidParameter);
    EXPECT_EQ(bitmap, nullptr);
    EXPECT_EQ(GdipCreateBitmapFromFile(u"/nonexistent/picture.png", &bitmap), FileNotFound);
    IStream* stream = SHCreateMemStream(nullptr, 0);
    const CLSID unknown{};
    EXPECT_EQ(GdipSaveImageToStream(surface.bitmap(), stream, &unknown, nullptr), InvalidParameter);
    EXPECT_EQ(GdipSaveImageToStream(nullptr, stream, &BmpEncoderClsid, nullptr), InvalidParameter);
    stream->Release();
}

TEST_F(GdiplusImage, ClonesAreIndependentPictures)
{
    Surface surface(4, 4, 0xFF00FF00);
    GpImage* clone = nullptr;
    // The clone is taken before the fill, so the fill must not reach it.
    ASSERT_EQ(GdipCloneImage(surface.bitmap(), &clone), Ok);
    SolidBrush red(0xFFFF0000);
    // The oversized ellipse covers every pixel of the 4 × 4 surface.
    ASSERT_EQ(GdipFillEllipse(surface.graphics(), red.brush, -10, -10, 40, 40), Ok);
    ARGB pixel = 0;
    GdipBitmapGetPixel(clone, 2, 2, &pixel);
    EXPECT_EQ(pixel, 0xFF00FF00u);
    EXPECT_EQ(surface.At(2, 2), 0xFFFF0000u);
    GdipDisposeImage(clone);
}

TEST_F(GdiplusImage, BmpBytesShowTheSameColoursThroughGdi)
{
    Surface surface(8, 8, 0xFF123456);
    SolidBrush brush(0xFFABCDEF);
    ASSERT_EQ(GdipFillEllipse(surface.graphics(), brush.brush, 0, 0, 8, 8), Ok);
    const std::vector<uint8_t> bmp = Save(surface.bitmap(), BmpEncoderClsid);
    HBITMAP decoded =
        CreateBitmapFromImageBytes(std::string_view(reinterpret_cast<const char*>(bmp.data()), bmp.size()));
    ASSERT_NE(decoded, nullptr);
    testgdi::Canvas canvas(8, 8);
    HDC source = CreateCompatibleDC(nullptr);
    // The decoded bitmap is selected into a memory context so BitBlt can copy it onto the canvas.
    HBITMAP previous = SelectObject(source, decoded);
    ASSERT_TRUE(BitBlt(canvas.dc(), 0, 0, 8, 8, source, 0, 0, SRCCOPY));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Every pixel here is opaque, so only the RGB channels are compared with what GDI
            // shows.
            const ARGB argb = surface.At(x, y);
            ASSERT_EQ(canvas.At(x, y), RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF)) << x << "," << y;
        }
    }
    // The previous bitmap is restored before the context and the decoded bitmap are deleted.
    SelectObject(source, previous);
    DeleteDC(source);
    DeleteObject(decoded);
}

}  // namespace
