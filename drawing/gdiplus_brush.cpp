/*
 * Compares and describes brushes and creates the solid one. Equality means the very same native
 * brush, not brushes of equal colour.
 */
#include "drawing/gdiplus_brush.h"

namespace rg_pelmar_gdiplus {

bool rg_GPHuaShuaLei::Equals(const CTesObject& other) const
{
    return CTesObject::Equals(other) && static_cast<const rg_GPHuaShuaLei&>(other).GetHandle() == GetHandle();
}

void rg_GPHuaShuaLei::ToText(CWString& out) const
{
    int32_t type = -1;
    // With no brush, or when the type query fails, the type reads as -1.
    if (GetHandle() && plat::GdipGetBrushType(GetHandle(), &type) != plat::Ok)
        type = -1;
    out.Format(u"GP画刷类: %p, 类型: %d, 最后状态: %d ", static_cast<const void*>(GetHandle()), type, GetLastStatus());
}

int rg_GPChunSeHuaShuaLei::Create(plat::ARGB color)
{
    return RecordResult(m_Brush.lastStatus, plat::GdipCreateSolidFill(color, m_Brush.object.Replace()));
}

}  // namespace rg_pelmar_gdiplus
