/*
 * Compares the font wrappers by native pointer and builds fonts through a temporary family. The
 * family is deleted on return, so only the font stays held.
 */
#include "drawing/gdiplus_font.h"

namespace rg_pelmar_gdiplus {
namespace {

// Deletes a font family when it goes out of scope.
using FamilyHolder = GpOwned<plat::GpFontFamily, plat::GdipDeleteFontFamily>;

}  // namespace

bool rg_GPZiTiJiLei::Equals(const CTesObject& other) const
{
    return CTesObject::Equals(other) && static_cast<const rg_GPZiTiJiLei&>(other).GetHandle() == GetHandle();
}

int rg_GPZiTiLei::CreateFont(const CWString& familyName, float emSize, const rg_GPZiTiJiLei& collection)
{
    // The old font is dropped first, so a failed call leaves no font.
    m_Font.object.Reset();
    FamilyHolder family;
    m_Font.lastStatus = plat::GdipCreateFontFamilyFromName(familyName.View(), collection.GetHandle(), family.Replace());
    if (m_Font.lastStatus != plat::Ok) {
        // A name the collection cannot resolve falls back to the generic serif family before any
        // font is tried.
        m_Font.lastStatus = plat::GdipGetGenericFontFamilySerif(family.Replace());
        if (m_Font.lastStatus != plat::Ok)
            return 0;
    }
    auto create = [&] {
        m_Font.lastStatus = plat::GdipCreateFont(family.Get(), emSize, plat::FontStyleRegular, plat::UnitWorld,
                                            m_Font.object.Replace());
        return m_Font.lastStatus == plat::Ok;
    };
    if (create())
        return 1;
    // A font that cannot be made from the family is retried once with the generic serif family,
    // even if that was already the family. A second failure returns 0.
    m_Font.lastStatus = plat::GdipGetGenericFontFamilySerif(family.Replace());
    if (m_Font.lastStatus != plat::Ok)
        return 0;
    return create() ? 1 : 0;
}

bool rg_GPZiTiLei::Equals(const CTesObject& other) const
{
    return CTesObject::Equals(other) && static_cast<const rg_GPZiTiLei&>(other).GetHandle() == GetHandle();
}

bool rg_GPWenBenGeShiLei::Equals(const CTesObject& other) const
{
    return CTesObject::Equals(other) && static_cast<const rg_GPWenBenGeShiLei&>(other).GetHandle() == GetHandle();
}

}  // namespace rg_pelmar_gdiplus
