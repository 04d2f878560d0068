// GDI+ paths: figures of lines and elliptical arcs.
#pragma once

#include <cstdint>

#include "platform/gdiplus/types.h"

namespace plat {

// An empty path filled by the alternate (even-odd) or winding rule.
GpStatus GdipCreatePath(int32_t fillMode, GpPath** path);
GpStatus GdipClonePath(GpPath* path, GpPath** clone);
GpStatus GdipDeletePath(GpPath* path);

// Lines and arcs go into the current figure: each one after the first is joined to the end of
// the previous one by a straight line. Angles are degrees clockwise from the positive x axis.
// An arc whose box has no width or height adds its start point.
GpStatus GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2);
GpStatus GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
// Closes the current figure; the next line or arc starts a new one.
GpStatus GdipClosePathFigure(GpPath* path);

}  // namespace plat
