/*
 * Tests the glyph drawing helpers for frames, boxes, bevels, arrows, check glyphs and pictures by
 * drawing on an rg_painter board and reading back pixels. Each test draws first and then calls
 * Shown(), which prints the board's window into an offscreen Canvas. The test then checks single
 * pixels with At, colour counts with Count, and the bounding rectangle of everything not in the
 * back colour with Ink. The fixture starts GDI+ before the board is made and shuts it down before
 * the UI fixture is torn down.
 */
#include "drawing/control_glyphs.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/painter.h"
#include "base/ui_fixture.h"
#include "platform/gdi/objects.h"
#include "platform/gdi_canvas.h"
#include "platform/gdiplus/startup.h"
#include "platform/window/paint.h"

namespace {

using namespace rg_Korvel_MingLingJi;
using rg_tessur_MFCJieMian_base::rg_painter;
using testgdi::Canvas;

// Ink and Count measured against kBack treat every other colour as drawn, so the board must be
// filled with exactly this colour.
constexpr plat::COLORREF kBack = 0xECECEC;
constexpr plat::COLORREF kRim = 0xAD9EB1;
// kMark and kWhite are never passed to DrawCheckGlyph, so the check-glyph assertions hold only
// while they equal the colours that glyph draws with by itself.
constexpr plat::COLORREF kMark = 0x6666FF;
constexpr plat::COLORREF kWhite = 0xFFFFFF;

// A 60 x 40 board in the back colour on a shown form, with GDI+ started for the round glyph.
class ControlGlyphsTest : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        plat::GdiplusStartupInput input;
        // The round check glyph needs GDI+ running. ASSERT stops the test here rather than drawing
        // without it.
        ASSERT_EQ(plat::GdiplusStartup(&token_, &input, nullptr), plat::Ok);
        // The board has the same 60 x 40 size as the canvas in Shown, so canvas coordinates are
        // board coordinates.
        ASSERT_TRUE(board_.CreateIn(*form_, 0, 0, 60, 40));
        board_.SetBackColor(kBack);
    }
    void TearDown() override
    {
        // Shutdown runs in the reverse order of SetUp, before the form goes away.
        plat::GdiplusShutdown(token_);
        UiFixture::TearDown();
    }
    std::unique_ptr<Canvas> Shown()
    {
        // Each call makes a fresh snapshot of what the window shows now, so it must come after all
        // drawing a test checks.
        auto canvas = std::make_unique<Canvas>(60, 40, 0);
        plat::PrintWindow(board_.GetWindow(), canvas->dc());
        return canvas;
    }

    rg_painter board_;
    uintptr_t token_ = 0;
};

TEST_F(ControlGlyphsTest, FramesAndBoxesKeepRightAndBottomOutside)
{
    // Right and bottom are exclusive: a 10 x 10 outline on columns and rows 2 to 11 has 4 * 10 - 4
    // = 36 pixels, which is the count expected below.
    DrawFrame(board_, plat::RECT{2, 2, 12, 12}, kRim);
    DrawBox(board_, plat::RECT{20, 2, 30, 12}, kRim, kMark);
    auto shown = Shown();
    EXPECT_EQ(shown->Count(kRim, plat::RECT{0, 0, 15, 15}), 36);
    EXPECT_EQ(shown->At(6, 6), kBack);
    EXPECT_EQ(shown->At(25, 6), kMark);
    // The box's ink is exactly {20, 2, 30, 12}, so nothing is drawn on column 30 or row 12.
    EXPECT_EQ(shown->Ink(kBack, plat::RECT{15, 0, 60, 15}), (plat::RECT{20, 2, 30, 12}));
}

TEST_F(ControlGlyphsTest, BevelsSwapTheirEdgesWhenSunken)
{
    DrawBevel(board_, plat::RECT{0, 0, 10, 10}, kWhite, kRim, false);
    DrawBevel(board_, plat::RECT{20, 0, 30, 10}, kWhite, kRim, true);
    auto shown = Shown();
    EXPECT_EQ(shown->At(0, 5), kWhite);
    EXPECT_EQ(shown->At(5, 0), kWhite);
    // Column 9 and row 9 are the last inside pixels of the raised bevel, and they take the second
    // colour.
    EXPECT_EQ(shown->At(9, 5), kRim);
    EXPECT_EQ(shown->At(5, 9), kRim);
    // The sunken bevel swaps the edges: its left column 20 takes kRim and its right column 29
    // takes white.
    EXPECT_EQ(shown->At(20, 5), kRim);
    EXPECT_EQ(shown->At(29, 5), kWhite);
}

// Each arrow is centred in its box, and its tip lies on the side it points to.
TEST_F(ControlGlyphsTest, ArrowsPointTheirWay)
{
    struct Case {
        ArrowDirection direction;
        bool tipAtStart;  // the tip is at the left or top edge of the ink
        bool horizontal;
    };
    const Case cases[] = {{ArrowDirection::Left, true, true},
                          {ArrowDirection::Right, false, true},
                          {ArrowDirection::Up, true, false},
                          {ArrowDirection::Down, false, false}};
    for (const Case& c : cases) {
        // Clearing between cases keeps the previous arrow's ink out of this case's Ink rectangle.
        board_.Clear();
        DrawArrow(board_, plat::RECT{10, 10, 30, 30}, c.direction, 0);
        auto shown = Shown();
        // The box {10, 10, 30, 30} is centred on (20, 20), which the two checks below allow 2
        // pixels of slack around.
        plat::RECT ink = shown->Ink(kBack, plat::RECT{0, 0, 60, 40});
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_NEAR((ink.left + ink.right) / 2.0, 20, 2);
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 20, 2);
        // The base is the long side of the ink; at the tip a single pixel is inked.
        const int tipCoordinate = c.horizontal ? (c.tipAtStart ? ink.left : ink.right - 1)
                                               : (c.tipAtStart ? ink.top : ink.bottom - 1);
        // This is a one-pixel column (horizontal arrow) or row (vertical arrow) across the whole
        // board, through the tip.
        const plat::RECT tipLine = c.horizontal ? plat::RECT{tipCoordinate, 0, tipCoordinate + 1, 40}
                                                : plat::RECT{0, tipCoordinate, 60, tipCoordinate + 1};
        // The line is 40 pixels long for a column and 60 for a row, so subtracting the back-colour
        // pixels leaves the inked ones. The tip may be one or two pixels.
        const int tipInk = (c.horizontal ? 40 : 60) - shown->Count(kBack, tipLine);
        EXPECT_LE(tipInk, 2) << static_cast<int>(c.direction);
        // A horizontal arrow's base stands vertically, so its ink is taller than it is wide. The
        // reverse holds for a vertical arrow.
        EXPECT_EQ(c.horizontal ? ink.Height() > ink.Width() : ink.Width() > ink.Height(), true);
    }
}

TEST_F(ControlGlyphsTest, CheckGlyphsShowTheMarkOnlyWhenChecked)
{
    for (CheckGlyphShape shape : {CheckGlyphShape::Square, CheckGlyphShape::Round}) {
        board_.Clear();
        // The three 16-pixel cells start at x 2, 22 and 42. As the assertions read them, the first
        // bool shows the mark and the second gives the hovered rim.
        DrawCheckGlyph(board_, 2, 2, 16, shape, false, false, kBack);
        DrawCheckGlyph(board_, 22, 2, 16, shape, true, false, kBack);
        DrawCheckGlyph(board_, 42, 2, 16, shape, false, true, kBack);
        auto shown = Shown();
        SCOPED_TRACE(shape == CheckGlyphShape::Square ? "square" : "round");
        // (10, 10) is the centre of the first cell (2 + 8), which is the glyph's white inside.
        EXPECT_EQ(shown->At(10, 10), kWhite);
        EXPECT_EQ(shown->At(30, 10), kMark);
        EXPECT_EQ(shown->Count(kMark, plat::RECT{0, 0, 20, 20}), 0);
        // The hovered rim is the mark's colour; the plain one is grey.
        EXPECT_GT(shown->Count(kMark, plat::RECT{40, 0, 60, 20}), 0);
        // Within the square, give or take the anti-aliased half pixel of the round rim.
        const plat::RECT ink = shown->Ink(kBack, plat::RECT{0, 0, 20, 20});
        // The glyph spans 2 to 18, and this check allows one more pixel on each side.
        EXPECT_GE(ink.left, 1);
        EXPECT_LE(ink.right, 19);
    }
}

TEST_F(ControlGlyphsTest, PicturesAreLaidOverThroughTheirKeyColour)
{
    const uint32_t pixels[4] = {0x0000FF, 0x00FF00, 0x00FF00, 0x0000FF};  // blue and green, 0x00RRGGBB
    // The pixels are 2 x 2: blue, green on the top row and green, blue below.
    plat::HBITMAP picture = plat::CreateBitmapFromPixels(2, 2, pixels, 2);
    // Width and height of -1 draw the picture at its own size, so (4, 4) takes its first pixel.
    ASSERT_TRUE(DrawPicture(board_, picture, 4, 4, -1, -1, 0));
    // Drawn 4 x 4 with green as the key colour, each source pixel becomes a 2 x 2 block, and green
    // blocks leave the board showing through.
    ASSERT_TRUE(DrawPicture(board_, picture, 10, 4, 4, 4, plat::RGB(0, 255, 0)));
    // A null bitmap draws nothing and reports failure.
    EXPECT_FALSE(DrawPicture(board_, nullptr, 0, 0, -1, -1, 0));
    auto shown = Shown();
    EXPECT_EQ(shown->At(4, 4), plat::RGB(0, 0, 255));
    EXPECT_EQ(shown->At(5, 4), plat::RGB(0, 255, 0));
    // (11, 5) lies in the top-left block (x 10 to 11, y 4 to 5), which comes from the blue source
    // pixel.
    EXPECT_EQ(shown->At(11, 5), plat::RGB(0, 0, 255));
    EXPECT_EQ(shown->At(13, 5), kBack);  // green left out, stretched 2 x 2
    // The picture is deleted only after Shown, because the window must still show it when printed.
    plat::DeleteObject(picture);
}

}  // namespace
