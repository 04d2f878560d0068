// GDI+ brushes: solid fills.
#pragma once

#include <cstdint>

#include "platform/gdiplus/types.h"

namespace plat {

GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush);
GpStatus GdipCloneBrush(GpBrush* brush, GpBrush** clone);
GpStatus GdipDeleteBrush(GpBrush* brush);
// BrushTypeSolidColor for every brush there is.
GpStatus GdipGetBrushType(GpBrush* brush, int32_t* type);
GpStatus GdipGetSolidFillColor(GpSolidFill* brush, ARGB* color);

}  // namespace plat
