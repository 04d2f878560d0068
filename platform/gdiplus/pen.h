// GDI+ pens: a colour (or a brush's fill) and a width, drawn centred on the outline with flat
// ends and mitred joins.
#pragma once

#include <cstdint>

#include "platform/gdiplus/types.h"

namespace plat {

// The width is in the pen's unit (world, display and pixel units are device pixels); a width
// of 0 draws one pixel wide.
GpStatus GdipCreatePen1(ARGB color, REAL width, int32_t unit, GpPen** pen);
GpStatus GdipClonePen(GpPen* pen, GpPen** clone);
GpStatus GdipDeletePen(GpPen* pen);
GpStatus GdipSetPenWidth(GpPen* pen, REAL width);
GpStatus GdipGetPenWidth(GpPen* pen, REAL* width);
// The pen strokes with the brush's fill from now on.
GpStatus GdipSetPenBrushFill(GpPen* pen, GpBrush* brush);

}  // namespace plat
