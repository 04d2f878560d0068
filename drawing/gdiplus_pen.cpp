#include "drawing/gdiplus_pen.h"

namespace rg_pelmar_gdiplus {

rg_GPHuaBiLei::rg_GPHuaBiLei(const rg_GPHuaBiLei& other) : CTesObject(other)
{
    CopyFrom(other);
}

rg_GPHuaBiLei& rg_GPHuaBiLei::operator=(const rg_GPHuaBiLei& other)
{
    CopyFrom(other);
    return *this;
}

int rg_GPHuaBiLei::CreatePen(plat::ARGB color, float width)
{
    return RecordResult(m_LastStatus, plat::GdipCreatePen1(color, width, plat::UnitWorld, m_Pen.Replace()));
}

int rg_GPHuaBiLei::SetWidth(float width)
{
    return RecordFailure(m_LastStatus, plat::GdipSetPenWidth(m_Pen.Get(), width));
}

int rg_GPHuaBiLei::SetBrush(const rg_GPHuaShuaLei& brush)
{
    return RecordFailure(m_LastStatus, plat::GdipSetPenBrushFill(m_Pen.Get(), brush.GetHandle()));
}

void rg_GPHuaBiLei::CopyFrom(const rg_GPHuaBiLei& other)
{
    if (this == &other)
        return;
    SetFlags(other.GetFlags());
    SetTag(other.GetTag());
    CopyNative(m_Pen, m_LastStatus, other.m_Pen.Get(), plat::GdipClonePen);
}

bool rg_GPHuaBiLei::Equals(const CTesObject& other) const
{
    return CTesObject::Equals(other) && static_cast<const rg_GPHuaBiLei&>(other).GetHandle() == GetHandle();
}

}  // namespace rg_pelmar_gdiplus
