/*
 * Creates GDI+ paths and adds a rounded-rectangle outline built from line and arc segments. Each
 * segment's failure is recorded in the path's last status.
 */
#include "drawing/gdiplus_path.h"

namespace rg_pelmar_gdiplus {

int rg_GPLuJingLei::Create()
{
    return RecordResult(m_Path.lastStatus, plat::GdipCreatePath(plat::FillModeAlternate, m_Path.object.Replace()));
}

int32_t rg_GPLuJingLei::AddRoundedRectangle(float x, float y, float width, float height, float cornerWidth,
                                           float cornerHeight)
{
    const float right = x + width;
    const float bottom = y + height;
    const float rw = cornerWidth / 2;
    const float rh = cornerHeight / 2;
    plat::GpPath* path = GetHandle();
    plat::GpStatus status = plat::Ok;
    // Both helpers write the shared status, so the value returned is whatever the final arc gave.
    auto line = [&](float x1, float y1, float x2, float y2) {
        status = plat::GdipAddPathLine(path, x1, y1, x2, y2);
        RecordFailure(m_Path.lastStatus, status);
    };
    auto arc = [&](float left, float top, float start) {
        status = plat::GdipAddPathArc(path, left, top, cornerWidth, cornerHeight, start, 90);
        RecordFailure(m_Path.lastStatus, status);
    };
    // Example: x=0, y=0, width 100, height 50 and corners 20 by 10 give rw=10 and rh=5. The top
    // edge runs from (10,0) to (90,0), and the first arc's box sits at (80,0), sweeping 90 degrees
    // from 270 into the right edge, which starts at (100,5).
    line(x + rw, y, right - rw, y);
    arc(right - cornerWidth, y, 270);
    line(right, y + rh, right, bottom - rh);
    arc(right - cornerWidth, bottom - cornerHeight, 0);
    line(right - rw, bottom, x + rw, bottom);
    arc(x, bottom - cornerHeight, 90);
    line(x, bottom - rh, x, y + rh);
    arc(x, y, 180);
    return status;
}

bool rg_GPLuJingLei::Equals(const CTesObject& other) const
{
    return CTesObject::Equals(other) && static_cast<const rg_GPLuJingLei&>(other).GetHandle() == GetHandle();
}

}  // namespace rg_pelmar_gdiplus
