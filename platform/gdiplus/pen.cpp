/*
 * Pens are plain records of colour, width and unit. These functions check input and set or read
 * those fields, and hand creation, cloning and deletion to the shared gdiplus helpers.
 */
#include "platform/gdiplus/pen.h"

#include <cmath>

#include "platform/gdiplus/gdiplus_internal.h"

namespace plat {
namespace {

bool ValidWidth(REAL width)
{
    return std::isfinite(width) && width >= 0;
}

// Point, inch, document and millimetre units are refused with InvalidParameter.
bool ValidUnit(int32_t unit)
{
    return unit == UnitWorld || unit == UnitDisplay || unit == UnitPixel;
}

}  // namespace

GpStatus GdipCreatePen1(ARGB color, REAL width, int32_t unit, GpPen** pen)
{
    if (GpStatus status = gdiplus::BeginMaking(pen); status != Ok)
        return status;
    if (!ValidWidth(width) || !ValidUnit(unit))
        return InvalidParameter;
    return gdiplus::HandOut(new (std::nothrow) GpPen{color, width, unit}, pen);
}

GpStatus GdipClonePen(GpPen* pen, GpPen** clone) { return gdiplus::CloneObject(pen, clone); }
GpStatus GdipDeletePen(GpPen* pen) { return gdiplus::Destroy(pen); }

GpStatus GdipSetPenWidth(GpPen* pen, REAL width)
{
    if (!gdiplus::Started())
        return GdiplusNotInitialized;
    if (!pen || !ValidWidth(width))
        return InvalidParameter;
    pen->width = width;
    return Ok;
}

// Unlike the setters, reading the width does not check that GDI+ has been started.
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
    // The brush's colour is copied into the pen now, and the pen keeps no link to the brush.
    pen->color = brush->color;
    return Ok;
}

}  // namespace plat
