/*
 * Creates and adjusts GDI+ pens. Creation sets the last status, while width and brush changes
 * record only failures.
 */
#include "drawing/gdiplus_pen.h"

namespace rg_pelmar_gdiplus {

int rg_GPHuaBiLei::CreatePen(plat::ARGB color, float width)
{
    return RecordResult(m_Pen.lastStatus, plat::GdipCreatePen1(color, width, plat::UnitWorld, m_Pen.object.Replace()));
}

int rg_GPHuaBiLei::SetWidth(float width)
{
    // Works on the current handle, which is null until CreatePen succeeds.
    return RecordFailure(m_Pen.lastStatus, plat::GdipSetPenWidth(GetHandle(), width));
}

int rg_GPHuaBiLei::SetBrush(const rg_GPHuaShuaLei& brush)
{
    return RecordFailure(m_Pen.lastStatus, plat::GdipSetPenBrushFill(GetHandle(), brush.GetHandle()));
}

bool rg_GPHuaBiLei::Equals(const CTesObject& other) const
{
    return CTesObject::Equals(other) && static_cast<const rg_GPHuaBiLei&>(other).GetHandle() == GetHandle();
}

}  // namespace rg_pelmar_gdiplus
