/*
 * Tests the handle rules of plat's GDI objects. Deleted handles are refused, while stock objects
 * survive DeleteObject. SelectObject returns the object it replaces, and a bitmap can be selected
 * into only one context at a time. BMP bytes decode into a bitmap, and fonts and brushes report
 * the values they were made from. TinyBmp builds a BMP in memory, so decoding needs no file.
 */
#include "platform/gdi/objects.h"

#include <gtest/gtest.h>

#include <string>

#include "gdi_canvas.h"

namespace {

using namespace plat;

// A 24-bit BMP file of 2 x 2 pixels: bottom row red, blue; top row green, white.
std::string TinyBmp()
{
    std::string bytes;
    // Writes little-endian, low byte first. put32 writes its low half first.
    auto put16 = [&](uint16_t v) { bytes.push_back(char(v & 0xFF)); bytes.push_back(char(v >> 8)); };
    auto put32 = [&](uint32_t v) { put16(uint16_t(v & 0xFFFF)); put16(uint16_t(v >> 16)); };
    // BMP rows are padded to a multiple of 4 bytes: 2 pixels × 3 bytes = 6, padded to 8.
    const int rowBytes = 8;  // 6 bytes of pixels padded to 4
    bytes += "BM";
    // File size: 14-byte file header + 40-byte info header + 2 rows × 8 bytes = 70.
    put32(14 + 40 + rowBytes * 2);
    put32(0);
    // Offset of the pixel data, right after both headers.
    put32(14 + 40);
    // Info header size, then width 2 and height 2. A positive height stores the rows bottom-up.
    put32(40);
    put32(2);
    put32(2);
    // One plane, 24 bits per pixel, no compression, then the 16-byte image size and the two
    // resolution fields.
    put16(1);
    put16(24);
    put32(0);
    put32(rowBytes * 2);
    put32(2835);
    put32(2835);
    // Palette counts are zero, since a 24-bit image has no palette.
    put32(0);
    put32(0);
    // BMP stores each pixel as blue, green, red.
    auto pixel = [&](int r, int g, int b) { bytes.push_back(char(b)); bytes.push_back(char(g)); bytes.push_back(char(r)); };
    // The first stored row is the bottom one, which is why (0,1) reads red below.
    pixel(255, 0, 0);
    pixel(0, 0, 255);
    bytes.append(2, '\0');
    pixel(0, 255, 0);
    pixel(255, 255, 255);
    bytes.append(2, '\0');
    return bytes;
}

TEST(GdiObjects, DeletedHandlesAreRefusedAndStockOnesStay)
{
    HPEN pen = CreatePen(PS_DASH, 2, RGB(1, 2, 3));
    ASSERT_NE(pen, nullptr);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen));
    HDC dc = CreateCompatibleDC(nullptr);
    // Selecting a deleted handle fails and returns null.
    EXPECT_EQ(SelectObject(dc, pen), nullptr);
    HBRUSH stock = GetStockBrush(BLACK_BRUSH);
    EXPECT_TRUE(DeleteObject(stock));
    // The stock brush still selects after DeleteObject reported success.
    EXPECT_NE(SelectObject(dc, stock), nullptr);
    EXPECT_EQ(GetStockBrush(42), nullptr);
    // Stock pens and stock brushes have separate indices, so a brush index gives no pen.
    EXPECT_EQ(GetStockPen(WHITE_BRUSH), nullptr);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
}

TEST(GdiObjects, SelectReturnsWhatItReplacesAndObjectsOutliveDeletionWhileSelected)
{
    testgdi::Canvas canvas(10, 10);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH first = SelectObject(canvas.dc(), red);
    // A fresh canvas starts with the stock white brush selected.
    EXPECT_EQ(first, GetStockBrush(WHITE_BRUSH));
    DeleteObject(red);  // still selected: it keeps working there
    SelectObject(canvas.dc(), GetStockPen(NULL_PEN));
    Rectangle(canvas.dc(), 0, 0, 5, 5);
    EXPECT_EQ(canvas.At(1, 1), RGB(255, 0, 0));
    // The returned handle is the deleted one, still held by the context until this call.
    EXPECT_EQ(SelectObject(canvas.dc(), first), red);
}

TEST(GdiObjects, ABitmapIsSelectedIntoOneContextAtATime)
{
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(a, 4, 4);
    HBITMAP original = SelectObject(a, bitmap);
    ASSERT_NE(original, nullptr);
    // b is refused while a holds the bitmap.
    EXPECT_EQ(SelectObject(b, bitmap), nullptr);
    EXPECT_EQ(GetCurrentBitmap(a), bitmap);
    EXPECT_EQ(SelectObject(a, original), bitmap);
    EXPECT_NE(SelectObject(b, bitmap), nullptr);
    EXPECT_EQ(GetPixel(b, 3, 3), 0u);  // new bitmaps are black
    DeleteDC(b);
    EXPECT_NE(SelectObject(a, bitmap), nullptr);  // free again once its context is gone
    DeleteDC(a);
    DeleteObject(bitmap);
    // A zero width gives no bitmap.
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 0, 5), nullptr);
}

TEST(GdiObjects, BitmapsDecodeFromPictureBytes)
{
    HBITMAP bitmap = CreateBitmapFromImageBytes(TinyBmp());
    ASSERT_NE(bitmap, nullptr);
    SIZE size;
    ASSERT_TRUE(GetBitmapSize(bitmap, &size));
    EXPECT_EQ(size, (SIZE{2, 2}));
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 255, 0));
    DeleteDC(dc);
    DeleteObject(bitmap);
    EXPECT_EQ(CreateBitmapFromImageBytes("not a picture"), nullptr);
    // Empty bytes are refused like any other undecodable input.
    EXPECT_EQ(CreateBitmapFromImageBytes(""), nullptr);
}

TEST(GdiObjects, FontsKeepWhatTheyWereMadeFrom)
{
    LOGFONT info;
    info.faceName = u"微软雅黑";
    info.height = -15;
    info.weight = FW_BOLD;
    info.italic = true;
    // 4050 tenths of a degree is more than 3600, one full turn.
    info.escapement = 3600 + 450;
    HFONT font = CreateFontIndirect(info);
    LOGFONT back;
    ASSERT_TRUE(GetFontInfo(font, &back));
    EXPECT_EQ(back.faceName, u"微软雅黑");
    EXPECT_EQ(back.height, -15);
    EXPECT_EQ(back.weight, FW_BOLD);
    EXPECT_TRUE(back.italic);
    EXPECT_EQ(back.escapement, 450);  // taken modulo a full turn
    DeleteObject(font);
    EXPECT_FALSE(GetFontInfo(font, &back));
    int style = -1;
    COLORREF color = 0;
    // The stock null brush reports BS_NULL. Its colour is not checked.
    ASSERT_TRUE(GetBrushInfo(GetStockBrush(NULL_BRUSH), &style, &color));
    EXPECT_EQ(style, BS_NULL);
}

}  // namespace
