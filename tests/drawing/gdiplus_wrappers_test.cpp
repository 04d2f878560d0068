/*
 * Exercises the drawing wrapper classes on top of the platform drawing library. Each fixture test
 * starts the library in SetUp and shuts it down in TearDown, so every wrapper object made inside a
 * test lives while the library is running. Most tests draw onto a white canvas through the shared
 * bitmap and graphics members, then read pixels back with At to check what landed. Other tests
 * check the status kept after failing calls and how copies, Assign, Reset and Clone treat the
 * native handle. The rest cover the diagnostic text forms, the BMP encoding round trip and the
 * byte stream helper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "drawing/gdiplus_graphics.h"
#include "drawing/gdiplus_streams.h"
#include "platform/gdiplus/startup.h"

using namespace rg_pelmar_gdiplus;

namespace {

constexpr plat::ARGB kWhite = 0xFFFFFFFF;
constexpr plat::ARGB kBlack = 0xFF000000;

class GdiplusWrappers : public testing::Test {
protected:
    void SetUp() override
    {
        plat::GdiplusStartupInput input;
        // The token written here is the one TearDown passes to shutdown; a failed start aborts the
        // test before any drawing.
        ASSERT_EQ(plat::GdiplusStartup(&token_, &input, nullptr), plat::Ok);
    }
    void TearDown() override { plat::GdiplusShutdown(token_); }

    // A white bitmap with a high-quality graphics on it.
    void MakeCanvas(int width, int height)
    {
        ASSERT_EQ(bitmap.CreateFromSize(width, height), 1);
        ASSERT_EQ(graphics.FromImage(bitmap), 1);
        ASSERT_EQ(graphics.SetHighQualitySmoothing(), 1);
        ASSERT_EQ(graphics.Clear(kWhite), 1);
    }
    // Reads through the native handle of any image wrapper. On a failed read the expectation is
    // recorded and 0 is returned, which matches none of the fully opaque colours these tests
    // compare with.
    plat::ARGB At(const rg_GPTuXiangLei& image, int x, int y)
    {
        plat::ARGB color = 0;
        EXPECT_EQ(plat::GdipBitmapGetPixel(image.GetHandle(), x, y, &color), plat::Ok);
        return color;
    }

    rg_GPWeiTuLei bitmap;
    rg_GPTuXingLei graphics;

private:
    // Stays 0 until SetUp fills it.
    uintptr_t token_ = 0;
};

// Reads a 4-byte field in host byte order; the caller keeps at + 4 within the bytes.
uint32_t U32(const CTesMem& bytes, int at)
{
    uint32_t value;
    std::memcpy(&value, bytes.GetData() + at, 4);
    return value;
}

TEST_F(GdiplusWrappers, CheckGlyphIsDrawnAndSavedAsBmpBytes)
{
    MakeCanvas(16, 16);
    rg_GPChunSeHuaShuaLei fill;
    ASSERT_EQ(fill.Create(0xFF2080C0), 1);
    rg_GPHuaBiLei pen;
    ASSERT_EQ(pen.CreatePen(kBlack, 1.5f), 1);
    ASSERT_EQ(graphics.FillEllipse(fill, 2, 2, 12, 12), 1);
    ASSERT_EQ(graphics.DrawEllipse(pen, 2, 2, 12, 12), 1);
    // (8,8) is the centre of the ellipse at 2,2 sized 12, well inside the 1.5-wide outline, so it
    // holds the fill colour; (0,0) lies outside the ellipse's bounding box.
    EXPECT_EQ(At(bitmap, 8, 8), 0xFF2080C0u);
    EXPECT_EQ(At(bitmap, 0, 0), kWhite);

    CTesMem bytes;
    ASSERT_EQ(bitmap.SaveToBytes(bytes, nullptr), 1);
    // BMP layout: a 14-byte file header plus a 40-byte info header make 54, then 4 bytes per
    // pixel: 54 + 16 × 16 × 4 = 1078.
    ASSERT_EQ(bytes.GetSize(), 54 + 16 * 16 * 4);
    EXPECT_EQ(bytes.GetData()[0], 'B');
    // Offset 2 holds the total file size and offset 28 the bits per pixel; 32 agrees with the 4
    // bytes per pixel counted above.
    EXPECT_EQ(U32(bytes, 2), static_cast<uint32_t>(bytes.GetSize()));
    EXPECT_EQ(bytes.GetData()[28], 32);

    rg_GPWeiTuLei loaded;
    // Reading the bytes back must give the same centre pixel, so the pixel data survives the round
    // trip.
    ASSERT_EQ(loaded.LoadFromBytes(bytes, 0), 1);
    EXPECT_EQ(loaded.GetLastStatus(), 0);
    EXPECT_EQ(At(loaded, 8, 8), 0xFF2080C0u);
}

TEST_F(GdiplusWrappers, RoundedRectangleOutlineFillsItsInsideButNotItsCorners)
{
    MakeCanvas(40, 30);
    rg_GPLuJingLei path;
    ASSERT_EQ(path.Create(), 1);
    // The test expects 0 here, unlike the 1 other wrapper calls return on success, while the fill
    // below still succeeds with this path.
    EXPECT_EQ(path.AddRoundedRectangle(2, 2, 36, 26, 12, 12), 0);
    rg_GPChunSeHuaShuaLei fill;
    fill.Create(0xFF336699);
    ASSERT_EQ(graphics.FillPath(fill, path), 1);
    // The rectangle spans x 2..38 and y 2..28 with 12 × 12 corner arcs, so the arcs cover y 2..14
    // and 16..28 on each side; y 15 and x 20 fall on the straight edges between them.
    EXPECT_EQ(At(bitmap, 20, 15), 0xFF336699u);
    EXPECT_EQ(At(bitmap, 3, 15), 0xFF336699u);   // left edge, between the arcs
    EXPECT_EQ(At(bitmap, 20, 3), 0xFF336699u);   // top edge
    EXPECT_EQ(At(bitmap, 2, 2), kWhite);         // a rounded corner stays out
    EXPECT_EQ(At(bitmap, 37, 27), kWhite);
    EXPECT_EQ(At(bitmap, 0, 15), kWhite);

    rg_GPHuaBiLei pen;
    pen.CreatePen(kBlack, 1);
    EXPECT_EQ(graphics.DrawPath(pen, path), 1);

    // Square corners: the arcs shrink to points and the figure is the plain rectangle.
    rg_GPLuJingLei square;
    // MakeCanvas below replaces the bitmap and graphics, and this path stays usable on the new
    // canvas.
    square.Create();
    EXPECT_EQ(square.AddRoundedRectangle(2, 2, 10, 10, 0, 0), 0);
    MakeCanvas(14, 14);
    ASSERT_EQ(graphics.FillPath(fill, square), 1);
    // With corners of size 0 the figure covers pixels 2 through 11 in each direction, so (11,11)
    // is filled and (12,12) is not.
    EXPECT_EQ(At(bitmap, 2, 2), 0xFF336699u);
    EXPECT_EQ(At(bitmap, 11, 11), 0xFF336699u);
    EXPECT_EQ(At(bitmap, 12, 12), kWhite);
}

TEST_F(GdiplusWrappers, PenTakesTheBrushFillAndArcsAndStringsDraw)
{
    MakeCanvas(60, 60);
    rg_GPHuaBiLei pen;
    pen.CreatePen(kBlack, 1);
    ASSERT_EQ(pen.SetWidth(6), 1);
    rg_GPChunSeHuaShuaLei green;
    green.Create(0xFF00A000);
    ASSERT_EQ(pen.SetBrush(green), 1);
    // The 360-degree arc is a circle centred on (30,30) with radius 20, so its 3 o'clock point is
    // (50,30), covered by the 6-wide pen painted with the green brush.
    ASSERT_EQ(graphics.DrawArc(pen, 10, 10, 40, 40, 0, 360), 1);
    EXPECT_EQ(At(bitmap, 50, 30), 0xFF00A000u);  // on the ring at 3 o'clock
    EXPECT_EQ(At(bitmap, 30, 30), kWhite);

    rg_GPZiTiLei font;
    ASSERT_EQ(font.CreateFont(CWConstString(u"微软雅黑"), 14, rg_GPZiTiJiLei()), 1);
    rg_GPChunSeHuaShuaLei black;
    black.Create(kBlack);
    const rg_JuXingF layout(15, 20, 40, 20);
    ASSERT_EQ(graphics.DrawString(CWConstString(u"总计"), font, layout, black), 1);
    int ink = 0;
    // Counts non-white pixels in 30 columns by 20 rows of the layout box, 600 pixels in all; more
    // than 30 means the string put down ink.
    for (int y = 20; y < 40; ++y) {
        for (int x = 15; x < 45; ++x)
            ink += At(bitmap, x, y) == kWhite ? 0 : 1;
    }
    EXPECT_GT(ink, 30);
    rg_JuXingF bounds;
    ASSERT_EQ(graphics.MeasureString(CWConstString(u"总计"), font, layout, bounds), 1);
    EXPECT_EQ(bounds.Left, 15);
    EXPECT_EQ(bounds.Top, 20);
    EXPECT_GT(bounds.Width, 28);
    EXPECT_LE(bounds.Width, 40);
}

TEST_F(GdiplusWrappers, FontOfAFaceThatIsNotInstalledIsTheGenericSerif)
{
    rg_GPZiTiLei font;
    // Creation succeeds with status 0 although the face is missing; the family actually used is
    // read back and its name must contain the generic serif name.
    ASSERT_EQ(font.CreateFont(CWConstString(u"Not An Installed Face"), 12, rg_GPZiTiJiLei()), 1);
    EXPECT_EQ(font.GetLastStatus(), 0);
    plat::GpFontFamily* family = nullptr;
    ASSERT_EQ(plat::GdipGetFamily(font.GetHandle(), &family), plat::Ok);
    std::u16string name;
    plat::GdipGetFamilyName(family, &name);
    plat::GdipDeleteFontFamily(family);
    EXPECT_NE(name.find(u"Serif"), std::u16string::npos) << std::string(name.begin(), name.end());

    // A size no font can have fails on both families.
    EXPECT_EQ(font.CreateFont(CWConstString(u"微软雅黑"), -1, rg_GPZiTiJiLei()), 0);
    // A failed creation leaves no handle and records the platform status.
    EXPECT_EQ(font.GetHandle(), nullptr);
    EXPECT_EQ(font.GetLastStatus(), plat::InvalidParameter);
}

TEST_F(GdiplusWrappers, LastStatusKeepsTheMostRecentFailureUntilTheNextCreation)
{
    MakeCanvas(8, 8);
    rg_GPChunSeHuaShuaLei none;
    // The brush was never created, so the fill fails; the next successful call keeps that status,
    // and only FromImage, which makes a new native graphics, sets it back to 0.
    EXPECT_EQ(graphics.FillEllipse(none, 0, 0, 4, 4), 0);
    EXPECT_EQ(graphics.GetLastStatus(), plat::InvalidParameter);
    EXPECT_EQ(graphics.SetHighQualitySmoothing(), 1);
    EXPECT_EQ(graphics.GetLastStatus(), plat::InvalidParameter);
    ASSERT_EQ(graphics.FromImage(bitmap), 1);
    EXPECT_EQ(graphics.GetLastStatus(), 0);

    rg_GPWeiTuLei empty;
    CTesMem bytes;
    // A bitmap with nothing created has nothing to encode, so saving fails with a non-zero status.
    EXPECT_EQ(empty.SaveToBytes(bytes, nullptr), 0);
    EXPECT_NE(empty.GetLastStatus(), 0);

    // A failure stays recorded through later good calls.
    rg_GPHuaBiLei pen;
    pen.CreatePen(kBlack, 1);
    EXPECT_EQ(pen.SetWidth(-3), 0);
    EXPECT_EQ(pen.GetLastStatus(), plat::InvalidParameter);
    EXPECT_EQ(pen.SetWidth(3), 1);
    EXPECT_EQ(pen.GetLastStatus(), plat::InvalidParameter);

    rg_GPWeiTuLei garbage;
    // Thirteen bytes of text that no decoder accepts: loading fails, leaves no handle and records
    // InvalidParameter.
    CTesMem junk(u8"not a picture", 13);
    EXPECT_EQ(garbage.LoadFromBytes(junk, 0), 0);
    EXPECT_EQ(garbage.GetHandle(), nullptr);
    EXPECT_EQ(garbage.GetLastStatus(), plat::InvalidParameter);
}

TEST_F(GdiplusWrappers, GraphicsOfAnImageWithoutPictureIsEmptyAndSucceeds)
{
    rg_GPTuXiangLei nothing;
    // With no picture behind the image, FromImage reports success yet holds no native graphics, so
    // Clear fails.
    EXPECT_EQ(graphics.FromImage(nothing), 1);
    EXPECT_EQ(graphics.GetHandle(), nullptr);
    EXPECT_EQ(graphics.Clear(kWhite), 0);
}

TEST_F(GdiplusWrappers, CopiesCloneNativeObjectsOrTakeOnlyTheBaseWords)
{
    MakeCanvas(4, 4);
    bitmap.SetTag(7);
    // The copy constructor makes its own native clone and copies the tag; Clone yields another
    // object with yet another clone, so Equals between the two is false.
    rg_GPWeiTuLei first(bitmap);
    TesPtr<CTesObject> second(bitmap.Clone());
    EXPECT_NE(first.GetHandle(), nullptr);
    EXPECT_NE(first.GetHandle(), bitmap.GetHandle());
    EXPECT_EQ(first.GetTag(), 7);
    EXPECT_FALSE(first.Equals(*second)) << "each copy holds its own clone";
    EXPECT_TRUE(bitmap.Equals(bitmap));
    EXPECT_EQ(At(first, 1, 1), kWhite);

    rg_GPChunSeHuaShuaLei brush;
    brush.Create(kBlack);
    rg_GPChunSeHuaShuaLei copy;
    // Assign accepts the solid brush and clones its native object; from a base brush it returns 0.
    ASSERT_EQ(copy.Assign(brush), 1);
    EXPECT_NE(copy.GetHandle(), nullptr);
    EXPECT_NE(copy.GetHandle(), brush.GetHandle());
    rg_GPHuaShuaLei plain;
    EXPECT_EQ(copy.Assign(plain), 0) << "a base brush is not a solid brush";
    // Reset drops the native object and clears the last status.
    copy.Reset();
    EXPECT_EQ(copy.GetHandle(), nullptr);
    EXPECT_EQ(copy.GetLastStatus(), 0);

    // Graphics keep their own native object through assign and reset; a clone has none.
    plat::GpGraphics* own = graphics.GetHandle();
    rg_GPTuXingLei other;
    other.SetTag(3);
    // Assign copies only the tag and Reset only zeroes it, so the graphics keeps drawing on the
    // canvas, as the FillPath at the end shows.
    ASSERT_EQ(graphics.Assign(other), 1);
    EXPECT_EQ(graphics.GetHandle(), own);
    EXPECT_EQ(graphics.GetTag(), 3);
    graphics.Reset();
    EXPECT_EQ(graphics.GetHandle(), own);
    EXPECT_EQ(graphics.GetTag(), 0);
    TesPtr<CTesObject> clone(graphics.Clone());
    EXPECT_EQ(static_cast<rg_GPTuXingLei&>(*clone).GetHandle(), nullptr);

    rg_GPLuJingLei path;
    path.Create();
    path.AddRoundedRectangle(0, 0, 4, 4, 2, 2);
    // Copying a path clones its native path, and the copy fills like the original.
    rg_GPLuJingLei pathCopy(path);
    EXPECT_NE(pathCopy.GetHandle(), path.GetHandle());
    EXPECT_EQ(graphics.FillPath(brush, pathCopy), 1);
}

TEST_F(GdiplusWrappers, TextFormsForDiagnostics)
{
    rg_GPChunSeHuaShuaLei brush;
    CWString text;
    // Before Create the handle prints as 0x0 and the type as -1; after Create the type reads 0.
    brush.ToText(text);
    EXPECT_EQ(text, CWConstString(u"GP画刷类: 0x0, 类型: -1, 最后状态: 0 "));
    brush.Create(kBlack);
    brush.ToText(text);
    EXPECT_NE(text.View().find(u", 类型: 0, 最后状态: 0 "), std::u16string_view::npos);

    rg_GPTuXiangLei image;
    image.ToText(text);
    EXPECT_EQ(text, CWConstString(u"GP图像类: 0x0 ,最后状态: 0"));
    graphics.ToText(text);
    EXPECT_EQ(text, CWConstString(u"GP图形类: 0x0 ,最后状态: 0"));

    rg_JuXingF rect(1.5f, 2, 3, 4);
    // Each float is printed with six decimals.
    rect.ToText(text);
    EXPECT_EQ(text, CWConstString(u"左边=1.500000 顶边=2.000000 宽度=3.000000 高度=4.000000"));

    rg_GPBianMaQiCanShuJi parameters;
    parameters.ToText(text);
    EXPECT_TRUE(text.View().empty());
    EXPECT_EQ(parameters.GetBlock(), nullptr);
    // GuidText prints the GUID in braces with upper-case hex digits.
    EXPECT_EQ(GuidText(plat::ImageFormatBMP), CWConstString(u"{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}"));
}

TEST(GdiplusValues, FloatRectanglesCompareTheirFloats)
{
    rg_JuXingF a(1, 2, 3, 4);
    rg_JuXingF b(1, 2, 3, 4);
    EXPECT_TRUE(a.Equals(b));
    // NaN compares unequal to everything, itself included, so Equals on the same object is false.
    b.Height = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(b.Equals(b)) << "a NaN is never equal";
    b.Reset();
    EXPECT_TRUE(b.Equals(rg_JuXingF()));
    rg_JieGouJiLei base;
    // Compared with an object of the base structure class, Equals returns false.
    EXPECT_FALSE(a.Equals(base));
}

TEST_F(GdiplusWrappers, BmpEncoderIsFoundAndStreamsCopyTheirBytes)
{
    EXPECT_EQ(FindBmpEncoder(), plat::BmpEncoderClsid);
    CTesMem bytes(u8"abc", 3);
    // The stream keeps its own copy of the bytes, so clearing the source afterwards leaves the
    // three bytes readable.
    plat::IStream* stream = CreateStreamOnBytes(bytes);
    ASSERT_NE(stream, nullptr);
    bytes.Clear();
    char read[3] = {};
    EXPECT_EQ(plat::IStream_Read(stream, read, 3), plat::S_OK);
    EXPECT_EQ(std::string(read, 3), "abc");
    // Release drops the test's reference to the stream.
    stream->Release();
}

}  // namespace
