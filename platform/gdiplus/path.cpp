/*
 * Builds GDI+ paths on a Qt painter path, with figureOpen recording whether the current figure has
 * a point to join from. Each added line or arc first goes through JoinTo. JoinTo starts a figure
 * with a move or connects to the open one with a straight line. Closing a figure clears the flag
 * so the next shape starts a new one.
 */
#include "platform/gdiplus/path.h"

#include <cmath>

#include "platform/gdiplus/gdiplus_internal.h"

namespace plat {
namespace {

void JoinTo(GpPath& path, const QPointF& point)
{
    if (path.figureOpen) {
        path.path.lineTo(point);
    } else {
        path.path.moveTo(point);
        path.figureOpen = true;
    }
}

}  // namespace

GpStatus GdipCreatePath(int32_t fillMode, GpPath** path)
{
    if (GpStatus status = gdiplus::BeginMaking(path); status != Ok)
        return status;
    // An invalid fill mode returns before any path is allocated.
    if (fillMode != FillModeAlternate && fillMode != FillModeWinding)
        return InvalidParameter;
    if (GpStatus status = gdiplus::HandOut(new (std::nothrow) GpPath, path); status != Ok)
        return status;
    (*path)->path.setFillRule(fillMode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    return Ok;
}

GpStatus GdipClonePath(GpPath* path, GpPath** clone) { return gdiplus::CloneObject(path, clone); }
GpStatus GdipDeletePath(GpPath* path) { return gdiplus::Destroy(path); }

GpStatus GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2)
{
    if (!gdiplus::Started())
        return GdiplusNotInitialized;
    if (!path || !gdiplus::Finite({x1, y1, x2, y2}))
        return InvalidParameter;
    JoinTo(*path, QPointF(x1, y1));
    // The first point joins the current figure, then the segment itself runs to x2, y2.
    path->path.lineTo(x2, y2);
    return Ok;
}

GpStatus GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    if (!gdiplus::Started())
        return GdiplusNotInitialized;
    if (!path || !gdiplus::Finite({x, y, width, height, startAngle, sweepAngle}) || width < 0 || height < 0)
        return InvalidParameter;
    // Qt counts angles counter-clockwise on screen, GDI+ clockwise.
    const QRectF box(x, y, width, height);
    // A throwaway path finds the arc's start point on the ellipse so it is joined or moved to by
    // the same rule as lines. Angles are negated to turn GDI+ clockwise degrees into Qt's
    // counter-clockwise ones: a start of 90 becomes -90, the bottom of the box on screen.
    QPainterPath probe;
    probe.arcMoveTo(box, -startAngle);
    JoinTo(*path, probe.currentPosition());
    // A box with zero width or height draws no arc, leaving only the start point just added.
    if (width > 0 && height > 0)
        path->path.arcTo(box, -startAngle, -sweepAngle);
    return Ok;
}

GpStatus GdipClosePathFigure(GpPath* path)
{
    if (!gdiplus::Started())
        return GdiplusNotInitialized;
    if (!path)
        return InvalidParameter;
    // Only an open figure is closed. A second close in a row leaves the path unchanged and still
    // returns Ok.
    if (path->figureOpen)
        path->path.closeSubpath();
    path->figureOpen = false;
    return Ok;
}

}  // namespace plat
