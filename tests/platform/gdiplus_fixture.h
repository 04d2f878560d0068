// GDI+ started for a test, and a bitmap with a graphics on it for drawing checks.
#pragma once

#include <gtest/gtest.h>

#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/pen.h"
#include "platform/gdiplus/startup.h"

namespace testgdiplus {

// Starts the library before each test and shuts it down after. A failed start aborts SetUp, so the
// test body does not run.
class Started : public testing::Test {
protected:
    void SetUp() override
    {
        plat::GdiplusStartupInput input;
        ASSERT_EQ(plat::GdiplusStartup(&token_, &input, nullptr), plat::Ok);
    }
    void TearDown() override { plat::GdiplusShutdown(token_); }

private:
    // The token from GdiplusStartup, handed back to GdiplusShutdown.
    uintptr_t token_ = 0;
};

// A 32-bit ARGB bitmap cleared to a colour, with a graphics drawing into it.
class Surface {
public:
    // Every new surface is cleared to opaque white unless another colour is given.
    Surface(int width, int height, plat::ARGB clear = 0xFFFFFFFF)
    {
        // A stride of 0 with no pixel buffer asks the bitmap to allocate its own memory.
        EXPECT_EQ(plat::GdipCreateBitmapFromScan0(width, height, 0, plat::PixelFormat32bppARGB, nullptr, &bitmap_),
                  plat::Ok);
        EXPECT_EQ(plat::GdipGetImageGraphicsContext(bitmap_, &graphics_), plat::Ok);
        EXPECT_EQ(plat::GdipGraphicsClear(graphics_, clear), plat::Ok);
    }
    ~Surface()
    {
        // The graphics is deleted before the bitmap it draws into is disposed.
        plat::GdipDeleteGraphics(graphics_);
        plat::GdipDisposeImage(bitmap_);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    plat::GpGraphics* graphics() const { return graphics_; }
    plat::GpBitmap* bitmap() const { return bitmap_; }
    // A failed read, for example outside the bitmap, records a test failure and returns 0.
    plat::ARGB At(int x, int y) const
    {
        plat::ARGB color = 0;
        EXPECT_EQ(plat::GdipBitmapGetPixel(bitmap_, x, y, &color), plat::Ok);
        return color;
    }

private:
    plat::GpBitmap* bitmap_ = nullptr;
    plat::GpGraphics* graphics_ = nullptr;
};

// Owners for brushes and pens made in a test.
struct SolidBrush {
    // Non-copyable, so exactly one owner deletes each brush.
    explicit SolidBrush(plat::ARGB color) { EXPECT_EQ(plat::GdipCreateSolidFill(color, &brush), plat::Ok); }
    ~SolidBrush() { plat::GdipDeleteBrush(brush); }
    SolidBrush(const SolidBrush&) = delete;
    SolidBrush& operator=(const SolidBrush&) = delete;
    plat::GpSolidFill* brush = nullptr;
};

struct Pen {
    // The width is given in world units.
    Pen(plat::ARGB color, float width) { EXPECT_EQ(plat::GdipCreatePen1(color, width, plat::UnitWorld, &pen), plat::Ok); }
    ~Pen() { plat::GdipDeletePen(pen); }
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;
    plat::GpPen* pen = nullptr;
};

}  // namespace testgdiplus
