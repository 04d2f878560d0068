#include "platform/gdiplus/brush.h"

#include <new>

#include "platform/gdiplus/gdiplus_internal.h"

namespace plat {

GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush)
{
    if (!brush)
        return InvalidParameter;
    *brush = nullptr;
    if (!gdiplus::Started())
        return GdiplusNotInitialized;
    *brush = new (std::nothrow) GpBrush{BrushTypeSolidColor, color};
    return *brush ? Ok : OutOfMemory;
}

GpStatus GdipCloneBrush(GpBrush* brush, GpBrush** clone)
{
    if (!clone)
        return InvalidParameter;
    *clone = nullptr;
    if (!gdiplus::Started())
        return GdiplusNotInitialized;
    if (!brush)
        return InvalidParameter;
    *clone = new (std::nothrow) GpBrush(*brush);
    return *clone ? Ok : OutOfMemory;
}

GpStatus GdipDeleteBrush(GpBrush* brush)
{
    if (!brush)
        return InvalidParameter;
    delete brush;
    return Ok;
}

GpStatus GdipGetBrushType(GpBrush* brush, int32_t* type)
{
    if (!brush || !type)
        return InvalidParameter;
    *type = brush->type;
    return Ok;
}

GpStatus GdipGetSolidFillColor(GpSolidFill* brush, ARGB* color)
{
    if (!brush || !color)
        return InvalidParameter;
    *color = brush->color;
    return Ok;
}

}  // namespace plat
