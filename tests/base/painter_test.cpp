/*
 * Tests rg_painter, a board that draws into its own picture and shows it in its window. Snapshot
 * reads back what the window shows through PrintWindow into a Canvas, and the tests compare pixel
 * colours, counts and the bounding box of non-background pixels. SetUp gives the board a blue
 * background, a red pen and a solid red brush, so shapes read red on blue. Other tests cover
 * auto-redraw being off, drawing from other threads under the board's lock, text line spacing,
 * raster operations on images, copying between boards and the hollow brush.
 */
#include "base/painter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/gdi/objects.h"
#include "platform/gdi_canvas.h"
#include "platform/system/clock.h"
#include "platform/window/paint.h"
#include "ui_fixture.h"

namespace {

using rg_tessur_MFCJieMian_base::rg_painter;
using testgdi::Canvas;

constexpr plat::COLORREF kBlue = plat::RGB(0, 0, 255);
constexpr plat::COLORREF kRed = plat::RGB(255, 0, 0);
constexpr plat::COLORREF kGreen = plat::RGB(0, 200, 0);

class PainterTest : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        ASSERT_TRUE(board_.CreateIn(*form_, 10, 10, 100, 80));
        board_.ListenToWindow();
        board_.SetBackColor(kBlue);
        board_.SetPen(plat::PS_SOLID, 1, kRed);
        board_.SetBrush(rg_painter::kBrushSolid, kRed);
    }
    // What the board shows on the screen now.
    std::unique_ptr<Canvas> Snapshot(int width = 100, int height = 80)
    {
        // The canvas must be as large as the board's area being checked, so after a resize the
        // test passes the new size.
        auto canvas = std::make_unique<Canvas>(width, height, 0);
        plat::PrintWindow(board_.GetWindow(), canvas->dc());
        return canvas;
    }

    rg_painter board_;
};

TEST_F(PainterTest, AutoRedrawShowsTheBitmapAsDrawn)
{
    ASSERT_TRUE(board_.DrawRect(10, 10, 50, 40));
    auto shown = Snapshot();
    EXPECT_EQ(shown->At(20, 20), kRed);
    EXPECT_EQ(shown->At(10, 10), kRed);
    EXPECT_EQ(shown->At(50, 40), kBlue);  // right and bottom lie outside
    EXPECT_EQ(shown->At(5, 5), kBlue);
    // The bounding box of everything that is not blue is exactly the rectangle that was drawn.
    EXPECT_EQ(shown->Ink(kBlue, plat::RECT{0, 0, 100, 80}), (plat::RECT{10, 10, 50, 40}));
    // The picture is the board's, not the window's: painting again gives the same.
    plat::InvalidateRect(board_.GetWindow(), nullptr, true);
    plat::UpdateWindow(board_.GetWindow());
    // 40 * 30 is the drawn rectangle, (50 - 10) by (40 - 10), so a repaint neither lost nor added
    // red pixels.
    EXPECT_EQ(Snapshot()->Count(kRed, plat::RECT{0, 0, 100, 80}), 40 * 30);
}

TEST_F(PainterTest, ResizingKeepsThePictureAndNewBackColorClearsIt)
{
    board_.DrawRect(0, 0, 20, 20);
    board_.Move(kTesDefault, kTesDefault, 150, 90);
    auto shown = Snapshot(150, 90);
    EXPECT_EQ(shown->At(5, 5), kRed);
    // The area added by the resize shows the background colour.
    EXPECT_EQ(shown->At(140, 85), kBlue);
    board_.SetBackColor(kGreen);
    shown = Snapshot(150, 90);
    EXPECT_EQ(shown->At(5, 5), kGreen);
    // All 150 * 90 pixels are green, so the new background colour replaced the earlier drawing as
    // well.
    EXPECT_EQ(shown->Count(kGreen, plat::RECT{0, 0, 150, 90}), 150 * 90);
}

TEST_F(PainterTest, WithoutAutoRedrawThePaintEventDrawsOnTheWindow)
{
    struct PaintRecorder : uitest::Recorder {
        int32_t OnPaint(CTesObject*, int32_t left, int32_t top, int32_t right, int32_t bottom)
        {
            area = plat::RECT{left, top, right, bottom};
            drew = board->DrawRect(30, 30, 40, 40);
            return 0;
        }
        rg_painter* board = nullptr;
        plat::RECT area;
        bool drew = false;
    } recorder;
    recorder.board = &board_;
    board_.EventPaint.Bind<&PaintRecorder::OnPaint>(recorder);
    board_.SetAutoRedraw(false);
    // Snapshot's PrintWindow makes the window paint, and the recorder draws during that paint.
    EXPECT_FALSE(board_.DrawRect(0, 0, 10, 10));  // nowhere to draw outside the paint
    auto shown = Snapshot();
    EXPECT_TRUE(recorder.drew);
    // The paint event receives the whole 100 by 80 board as its area.
    EXPECT_EQ(recorder.area, (plat::RECT{0, 0, 100, 80}));
    EXPECT_EQ(shown->At(35, 35), kRed);
    EXPECT_EQ(shown->At(5, 5), kBlue);  // the background was filled before the event
}

TEST_F(PainterTest, AnotherThreadDrawsUnderTheLockAndAsksForAPaint)
{
    Snapshot();
    std::thread worker([this] {
        std::lock_guard lock(board_.Lock());
        board_.DrawRect(60, 0, 100, 80);
        // Drawing from the worker does not update the window. RequestRepaint asks for a paint,
        // which the UI thread handles in Pump.
        board_.RequestRepaint();
    });
    worker.join();
    Pump();
    auto shown = Snapshot();
    EXPECT_EQ(shown->At(70, 40), kRed);
    EXPECT_EQ(shown->At(30, 40), kBlue);
}

// A worker clears and draws under the lock while the UI thread makes and destroys windows: the
// worker must not look windows up, which only the UI thread may do.
TEST_F(PainterTest, AnotherThreadClearsWhileTheUiThreadChangesTheWindows)
{
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        while (!stop.load()) {
            std::lock_guard lock(board_.Lock());
            board_.Clear();
            board_.DrawRect(60, 0, 100, 80);
        }
        board_.RequestRepaint();
    });
    ASSERT_TRUE(EnsureTesWindowClass(kTesDummyClass));
    // 4 rounds of 600 child windows each, created and destroyed on the UI thread while the worker
    // keeps clearing and drawing.
    for (int round = 0; round < 4; ++round) {
        std::vector<plat::HWND> windows;
        for (int i = 0; i < 600; ++i) {
            windows.push_back(plat::CreateWindowEx(0, kTesDummyClass, u"", plat::WS_CHILD, 0, 0, 1, 1,
                                                   form_->GetWindow(), 0, nullptr));
        }
        for (plat::HWND window : windows)
            plat::DestroyWindow(window);
    }
    stop = true;
    worker.join();
    Pump();
    auto shown = Snapshot();
    // The left 60 columns were cleared on every pass and never drawn on, so all 60 * 80 pixels
    // there must be blue.
    EXPECT_EQ(shown->Count(kBlue, plat::RECT{0, 0, 60, 80}), 60 * 80);
    EXPECT_EQ(shown->At(70, 40), kRed);
}

TEST_F(PainterTest, TextLinesAreOneFontHeightApart)
{
    board_.SetTextColor(0xFFFFFF);
    ASSERT_TRUE(board_.DrawText(3, 5, 4, u"Ag"));
    plat::SIZE one = board_.TextExtent(u"Ag");
    auto shown = Snapshot();
    plat::RECT ink = shown->Ink(kBlue, plat::RECT{0, 0, 100, 80});
    // The text starts at x 5 and y 4, which is what these bounds check.
    EXPECT_GE(ink.left, 4);  // a glyph may bleed one pixel to the left
    EXPECT_GE(ink.top, 4);
    // One line of text stays within one font height, as measured by TextExtent, of the top.
    EXPECT_LE(ink.bottom, 4 + one.cy);

    board_.Clear();
    ASSERT_TRUE(board_.DrawText(3, 5, 4, u"Ag\r\nAg"));
    shown = Snapshot();
    plat::RECT twoLines = shown->Ink(kBlue, plat::RECT{0, 0, 100, 80});
    EXPECT_GT(twoLines.bottom, 4 + one.cy);
    EXPECT_LE(twoLines.bottom, 4 + 2 * one.cy);
    // The second line's bottom lies exactly one font height below the first line's bottom.
    EXPECT_EQ(twoLines.bottom - ink.bottom, one.cy);
}

TEST_F(PainterTest, ImagesThroughRasterOperationsAndCopiesBetweenBoards)
{
    const uint32_t pixels[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    plat::HBITMAP white = plat::CreateBitmapFromPixels(2, 2, pixels, 2);
    // -1 for width and height draws the image at its own 2 by 2 size; the last argument chooses
    // the raster operation, as each trailing comment says.
    ASSERT_TRUE(board_.DrawImage(white, 0, 0, -1, -1, 1));        // copy: white
    ASSERT_TRUE(board_.DrawImage(white, 10, 0, -1, -1, 3));       // invert with the blue below
    ASSERT_TRUE(board_.DrawImage(white, 20, 0, 8, 8, 5));         // and: blue stays, stretched
    auto shown = Snapshot();
    EXPECT_EQ(shown->At(1, 1), 0xFFFFFFu);
    // White inverted with the blue below gives 0xFFFFFF XOR blue, which is yellow.
    EXPECT_EQ(shown->At(11, 1), plat::RGB(255, 255, 0));
    // (27, 7) is inside the 8 by 8 stretched image at (20, 0), and white AND blue leaves blue.
    EXPECT_EQ(shown->At(27, 7), kBlue);
    plat::DeleteObject(white);

    rg_painter copy;
    ASSERT_TRUE(copy.CreateIn(*form_, 120, 10, 100, 80));
    // CopyDC puts the first board's picture onto the second board, which the second board then
    // shows in its own window.
    ASSERT_TRUE(rg_painter::CopyDC(board_, copy));
    Canvas copied(100, 80, 0);
    plat::PrintWindow(copy.GetWindow(), copied.dc());
    EXPECT_EQ(copied.At(1, 1), 0xFFFFFFu);
    EXPECT_EQ(copied.At(50, 50), kBlue);
}

TEST_F(PainterTest, HollowBrushOutlinesOnly)
{
    board_.SetBrush(rg_painter::kBrushHollow, 0);
    board_.DrawRect(10, 10, 30, 30);
    auto shown = Snapshot();
    EXPECT_EQ(shown->At(10, 15), kRed);
    // With the hollow brush the outline is drawn with the red pen and the inside keeps the
    // background.
    EXPECT_EQ(shown->At(20, 20), kBlue);
    std::vector<int32_t> triangle{40, 10, 60, 10, 50, 30};
    board_.SetBrush(rg_painter::kBrushSolid, kGreen);
    board_.DrawPolygon(triangle);
    // The polygon gets its points as x, y pairs, and (50, 15) lies inside the triangle, which the
    // solid brush fills green.
    EXPECT_EQ(Snapshot()->At(50, 15), kGreen);
}

}  // namespace
