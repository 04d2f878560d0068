// GDI+ brushes of the package: the brush base and the solid brush.
#pragma once

#include <cstdint>

#include "base/object.h"
#include "base/wstring.h"
#include "drawing/gdiplus_owned.h"
#include "platform/gdiplus/brush.h"

namespace rg_pelmar_gdiplus {

// A brush and the status of the last call made through it. Copies hold clones.
class rg_GPHuaShuaLei : public CTesObject {
    TES_CLASS(rg_GPHuaShuaLei, CTesObject, "rg_pelmar_gdiplus::rg_GPHuaShuaLei")

    // Base words and a clone of the other's brush.
    void CopyFrom(const rg_GPHuaShuaLei& other) { *this = other; }

    // Same class, base words and native brush.
    bool Equals(const CTesObject& other) const override;
    // "GP画刷类: <handle>, 类型: <brush type or -1>, 最后状态: <status> "
    void ToText(CWString& out) const override;

    plat::GpBrush* GetHandle() const { return m_Brush.object.Get(); }
    int32_t GetLastStatus() const { return m_Brush.lastStatus; }

protected:
    GpCloned<plat::GpBrush, plat::GdipDeleteBrush, plat::GdipCloneBrush> m_Brush;
};

// A brush that fills with one colour.
class rg_GPChunSeHuaShuaLei : public rg_GPHuaShuaLei {
    TES_CLASS(rg_GPChunSeHuaShuaLei, rg_GPHuaShuaLei, "rg_pelmar_gdiplus::rg_GPChunSeHuaShuaLei")

    // Replaces the brush by a solid fill of the colour (0xAARRGGBB); 1 on success.
    int Create(plat::ARGB color);
};

}  // namespace rg_pelmar_gdiplus
