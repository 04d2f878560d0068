/*
 * Tests rg_ZengJiangWeiTuLei, which holds a whole BMP file image in one buffer. MakeBmp builds 24-
 * and 32-bit BMP bytes through the little-endian Put helpers. Load passes them to
 * LoadBmpFromMemory, and Held copies the held image back out for byte comparison. The damage table
 * and the random test check that refused loads keep what was held and that accepted ones stay
 * inside the buffer. LoadImage is tested separately: it decodes other data through GDI+ into
 * bottom-up 24-bit BMPs, so those tests start GDI+ first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "drawing/enhanced_bitmap.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/image_codecs.h"
#include "platform/gdiplus/startup.h"

using namespace rg_tessur_windows_zjwtchl;

namespace {

using Bytes = std::vector<uint8_t>;

// BMP header fields are little-endian, so the lowest byte is written first.
void Put32(Bytes& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void Put16(Bytes& bytes, size_t at, uint16_t value)
{
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

uint32_t Get32(const uint8_t* at)
{
    // memcpy reads the field without an unaligned 32-bit load.
    uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

// A BMP file image whose colour bytes count up from `first`; the fourth byte of 32-bit pixels
// is 0x77.
Bytes MakeBmp(int32_t width, int32_t height, uint16_t bits, uint32_t imageSizeField = 0, uint8_t first = 0)
{
    // Rows are padded to whole 32-bit words. For width 3 at 24 bits, (72 + 31) / 32 * 4 = 12
    // bytes.
    const int64_t stride = (static_cast<int64_t>(bits) * width + 31) / 32 * 4;
    // A negative height marks top-down rows, and the row count is its absolute value, taken in 64
    // bits.
    const int64_t rows = height < 0 ? -int64_t(height) : height;
    // 54 bytes is the 14-byte file header plus the 40-byte info header, and the pixel rows follow
    // directly.
    Bytes bytes(static_cast<size_t>(54 + stride * rows), 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    Put32(bytes, 10, 54);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, static_cast<uint32_t>(width));
    Put32(bytes, 22, static_cast<uint32_t>(height));
    Put16(bytes, 26, 1);
    Put16(bytes, 28, bits);
    // Field 34 is the image size. Tests pass 0 to see the loader fill it in.
    Put32(bytes, 34, imageSizeField);
    // The colour bytes count up across rows without restarting and wrap at 256. Row padding stays
    // 0.
    uint8_t value = first;
    for (int64_t r = 0; r < rows; ++r) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* pixel = bytes.data() + 54 + r * stride + x * (bits / 8);
            for (int c = 0; c < 3; ++c)
                pixel[c] = value++;
            if (bits == 32)
                pixel[3] = 0x77;
        }
    }
    return bytes;
}

Bytes Held(const rg_ZengJiangWeiTuLei& bitmap)
{
    // An empty bitmap copies out no bytes, so Held gives an empty vector.
    CTesMem out;
    bitmap.CopyBytesOut(out);
    return Bytes(out.GetData(), out.GetData() + out.GetSize());
}

int Load(rg_ZengJiangWeiTuLei& bitmap, const Bytes& bytes)
{
    // 1 means the bytes were taken and 0 that they were refused.
    return bitmap.LoadBmpFromMemory(bytes.data(), static_cast<int32_t>(bytes.size()));
}

TEST(EnhancedBitmap, LoadsBmpBytesAndFillsInTheImageSize)
{
    rg_ZengJiangWeiTuLei bitmap;
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_TRUE(Held(bitmap).empty());
    Bytes bmp = MakeBmp(3, 2, 24);
    ASSERT_EQ(Load(bitmap, bmp), 1);
    // Width 3 at 24 bits pads 9 bytes to a stride of 12.
    EXPECT_EQ(bitmap.GetStride(), 12);
    EXPECT_EQ(bitmap.GetSize(), static_cast<int32_t>(bmp.size()));
    // The pixel bits start at the offset in field 10 (54), and the info header starts right after
    // the 14-byte file header.
    EXPECT_EQ(bitmap.GetPixelBits(), bitmap.GetData() + 54);
    EXPECT_EQ(bitmap.GetInfoHeader(), bitmap.GetData() + 14);
    // The zero image size becomes stride 12 times 2 rows, which is 24.
    EXPECT_EQ(Get32(bitmap.GetData() + 34), 24u);
    Put32(bmp, 34, 24);
    EXPECT_EQ(Held(bitmap), bmp) << "the loaded image, with its image size filled in";

    // A non-zero image size stays as it was.
    Bytes sized = MakeBmp(1, 1, 32, 999);
    ASSERT_EQ(Load(bitmap, sized), 1);
    EXPECT_EQ(Held(bitmap), sized);
    EXPECT_EQ(bitmap.GetStride(), 4);
}

// Damaged or unreadable BMP headers: each is refused and the bitmap keeps what it held.
struct Damage {
    const char* name;
    void (*apply)(Bytes&);
};

// Each damage is applied to a valid 4 x 4 image. For example, a bits offset of 58 ends the 24-bit
// rows at 58 + 4 * 12 = 106, past the 102 bytes there. A width of 0x40000000 needs more than 2^32
// bits a row.
const Damage kDamages[] = {
    {"no bytes", [](Bytes& b) { b.clear(); }},
    {"headers cut short", [](Bytes& b) { b.resize(53); Put32(b, 2, 53); }},
    {"not BM", [](Bytes& b) { b[1] = 'A'; }},
    {"file size one more than the bytes", [](Bytes& b) { Put32(b, 2, static_cast<uint32_t>(b.size() + 1)); }},
    {"file size one less than the bytes", [](Bytes& b) { Put32(b, 2, static_cast<uint32_t>(b.size() - 1)); }},
    {"core info header", [](Bytes& b) { Put32(b, 14, 12); }},
    {"version 5 info header", [](Bytes& b) { Put32(b, 14, 124); }},
    {"8 bits per pixel", [](Bytes& b) { Put16(b, 28, 8); }},
    {"16 bits per pixel", [](Bytes& b) { Put16(b, 28, 16); }},
    {"0 bits per pixel", [](Bytes& b) { Put16(b, 28, 0); }},
    {"width 0", [](Bytes& b) { Put32(b, 18, 0); }},
    {"negative width", [](Bytes& b) { Put32(b, 18, static_cast<uint32_t>(-4)); }},
    {"most negative width", [](Bytes& b) { Put32(b, 18, 0x80000000u); }},
    {"height 0", [](Bytes& b) { Put32(b, 22, 0); }},
    {"most negative height", [](Bytes& b) { Put32(b, 22, 0x80000000u); }},
    {"huge width", [](Bytes& b) { Put32(b, 18, 0x7FFFFFFFu); }},
    {"huge height", [](Bytes& b) { Put32(b, 22, 0x7FFFFFFFu); }},
    {"huge negative height", [](Bytes& b) { Put32(b, 22, static_cast<uint32_t>(-0x7FFFFFFF)); }},
    {"width whose stride overflows 32 bits", [](Bytes& b) { Put32(b, 18, 0x40000000u); }},
    {"one row too many", [](Bytes& b) { Put32(b, 22, 5); }},
    {"one pixel too wide", [](Bytes& b) { Put32(b, 18, 5); }},
    {"bits offset past the end", [](Bytes& b) { Put32(b, 10, static_cast<uint32_t>(b.size() + 1)); }},
    {"bits offset inside the headers", [](Bytes& b) { Put32(b, 10, 14); }},
    {"bits offset too far for the rows", [](Bytes& b) { Put32(b, 10, 58); }},
    {"bits offset near 4 GB", [](Bytes& b) { Put32(b, 10, 0xFFFFFFF0u); }},
    {"pixel rows cut short", [](Bytes& b) { b.resize(b.size() - 1); Put32(b, 2, static_cast<uint32_t>(b.size())); }},
};

TEST(EnhancedBitmap, RefusesDamagedHeadersAndKeepsWhatItHeld)
{
    rg_ZengJiangWeiTuLei bitmap;
    // The kept image differs from every damaged one (2 x 2, first byte 100), so a partial
    // overwrite would show in the comparison.
    const Bytes kept = MakeBmp(2, 2, 24, 16, 100);
    ASSERT_EQ(Load(bitmap, kept), 1);
    for (const Damage& damage : kDamages) {
        for (uint16_t bits : {24, 32}) {
            // Top-down 4 x 4 rows of 12 or 16 bytes have no padding, so one pixel too wide or one
            // byte cut always runs past the end.
            Bytes bytes = MakeBmp(4, -4, bits);  // 4 x 4, rows 12 or 16 bytes: no padding slack
            damage.apply(bytes);
            EXPECT_EQ(Load(bitmap, bytes), 0) << damage.name << ", " << bits << " bits";
            EXPECT_EQ(Held(bitmap), kept) << damage.name;
        }
    }
    const Bytes good = MakeBmp(4, 4, 24);
    // Null data, zero length and negative length are each refused before any header is read.
    EXPECT_EQ(bitmap.LoadBmpFromMemory(nullptr, 100), 0);
    EXPECT_EQ(bitmap.LoadBmpFromMemory(good.data(), 0), 0);
    EXPECT_EQ(bitmap.LoadBmpFromMemory(good.data(), -static_cast<int32_t>(good.size())), 0);
    EXPECT_EQ(Held(bitmap), kept);
}

TEST(EnhancedBitmap, PaddedRowsThatEndExactlyAtTheBufferAreRead)
{
    // Width 3 at 24 bits: 9 bytes of pixels padded to 12, and the last row's padding is there.
    rg_ZengJiangWeiTuLei bitmap;
    // The file is 54 + 3 * 12 = 90 bytes, including the last row's 3 padding bytes.
    Bytes bmp = MakeBmp(3, 3, 24);
    ASSERT_EQ(Load(bitmap, bmp), 1);
    bmp.resize(bmp.size() - 1);  // even the last row's padding must be in the buffer
    // The file size field is made to match, so only the short last row can cause the refusal.
    Put32(bmp, 2, static_cast<uint32_t>(bmp.size()));
    EXPECT_EQ(Load(bitmap, bmp), 0);
}

TEST(EnhancedBitmap, BrightnessIsClampedPerByteAndLeavesTheFourthByte)
{
    struct Case {
        int32_t delta;
        uint8_t before;
        uint8_t after;
    };
    // Each colour byte is clamped to 0 to 255 after adding delta. For example, 245 + 10 reaches
    // exactly 255, 244 + 10 gives 254, and 5 - 10 stops at 0.
    const Case cases[] = {
        {300, 0, 255}, {300, 128, 255}, {-300, 255, 0}, {-300, 1, 0}, {10, 250, 255},
        {10, 245, 255}, {10, 244, 254}, {10, 20, 30}, {-10, 5, 0}, {0, 77, 77},
    };
    for (const Case& c : cases) {
        for (uint16_t bits : {24, 32}) {
            Bytes bmp = MakeBmp(2, 2, bits, 0);
            // Two pixels take 6 or 8 bytes, and either way the row pads to 8.
            const int64_t stride = 8;  // two pixels of 3 or 4 bytes, padded to 8
            for (int r = 0; r < 2; ++r) {
                for (int x = 0; x < 2; ++x) {
                    for (int ch = 0; ch < 3; ++ch)
                        bmp[54 + r * stride + x * (bits / 8) + ch] = c.before;
                }
            }
            rg_ZengJiangWeiTuLei bitmap;
            ASSERT_EQ(Load(bitmap, bmp), 1);
            bitmap.AdjustBrightness(c.delta);
            const Bytes out = Held(bitmap);
            for (int r = 0; r < 2; ++r) {
                for (int x = 0; x < 2; ++x) {
                    const uint8_t* pixel = out.data() + 54 + r * stride + x * (bits / 8);
                    for (int ch = 0; ch < 3; ++ch)
                        EXPECT_EQ(pixel[ch], c.after) << c.delta << " on " << int(c.before);
                    if (bits == 32) {
                        EXPECT_EQ(pixel[3], 0x77);
                    }
                }
            }
            // Row padding of the 24-bit image is not touched.
            if (bits == 24) {
                // Bytes 6 and 7 of the first 24-bit row are padding, and they stay 0.
                EXPECT_EQ(out[54 + 6], 0);
            }
        }
    }
}

TEST(EnhancedBitmap, TopDownRowsAreBrightenedInPlaceWithoutFlipping)
{
    for (int32_t height : {2, -2}) {
        // With one pixel a row and a stride of 4, the rows hold 10 11 12 at offset 54 and 13 14 15
        // at offset 58, in both orientations.
        Bytes bmp = MakeBmp(1, height, 24, 0, 10);  // stored rows: 10 11 12, then 13 14 15
        rg_ZengJiangWeiTuLei bitmap;
        ASSERT_EQ(Load(bitmap, bmp), 1);
        bitmap.AdjustBrightness(1);
        const Bytes out = Held(bitmap);
        // Both orientations give 11 and 14, so rows are brightened where they are stored and never
        // reordered.
        EXPECT_EQ(out[54], 11);
        EXPECT_EQ(out[58], 14);
    }
    rg_ZengJiangWeiTuLei empty;
    // Brightening an empty bitmap does nothing and leaves it empty.
    empty.AdjustBrightness(50);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(EnhancedBitmap, CopiesLoadTheSourceAndCompareOnlyTheBaseWords)
{
    rg_ZengJiangWeiTuLei source;
    ASSERT_EQ(Load(source, MakeBmp(2, 2, 32)), 1);
    source.SetTag(9);
    rg_ZengJiangWeiTuLei copy(source);
    EXPECT_EQ(Held(copy), Held(source));
    // The copy holds the same bytes in a buffer of its own.
    EXPECT_NE(copy.GetData(), source.GetData());
    EXPECT_EQ(copy.GetTag(), 9);
    copy.AdjustBrightness(50);
    EXPECT_NE(Held(copy), Held(source));
    EXPECT_TRUE(copy.Equals(source)) << "the pictures are not compared";

    rg_ZengJiangWeiTuLei empty;
    // Assigning from an empty bitmap succeeds and empties the target.
    ASSERT_EQ(copy.Assign(empty), 1);
    EXPECT_TRUE(copy.IsEmpty());
    ASSERT_EQ(copy.Assign(source), 1);
    EXPECT_EQ(Held(copy), Held(source));
    // Clone returns a CTesObject held by TesPtr. It is cast back to read its bytes.
    TesPtr<CTesObject> clone(source.Clone());
    EXPECT_EQ(Held(static_cast<rg_ZengJiangWeiTuLei&>(*clone)), Held(source));
    copy.Reset();
    EXPECT_TRUE(copy.IsEmpty());
    // Reset clears the stride and the tag as well as the bytes.
    EXPECT_EQ(copy.GetStride(), 0);
    EXPECT_EQ(copy.GetTag(), 0);
}

// Pictures that are not 24- or 32-bit BMPs come out as bottom-up 24-bit BMPs.
class EnhancedBitmapConversion : public testing::Test {
protected:
    void SetUp() override
    {
        // LoadImage decodes through GDI+, and the PNG test encodes with it, so GDI+ runs for each
        // test here.
        plat::GdiplusStartupInput input;
        ASSERT_EQ(plat::GdiplusStartup(&token_, &input, nullptr), plat::Ok);
    }
    void TearDown() override { plat::GdiplusShutdown(token_); }

    // Bottom-up means a positive height. The stride formula gives 8 for width 2 and 12 for width
    // 3.
    static void ExpectBottomUp24(const rg_ZengJiangWeiTuLei& bitmap, int32_t width, int32_t height)
    {
        const uint8_t* data = bitmap.GetData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(Get32(data + 10), 54u);
        EXPECT_EQ(static_cast<int32_t>(Get32(data + 18)), width);
        EXPECT_EQ(static_cast<int32_t>(Get32(data + 22)), height);
        EXPECT_EQ(data[28], 24);
        EXPECT_EQ(bitmap.GetStride(), (24 * width + 31) / 32 * 4);
    }

private:
    uintptr_t token_ = 0;
};

TEST_F(EnhancedBitmapConversion, BmpWithAWrongFileSizeIsDecodedInstead)
{
    Bytes bmp = MakeBmp(2, 2, 32, 0, 40);
    // A file size one past the bytes makes LoadBmpFromMemory refuse, while LoadImage still decodes
    // the data.
    Put32(bmp, 2, static_cast<uint32_t>(bmp.size() + 1));
    rg_ZengJiangWeiTuLei bitmap;
    EXPECT_EQ(Load(bitmap, bmp), 0);
    ASSERT_EQ(bitmap.LoadImage(bmp.data(), static_cast<int32_t>(bmp.size())), 1);
    ExpectBottomUp24(bitmap, 2, 2);
    // The first stored row is the bottom row, as it was: blue, green, red of its first pixel.
    EXPECT_EQ(bitmap.GetPixelBits()[0], 40);
    EXPECT_EQ(bitmap.GetPixelBits()[1], 41);
    EXPECT_EQ(bitmap.GetPixelBits()[2], 42);
}

TEST_F(EnhancedBitmapConversion, PngWithAlphaBecomesTwentyFourBits)
{
    plat::GpBitmap* picture = nullptr;
    // A null scan0 has GDI+ allocate the 3 x 2 pixels itself. The bitmap is encoded to PNG in a
    // memory stream, whose bytes are read back.
    ASSERT_EQ(plat::GdipCreateBitmapFromScan0(3, 2, 0, plat::PixelFormat32bppARGB, nullptr, &picture), plat::Ok);
    plat::IStream* stream = plat::SHCreateMemStream(nullptr, 0);
    ASSERT_EQ(plat::GdipSaveImageToStream(picture, stream, &plat::PngEncoderClsid, nullptr), plat::Ok);
    uint64_t size = 0;
    plat::IStream_Size(stream, &size);
    Bytes png(size);
    plat::IStream_Reset(stream);
    plat::IStream_Read(stream, png.data(), static_cast<uint32_t>(size));
    stream->Release();
    plat::GdipDisposeImage(picture);

    rg_ZengJiangWeiTuLei bitmap;
    ASSERT_EQ(bitmap.LoadImage(png.data(), static_cast<int32_t>(png.size())), 1);
    ExpectBottomUp24(bitmap, 3, 2);
    EXPECT_EQ(Get32(bitmap.GetData() + 2), static_cast<uint32_t>(bitmap.GetSize()));
    // Width 3 gives a stride of 12, so 54 + 12 * 2 = 78 bytes.
    EXPECT_EQ(bitmap.GetSize(), 54 + 12 * 2);
}

TEST_F(EnhancedBitmapConversion, UndecodableBytesLeaveTheBitmapAsItWas)
{
    rg_ZengJiangWeiTuLei bitmap;
    const Bytes kept = MakeBmp(1, 1, 24);
    ASSERT_EQ(Load(bitmap, kept), 1);
    // Junk that starts with "BM" is too short for the headers, and GDI+ cannot decode it either.
    const Bytes junk = {'B', 'M', 1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(bitmap.LoadImage(junk.data(), static_cast<int32_t>(junk.size())), 0);
    EXPECT_EQ(bitmap.LoadImage(nullptr, 10), 0);
    EXPECT_EQ(bitmap.LoadImage(junk.data(), -1), 0);
    Bytes kept32 = kept;
    // The first load filled the zero image size with 4 (stride 4 times 1 row), so the expected
    // bytes carry that value.
    Put32(kept32, 34, 4);
    EXPECT_EQ(Held(bitmap), kept32);
}

// Random damage to the headers and the length, for the sanitizer build: whatever is accepted
// is read and brightened inside the buffer.
TEST(EnhancedBitmap, RandomlyDamagedBmpsAreReadSafely)
{
    // A fixed seed makes every run damage the bytes the same way.
    std::mt19937 random(20261212);
    // Width 5 at 24 bits pads 15 bytes to 16, so the file is 54 + 3 * 16 = 102 bytes.
    const Bytes original = MakeBmp(5, -3, 24);
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        Bytes bytes = original;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i)
            bytes[random() % 54] = static_cast<uint8_t>(random());
        // A third of the rounds also cut the bytes to a random length from 0 to the full size.
        if (random() % 3 == 0)
            bytes.resize(random() % (bytes.size() + 1));
        rg_ZengJiangWeiTuLei bitmap;
        // Exact-size copies so that the sanitizer sees any read past the end.
        auto exact = std::make_unique<uint8_t[]>(bytes.size());
        // An empty round has nothing to copy, so the zero-length buffer is passed as is.
        if (!bytes.empty())
            std::memcpy(exact.get(), bytes.data(), bytes.size());
        if (bitmap.LoadBmpFromMemory(exact.get(), static_cast<int32_t>(bytes.size()))) {
            ++accepted;
            bitmap.AdjustBrightness(static_cast<int32_t>(random() % 600) - 300);
            // An accepted image is held at exactly the length it was given.
            EXPECT_EQ(bitmap.GetSize(), static_cast<int32_t>(bytes.size()));
        }
    }
    // At least one round must pass, so the read-and-brighten path is exercised.
    EXPECT_GT(accepted, 0);
}

}  // namespace
