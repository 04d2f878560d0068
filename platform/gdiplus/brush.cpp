/*
 * Creates, clones, deletes and reads GDI+ brushes, all of them solid fills. Creation allocates
 * with nothrow new and passes the result to the shared HandOut helper, so a failed allocation does
 * not throw.
 */
#include "platform/gdiplus/brush.h"

#include "platform/gdiplus/gdiplus_internal.h"

namespace plat {

GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush)
{
    if (GpStatus status = gdiplus::BeginMaking(brush); status != Ok)
        return status;
    return gdiplus::HandOut(new (std::nothrow) GpBrush{BrushTypeSolidColor, color}, brush);
}

GpStatus GdipCloneBrush(GpBrush* brush, GpBrush** clone) { return gdiplus::CloneObject(brush, clone); }
GpStatus GdipDeleteBrush(GpBrush* brush) { return gdiplus::Destroy(brush); }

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
