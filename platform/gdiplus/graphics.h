// GDI+ graphics: drawing on a bitmap, on a device context or (measuring only) for a window.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gdiplus/types.h"
#include "platform/window/types.h"

namespace plat {

// A graphics on a device context draws where the context draws (into the bitmap selected into
// a memory context, through the painter of a paint message's context), in the same device
// pixels and colours as GDI does there. The device handle of GdipCreateFromHDC2 is not used.
GpStatus GdipCreateFromHDC(HDC dc, GpGraphics** graphics);
GpStatus GdipCreateFromHDC2(HDC dc, void* device, GpGraphics** graphics);
// Windows are painted only inside their paint message: a graphics made for a window measures
// text, and what is drawn on it is discarded (as on a window's GetDC context).
GpStatus GdipCreateFromHWND(HWND window, GpGraphics** graphics);
GpStatus GdipCreateFromHWNDICM(HWND window, GpGraphics** graphics);
// A graphics drawing into the image. It keeps the pixels alive; any thread may draw with it,
// one thread at a time per graphics.
GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
GpStatus GdipDeleteGraphics(GpGraphics* graphics);

// The anti-aliased modes are SmoothingModeHighQuality, SmoothingModeAntiAlias and
// SmoothingModeAntiAlias8x8; the default draws aliased.
GpStatus GdipSetSmoothingMode(GpGraphics* graphics, int32_t mode);
GpStatus GdipGetSmoothingMode(GpGraphics* graphics, int32_t* mode);

// Every pixel of the target becomes the colour, alpha included (on a device context without
// alpha: the colour over black).
GpStatus GdipGraphicsClear(GpGraphics* graphics, ARGB color);

// Figures in float coordinates; colours with alpha blend over what is there.
GpStatus GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height);
// Angles are degrees clockwise from the positive x axis.
GpStatus GdipDrawArc(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                     REAL sweepAngle);
// Open figures are filled as if closed and stroked open.
GpStatus GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path);
GpStatus GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path);

// Text in the layout rectangle: lines break at word boundaries within its width and what lies
// outside it is clipped; a width or height of 0 leaves that direction unbounded. As GDI+ does,
// a sixth of the em size is kept free on the left and on the right. Every string format is the
// default format (null stands for it too).
GpStatus GdipDrawString(GpGraphics* graphics, std::u16string_view text, const GpFont* font, const RectF* layout,
                        const GpStringFormat* format, const GpBrush* brush);
// The box the text takes when drawn so: at the layout's origin, its width and height limited
// by the layout's where those are not 0. The optional counts are the text's length in UTF-16
// units and its number of lines.
GpStatus GdipMeasureString(GpGraphics* graphics, std::u16string_view text, const GpFont* font, const RectF* layout,
                           const GpStringFormat* format, RectF* bounds, int32_t* codepointsFitted,
                           int32_t* linesFilled);

}  // namespace plat
