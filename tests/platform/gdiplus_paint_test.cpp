/*
 * Checks that a GDI+ graphics made on a child window's paint context draws in that child's client
 * coordinates and stays clipped to its client rectangle. The fixture starts GDI+ around each test
 * and opens a 120×100 popup whose class paints a white background. The test routes only the
 * child's WM_PAINT to PaintWithGraphics through the journal's answer hook, prints the top window
 * into a canvas, and samples pixels on both sides of the child's edges.
 */
#include <gtest/gtest.h>

#include "gdi_canvas.h"
#include "gdiplus_fixture.h"
#include "platform/gdiplus/path.h"
#include "platform/window/paint.h"
#include "window_fixture.h"

namespace {

using namespace plat;
using testwin::TheJournal;

constexpr COLORREF kGreen = RGB(0, 200, 0);

class GdiplusPaint : public testwin::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        GdiplusStartupInput input;
        // Every Gdip call below needs a successful startup; the token is kept so TearDown can shut
        // GDI+ down again.
        ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
        WindowClass white;
        white.name = u"GdiplusPaintWhite";
        white.procedure = testwin::JournalProcedure;
        white.background = GetStockBrush(WHITE_BRUSH);
        RegisterClass(white);
        top = CreateTop(WS_POPUP | WS_VISIBLE, 120, 100, u"GdiplusPaintWhite");
    }
    void TearDown() override
    {
        GdiplusShutdown(token_);
        WindowFixture::TearDown();
    }
    HWND top = nullptr;

private:
    uintptr_t token_ = 0;
};

// A paint handler that fills more than the client area through a graphics on the paint context.
std::optional<LRESULT> PaintWithGraphics(HWND window, UINT message)
{
    if (message != WM_PAINT)
        return std::nullopt;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    GpGraphics* graphics = nullptr;
    EXPECT_EQ(GdipCreateFromHDC(dc, &graphics), Ok);
    GpPath* path = nullptr;
    GdipCreatePath(FillModeAlternate, &path);
    // With the next line this makes one figure, (-5,-5) to (100,-5) to (100,100) to (-5,100),
    // which the fill closes. It spans well past the child's 50×40 client area on every side.
    GdipAddPathLine(path, -5, -5, 100, -5);
    GdipAddPathLine(path, 100, 100, -5, 100);
    testgdiplus::SolidBrush green(0xFF00C800);
    EXPECT_EQ(GdipFillPath(graphics, green.brush, path), Ok);
    GdipDeletePath(path);
    GdipDeleteGraphics(graphics);
    EndPaint(window, &paint);
    return 0;
}

TEST_F(GdiplusPaint, GraphicsOnAPaintContextDrawsInClientCoordinatesClipped)
{
    HWND child = CreateChild(top, 10, 10, 50, 40, WS_VISIBLE, u"GdiplusPaintWhite");
    TheJournal().answer = [child](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return window == child ? PaintWithGraphics(window, message) : std::nullopt;
    };
    // Pixels that nothing paints keep the 0x123456 fill, so a white sample shows the top window's
    // background was painted rather than left alone.
    testgdi::Canvas snapshot(120, 100, 0x123456);
    ASSERT_TRUE(PrintWindow(top, snapshot.dc()));
    // The child sits at (10,10) with size 50×40, so in top coordinates it covers x 10..59 and y
    // 10..49. (10,10) and (59,49) are its first and last pixels. (60,50) and (9,30) lie just
    // outside, where the path's overshoot must have been clipped.
    EXPECT_EQ(snapshot.At(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(snapshot.At(10, 10), kGreen);
    EXPECT_EQ(snapshot.At(59, 49), kGreen);
    EXPECT_EQ(snapshot.At(60, 50), RGB(255, 255, 255));
    EXPECT_EQ(snapshot.At(9, 30), RGB(255, 255, 255));
}

}  // namespace
