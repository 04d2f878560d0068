/*
 * Tests text output on a 300 × 120 canvas. Measured extents are compared with the ink actually
 * drawn. The tests also cover background modes, alignment and the current position, how height,
 * weight and face change the size, escapement, underline and strike-out, DrawText, and device
 * caps. Select keeps a single font, and TearDown restores the stock GUI font before deleting it.
 * Fonts a test selects directly are deleted by that test. Bounds are loose because the glyph
 * shapes depend on which font is found.
 */
#include <gtest/gtest.h>

#include "gdi_canvas.h"
#include "platform/window/application.h"

namespace {

using namespace plat;
using testgdi::Canvas;

constexpr COLORREF kWhite = 0xFFFFFF;

// A negative height sets the character height and a positive one sets the cell height, as the
// 30-pixel check below shows.
HFONT MakeFont(int height, std::u16string face = u"微软雅黑", int weight = FW_NORMAL, int escapement = 0,
               bool underline = false, bool strikeOut = false)
{
    LOGFONT info;
    info.height = height;
    info.faceName = std::move(face);
    info.weight = weight;
    info.escapement = escapement;
    info.underline = underline;
    info.strikeOut = strikeOut;
    return CreateFontIndirect(info);
}

class GdiText : public testing::Test {
protected:
    void Select(HFONT font)
    {
        // The font is deleted in TearDown, after the stock font replaces it.
        font_ = font;
        SelectObject(canvas.dc(), font_);
    }
    void TearDown() override
    {
        // The stock font goes in first so font_ is no longer selected when deleted.
        SelectObject(canvas.dc(), GetStockFont(DEFAULT_GUI_FONT));
        if (font_)
            DeleteObject(font_);
    }
    SIZE Extent(std::u16string_view text)
    {
        SIZE size;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(GetTextExtentPoint32(canvas.dc(), text, &size));
        return size;
    }
    Canvas canvas{300, 120};
    HFONT font_ = nullptr;
};

TEST_F(GdiText, TextOutDrawsWithinItsMeasuredExtent)
{
    Select(MakeFont(-16));
    SetTextColor(canvas.dc(), RGB(200, 0, 0));
    SetBkMode(canvas.dc(), TRANSPARENT);
    std::u16string text = u"访问日志 access.log";
    SIZE size = Extent(text);
    EXPECT_GT(size.cx, 100);
    // A 16-pixel font's line height is expected between 16 and 26.
    EXPECT_GE(size.cy, 16);
    EXPECT_LE(size.cy, 26);
    ASSERT_TRUE(TextOut(canvas.dc(), 10, 20, text));
    RECT ink = canvas.Ink(kWhite, RECT{0, 0, 300, 120});
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 20);
    // Allows one pixel of overhang past the measured advance.
    EXPECT_LE(ink.right, 10 + size.cx + 1);
    EXPECT_LE(ink.bottom, 20 + size.cy);
    // The ink fills at least 80% of the measured width.
    EXPECT_GT(ink.Width(), size.cx * 8 / 10);
}

TEST_F(GdiText, OpaqueModeFillsTheTextCellWithTheBackgroundColour)
{
    Select(MakeFont(-14));
    SetBkColor(canvas.dc(), RGB(0, 0, 255));
    SetBkMode(canvas.dc(), OPAQUE);
    SIZE size = Extent(u"ab");
    TextOut(canvas.dc(), 0, 0, u"ab");
    // In opaque mode the whole measured cell from (0,0) is painted, down to its last pixel.
    EXPECT_EQ(canvas.Ink(kWhite, RECT{0, 0, 300, 120}), (RECT{0, 0, size.cx, size.cy}));
    EXPECT_EQ(canvas.At(size.cx - 1, size.cy - 1), RGB(0, 0, 255));
}

TEST_F(GdiText, AlignmentMovesTheReferencePoint)
{
    Select(MakeFont(-14));
    // The background mode is not set here, so the exact cell boxes below rely on the context
    // starting opaque and painting this black background.
    SetBkColor(canvas.dc(), 0);
    SIZE size = Extent(u"mm");
    SetTextAlign(canvas.dc(), TA_RIGHT | TA_BOTTOM);
    TextOut(canvas.dc(), 100, 50, u"mm");
    // TA_RIGHT | TA_BOTTOM makes (100,50) the bottom-right corner of the cell.
    EXPECT_EQ(canvas.Ink(kWhite, RECT{0, 0, 300, 120}), (RECT{100 - size.cx, 50 - size.cy, 100, 50}));
    // With TA_UPDATECP the x and y arguments are ignored. Each call draws at the current position
    // and moves it right by the string's width, while y stays 60.
    SetTextAlign(canvas.dc(), TA_UPDATECP);
    MoveToEx(canvas.dc(), 150, 60, nullptr);
    TextOut(canvas.dc(), 0, 0, u"mm");
    TextOut(canvas.dc(), 0, 0, u"mm");
    POINT position;
    GetCurrentPositionEx(canvas.dc(), &position);
    EXPECT_EQ(position, (POINT{150 + 2 * size.cx, 60}));
}

TEST_F(GdiText, HeightsAndWeightsChangeTheMeasure)
{
    Select(MakeFont(-12));
    SIZE small = Extent(u"Statistics 统计");
    TEXTMETRIC metrics;
    ASSERT_TRUE(GetTextMetrics(canvas.dc(), &metrics));
    // The font's height metric matches the measured line height.
    EXPECT_EQ(metrics.height, small.cy);
    EXPECT_EQ(metrics.ascent + metrics.descent, metrics.height);
    HFONT big = MakeFont(-24);
    SelectObject(canvas.dc(), big);
    SIZE large = Extent(u"Statistics 统计");
    // Doubling the height should at least roughly double both sides; 1.7 leaves room for rounding.
    EXPECT_GT(large.cx, small.cx * 17 / 10);
    EXPECT_GT(large.cy, small.cy * 17 / 10);
    HFONT bold = MakeFont(-24, u"微软雅黑", FW_BOLD);
    SelectObject(canvas.dc(), bold);
    EXPECT_GT(Extent(u"Statistics").cx, Extent(u"").cx);
    SIZE boldSize = Extent(u"Statistics");
    SelectObject(canvas.dc(), big);
    // Bold is wider than normal at the same height.
    EXPECT_GT(boldSize.cx, Extent(u"Statistics").cx);
    // A positive height is the cell height.
    HFONT cell = MakeFont(30);
    SelectObject(canvas.dc(), cell);
    // A positive height of 30 gives a cell of about 30 pixels.
    EXPECT_NEAR(Extent(u"x").cy, 30, 2);
    SelectObject(canvas.dc(), GetStockFont(DEFAULT_GUI_FONT));
    DeleteObject(big);
    DeleteObject(bold);
    DeleteObject(cell);
}

TEST_F(GdiText, UnknownFacesFallBackToAFontWithChineseGlyphs)
{
    Select(MakeFont(-16, u"No Such Face 123"));
    SIZE chinese = Extent(u"蜘蛛");
    EXPECT_GT(chinese.cx, 20);
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOut(canvas.dc(), 0, 0, u"蜘蛛");
    EXPECT_GT(canvas.Count(kWhite, RECT{0, 0, 40, 30}), 0);
    // Some white remains, and more than 40 pixels are inked, so real glyphs were drawn.
    EXPECT_LT(canvas.Count(kWhite, RECT{0, 0, 40, 30}), 40 * 30 - 40);
}

TEST_F(GdiText, EscapementTurnsTheText)
{
    // An escapement of 900 tenths is 90 degrees.
    Select(MakeFont(-16, u"微软雅黑", FW_NORMAL, 900));
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOut(canvas.dc(), 60, 110, u"vertical text");
    RECT ink = canvas.Ink(kWhite, RECT{0, 0, 300, 120});
    ASSERT_FALSE(ink.IsEmpty());
    // Turned text is more than three times taller than wide.
    EXPECT_GT(ink.Height(), ink.Width() * 3);
    EXPECT_LE(ink.bottom, 111);  // it runs upwards from the reference point
}

TEST_F(GdiText, UnderlineDrawsBelowTheText)
{
    Select(MakeFont(-20, u"微软雅黑", FW_NORMAL, 0, true));
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOut(canvas.dc(), 0, 0, u"...");
    SIZE size = Extent(u"...");
    // Dots alone leave gaps; the underline joins them into one row of ink.
    int longest = 0;
    for (int y = 0; y < size.cy; ++y)
        longest = std::max(longest, size.cx - canvas.Count(kWhite, RECT{0, y, size.cx, y + 1}));
    // Some row is inked across all but 2 pixels of the width.
    EXPECT_GE(longest, size.cx - 2);
}

TEST_F(GdiText, StrikeOutDrawsThroughTheMiddle)
{
    Select(MakeFont(-20, u"微软雅黑", FW_NORMAL, 0, false, true));
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOut(canvas.dc(), 0, 0, u"    ");  // spaces: only the line is drawn
    SIZE size = Extent(u"    ");
    RECT ink = canvas.Ink(kWhite, RECT{0, 0, 300, 120});
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.Width(), size.cx - 2);
    // The strike line lies within the middle half of the cell.
    EXPECT_GT(ink.top, size.cy / 4);
    EXPECT_LT(ink.bottom, size.cy * 3 / 4 + 1);
}

TEST_F(GdiText, DrawTextAlignsInItsRectangleAndMeasures)
{
    Select(MakeFont(-14));
    SetBkMode(canvas.dc(), TRANSPARENT);
    RECT box{0, 0, 200, 100};
    SIZE size = Extent(u"centre");
    int height = DrawText(canvas.dc(), u"centre", &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // DrawText returns the height of the drawn text, which for one line is one line height.
    EXPECT_EQ(height, size.cy);
    RECT ink = canvas.Ink(kWhite, RECT{0, 0, 300, 120});
    // The ink's centre is within 3 pixels of the box's horizontal centre and within 5 of its
    // vertical centre.
    EXPECT_NEAR((ink.left + ink.right) / 2, 100, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2, 50, 5);

    // A 50-wide rectangle of zero height. DT_CALCRECT measures without drawing and sets the
    // bottom.
    RECT measure{10, 10, 60, 10};
    int lines = DrawText(canvas.dc(), u"one two three four five six", &measure, DT_CALCRECT | DT_WORDBREAK);
    // The words must wrap onto more than two lines.
    EXPECT_GT(lines, size.cy * 2);
    EXPECT_EQ(measure.left, 10);
    EXPECT_LE(measure.right, 60);
    // The returned height equals the height of the computed rectangle.
    EXPECT_EQ(measure.bottom - measure.top, lines);
}

TEST_F(GdiText, DeviceCapsGiveTheScreenDpi)
{
    SetScreenDpiForTesting(144);
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSY), 144);
    // After resetting with 0, GetDeviceCaps agrees with GetScreenDpi.
    SetScreenDpiForTesting(0);
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSX), GetScreenDpi());
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), RASTERCAPS) & 0x100, 0);  // no palette
}

TEST_F(GdiText, DeviceSizeOfAMemoryContextIsItsBitmapsSize)
{
    testgdi::Canvas wide(123, 45);
    // A memory context reports the size of its selected bitmap.
    EXPECT_EQ(GetDeviceCaps(wide.dc(), HORZRES), 123);
    EXPECT_EQ(GetDeviceCaps(wide.dc(), VERTRES), 45);
    HDC bare = CreateCompatibleDC(nullptr);  // the context's own one-pixel bitmap
    EXPECT_EQ(GetDeviceCaps(bare, HORZRES), 1);
    EXPECT_EQ(GetDeviceCaps(bare, VERTRES), 1);
    DeleteDC(bare);
}

}  // namespace
