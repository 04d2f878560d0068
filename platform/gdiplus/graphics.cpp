/*
 * Makes graphics objects for three kinds of target and carries out the figure-drawing calls on
 * them. The constructors check the out parameter and start-up through BeginMaking, then record the
 * target: an image's shared pixels, a device context, or a private 1x1 image for windows. Each
 * drawing call checks its pen or brush and its coordinates, then hands a lambda to Paint, which
 * opens a PainterScope on the graphics and runs the lambda on its painter. The smoothing mode
 * stored here is read by PainterScope when it sets up the painter. Stroke and Fill clear the brush
 * or the pen, so one draws only the outline and the other only the interior.
 */
#include "platform/gdiplus/graphics.h"

#include <QPainter>

#include <cmath>

#include "platform/gdi/gdi_internal.h"
#include "platform/gdiplus/graphics_painter.h"
#include "platform/gdiplus/gdiplus_internal.h"
#include "platform/window/window.h"

namespace plat {
namespace gdiplus {
namespace {

GpStatus NewGraphics(GpGraphics::Target target, std::shared_ptr<Pixels> pixels, HDC dc, GpGraphics** graphics)
{
    // The braces follow GpGraphics' field order: target, pixels, dc, smoothing. If the nothrow
    // allocation fails, HandOut leaves *graphics null and returns OutOfMemory.
    return HandOut(new (std::nothrow) GpGraphics{target, std::move(pixels), dc, SmoothingModeDefault}, graphics);
}

GpStatus FromHdc(HDC dc, GpGraphics** graphics)
{
    if (GpStatus status = BeginMaking(graphics); status != Ok)
        return status;
    // A context for which gdi::ContextOf gives null is refused when the graphics is made, not at
    // its first drawing call.
    if (!gdi::ContextOf(dc))
        return InvalidParameter;
    return NewGraphics(GpGraphics::Target::Context, nullptr, dc, graphics);
}

GpStatus FromHwnd(HWND window, GpGraphics** graphics)
{
    if (GpStatus status = BeginMaking(graphics); status != Ok)
        return status;
    // A null window is accepted; only a non-null handle has to name a live window.
    if (window && !IsWindow(window))
        return InvalidParameter;
    auto pixels = std::make_shared<Pixels>();
    // Drawing calls on a Measure graphics go through the pixels branch of PainterScope, so they
    // need an image to paint on; this 1x1 image takes what they draw and is never shown.
    pixels->image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    return NewGraphics(GpGraphics::Target::Measure, std::move(pixels), nullptr, graphics);
}

QPen ToQPen(const GpPen& pen)
{
    QPen result(ToQColor(pen.color));
    result.setWidthF(pen.width);
    // Flat caps and miter joins are set explicitly rather than taken from Qt's pen defaults.
    result.setCapStyle(Qt::FlatCap);
    result.setJoinStyle(Qt::MiterJoin);
    return result;
}

// One figure with a pen or a brush; null objects and coordinates that are not finite are
// InvalidParameter.
template <typename Draw>
GpStatus Stroke(GpGraphics* graphics, GpPen* pen, std::initializer_list<REAL> values, Draw draw)
{
    // The pen and the coordinates are checked before Paint, so a null pen is InvalidParameter even
    // before start-up, and no lock is taken for a rejected call.
    if (!pen || !Finite(values))
        return InvalidParameter;
    return Paint(graphics, [&](QPainter& painter) {
        painter.setPen(ToQPen(*pen));
        // A painter borrowed from a device context may still carry a brush, which would otherwise
        // fill the interior of the ellipse or path.
        painter.setBrush(Qt::NoBrush);
        draw(painter);
    });
}

template <typename Draw>
GpStatus Fill(GpGraphics* graphics, GpBrush* brush, std::initializer_list<REAL> values, Draw draw)
{
    if (!brush || !Finite(values))
        return InvalidParameter;
    return Paint(graphics, [&](QPainter& painter) {
        // Clearing the pen keeps any pen the painter carries from adding an outline to the fill.
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(brush->color));
        draw(painter);
    });
}

QPainterPath ArcPath(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    const QRectF box(x, y, width, height);
    QPainterPath arc;
    // GDI+ angles run clockwise on a y-down display and Qt's arc angles run counter-clockwise, so
    // both angles are negated. Starting at 0 with a sweep of 90 gives arcTo(box, 0, -90), which
    // runs from 3 o'clock down to 6 o'clock. arcMoveTo places the start point so that arcTo adds
    // no line from the path's origin at (0, 0).
    arc.arcMoveTo(box, -startAngle);
    arc.arcTo(box, -startAngle, -sweepAngle);
    return arc;
}

}  // namespace
}  // namespace gdiplus

using namespace gdiplus;

GpStatus GdipCreateFromHDC(HDC dc, GpGraphics** graphics) { return FromHdc(dc, graphics); }
// The device argument is ignored, and the ICM window variant below behaves the same as the plain
// one.
GpStatus GdipCreateFromHDC2(HDC dc, void*, GpGraphics** graphics) { return FromHdc(dc, graphics); }
GpStatus GdipCreateFromHWND(HWND window, GpGraphics** graphics) { return FromHwnd(window, graphics); }
GpStatus GdipCreateFromHWNDICM(HWND window, GpGraphics** graphics) { return FromHwnd(window, graphics); }

GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics)
{
    if (GpStatus status = BeginMaking(graphics); status != Ok)
        return status;
    if (!image)
        return InvalidParameter;
    // The graphics holds its own reference to the shared pixels, so they stay alive after
    // GdipDisposeImage until the graphics is deleted as well.
    return NewGraphics(GpGraphics::Target::Image, image->pixels, nullptr, graphics);
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics) { return Destroy(graphics); }

GpStatus GdipSetSmoothingMode(GpGraphics* graphics, int32_t mode)
{
    // Start-up is checked before the arguments here; GdipGetSmoothingMode does not check start-up
    // at all.
    if (!Started())
        return GdiplusNotInitialized;
    // Any in-range value other than the three anti-aliased modes is stored as it is and draws
    // aliased.
    if (!graphics || mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias8x8)
        return InvalidParameter;
    graphics->smoothing = mode;
    return Ok;
}

GpStatus GdipGetSmoothingMode(GpGraphics* graphics, int32_t* mode)
{
    if (!graphics || !mode)
        return InvalidParameter;
    *mode = graphics->smoothing;
    return Ok;
}

GpStatus GdipGraphicsClear(GpGraphics* graphics, ARGB color)
{
    // This is worked out before Paint: a null graphics simply gives false, and Paint then rejects
    // the call.
    const bool withAlpha = graphics && graphics->target != GpGraphics::Target::Context;
    return Paint(graphics, [&](QPainter& painter) {
        QColor fill = ToQColor(color);
        if (!withAlpha) {
            // No alpha to keep: what the colour leaves over black.
            const double alpha = fill.alphaF();
            // The colour is premultiplied into an opaque colour. For example, 0x80FF0000 has alpha
            // 128/255 ≈ 0.502, so it becomes about (128, 0, 0) at full alpha.
            fill = QColor::fromRgbF(fill.redF() * alpha, fill.greenF() * alpha, fill.blueF() * alpha);
        }
        // Dropping the transform makes the rectangle cover the whole device. Source mode then
        // replaces each pixel, alpha included, instead of blending the colour over it.
        painter.resetTransform();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRect(0, 0, painter.device()->width(), painter.device()->height()), fill);
    });
}

GpStatus GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height)
{
    return Fill(graphics, brush, {x, y, width, height},
                [&](QPainter& painter) { painter.drawEllipse(QRectF(x, y, width, height)); });
}

GpStatus GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height)
{
    return Stroke(graphics, pen, {x, y, width, height},
                  [&](QPainter& painter) { painter.drawEllipse(QRectF(x, y, width, height)); });
}

GpStatus GdipDrawArc(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                     REAL sweepAngle)
{
    // The two angles go through the same finiteness check as the box.
    return Stroke(graphics, pen, {x, y, width, height, startAngle, sweepAngle}, [&](QPainter& painter) {
        painter.drawPath(ArcPath(x, y, width, height, startAngle, sweepAngle));
    });
}

GpStatus GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path)
{
    // The path is checked before the brush and before start-up. A path's own coordinates are not
    // checked, which is why the list of values is empty.
    if (!path)
        return InvalidParameter;
    return Fill(graphics, brush, {}, [&](QPainter& painter) { painter.drawPath(path->path); });
}

GpStatus GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path)
{
    if (!path)
        return InvalidParameter;
    return Stroke(graphics, pen, {}, [&](QPainter& painter) { painter.drawPath(path->path); });
}

}  // namespace plat
