#include "drawing/gdiplus_brush.h"

namespace rg_pelmar_gdiplus {

rg_GPHuaShuaLei::rg_GPHuaShuaLei(const rg_GPHuaShuaLei& other) : CTesObject(other)
{
    CopyFrom(other);
}

rg_GPHuaShuaLei& rg_GPHuaShuaLei::operator=(const rg_GPHuaShuaLei& other)
{
    CopyFrom(other);
    return *this;
}

void rg_GPHuaShuaLei::CopyFrom(const rg_GPHuaShuaLei& other)
{
    if (this == &other)
        return;
    SetFlags(other.GetFlags());
    SetTag(other.GetTag());
    CopyNative(m_Brush, m_LastStatus, other.m_Brush.Get(), plat::GdipCloneBrush);
}

bool rg_GPHuaShuaLei::Equals(const CTesObject& other) const
{
    return CTesObject::Equals(other) && static_cast<const rg_GPHuaShuaLei&>(other).GetHandle() == GetHandle();
}

void rg_GPHuaShuaLei::ToText(CWString& out) const
{
    int32_t type = -1;
    if (GetHandle() && plat::GdipGetBrushType(GetHandle(), &type) != plat::Ok)
        type = -1;
    out.Format(u"GP画刷类: %p, 类型: %d, 最后状态: %d ", static_cast<const void*>(GetHandle()), type, m_LastStatus);
}

int rg_GPChunSeHuaShuaLei::Create(plat::ARGB color)
{
    return RecordResult(m_LastStatus, plat::GdipCreateSolidFill(color, m_Brush.Replace()));
}

}  // namespace rg_pelmar_gdiplus
