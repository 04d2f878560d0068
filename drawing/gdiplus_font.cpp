#include "drawing/gdiplus_font.h"

namespace rg_pelmar_gdiplus {
namespace {

// Deletes a font family when it goes out of scope.
using FamilyHolder = GpOwned<plat::GpFontFamily, plat::GdipDeleteFontFamily>;

}  // namespace

rg_GPZiTiJiLei& rg_GPZiTiJiLei::operator=(const rg_GPZiTiJiLei& other)
{
    SetFlags(other.GetFlags());
    SetTag(other.GetTag());
    return *this;
}

bool rg_GPZiTiJiLei::Equals(const CTesObject& other) const
{
    return CTesObject::Equals(other) && static_cast<const rg_GPZiTiJiLei&>(other).GetHandle() == GetHandle();
}

rg_GPZiTiLei& rg_GPZiTiLei::operator=(const rg_GPZiTiLei& other)
{
    SetFlags(other.GetFlags());
    SetTag(other.GetTag());
    return *this;
}

int rg_GPZiTiLei::CreateFont(const CWString& familyName, float emSize, const rg_GPZiTiJiLei& collection)
{
    m_Font.Reset();
    FamilyHolder family;
    m_LastStatus = plat::GdipCreateFontFamilyFromName(familyName.View(), collection.GetHandle(), family.Replace());
    if (m_LastStatus != plat::Ok) {
        m_LastStatus = plat::GdipGetGenericFontFamilySerif(family.Replace());
        if (m_LastStatus != plat::Ok)
            return 0;
    }
    auto create = [&] {
        m_LastStatus = plat::GdipCreateFont(family.Get(), emSize, plat::FontStyleRegular, plat::UnitWorld,
                                            m_Font.Replace());
        return m_LastStatus == plat::Ok;
    };
    if (create())
        return 1;
    m_LastStatus = plat::GdipGetGenericFontFamilySerif(family.Replace());
    if (m_LastStatus != plat::Ok)
        return 0;
    return create() ? 1 : 0;
}

bool rg_GPZiTiLei::Equals(const CTesObject& other) const
{
    return CTesObject::Equals(other) && static_cast<const rg_GPZiTiLei&>(other).GetHandle() == GetHandle();
}

rg_GPWenBenGeShiLei::rg_GPWenBenGeShiLei(const rg_GPWenBenGeShiLei& other) : CTesObject(other)
{
    CopyFrom(other);
}

rg_GPWenBenGeShiLei& rg_GPWenBenGeShiLei::operator=(const rg_GPWenBenGeShiLei& other)
{
    CopyFrom(other);
    return *this;
}

void rg_GPWenBenGeShiLei::CopyFrom(const rg_GPWenBenGeShiLei& other)
{
    if (this == &other)
        return;
    SetFlags(other.GetFlags());
    SetTag(other.GetTag());
    CopyNative(m_Format, m_LastStatus, other.m_Format.Get(), plat::GdipCloneStringFormat);
}

bool rg_GPWenBenGeShiLei::Equals(const CTesObject& other) const
{
    return CTesObject::Equals(other) && static_cast<const rg_GPWenBenGeShiLei&>(other).GetHandle() == GetHandle();
}

}  // namespace rg_pelmar_gdiplus
