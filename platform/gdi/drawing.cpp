/*
 * Draws lines, figures, text, pixels and block copies on device contexts with Qt. Each call
 * resolves its handle with ContextOf, and Prepare then sets the context's painter from the
 * selected pen, brush and background. Text calls read the selected font, colours and alignment.
 * Pixel writes and block copies on a context that has an image end its painter and write the image
 * directly, while painter-only contexts draw through the painter. LineTo and TextOut with
 * TA_UPDATECP share the context's current position.
 */
#include "platform/gdi/drawing.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QPolygon>

#include <vector>

#include "platform/gdi/device_context_internal.h"
#include "platform/gdi/raster_ops.h"
#include "platform/window/qt_text.h"

namespace plat {
namespace gdi {
namespace {

// The context's painter set up with its pen, brush and background for a figure.
QPainter* Prepare(DeviceContext& context, bool withPen, bool withBrush)
{
    // A null painter makes the calling drawing function fail.
    QPainter* painter = context.Painter();
    if (!painter)
        return nullptr;
    // The pen and brush are dereferenced only when asked for, so fills and text need neither
    // selected.
    painter->setPen(withPen ? context.pen->pen : QPen(Qt::NoPen));
    painter->setBrush(withBrush ? context.brush->brush : QBrush(Qt::NoBrush));
    // Qt paints the gaps of dashed pens and hatched brushes with the background colour only in
    // OpaqueMode.
    painter->setBackgroundMode(context.backMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    painter->setBackground(ToQColor(context.backColor));
    // Hatches and patterns are aligned to the painter's origin, whatever an earlier call left set.
    painter->setBrushOrigin(0, 0);
    return painter;
}

QString TextOf(std::u16string_view text)
{
    // The text outlives every use below, so Qt may read it in place.
    return QString::fromRawData(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// Outlines of figures: GDI's rectangles cover [left, right) with the pen inside, Qt's outline of
// a rectangle of width w covers w + 1 pixels, so the figure is one pixel narrower here.
QRect FigureRect(int left, int top, int right, int bottom)
{
    // For example, Rectangle(0, 0, 10, 10) becomes QRect(0, 0, 9, 9), whose outline covers pixels
    // 0 to 9.
    return QRect(left, top, right - left - 1, bottom - top - 1);
}

QVector<QPoint> ToQPoints(const POINT* points, int count)
{
    QVector<QPoint> result;
    result.reserve(count);
    for (int i = 0; i < count; ++i)
        result.append(QPoint(points[i].x, points[i].y));
    return result;
}

// An opaque copy of part of a picture (alpha dropped), for painters that blend otherwise; a null
// image when the copy's memory could not be had.
QImage OpaqueCopy(const QImage& image, const QRect& area)
{
    // The copy has the whole area's size even where the area runs off the picture; those parts
    // stay opaque black from the fill.
    QImage copy(area.size(), QImage::Format_RGB32);
    if (copy.isNull())
        return copy;
    copy.fill(0xFF000000);
    QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        auto* out = reinterpret_cast<uint32_t*>(copy.scanLine(y - area.top()));
        for (int x = inside.left(); x <= inside.right(); ++x)
            out[x - area.left()] = 0xFF000000u | (in[x] & 0xFFFFFF);
    }
    return copy;
}

bool Blit(HDC destination, const QRect& area, HDC source, const QRect& sourceArea, uint32_t rop)
{
    DeviceContext* target = ContextOf(destination);
    // An empty destination area is a failure, not a no-op.
    if (!target || area.width() <= 0 || area.height() <= 0)
        return false;
    const QImage* sourceImage = nullptr;
    // Only operations that read the source need a source context with an image; the others accept
    // a null source.
    if (RopUsesSource(rop)) {
        DeviceContext* from = ContextOf(source);
        if (!from || !from->Image() || sourceArea.width() <= 0 || sourceArea.height() <= 0)
            return false;
        sourceImage = from->Image();
    }
    QImage scaled;
    QPoint sourceOrigin = sourceArea.topLeft();
    // The images made on the way are as large as the areas: one whose memory could not be had
    // (an area no screen holds) refuses the copy rather than be written to.
    if (sourceImage && sourceArea.size() != area.size()) {
        // Differing sizes stretch the source area to the destination's with nearest-pixel
        // sampling. For example, 4 x 4 copied to 8 x 8 repeats each pixel twice each way. The
        // scaled copy then starts at (0, 0).
        scaled = sourceImage->copy(sourceArea).scaled(area.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (scaled.isNull())
            return false;
        sourceImage = &scaled;
        sourceOrigin = QPoint(0, 0);
    }
    const Brush& brush = *target->brush;
    if (QImage* image = target->Image()) {
        // The context's own painter is ended so that it no longer holds the image while BlitPixels
        // writes its pixels directly.
        target->EndPainter();
        // Raster operations on images see only the brush's colour, made opaque, as the pattern; a
        // hatch or pattern image is not used.
        QRgb pattern = 0xFF000000u | ToQColor(brush.color).rgb();
        return BlitPixels(*image, area, sourceImage, sourceOrigin, rop, pattern);
    }
    QPainter* painter = target->Painter();
    if (!painter)
        return false;
    // A painter-only context gets an opaque copy of just the area used, so a source with alpha is
    // not blended.
    QImage opaque;
    if (sourceImage) {
        opaque = OpaqueCopy(*sourceImage, QRect(sourceOrigin, area.size()));
        if (opaque.isNull())
            return false;
    }
    BlitWithPainter(*painter, area, sourceImage ? &opaque : nullptr, rop, brush.brush);
    return true;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

bool LineTo(HDC dc, int x, int y)
{
    DeviceContext* context = ContextOf(dc);
    if (!context)
        return false;
    QPainter* painter = Prepare(*context, true, false);
    if (!painter)
        return false;
    QPoint end(x, y);
    // A line to the current position draws nothing but still succeeds.
    if (end != context->position)
        painter->drawLine(context->position, end);
    // The position moves even when nothing was drawn.
    context->position = end;
    return true;
}

bool Polyline(HDC dc, const POINT* points, int count)
{
    DeviceContext* context = ContextOf(dc);
    // A polyline needs at least two points; count must not exceed the array.
    if (!context || !points || count < 2)
        return false;
    QPainter* painter = Prepare(*context, true, false);
    if (!painter)
        return false;
    QVector<QPoint> line = ToQPoints(points, count);
    painter->drawPolyline(line.constData(), count);
    return true;
}

namespace {

// Outlines with the selected pen and fills with the selected brush; an empty box draws nothing
// but is no failure.
template <typename Draw>
bool DrawFigure(HDC dc, int left, int top, int right, int bottom, Draw draw)
{
    DeviceContext* context = ContextOf(dc);
    if (!context)
        return false;
    QPainter* painter = Prepare(*context, true, true);
    if (!painter)
        return false;
    // A box whose right is left of its left is empty, not flipped. For example, left 5 and right 3
    // draws nothing.
    if (right - left >= 1 && bottom - top >= 1)
        draw(*painter, FigureRect(left, top, right, bottom));
    return true;
}

}  // namespace

bool Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    return DrawFigure(dc, left, top, right, bottom,
                      [](QPainter& painter, const auto& box) { painter.drawRect(box); });
}

bool RoundRect(HDC dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    return DrawFigure(dc, left, top, right, bottom, [&](QPainter& painter, const auto& box) {
        // The corner sizes are full ellipse widths and heights, so the radii are half: cornerWidth
        // 8 gives radius 4.
        const double radiusX = cornerWidth / 2.0;
        const double radiusY = cornerHeight / 2.0;
        const QPen pen = painter.pen();
        // Dashed or wider pens keep Qt's own stroke.
        if (pen.style() != Qt::SolidLine || pen.width() > 1) {
            painter.drawRoundedRect(box, radiusX, radiusY);
            return;
        }
        // A thin outline is filled as the ring between two shapes rather than stroked: a stroke
        // along pixel edges rounds each corner its own way, a fill takes the pixels whose centres
        // lie inside and so keeps the four corners alike.
        const QRectF outer(left, top, right - left, bottom - top);
        // The outer shape spans the full [left, right) box rather than FigureRect's narrower one,
        // because a fill takes the pixels whose centres lie inside.
        QPainterPath inside;
        // The inner shape is one pixel in on each side with radii one smaller (never below 0), so
        // the ring is one pixel wide.
        inside.addRoundedRect(outer.adjusted(1, 1, -1, -1), std::max(radiusX - 1, 0.0), std::max(radiusY - 1, 0.0));
        QPainterPath ring;
        // With odd-even filling, the area inside both shapes drops out and only the ring remains.
        ring.setFillRule(Qt::OddEvenFill);
        ring.addRoundedRect(outer, radiusX, radiusY);
        ring.addPath(inside);
        painter.fillPath(inside, painter.brush());
        painter.fillPath(ring, pen.color());
    });
}

bool Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    return DrawFigure(dc, left, top, right, bottom,
                      [](QPainter& painter, const auto& box) { painter.drawEllipse(box); });
}

bool Polygon(HDC dc, const POINT* points, int count)
{
    DeviceContext* context = ContextOf(dc);
    if (!context || !points || count < 2)
        return false;
    QPainter* painter = Prepare(*context, true, true);
    if (!painter)
        return false;
    QVector<QPoint> polygon = ToQPoints(points, count);
    // With WINDING, every area the outline circles is filled; otherwise self-crossing regions
    // alternate between in and out.
    painter->drawPolygon(polygon.constData(), count,
                         context->polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return true;
}

bool FillRect(HDC dc, const RECT& rect, HBRUSH brush)
{
    DeviceContext* context = ContextOf(dc);
    auto fill = BrushOf(brush);
    if (!context || !fill)
        return false;
    QPainter* painter = Prepare(*context, false, false);
    if (!painter)
        return false;
    // An empty rectangle draws nothing but succeeds, as long as the context and brush are valid.
    if (!rect.IsEmpty())
        painter->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), fill->brush);
    return true;
}

bool FrameRect(HDC dc, const RECT& rect, HBRUSH brush)
{
    // An empty rectangle only reports whether the context and brush are valid, as FillRect would.
    if (rect.IsEmpty())
        return ContextOf(dc) && BrushOf(brush);
    // The four one-pixel edges, each filled with the brush.
    const RECT edges[] = {
        {rect.left, rect.top, rect.right, rect.top + 1},
        {rect.left, rect.bottom - 1, rect.right, rect.bottom},
        {rect.left, rect.top, rect.left + 1, rect.bottom},
        {rect.right - 1, rect.top, rect.right, rect.bottom},
    };
    for (const RECT& edge : edges) {
        // The first edge that fails stops the frame, and any edges already drawn stay.
        if (!FillRect(dc, edge, brush))
            return false;
    }
    return true;
}

bool TextOut(HDC dc, int x, int y, std::u16string_view text)
{
    DeviceContext* context = ContextOf(dc);
    if (!context)
        return false;
    QPainter* painter = Prepare(*context, false, false);
    if (!painter)
        return false;
    const Font& font = *context->font;
    QString line = TextOf(text);
    QFontMetrics metrics(font.font);
    int width = metrics.horizontalAdvance(line);
    int height = metrics.height();
    bool updatePosition = (context->textAlign & TA_UPDATECP) != 0;
    QPoint reference = updatePosition ? context->position : QPoint(x, y);
    // TA_CENTER's bits include TA_RIGHT's, so this mask yields TA_LEFT, TA_RIGHT or TA_CENTER;
    // TA_BASELINE likewise includes TA_BOTTOM.
    UINT horizontal = context->textAlign & TA_CENTER;
    UINT vertical = context->textAlign & TA_BASELINE;
    // Offsets are relative to the reference point. For example, TA_CENTER with width 40 gives left
    // -20, and TA_BASELINE lifts the top by the ascent so the baseline falls on the point.
    int left = horizontal == TA_CENTER ? -width / 2 : horizontal == TA_RIGHT ? -width : 0;
    int top = vertical == TA_BASELINE ? -metrics.ascent() : vertical == TA_BOTTOM ? -height : 0;

    painter->save();
    painter->translate(reference);
    // Escapement is in tenths of a degree counterclockwise, and Qt rotates clockwise, so 900 turns
    // the text 90 degrees up.
    if (font.info.escapement != 0)
        painter->rotate(-font.info.escapement / 10.0);
    if (context->backMode == OPAQUE)
        painter->fillRect(QRect(left, top, width, height), ToQColor(context->backColor));
    painter->setFont(font.font);
    painter->setPen(ToQColor(context->textColor));
    // drawText places text by its baseline, hence the top plus the ascent.
    painter->drawText(QPoint(left, top + metrics.ascent()), line);
    painter->restore();

    if (updatePosition)
        context->position.rx() += horizontal == TA_RIGHT ? -width : horizontal == TA_CENTER ? 0 : width;
    return true;
}

int DrawText(HDC dc, std::u16string_view text, RECT* rect, UINT format)
{
    DeviceContext* context = ContextOf(dc);
    if (!context || !rect)
        return 0;
    const Font& font = *context->font;
    QFontMetrics metrics(font.font);
    QString content = TextOf(text);
    int flags = 0;
    // DT_CENTER wins when both DT_CENTER and DT_RIGHT are set.
    flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        // Vertical alignment applies only to single lines; multi-line text always starts at the
        // top.
        flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
    }
    if (format & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    if (format & DT_EXPANDTABS)
        flags |= Qt::TextExpandTabs;
    if (format & DT_NOCLIP)
        flags |= Qt::TextDontClip;
    // Without DT_NOPREFIX, an ampersand marks the next character as a mnemonic and is not drawn
    // itself.
    if (!(format & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    QRect box(rect->left, rect->top, rect->Width(), rect->Height());
    // Eliding applies only with DT_SINGLELINE. A rectangle with right before left elides to width
    // 0.
    if ((format & DT_END_ELLIPSIS) && (format & DT_SINGLELINE))
        content = metrics.elidedText(content, Qt::ElideRight, std::max(0, box.width()),
                                     (flags & Qt::TextShowMnemonic) ? Qt::TextShowMnemonic : 0);
    if (format & DT_CALCRECT) {
        // Without word breaks the limit is 1 << 20, so no line wraps while it is measured.
        int limit = (format & DT_WORDBREAK) ? std::max(1, box.width()) : 1 << 20;
        // Measuring with left and top alignment only gives the same size, and only the size is
        // used.
        QRect needed = metrics.boundingRect(QRect(box.left(), box.top(), limit, 1 << 20),
                                            flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter |
                                                      Qt::AlignBottom),
                                            content);
        // A single line counts as the font's full cell, the same as the drawing path returns.
        int height = (format & DT_SINGLELINE) ? metrics.height() : needed.height();
        // Only right and bottom change; left and top stay as given.
        rect->right = rect->left + needed.width();
        rect->bottom = rect->top + height;
        return height;
    }
    QPainter* painter = Prepare(*context, false, false);
    if (!painter)
        return 0;
    // The opaque background covers the text's bounding box clipped to the rectangle, not the whole
    // rectangle.
    QRect drawn = metrics.boundingRect(box, flags, content);
    painter->save();
    if (context->backMode == OPAQUE)
        painter->fillRect(drawn.intersected(box), ToQColor(context->backColor));
    painter->setFont(font.font);
    painter->setPen(ToQColor(context->textColor));
    painter->drawText(box, flags, content);
    painter->restore();
    // One line is as high as the font's cell, as text measurement says.
    return (format & DT_SINGLELINE) ? metrics.height() : drawn.height();
}

bool GetTextExtentPoint32(HDC dc, std::u16string_view text, SIZE* size)
{
    DeviceContext* context = ContextOf(dc);
    if (!context || !size)
        return false;
    QFontMetrics metrics(context->font->font);
    size->cx = metrics.horizontalAdvance(TextOf(text));
    size->cy = metrics.height();
    return true;
}

bool GetTextMetrics(HDC dc, TEXTMETRIC* out)
{
    DeviceContext* context = ContextOf(dc);
    if (!context || !out)
        return false;
    const QFont& font = context->font->font;
    QFontMetrics metrics(font);
    out->ascent = metrics.ascent();
    out->descent = metrics.descent();
    out->height = metrics.height();
    // A font sized in points has a pixelSize of -1, which makes this the height plus one.
    out->internalLeading = std::max(0, metrics.height() - font.pixelSize());
    out->externalLeading = std::max(0, metrics.leading());
    out->aveCharWidth = metrics.averageCharWidth();
    out->maxCharWidth = metrics.maxWidth();
    return true;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    QImage* image = ImageOf(dc);
    // Only memory contexts have an image here, so the other contexts always answer CLR_INVALID.
    if (!image || !image->rect().contains(x, y))
        return CLR_INVALID;
    return FromQRgb(image->pixel(x, y));
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
    DeviceContext* context = ContextOf(dc);
    if (!context)
        return CLR_INVALID;
    if (QImage* image = context->Image()) {
        if (!image->rect().contains(x, y))
            return CLR_INVALID;
        context->EndPainter();
        // The pixel is written fully opaque, so an ARGB image gets alpha 255 there.
        image->setPixel(x, y, 0xFF000000u | ToQColor(color).rgb());
        // The colour is returned without its top byte.
        return color & 0xFFFFFF;
    }
    // Contexts without an image draw one point with a one-pixel pen, and the point is not checked
    // against any bounds.
    QPainter* painter = context->Painter();
    if (!painter)
        return CLR_INVALID;
    painter->save();
    painter->setPen(QPen(ToQColor(color), 1));
    painter->drawPoint(x, y);
    painter->restore();
    return color & 0xFFFFFF;
}

bool BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, uint32_t rop)
{
    // Equal source and destination sizes mean Blit copies without scaling.
    return Blit(destination, QRect(x, y, width, height), source, QRect(sourceX, sourceY, width, height), rop);
}

bool StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, uint32_t rop)
{
    return Blit(destination, QRect(x, y, width, height), source, QRect(sourceX, sourceY, sourceWidth, sourceHeight),
                rop);
}

}  // namespace plat
