#include "platform/gdiplus/pen.h"

#include <cmath>
#include <new>

#include "platform/gdiplus/gdiplus_internal.h"

namespace plat {
namespace {

bool ValidWidth(REAL width)
{
    return std::isfinite(width) && width >= 0;
}

bool ValidUnit(int32_t unit)
{
    return unit == UnitWorld || unit == UnitDisplay || unit == UnitPixel;
}

}  // namespace

GpStatus GdipCreatePen1(ARGB color, REAL width, int32_t unit, GpPen** pen)
{
    if (!pen)
        return InvalidParameter;
    *pen = nullptr;
    if (!gdiplus::Started())
        return GdiplusNotInitialized;
    if (!ValidWidth(width) || !ValidUnit(unit))
        return InvalidParameter;
    *pen = new (std::nothrow) GpPen{color, width, unit};
    return *pen ? Ok : OutOfMemory;
}

GpStatus GdipClonePen(GpPen* pen, GpPen** clone)
{
    if (!clone)
        return InvalidParameter;
    *clone = nullptr;
    if (!gdiplus::Started())
        return GdiplusNotInitialized;
    if (!pen)
        return InvalidParameter;
    *clone = new (std::nothrow) GpPen(*pen);
    return *clone ? Ok : OutOfMemory;
}

GpStatus GdipDeletePen(GpPen* pen)
{
    if (!pen)
        return InvalidParameter;
    delete pen;
    return Ok;
}

GpStatus GdipSetPenWidth(GpPen* pen, REAL width)
{
    if (!gdiplus::Started())
        return GdiplusNotInitialized;
    if (!pen || !ValidWidth(width))
        return InvalidParameter;
    pen->width = width;
    return Ok;
}

GpStatus GdipGetPenWidth(GpPen* pen, REAL* width)
{
    if (!pen || !width)
        return InvalidParameter;
    *width = pen->width;
    return Ok;
}

GpStatus GdipSetPenBrushFill(GpPen* pen, GpBrush* brush)
{
    if (!gdiplus::Started())
        return GdiplusNotInitialized;
    if (!pen || !brush)
        return InvalidParameter;
    pen->color = brush->color;
    return Ok;
}

}  // namespace plat
