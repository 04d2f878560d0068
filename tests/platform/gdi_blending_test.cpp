#include "platform/gdi/blending.h"

#include <gtest/gtest.h>

#include "gdi_canvas.h"
#include "platform/gdi/drawing.h"
#include "platform/svg/image_writer.h"

namespace {

using namespace plat;
using testgdi::Canvas;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A 2 x 1 picture with alpha in a memory context: an opaque red pixel and one of the given ARGB
// value.
class Picture {
public:
    explicit Picture(uint32_t second) : dc_(CreateCompatibleDC(nullptr))
    {
        RgbaBitmap rgba{2, 1, {255, 0, 0, 255}};
        for (int shift : {16, 8, 0, 24})
            rgba.pixels.push_back(static_cast<uint8_t>(second >> shift));
        const std::vector<uint8_t> png = EncodePng(rgba);
        bitmap_ = CreateBitmapFromImageBytes(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~Picture()
    {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HBITMAP previous_;
};

TEST(GdiBlending, AlphaBlendWeighsEachPixelByItsAlphaAndTheConstant)
{
    Canvas canvas(10, 10, kWhite);
    Picture picture(0x00000000u);  // the second pixel fully transparent
    const BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(AlphaBlend(canvas.dc(), 1, 1, 2, 1, picture.dc(), 0, 0, 2, 1, perPixel));
    EXPECT_EQ(canvas.At(1, 1), kRed);
    EXPECT_EQ(canvas.At(2, 1), kWhite);  // the transparent pixel leaves the white below

    // Without the source's alpha the transparent pixel is copied as black; stretched 2 x 2.
    ASSERT_TRUE(AlphaBlend(canvas.dc(), 0, 4, 4, 2, picture.dc(), 0, 0, 2, 1, BLENDFUNCTION{}));
    EXPECT_EQ(canvas.At(1, 5), kRed);
    EXPECT_EQ(canvas.At(3, 5), 0x000000u);

    // Half the constant alpha: red halfway over white.
    ASSERT_TRUE(AlphaBlend(canvas.dc(), 6, 6, 1, 1, picture.dc(), 0, 0, 1, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 128, 0}));
    const COLORREF half = canvas.At(6, 6);
    EXPECT_EQ(GetRValue(half), 255);
    EXPECT_NEAR(GetGValue(half), 127, 2);

    EXPECT_FALSE(AlphaBlend(canvas.dc(), 0, 0, 0, 1, picture.dc(), 0, 0, 2, 1, perPixel));
    EXPECT_FALSE(AlphaBlend(canvas.dc(), 0, 0, 2, 1, nullptr, 0, 0, 2, 1, perPixel));
}

TEST(GdiBlending, TransparentBltLeavesTheKeyColourOut)
{
    Canvas canvas(10, 10, kBlue);
    Picture picture(0xFF00FF00u);  // green
    ASSERT_TRUE(TransparentBlt(canvas.dc(), 0, 0, 2, 1, picture.dc(), 0, 0, 2, 1, RGB(0, 255, 0)));
    EXPECT_EQ(canvas.At(0, 0), kRed);
    EXPECT_EQ(canvas.At(1, 0), kBlue);
    ASSERT_TRUE(TransparentBlt(canvas.dc(), 0, 2, 2, 1, picture.dc(), 0, 0, 2, 1, kRed));
    EXPECT_EQ(canvas.At(0, 2), kBlue);
    EXPECT_EQ(canvas.At(1, 2), RGB(0, 255, 0));
}

TEST(GdiBlending, AlphaChannelsAreReadAndGivenBack)
{
    Picture picture(0x40102030u);
    EXPECT_EQ(GetBitmapAlpha(picture.bitmap()), (std::vector<uint8_t>{255, 0x40}));
    const uint32_t opaque[2] = {0x112233, 0x445566};  // 0x00RRGGBB
    HBITMAP plain = CreateBitmapFromPixels(2, 1, opaque, 2);
    EXPECT_EQ(GetBitmapAlpha(plain), (std::vector<uint8_t>{255, 255}));
    const uint8_t alpha[2] = {0, 128};
    ASSERT_TRUE(SetBitmapAlpha(plain, alpha));
    EXPECT_EQ(GetBitmapAlpha(plain), (std::vector<uint8_t>{0, 128}));
    // The colours stay as they were under the new alpha.
    Canvas canvas(2, 1, kWhite);
    HDC source = CreateCompatibleDC(nullptr);
    HBITMAP previous = SelectObject(source, plain);
    EXPECT_FALSE(SetBitmapAlpha(plain, alpha));  // selected: a context may draw on it
    BitBlt(canvas.dc(), 0, 0, 2, 1, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
    EXPECT_EQ(canvas.At(0, 0), RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(canvas.At(1, 0), RGB(0x44, 0x55, 0x66));
    const uint8_t wrongCount[3] = {1, 2, 3};
    EXPECT_FALSE(SetBitmapAlpha(plain, wrongCount));
    EXPECT_TRUE(GetBitmapAlpha(nullptr).empty());
    DeleteObject(plain);
}

}  // namespace
