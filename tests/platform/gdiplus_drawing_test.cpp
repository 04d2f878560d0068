/*
 * Checks a GDI+ style drawing layer by drawing into bitmaps and reading pixels back. The checks
 * cover startup tokens, anti-aliasing, alpha blending, path fill rules, arc direction, argument
 * refusals, font lookup and text layout, sharing a device context with GDI, and drawing on several
 * threads. Most tests use the fixture in gdiplus_fixture.h: it starts the library in SetUp, and
 * each Surface owns a white 32-bit ARGB bitmap and its graphics. Helpers such as Blended and
 * DrawFrame turn a drawn surface into counts or pixel lists, so results can be compared without
 * reference images.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "gdi_canvas.h"
#include "gdiplus_fixture.h"
#include "platform/gdiplus/font.h"
#include "platform/gdiplus/image_codecs.h"
#include "platform/gdiplus/path.h"

namespace {

using namespace plat;
using testgdiplus::Pen;
using testgdiplus::SolidBrush;
using testgdiplus::Surface;

constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr ARGB kBlack = 0xFF000000;

// Every test on this fixture runs between one GdiplusStartup in SetUp and its matching shutdown in
// TearDown.
class GdiplusDrawing : public testgdiplus::Started {};

// Pixels that are neither the background nor the ink: the blended edge of a figure.
int Blended(const Surface& surface, int size, ARGB background, ARGB ink)
{
    // Scans the whole size × size square, so the surface must be at least that big. A default-mode
    // fill with no smoothing gives 0.
    int count = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            ARGB c = surface.At(x, y);
            count += c != background && c != ink ? 1 : 0;
        }
    }
    return count;
}

// A plain TEST with no fixture, so the library is not started when the first call is made.
TEST(GdiplusStartup, TokensAndVersions)
{
    GpSolidFill* brush = nullptr;
    // Before any startup, object creation fails and leaves the output pointer untouched at null.
    EXPECT_EQ(GdipCreateSolidFill(kBlack, &brush), GdiplusNotInitialized);
    EXPECT_EQ(brush, nullptr);

    uintptr_t first = 0;
    uintptr_t second = 0;
    GdiplusStartupInput input;
    // A null input struct is refused before the version is looked at.
    EXPECT_EQ(GdiplusStartup(&first, nullptr, nullptr), InvalidParameter);
    input.GdiplusVersion = 2;
    EXPECT_EQ(GdiplusStartup(&first, &input, nullptr), UnsupportedGdiplusVersion);
    input.GdiplusVersion = 1;
    ASSERT_EQ(GdiplusStartup(&first, &input, nullptr), Ok);
    ASSERT_EQ(GdiplusStartup(&second, &input, nullptr), Ok);
    // Each successful start gets its own token, and the library stays up until every token has
    // been shut down.
    EXPECT_NE(first, second);
    GdiplusShutdown(first);
    EXPECT_EQ(GdipCreateSolidFill(kBlack, &brush), Ok);  // the second start still holds
    GdiplusShutdown(second);
    GpSolidFill* late = nullptr;
    // Once the last token is shut down, creation fails again.
    EXPECT_EQ(GdipCreateSolidFill(kBlack, &late), GdiplusNotInitialized);
    EXPECT_EQ(GdipDeleteBrush(brush), Ok);  // objects can still be deleted after shutdown
}

// The circle's box runs from 5 to 35, so its centre is (20,20) and its radius is 15.
TEST_F(GdiplusDrawing, HighQualityCircleHasBlendedEdgeAndDefaultHasNone)
{
    SolidBrush black(kBlack);
    for (int32_t mode : {SmoothingModeDefault, SmoothingModeHighQuality}) {
        Surface surface(40, 40);
        ASSERT_EQ(GdipSetSmoothingMode(surface.graphics(), mode), Ok);
        ASSERT_EQ(GdipFillEllipse(surface.graphics(), black.brush, 5, 5, 30, 30), Ok);
        EXPECT_EQ(surface.At(20, 20), kBlack);
        EXPECT_EQ(surface.At(1, 1), kWhite);
        // (7,7) is about 18.4 from the centre, since √(13²+13²) ≈ 18.4, which is past the radius
        // of 15.
        EXPECT_EQ(surface.At(7, 7), kWhite);  // the box's corner lies outside the circle
        const int blended = Blended(surface, 40, kWhite, kBlack);
        if (mode == SmoothingModeHighQuality) {
            EXPECT_GT(blended, 40) << "an anti-aliased edge all round";
            // x = 5 is exactly the circle's left tangent. Only part of that pixel is covered, so a
            // smoothed fill gives a grey that stays opaque and lies strictly between black and
            // white.
            ARGB edge = surface.At(5, 20);  // the leftmost column of the circle is partly covered
            EXPECT_EQ(edge >> 24, 0xFFu);
            EXPECT_GT(edge & 0xFF, 0u);
            EXPECT_LT(edge & 0xFF, 0xFFu);
        } else {
            EXPECT_EQ(blended, 0);
        }
    }
}

TEST_F(GdiplusDrawing, AlphaBlendsOverWhatIsThereAndClearKeepsIt)
{
    // Alpha 0x80 is about half, so over white each channel the red ink lacks lands near 255 × (1 −
    // 128/255) ≈ 127.
    SolidBrush halfRed(0x80FF0000);
    Surface opaque(10, 10, kWhite);
    // The oversized ellipse covers the whole 10 × 10 surface, so the sampled pixel is fully inside
    // it.
    ASSERT_EQ(GdipFillEllipse(opaque.graphics(), halfRed.brush, -10, -10, 40, 40), Ok);
    ARGB over = opaque.At(5, 5);
    EXPECT_EQ(over >> 24, 0xFFu);
    EXPECT_EQ((over >> 16) & 0xFF, 0xFFu);
    EXPECT_NEAR(static_cast<int>((over >> 8) & 0xFF), 127, 1);
    EXPECT_NEAR(static_cast<int>(over & 0xFF), 127, 1);

    // Starting from a fully transparent surface, the result keeps the brush's own alpha. Red reads
    // back as 0xFF, not as a premultiplied half value.
    Surface clear(10, 10, 0x00000000);
    EXPECT_EQ(clear.At(3, 3), 0x00000000u);
    ASSERT_EQ(GdipFillEllipse(clear.graphics(), halfRed.brush, -10, -10, 40, 40), Ok);
    ARGB alone = clear.At(5, 5);
    EXPECT_NEAR(static_cast<int>(alone >> 24), 0x80, 1);
    EXPECT_EQ((alone >> 16) & 0xFF, 0xFFu);
    // Clear replaces pixels instead of blending, so the partly transparent clear colour's alpha
    // shows up as it is.
    ASSERT_EQ(GdipGraphicsClear(clear.graphics(), 0x40102030), Ok);
    EXPECT_NEAR(static_cast<int>(clear.At(0, 0) >> 24), 0x40, 1);
}

TEST_F(GdiplusDrawing, FilledPathCoversItsInsideByTheAlternateRule)
{
    // A square with a square hole: lines and zero-size arcs make corners.
    GpPath* path = nullptr;
    ASSERT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
    // Each figure is two lines. The path joins the end of the first line to the start of the
    // second, and closing the figure adds the fourth side.
    auto square = [&](float left, float top, float size) {
        EXPECT_EQ(GdipAddPathLine(path, left, top, left + size, top), Ok);
        EXPECT_EQ(GdipAddPathLine(path, left + size, top + size, left, top + size), Ok);
        EXPECT_EQ(GdipClosePathFigure(path), Ok);
    };
    square(4, 4, 32);
    // The inner square lies wholly inside the outer one. A point in the hole, such as (20,20),
    // crosses two edges on its way out, so the alternate rule leaves it unfilled.
    square(14, 14, 12);
    SolidBrush blue(0xFF0000FF);
    Surface surface(40, 40);
    ASSERT_EQ(GdipFillPath(surface.graphics(), blue.brush, path), Ok);
    int inside = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool outer = x >= 4 && x < 36 && y >= 4 && y < 36;
            const bool hole = x >= 14 && x < 26 && y >= 14 && y < 26;
            const ARGB expected = outer && !hole ? 0xFF0000FF : kWhite;
            inside += surface.At(x, y) == expected ? 1 : 0;
        }
    }
    // All 1600 pixels must match: a solid blue ring, with white outside it and in the hole, and no
    // smoothed edges.
    EXPECT_EQ(inside, 40 * 40);

    GpPath* copy = nullptr;
    // The path is deleted straight after cloning, so the second fill shows that the clone holds
    // its own figures and fill mode.
    ASSERT_EQ(GdipClonePath(path, &copy), Ok);
    GdipDeletePath(path);
    Surface again(40, 40);
    ASSERT_EQ(GdipFillPath(again.graphics(), blue.brush, copy), Ok);
    EXPECT_EQ(again.At(8, 8), 0xFF0000FFu);
    EXPECT_EQ(again.At(20, 20), kWhite);
    GdipDeletePath(copy);
}

// Circle of radius 15 centred at (20,20). The point at 45° is (20 + 15·cos45°, 20 + 15·sin45°) ≈
// (30.6, 30.6), which lies under the 3-wide pen at (30,30).
TEST_F(GdiplusDrawing, ArcsRunClockwiseFromTheXAxis)
{
    Pen pen(kBlack, 3);
    Surface surface(40, 40);
    // From 3 o'clock through 6 o'clock: screen y grows downwards.
    ASSERT_EQ(GdipDrawArc(surface.graphics(), pen.pen, 5, 5, 30, 30, 0, 90), Ok);
    EXPECT_EQ(surface.At(30, 30), kBlack);  // half way, bottom right
    EXPECT_EQ(surface.At(9, 9), kWhite);    // top left
    EXPECT_EQ(surface.At(30, 9), kWhite);   // top right

    GpPath* path = nullptr;
    ASSERT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
    // A start angle of 180° with a sweep of 90° passes 225° at about (9.4, 9.4), which is why
    // (9,9) turns black here and stayed white above.
    ASSERT_EQ(GdipAddPathArc(path, 5, 5, 30, 30, 180, 90), Ok);  // 9 o'clock to 12 o'clock
    Surface other(40, 40);
    ASSERT_EQ(GdipDrawPath(other.graphics(), pen.pen, path), Ok);
    EXPECT_EQ(other.At(9, 9), kBlack);
    EXPECT_EQ(other.At(30, 30), kWhite);
    GdipDeletePath(path);
}

TEST_F(GdiplusDrawing, NullObjectsFailWithoutDrawing)
{
    Surface surface(10, 10);
    SolidBrush black(kBlack);
    // A null brush and a null graphics are both refused. So is a null path, and so is a non-finite
    // size.
    EXPECT_EQ(GdipFillEllipse(surface.graphics(), nullptr, 0, 0, 10, 10), InvalidParameter);
    EXPECT_EQ(GdipFillEllipse(nullptr, black.brush, 0, 0, 10, 10), InvalidParameter);
    EXPECT_EQ(GdipFillPath(surface.graphics(), black.brush, nullptr), InvalidParameter);
    EXPECT_EQ(GdipFillEllipse(surface.graphics(), black.brush, 0, 0, std::numeric_limits<float>::infinity(), 1),
              InvalidParameter);
    // None of the refused calls may have touched the surface.
    EXPECT_EQ(surface.At(5, 5), kWhite);
}

// Text ------------------------------------------------------------------------------------------

struct Font {
    // Failures are reported with EXPECT rather than ASSERT, so a test keeps running and the
    // members stay null.
    Font(std::u16string_view face, float size)
    {
        EXPECT_EQ(GdipCreateFontFamilyFromName(face, nullptr, &family), Ok);
        EXPECT_EQ(GdipCreateFont(family, size, FontStyleRegular, UnitWorld, &font), Ok);
    }
    ~Font()
    {
        // The font is deleted before the family it was made from.
        GdipDeleteFont(font);
        GdipDeleteFontFamily(family);
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    GpFontFamily* family = nullptr;
    GpFont* font = nullptr;
};

TEST_F(GdiplusDrawing, WindowsFacesMapToInstalledOnesAndUnknownFacesAreNotFound)
{
    // The requested face is not looked up literally. The family it resolves to must have CJK in
    // its name.
    Font yahei(u"微软雅黑", 14);
    std::u16string name;
    ASSERT_EQ(GdipGetFamilyName(yahei.family, &name), Ok);
    EXPECT_NE(name.find(u"CJK"), std::u16string::npos);

    GpFontFamily* family = nullptr;
    // An unknown face is an error rather than a silent fallback, and the output stays null.
    EXPECT_EQ(GdipCreateFontFamilyFromName(u"No Such Face 1234", nullptr, &family), FontFamilyNotFound);
    EXPECT_EQ(family, nullptr);
    ASSERT_EQ(GdipGetGenericFontFamilySerif(&family), Ok);
    ASSERT_EQ(GdipGetFamilyName(family, &name), Ok);
    EXPECT_NE(name.find(u"Serif"), std::u16string::npos);
    GdipDeleteFontFamily(family);

    GpFont* font = nullptr;
    // A zero em size is refused, and so is a null family.
    EXPECT_EQ(GdipCreateFont(yahei.family, 0, FontStyleRegular, UnitWorld, &font), InvalidParameter);
    EXPECT_EQ(GdipCreateFont(nullptr, 12, FontStyleRegular, UnitWorld, &font), InvalidParameter);
}

TEST_F(GdiplusDrawing, CjkTextLeavesInkInsideItsLayoutAndMeasuresWhatItDraws)
{
    Font yahei(u"微软雅黑", 20);
    SolidBrush black(kBlack);
    Surface surface(120, 60);
    ASSERT_EQ(GdipSetSmoothingMode(surface.graphics(), SmoothingModeHighQuality), Ok);
    const RectF layout{10, 10, 100, 40};
    ASSERT_EQ(GdipDrawString(surface.graphics(), u"汉字统计", yahei.font, &layout, nullptr, black.brush), Ok);

    // Tracks the horizontal extent of every non-white pixel, and requires every one of them to lie
    // inside the layout rectangle.
    int left = 120, right = -1, ink = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (surface.At(x, y) == kWhite)
                continue;
            ++ink;
            left = std::min(left, x);
            right = std::max(right, x);
            EXPECT_TRUE(x >= 10 && x < 110 && y >= 10 && y < 50) << x << "," << y;
        }
    }
    EXPECT_GT(ink, 100);
    // The padding is one sixth of the em. With size 20, the integer 20 / 6 is 3, so no ink may
    // start left of x = 13.
    EXPECT_GE(left, 10 + 20 / 6);  // the left padding

    RectF bounds;
    int32_t fitted = 0;
    int32_t lines = 0;
    ASSERT_EQ(GdipMeasureString(surface.graphics(), u"汉字统计", yahei.font, &layout, nullptr, &bounds, &fitted,
                                &lines),
              Ok);
    EXPECT_EQ(bounds.X, 10);
    EXPECT_EQ(bounds.Y, 10);
    // Four ideographs of 20 units each, plus padding of 20/6 ≈ 3.33 on each side, gives about
    // 86.7.
    EXPECT_NEAR(bounds.Width, 4 * 20 + 2 * 20 / 6.0, 2);  // four ideographs of one em, plus padding
    EXPECT_GE(bounds.Height, 20);
    // The measured box must reach at least the rightmost drawn pixel, so measuring and drawing
    // agree.
    EXPECT_GE(bounds.X + bounds.Width, right);
    EXPECT_EQ(fitted, 4);
    EXPECT_EQ(lines, 1);

    // A zero-sized layout rectangle means no bounds. An empty string then measures zero wide.
    const RectF unbounded{0, 0, 0, 0};
    ASSERT_EQ(GdipMeasureString(surface.graphics(), u"", yahei.font, &unbounded, nullptr, &bounds, nullptr, nullptr),
              Ok);
    EXPECT_EQ(bounds.Width, 0);
}

TEST_F(GdiplusDrawing, TextWrapsWithinTheLayoutWidth)
{
    Font yahei(u"微软雅黑", 16);
    Surface surface(10, 10);
    // A width of 40 with a height of 0 limits only the width. The zero rectangle below is
    // unbounded in both directions.
    const RectF narrow{0, 0, 40, 0};
    const RectF wide{0, 0, 0, 0};
    RectF one, many;
    const std::u16string_view text = u"访问日志分析工具";
    ASSERT_EQ(GdipMeasureString(surface.graphics(), text, yahei.font, &wide, nullptr, &one, nullptr, nullptr), Ok);
    int32_t lines = 0;
    ASSERT_EQ(GdipMeasureString(surface.graphics(), text, yahei.font, &narrow, nullptr, &many, nullptr, &lines), Ok);
    EXPECT_LE(many.Width, 40);
    // Wrapping inside the narrow width gives several lines, each no wider than 40. The result is
    // taller than the single unwrapped line.
    EXPECT_GT(lines, 1);
    EXPECT_GT(many.Height, one.Height);
}

// GDI and GDI+ on one device context ------------------------------------------------------------

TEST_F(GdiplusDrawing, GraphicsOnAMemoryContextDrawsTheSamePixelsAsGdi)
{
    testgdi::Canvas canvas(40, 20);
    // GDI fills the left half; GDI+ then fills the right half with 0xFF0A141E, which is the same
    // colour as RGB(10, 20, 30).
    HBRUSH gdiBrush = CreateSolidBrush(RGB(10, 20, 30));
    ASSERT_TRUE(FillRect(canvas.dc(), RECT{0, 0, 20, 20}, gdiBrush));
    DeleteObject(gdiBrush);

    GpGraphics* graphics = nullptr;
    ASSERT_EQ(GdipCreateFromHDC(canvas.dc(), &graphics), Ok);
    GpPath* path = nullptr;
    ASSERT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
    ASSERT_EQ(GdipAddPathLine(path, 20, 0, 40, 0), Ok);
    ASSERT_EQ(GdipAddPathLine(path, 40, 20, 20, 20), Ok);
    SolidBrush same(0xFF0A141E);
    ASSERT_EQ(GdipFillPath(graphics, same.brush, path), Ok);
    // Every pixel must hold the one colour, so both APIs write identical values into the shared
    // context.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(canvas.At(x, y), RGB(10, 20, 30)) << x << "," << y;
    }

    // Smoothing on the graphics does not leak into GDI drawing on the same context.
    ASSERT_EQ(GdipSetSmoothingMode(graphics, SmoothingModeHighQuality), Ok);
    SolidBrush white(kWhite);
    ASSERT_EQ(GdipFillEllipse(graphics, white.brush, 0, 0, 20, 20), Ok);
    // Some pixels in the left half must be neither the background nor white. Those are the blended
    // edge of the smoothed ellipse.
    EXPECT_GT(20 * 20 - canvas.Count(RGB(10, 20, 30), RECT{0, 0, 20, 20}) - canvas.Count(0xFFFFFF, RECT{0, 0, 20, 20}), 0);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // NULL_PEN removes the outline, so only the red fill can touch the right half.
    HBRUSH previous = SelectObject(canvas.dc(), red);
    HPEN noPen = GetStockPen(NULL_PEN);
    HPEN previousPen = SelectObject(canvas.dc(), noPen);
    ASSERT_TRUE(Ellipse(canvas.dc(), 20, 0, 40, 20));
    // Every right-half pixel must be pure red or untouched background. Any blended value would
    // show that smoothing leaked into GDI.
    const int pure = canvas.Count(RGB(255, 0, 0), RECT{20, 0, 40, 20}) + canvas.Count(RGB(10, 20, 30), RECT{20, 0, 40, 20});
    EXPECT_EQ(pure, 20 * 20) << "GDI stays aliased";
    // The previous objects are selected back before the red brush is deleted, so the deleted brush
    // is never left selected in the context.
    SelectObject(canvas.dc(), previous);
    SelectObject(canvas.dc(), previousPen);
    DeleteObject(red);

    GdipDeletePath(path);
    GdipDeleteGraphics(graphics);
}

TEST_F(GdiplusDrawing, GraphicsOfAGoneContextFails)
{
    HDC dc = CreateCompatibleDC(nullptr);
    GpGraphics* graphics = nullptr;
    ASSERT_EQ(GdipCreateFromHDC(dc, &graphics), Ok);
    // The graphics outlives its device context. Drawing through it afterwards is refused instead
    // of writing anywhere.
    DeleteDC(dc);
    SolidBrush black(kBlack);
    EXPECT_EQ(GdipFillEllipse(graphics, black.brush, 0, 0, 1, 1), InvalidParameter);
    GdipDeleteGraphics(graphics);
    // The deleted handle is refused as well, and the output pointer is reset to null.
    EXPECT_EQ(GdipCreateFromHDC(dc, &graphics), InvalidParameter);
    EXPECT_EQ(graphics, nullptr);
}

TEST_F(GdiplusDrawing, WindowGraphicsMeasuresAndDiscardsDrawing)
{
    GpGraphics* graphics = nullptr;
    // A graphics made for a null window still measures text with the given font. Drawing on it
    // returns Ok, and there is nothing to read back.
    ASSERT_EQ(GdipCreateFromHWND(nullptr, &graphics), Ok);
    Font yahei(u"微软雅黑", 12);
    const RectF layout{};
    RectF bounds;
    EXPECT_EQ(GdipMeasureString(graphics, u"中文", yahei.font, &layout, nullptr, &bounds, nullptr, nullptr), Ok);
    EXPECT_GT(bounds.Width, 20);
    SolidBrush black(kBlack);
    EXPECT_EQ(GdipFillEllipse(graphics, black.brush, 0, 0, 5, 5), Ok);
    GdipDeleteGraphics(graphics);
}

// Drawing off the UI thread -------------------------------------------------------------------

// A ring of slices and a label, as an animation frame is drawn.
std::vector<ARGB> DrawFrame()
{
    Surface surface(64, 64);
    GdipSetSmoothingMode(surface.graphics(), SmoothingModeHighQuality);
    Pen pen(0xFF3366CC, 6);
    // Six arcs of 50° that start every 60° give a ring with 10° gaps.
    for (int slice = 0; slice < 6; ++slice)
        GdipDrawArc(surface.graphics(), pen.pen, 8, 8, 48, 48, slice * 60.0f, 50);
    Font yahei(u"微软雅黑", 12);
    SolidBrush black(kBlack);
    const RectF layout{16, 24, 40, 20};
    GdipDrawString(surface.graphics(), u"总计", yahei.font, &layout, nullptr, black.brush);
    // Pixels are stored row by row, y outer, so two frames compare element by element.
    std::vector<ARGB> pixels;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            pixels.push_back(surface.At(x, y));
    }
    return pixels;
}

// Each thread owns its own Surface, pen, font and brush, and shares only the library started by
// the fixture. Their frames must be pixel-identical to the one drawn on the test thread.
TEST_F(GdiplusDrawing, AnotherThreadDrawsTheSameFrameIntoItsOwnBitmap)
{
    const std::vector<ARGB> here = DrawFrame();
    std::vector<ARGB> there[2];
    std::thread first([&] { there[0] = DrawFrame(); });
    std::thread second([&] { there[1] = DrawFrame(); });
    first.join();
    second.join();
    EXPECT_EQ(there[0], here);
    EXPECT_EQ(there[1], here);
}

TEST_F(GdiplusDrawing, ABitmapDrawnOnAnotherThreadCanBeSavedMeanwhile)
{
    Surface surface(48, 48);
    // An atomic flag, so the saving loop sees the painter finish.
    std::atomic<bool> done{false};
    std::thread painter([&] {
        Pen pen(0xFF3366CC, 4);
        for (int frame = 0; frame < 60; ++frame) {
            GdipGraphicsClear(surface.graphics(), kWhite);
            GdipDrawArc(surface.graphics(), pen.pen, 4, 4, 40, 40, frame * 6.0f, 300);
        }
        done = true;
    });
    int saves = 0;
    // Keeps saving while the painter works, and saves at least once even if the painter finishes
    // first.
    while (!done || saves == 0) {
        IStream* stream = SHCreateMemStream(nullptr, 0);
        EXPECT_EQ(GdipSaveImageToStream(surface.bitmap(), stream, &BmpEncoderClsid, nullptr), Ok);
        uint64_t size = 0;
        IStream_Size(stream, &size);
        // A 54-byte header plus 48 × 48 pixels at 4 bytes each. 48 × 4 is already a multiple of 4,
        // so rows need no padding.
        EXPECT_EQ(size, 54u + 48 * 48 * 4);
        stream->Release();
        ++saves;
    }
    painter.join();
}

}  // namespace
