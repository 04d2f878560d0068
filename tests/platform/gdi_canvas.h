// A memory device context with its own bitmap, for drawing tests.
#pragma once

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"

namespace testgdi {

// Holds a memory context with its own bitmap selected into it for its whole life. The bitmap is
// filled with one colour, so tests can count the pixels drawing changed.
class Canvas {
public:
    // bitmap_ is built from dc_ in this initializer list, which works only because dc_ is declared
    // first.
    Canvas(int width, int height, plat::COLORREF fill = 0xFFFFFF)
        : dc_(plat::CreateCompatibleDC(nullptr)), bitmap_(plat::CreateCompatibleBitmap(dc_, width, height))
    {
        // The context's original bitmap is kept so the destructor can restore it and free bitmap_
        // from the context before deleting it.
        original_ = plat::SelectObject(dc_, bitmap_);
        plat::HBRUSH brush = plat::CreateSolidBrush(fill);
        plat::FillRect(dc_, plat::RECT{0, 0, width, height}, brush);
        plat::DeleteObject(brush);
    }
    ~Canvas()
    {
        plat::SelectObject(dc_, original_);
        plat::DeleteDC(dc_);
        plat::DeleteObject(bitmap_);
    }
    // A copy would delete the same context and bitmap twice.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    plat::HDC dc() const { return dc_; }
    plat::HBITMAP bitmap() const { return bitmap_; }
    plat::COLORREF At(int x, int y) const { return plat::GetPixel(dc_, x, y); }
    // Number of pixels of a colour within [left, right) x [top, bottom).
    int Count(plat::COLORREF color, plat::RECT area) const
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x)
                count += At(x, y) == color ? 1 : 0;
        }
        return count;
    }
    // Bounding box of the pixels that differ from `background`; empty when none.
    plat::RECT Ink(plat::COLORREF background, plat::RECT area) const
    {
        // Starts inverted: left holds area.right and top holds area.bottom, so the first ink pixel
        // sets all four sides through min and max. With area {0,0,10,10} and ink only at (3,4),
        // the result is {3,4,4,5}.
        plat::RECT box{area.right, area.bottom, area.left, area.top};
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (At(x, y) == background)
                    continue;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
        // Returns a zero RECT instead of the inverted box, so tests can compare it with RECT{}.
        return box.IsEmpty() ? plat::RECT{} : box;
    }

private:
    plat::HDC dc_;
    plat::HBITMAP bitmap_;
    plat::HBITMAP original_;
};

}  // namespace testgdi
