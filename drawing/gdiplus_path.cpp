#include "drawing/gdiplus_path.h"

namespace rg_pelmar_gdiplus {

rg_GPLuJingLei::rg_GPLuJingLei(const rg_GPLuJingLei& other) : CTesObject(other)
{
    CopyFrom(other);
}

rg_GPLuJingLei& rg_GPLuJingLei::operator=(const rg_GPLuJingLei& other)
{
    CopyFrom(other);
    return *this;
}

int rg_GPLuJingLei::Create()
{
    return RecordResult(m_LastStatus, plat::GdipCreatePath(plat::FillModeAlternate, m_Path.Replace()));
}

int32_t rg_GPLuJingLei::AddRoundedRectangle(float x, float y, float width, float height, float cornerWidth,
                                           float cornerHeight)
{
    const float right = x + width;
    const float bottom = y + height;
    const float rw = cornerWidth / 2;
    const float rh = cornerHeight / 2;
    plat::GpPath* path = m_Path.Get();
    plat::GpStatus status = plat::Ok;
    auto line = [&](float x1, float y1, float x2, float y2) {
        status = plat::GdipAddPathLine(path, x1, y1, x2, y2);
        RecordFailure(m_LastStatus, status);
    };
    auto arc = [&](float left, float top, float start) {
        status = plat::GdipAddPathArc(path, left, top, cornerWidth, cornerHeight, start, 90);
        RecordFailure(m_LastStatus, status);
    };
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

void rg_GPLuJingLei::CopyFrom(const rg_GPLuJingLei& other)
{
    if (this == &other)
        return;
    SetFlags(other.GetFlags());
    SetTag(other.GetTag());
    CopyNative(m_Path, m_LastStatus, other.m_Path.Get(), plat::GdipClonePath);
}

bool rg_GPLuJingLei::Equals(const CTesObject& other) const
{
    return CTesObject::Equals(other) && static_cast<const rg_GPLuJingLei&>(other).GetHandle() == GetHandle();
}

}  // namespace rg_pelmar_gdiplus
