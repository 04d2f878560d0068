/*
 * Draws on a painter's board: outlines, filled boxes, bevels, arrows, check glyphs and bitmaps.
 * The pen-and-brush helpers set the board's pen and brush and leave them set for later drawing.
 * The round glyph and the picture instead draw straight on the board's drawing DC under the
 * board's lock, with GDI+ or a blit, and then invalidate the board's window so the result appears
 * at its next paint. DrawCheckGlyph picks the square form, built from two DrawBox calls, or the
 * round one.
 */
#include "drawing/control_glyphs.h"

#include <algorithm>
#include <mutex>

#include "base/painter.h"
#include "drawing/dpi_scale.h"
#include "drawing/gdiplus_graphics.h"
#include "platform/gdi/blending.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/window/paint.h"

namespace rg_Korvel_MingLingJi {
namespace {

constexpr plat::COLORREF kGlyphFace = 0xFFFFFF;
constexpr plat::COLORREF kGlyphRim = 0xAD9EB1;
constexpr plat::COLORREF kGlyphMark = 0x6666FF;  // also the rim while hovered

// The COLORREF as an opaque GDI+ colour.
plat::ARGB OpaqueArgb(plat::COLORREF color)
{
    // GDI+ wants alpha, red, green and blue from high to low, the reverse of a COLORREF's channel
    // order.
    return 0xFF000000u | (static_cast<plat::ARGB>(plat::GetRValue(color)) << 16) |
           (static_cast<plat::ARGB>(plat::GetGValue(color)) << 8) | static_cast<plat::ARGB>(plat::GetBValue(color));
}

// The board shows what was drawn on its surface behind its back at its next paint.
void ShowLater(rg_painter& board)
{
    // A board without a window is not invalidated; false keeps the background from being erased
    // first.
    if (plat::HWND window = board.GetWindow())
        plat::InvalidateRect(window, nullptr, false);
}

void DrawSquareGlyph(rg_painter& board, int32_t x, int32_t y, int32_t size, bool checked, bool hover,
                     plat::COLORREF back, int32_t inset)
{
    // Example: size 16 with inset 2 gives an outer 16-pixel box and, when checked, a 12-pixel
    // inner one framed in the background colour.
    DrawBox(board, plat::RECT{x, y, x + size, y + size}, hover ? kGlyphMark : kGlyphRim, kGlyphFace);
    if (checked)
        DrawBox(board, plat::RECT{x + inset, y + inset, x + size - inset, y + size - inset}, back, kGlyphMark);
}

void DrawRoundGlyph(rg_painter& board, int32_t x, int32_t y, int32_t size, bool checked, bool hover, int32_t inset)
{
    // The lock spans all drawing on the DC; a missing DC or a failed GDI+ start returns without
    // invalidating.
    std::lock_guard lock(board.Lock());
    plat::HDC dc = board.GetDrawingDC();
    if (!dc)
        return;
    using namespace rg_pelmar_gdiplus;
    rg_GPTuXingLei graphics;
    if (!graphics.FromHdc(dc, nullptr))
        return;
    graphics.SetHighQualitySmoothing();
    rg_GPHuaBiLei rim;
    rim.CreatePen(OpaqueArgb(hover ? kGlyphMark : kGlyphRim), 1.0f);
    rg_GPChunSeHuaShuaLei face;
    face.Create(OpaqueArgb(kGlyphFace));
    const auto left = static_cast<float>(x);
    const auto top = static_cast<float>(y);
    const auto side = static_cast<float>(size);
    graphics.DrawEllipse(rim, left, top, side, side);
    // The face is filled one pixel inside the rim so it does not cover the outline.
    graphics.FillEllipse(face, left + 1, top + 1, side - 2, side - 2);
    if (checked) {
        rg_GPChunSeHuaShuaLei mark;
        mark.Create(OpaqueArgb(kGlyphMark));
        const auto t = static_cast<float>(inset);
        // The disc's inset is one scaled pixel larger than the square's: at scale 1 a 16-pixel
        // glyph gets a 10-pixel mark.
        graphics.FillEllipse(mark, left + t, top + t, side - 2 * t, side - 2 * t);
    }
    graphics.Release();
    ShowLater(board);
}

}  // namespace

void DrawFrame(rg_painter& board, const plat::RECT& rect, plat::COLORREF color)
{
    board.SetPen(plat::PS_SOLID, 1, color);
    // The hollow brush leaves the inside as it was, so only the outline shows.
    board.SetBrush(rg_painter::kBrushHollow, 0);
    board.DrawRect(rect.left, rect.top, rect.right, rect.bottom);
}

void DrawBox(rg_painter& board, const plat::RECT& rect, plat::COLORREF frame, plat::COLORREF fill)
{
    board.SetPen(plat::PS_SOLID, 1, frame);
    board.SetBrush(rg_painter::kBrushSolid, fill);
    board.DrawRect(rect.left, rect.top, rect.right, rect.bottom);
}

void DrawBevel(rg_painter& board, const plat::RECT& rect, plat::COLORREF light, plat::COLORREF shadow, bool sunken)
{
    if (rect.IsEmpty())
        return;
    // right and bottom are the last pixels inside the rectangle; the top-left edges take the light
    // colour when raised and the shadow when sunken, the bottom-right edges the other.
    const int32_t right = rect.right - 1;
    const int32_t bottom = rect.bottom - 1;
    board.SetPen(plat::PS_SOLID, 1, sunken ? shadow : light);
    board.DrawLine(rect.left, bottom, rect.left, rect.top);
    board.DrawLine(rect.left, rect.top, right, rect.top);
    board.SetPen(plat::PS_SOLID, 1, sunken ? light : shadow);
    board.DrawLine(right, rect.top, right, bottom);
    board.DrawLine(right, bottom, rect.left - 1, bottom);
}

void DrawArrow(rg_painter& board, const plat::RECT& rect, ArrowDirection direction, plat::COLORREF color)
{
    // Example: a 20 by 12 rectangle at the origin gives base 12/2 = 6, made odd to 7, and depth 3;
    // an up arrow centred at y 6 then has its tip at 4 and its base at 7.
    const int32_t base = std::max(3, std::min(rect.Width(), rect.Height()) / 2) | 1;  // odd: a sharp tip
    const int32_t depth = base / 2;
    const int32_t centerX = rect.left + rect.Width() / 2;
    const int32_t centerY = rect.top + rect.Height() / 2;
    int32_t points[6];
    switch (direction) {
    case ArrowDirection::Up:
    case ArrowDirection::Down: {
        const int32_t top = centerY - depth / 2 - (direction == ArrowDirection::Up ? 1 : 0);
        const int32_t tipY = direction == ArrowDirection::Up ? top : top + depth;
        const int32_t baseY = direction == ArrowDirection::Up ? top + depth : top;
        const int32_t p[6] = {centerX - base / 2, baseY, centerX + base / 2, baseY, centerX, tipY};
        std::copy(p, p + 6, points);
        break;
    }
    case ArrowDirection::Left:
    case ArrowDirection::Right: {
        const int32_t left = centerX - depth / 2 - (direction == ArrowDirection::Left ? 1 : 0);
        const int32_t tipX = direction == ArrowDirection::Left ? left : left + depth;
        const int32_t baseX = direction == ArrowDirection::Left ? left + depth : left;
        const int32_t p[6] = {baseX, centerY - base / 2, baseX, centerY + base / 2, tipX, centerY};
        std::copy(p, p + 6, points);
        break;
    }
    }
    // Pen and brush share the colour, so the triangle is solid.
    board.SetPen(plat::PS_SOLID, 1, color);
    board.SetBrush(rg_painter::kBrushSolid, color);
    board.DrawPolygon(points);
}

void DrawCheckGlyph(rg_painter& board, int32_t x, int32_t y, int32_t size, CheckGlyphShape shape, bool checked,
                    bool hover, plat::COLORREF back)
{
    const int32_t inset = static_cast<int32_t>(2 * DpiScale());
    if (shape == CheckGlyphShape::Square)
        DrawSquareGlyph(board, x, y, size, checked, hover, back, inset);
    else
        DrawRoundGlyph(board, x, y, size, checked, hover, inset + ScaleForDpi(1));
}

bool DrawPicture(rg_painter& board, plat::HBITMAP picture, int32_t x, int32_t y, int32_t width, int32_t height,
                 plat::COLORREF transparent)
{
    plat::SIZE size;
    // Null, unmeasurable or empty bitmaps draw nothing and return false.
    if (!picture || !plat::GetBitmapSize(picture, &size) || size.cx <= 0 || size.cy <= 0)
        return false;
    std::lock_guard lock(board.Lock());
    plat::HDC dc = board.GetDrawingDC();
    if (!dc)
        return false;
    // -1 in either size means the bitmap's own; other values stretch it.
    width = width == -1 ? size.cx : width;
    height = height == -1 ? size.cy : height;
    // The bitmap is selected into a temporary memory DC for the blit, and the previous object is
    // put back before the DC is deleted.
    plat::HDC pictureDC = plat::CreateCompatibleDC(nullptr);
    plat::HBITMAP previous = plat::SelectObject(pictureDC, picture);
    // A non-zero colour is keyed out with TransparentBlt; 0 uses AlphaBlend with the source's
    // per-pixel alpha, so black can never be the key colour.
    const bool drawn =
        transparent != 0
            ? plat::TransparentBlt(dc, x, y, width, height, pictureDC, 0, 0, size.cx, size.cy, transparent)
            : plat::AlphaBlend(dc, x, y, width, height, pictureDC, 0, 0, size.cx, size.cy,
                               plat::BLENDFUNCTION{plat::AC_SRC_OVER, 0, 255, plat::AC_SRC_ALPHA});
    plat::SelectObject(pictureDC, previous);
    plat::DeleteDC(pictureDC);
    // The window is invalidated whether or not the blit succeeded.
    ShowLater(board);
    return drawn;
}

}  // namespace rg_Korvel_MingLingJi
