// Ternary raster operations on 32-bit pixels (private to the layer; uses Qt).
#pragma once

#include <QImage>
#include <QPainter>

#include <cstdint>

namespace plat::gdi {

// True when the operation reads the source (resp. the pattern).
bool RopUsesSource(uint32_t rop);
bool RopUsesPattern(uint32_t rop);

// Combines `source` (may be null when the operation does not read it) at `sourceOrigin` into
// `destination` over `area`, pixel by pixel, with the brush colour as pattern. Clipped to both
// images. The result is opaque. False, with nothing written, when the copy of the source that an
// overlapping blit needs could not be allocated.
bool BlitPixels(QImage& destination, const QRect& area, const QImage* source, const QPoint& sourceOrigin,
                uint32_t rop, QRgb pattern);

// The same onto a painter whose pixels cannot be read: the operations that Qt's raster
// operations express; others fall back to a plain copy. `source` is opaque RGB32 of area's size.
void BlitWithPainter(QPainter& painter, const QRect& area, const QImage* source, uint32_t rop, const QBrush& pattern);

}  // namespace plat::gdi
