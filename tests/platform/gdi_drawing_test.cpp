/*
 * Pixel-level tests of plat's GDI-style drawing. Each test draws on a Canvas of known fill and
 * checks single pixels, colour counts or ink boxes. The expected results follow GDI rules: shapes
 * leave out their right and bottom edges, lines leave out their last pixel, hatches repeat every 8
 * pixels, and raster operations combine colours bit by bit. Objects a test selects are usually
 * swapped back out before they are deleted, and stock objects are never deleted for real.
 */
#include "platform/gdi/drawing.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "gdi_canvas.h"
#include "platform/gdi/system_colors.h"

namespace {

using namespace plat;
using testgdi::Canvas;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
// kRed and kBlue are built with RGB, so the test does not depend on how COLORREF orders its
// channels.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

TEST(GdiDrawing, RectangleOutlinesWithThePenAndFillsWithTheBrushInsideLeftTopRightBottom)
{
    Canvas canvas(20, 20);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HBRUSH brush = CreateSolidBrush(kBlue);
    HPEN oldPen = SelectObject(canvas.dc(), pen);
    HBRUSH oldBrush = SelectObject(canvas.dc(), brush);
    // The outline covers x 2..11 and y 3..9. The brush fills the inside.
    ASSERT_TRUE(Rectangle(canvas.dc(), 2, 3, 12, 10));
    EXPECT_EQ(canvas.At(2, 3), kRed);
    EXPECT_EQ(canvas.At(11, 9), kRed);   // right - 1, bottom - 1
    EXPECT_EQ(canvas.At(12, 9), kWhite);  // right is outside
    EXPECT_EQ(canvas.At(11, 10), kWhite);
    EXPECT_EQ(canvas.At(3, 4), kBlue);
    EXPECT_EQ(canvas.At(10, 8), kBlue);
    // The top and bottom rows have 10 pixels each (x 2..11). The side columns add 5 each (y 4..8),
    // because their corners are already counted.
    EXPECT_EQ(canvas.Count(kRed, RECT{0, 0, 20, 20}), 2 * 10 + 2 * 5);

    // Without a pen the filled area is one pixel smaller on the right and at the bottom.
    SelectObject(canvas.dc(), GetStockPen(NULL_PEN));
    // The blue brush from above is still selected; only the pen changed.
    Rectangle(canvas.dc(), 14, 14, 18, 18);
    // (14,14,18,18) fills x 14..16 and y 14..16, which is 3 × 3 = 9 pixels rather than 16.
    EXPECT_EQ(canvas.Count(kBlue, RECT{13, 13, 20, 20}), 9);

    // The originals go back in so the pen and brush are no longer selected when deleted.
    SelectObject(canvas.dc(), oldPen);
    SelectObject(canvas.dc(), oldBrush);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
}

// Windows rounds the four corners alike; a thumb or a button drawn this way must not lean.
TEST(GdiDrawing, RoundRectCornersAreMirrorImages)
{
    for (int corner : {3, 5, 8}) {
        SCOPED_TRACE(corner);
        Canvas canvas(30, 30);
        HPEN pen = CreatePen(PS_SOLID, 1, kRed);
        HBRUSH brush = CreateSolidBrush(kBlue);
        HPEN oldPen = SelectObject(canvas.dc(), pen);
        HBRUSH oldBrush = SelectObject(canvas.dc(), brush);
        ASSERT_TRUE(RoundRect(canvas.dc(), 3, 4, 20, 21, corner, corner));  // 17 × 17
        for (int y = 4; y < 21; ++y) {
            for (int x = 3; x < 20; ++x) {
                // The rectangle spans x 3..19 and y 4..20, so x mirrors to 22 - x (3↔19) and y
                // mirrors to 24 - y (4↔20).
                EXPECT_EQ(canvas.At(x, y), canvas.At(22 - x, y)) << x << "," << y;
                EXPECT_EQ(canvas.At(x, y), canvas.At(x, 24 - y)) << x << "," << y;
            }
        }
        // A 3-pixel rounding may not reach the corner pixel, so only the larger radii check it.
        if (corner >= 5) {
            EXPECT_EQ(canvas.At(3, 4), kWhite);  // the corner is cut
        }
        // 11 is the horizontal centre (3+19)/2 and 12 the vertical centre (4+20)/2.
        EXPECT_EQ(canvas.At(11, 4), kRed);    // the middles of the edges are on the rectangle
        EXPECT_EQ(canvas.At(3, 12), kRed);
        EXPECT_EQ(canvas.At(19, 12), kRed);
        EXPECT_EQ(canvas.At(11, 20), kRed);
        EXPECT_EQ(canvas.At(11, 12), kBlue);
        // Nothing is drawn outside the rectangle, and its right and bottom edges stay out.
        EXPECT_EQ(canvas.Ink(kWhite, RECT{0, 0, 30, 30}), (RECT{3, 4, 20, 21}));
        SelectObject(canvas.dc(), oldPen);
        SelectObject(canvas.dc(), oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
}

TEST(GdiDrawing, LinesLeaveOutTheirLastPixel)
{
    Canvas canvas(20, 20);
    SelectObject(canvas.dc(), GetStockPen(BLACK_PEN));
    POINT previous;
    MoveToEx(canvas.dc(), 2, 5, &previous);
    ASSERT_TRUE(LineTo(canvas.dc(), 12, 5));
    // From x 2 to 11 is 10 pixels. The end point x 12 is not drawn.
    EXPECT_EQ(canvas.Count(kBlack, RECT{0, 0, 20, 20}), 10);
    EXPECT_EQ(canvas.At(2, 5), kBlack);
    EXPECT_EQ(canvas.At(11, 5), kBlack);
    EXPECT_EQ(canvas.At(12, 5), kWhite);
    POINT position;
    GetCurrentPositionEx(canvas.dc(), &position);
    // The current position moves to the end point even though that pixel stays blank. The next
    // LineTo starts there.
    EXPECT_EQ(position, (POINT{12, 5}));
    LineTo(canvas.dc(), 12, 15);  // continues from there
    EXPECT_EQ(canvas.At(12, 14), kBlack);
    EXPECT_EQ(canvas.At(12, 15), kWhite);
}

TEST(GdiDrawing, PolygonFillsItsInside)
{
    Canvas canvas(30, 30);
    SelectObject(canvas.dc(), GetStockPen(NULL_PEN));
    SelectObject(canvas.dc(), GetStockBrush(BLACK_BRUSH));
    const POINT triangle[] = {{0, 0}, {20, 0}, {0, 20}};
    // The legs are 20 pixels, so the area is about 200. The 170..230 bounds allow for edge-pixel
    // rules, and (15,15) lies beyond the hypotenuse x + y = 20.
    ASSERT_TRUE(Polygon(canvas.dc(), triangle, 3));
    EXPECT_EQ(canvas.At(2, 2), kBlack);
    EXPECT_EQ(canvas.At(15, 15), kWhite);
    int filled = canvas.Count(kBlack, RECT{0, 0, 30, 30});
    EXPECT_GT(filled, 170);
    EXPECT_LT(filled, 230);
    // A polygon of one point is refused.
    EXPECT_FALSE(Polygon(canvas.dc(), triangle, 1));
}

// Which 8-pixel line a pixel of a hatch lies on: every red pixel of one hatch gives one value.
struct HatchCase {
    // The hatch style under test.
    int hatch;
    // Maps a pixel to its place within the 8-pixel period across the hatch lines.
    int (*line)(int x, int y);
};

TEST(GdiDrawing, HatchBrushesDrawTheirLinesInTheBrushColour)
{
    // x - y is shifted by 64 so the remainder stays non-negative for differences down to -31. For
    // example (3,10) gives (-7+64)%8 = 1.
    const HatchCase cases[] = {
        {HS_HORIZONTAL, [](int, int y) { return y % 8; }},
        {HS_VERTICAL, [](int x, int) { return x % 8; }},
        {HS_FDIAGONAL, [](int x, int y) { return (x - y + 64) % 8; }},  // "\\"
        {HS_BDIAGONAL, [](int x, int y) { return (x + y) % 8; }},       // "////"
    };
    for (const HatchCase& test : cases) {
        Canvas canvas(32, 32);
        HBRUSH hatch = CreateHatchBrush(test.hatch, kRed);
        // TRANSPARENT leaves white between the lines, so only line pixels turn red.
        SetBkMode(canvas.dc(), TRANSPARENT);
        FillRect(canvas.dc(), RECT{0, 0, 32, 32}, hatch);
        // One pixel in eight lies on a line: 32 * 32 / 8 = 128 red pixels.
        EXPECT_EQ(canvas.Count(kRed, RECT{0, 0, 32, 32}), 32 * 32 / 8) << test.hatch;
        std::set<int> lines;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (canvas.At(x, y) == kRed)
                    lines.insert(test.line(x, y));
            }
        }
        EXPECT_EQ(lines.size(), 1u) << test.hatch;
        DeleteObject(hatch);
    }
    // Style 6 is not accepted as a hatch.
    EXPECT_EQ(CreateHatchBrush(6, kRed), nullptr);
}

TEST(GdiDrawing, OpaqueBackgroundFillsBetweenHatchLines)
{
    Canvas canvas(16, 16);
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, kRed);
    SetBkColor(canvas.dc(), kBlue);
    EXPECT_EQ(SetBkMode(canvas.dc(), OPAQUE), OPAQUE);
    FillRect(canvas.dc(), RECT{0, 0, 16, 16}, hatch);
    // With an opaque background every one of the 256 pixels becomes either line red or background
    // blue.
    EXPECT_EQ(canvas.Count(kRed, RECT{0, 0, 16, 16}) + canvas.Count(kBlue, RECT{0, 0, 16, 16}), 256);
    EXPECT_EQ(canvas.Count(kWhite, RECT{0, 0, 16, 16}), 0);
    DeleteObject(hatch);
}

TEST(GdiDrawing, PatternBrushTilesItsBitmap)
{
    // Row-major 2 × 2: the top row is red then green, the bottom row blue then white.
    const uint32_t pixels[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};  // 0x00RRGGBB rows
    HBITMAP tile = CreateBitmapFromPixels(2, 2, pixels, 2);
    ASSERT_NE(tile, nullptr);
    HBRUSH pattern = CreatePatternBrush(tile);
    DeleteObject(tile);  // the brush keeps its own copy
    Canvas canvas(6, 6, kBlack);
    FillRect(canvas.dc(), RECT{0, 0, 6, 6}, pattern);
    EXPECT_EQ(canvas.At(0, 0), kRed);
    EXPECT_EQ(canvas.At(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(0, 1), kBlue);
    // The tile repeats every 2 pixels from the origin: (4,5) maps to (0,1), which is blue, and
    // (5,5) maps to (1,1), which is white.
    EXPECT_EQ(canvas.At(4, 5), kBlue);
    EXPECT_EQ(canvas.At(5, 5), kWhite);
    DeleteObject(pattern);
}

TEST(GdiDrawing, FrameRectAndPixels)
{
    Canvas canvas(10, 10);
    HBRUSH black = GetStockBrush(BLACK_BRUSH);
    FrameRect(canvas.dc(), RECT{1, 1, 9, 9}, black);
    // The frame runs over x and y 1..8, the border of an 8 × 8 square: 4 * 8 - 4 = 28 pixels.
    EXPECT_EQ(canvas.Count(kBlack, RECT{0, 0, 10, 10}), 28);
    EXPECT_EQ(canvas.At(8, 8), kBlack);
    EXPECT_EQ(canvas.At(5, 5), kWhite);
    EXPECT_EQ(SetPixel(canvas.dc(), 5, 5, kRed), kRed);
    EXPECT_EQ(canvas.At(5, 5), kRed);
    // x 10 is one past the right edge of the 10-wide canvas.
    EXPECT_EQ(GetPixel(canvas.dc(), 10, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(canvas.dc(), -1, 0), CLR_INVALID);
}

struct RopCase {
    uint32_t rop;
    COLORREF expected;
};

TEST(GdiDrawing, BitBltCombinesSourceAndDestinationByRasterOperation)
{
    constexpr COLORREF kSource = 0x0F33CC;
    constexpr COLORREF kDestination = 0x5A5AF0;
    constexpr COLORREF kBrush = 0x123456;
    // Results that use ~ are masked to 0xFFFFFF because ~ also sets the unused top byte. The PAT
    // operations take the brush selected into the target.
    const RopCase cases[] = {
        {SRCCOPY, kSource},
        {NOTSRCCOPY, ~kSource & 0xFFFFFF},
        {SRCINVERT, kSource ^ kDestination},
        {SRCPAINT, kSource | kDestination},
        {SRCAND, kSource & kDestination},
        {SRCERASE, kSource & ~kDestination & 0xFFFFFF},
        {MERGEPAINT, (~kSource | kDestination) & 0xFFFFFF},
        {PATCOPY, kBrush},
        {PATINVERT, kBrush ^ kDestination},
        {DSTINVERT, ~kDestination & 0xFFFFFF},
        {BLACKNESS, 0},
        {WHITENESS, 0xFFFFFF},
    };
    Canvas source(4, 4, kSource);
    for (const RopCase& test : cases) {
        Canvas target(8, 8, kDestination);
        HBRUSH brush = CreateSolidBrush(kBrush);
        SelectObject(target.dc(), brush);
        // The 4 × 4 destination at (2,2) covers pixels 2..5. (3,3) lies inside it, and (1,1) and
        // (6,6) lie just outside.
        ASSERT_TRUE(BitBlt(target.dc(), 2, 2, 4, 4, source.dc(), 0, 0, test.rop)) << std::hex << test.rop;
        EXPECT_EQ(target.At(3, 3), test.expected) << std::hex << test.rop;
        EXPECT_EQ(target.At(1, 1), kDestination) << std::hex << test.rop;
        EXPECT_EQ(target.At(6, 6), kDestination) << std::hex << test.rop;
        // A stock brush goes in so the created brush is no longer selected when deleted.
        SelectObject(target.dc(), GetStockBrush(WHITE_BRUSH));
        DeleteObject(brush);
    }
}

TEST(GdiDrawing, BitBltIsClippedAndMayOverlapItself)
{
    Canvas canvas(10, 1);
    for (int x = 0; x < 10; ++x)
        SetPixel(canvas.dc(), x, 0, RGB(x * 10, 0, 0));
    // Shifts the row right by 2 within the same bitmap. (9,0) must get the old (7,0) = 70. Copying
    // left to right while writing in place would instead repeat the old (1,0) = 10 there.
    ASSERT_TRUE(BitBlt(canvas.dc(), 2, 0, 8, 1, canvas.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(canvas.At(2, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(9, 0), RGB(70, 0, 0));
    Canvas small(3, 3, kRed);
    Canvas target(4, 4);
    // The 10 × 10 request is clipped by both the 3 × 3 source and the 4 × 4 target, leaving (2..3,
    // 2..3) = 4 pixels.
    EXPECT_TRUE(BitBlt(target.dc(), 2, 2, 10, 10, small.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(target.Count(kRed, RECT{0, 0, 4, 4}), 4);
    EXPECT_FALSE(BitBlt(target.dc(), 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));  // needs a source
    // BLACKNESS does not read a source, so a null source is accepted.
    EXPECT_TRUE(BitBlt(target.dc(), 0, 0, 2, 2, nullptr, 0, 0, BLACKNESS));
}

TEST(GdiDrawing, StretchBltScalesTheSource)
{
    const uint32_t pixels[] = {0xFF0000, 0x0000FF};
    HBITMAP two = CreateBitmapFromPixels(2, 1, pixels, 2);
    HDC sourceDc = CreateCompatibleDC(nullptr);
    HBITMAP old = SelectObject(sourceDc, two);
    Canvas target(8, 4);
    // Each of the 2 source pixels covers 4 × 4 = 16 target pixels.
    ASSERT_TRUE(StretchBlt(target.dc(), 0, 0, 8, 4, sourceDc, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(target.Count(kRed, RECT{0, 0, 4, 4}), 16);
    EXPECT_EQ(target.Count(kBlue, RECT{4, 0, 8, 4}), 16);
    SelectObject(sourceDc, old);
    DeleteDC(sourceDc);
    DeleteObject(two);
}

TEST(GdiDrawing, SystemColoursAreAClassicLightTheme)
{
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0xF0F0F0u);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0xFFFFFFu);
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), 0u);
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 120, 215));
    // An unknown colour index gives 0.
    EXPECT_EQ(GetSysColor(99), 0u);
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    EXPECT_TRUE(DeleteObject(face));  // a no-op for shared brushes
    Canvas canvas(2, 2);
    // The shared brush still fills after DeleteObject.
    EXPECT_TRUE(FillRect(canvas.dc(), RECT{0, 0, 2, 2}, face));
    EXPECT_EQ(canvas.At(1, 1), 0xF0F0F0u);
    EXPECT_EQ(GetSysColorBrush(-1), nullptr);
}

TEST(GdiDrawing, AnyThreadMayDrawOnItsOwnBitmap)
{
    // Only the thread writes seen, and it is read after join, which orders the two accesses.
    COLORREF seen = 0;
    std::thread painter([&] {
        Canvas canvas(50, 50);
        SelectObject(canvas.dc(), GetStockBrush(BLACK_BRUSH));
        Rectangle(canvas.dc(), 0, 0, 50, 50);
        TextOut(canvas.dc(), 5, 5, u"线程");
        // (25,45) lies well below the text, so it shows the rectangle's black fill.
        seen = canvas.At(25, 45);
    });
    painter.join();
    EXPECT_EQ(seen, kBlack);
}

}  // namespace
