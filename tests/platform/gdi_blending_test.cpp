#include "platform/gdi/blending.h"

#include <gtest/gtest.h>

#include "gdi_canvas.h"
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

}  // namespace
