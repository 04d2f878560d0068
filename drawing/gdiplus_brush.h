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

    rg_GPHuaShuaLei() = default;
    rg_GPHuaShuaLei(const rg_GPHuaShuaLei& other);
    rg_GPHuaShuaLei& operator=(const rg_GPHuaShuaLei& other);

    // Base words and a clone of the other's brush.
    void CopyFrom(const rg_GPHuaShuaLei& other);

    // Same class, base words and native brush.
    bool Equals(const CTesObject& other) const override;
    // "GP画刷类: <handle>, 类型: <brush type or -1>, 最后状态: <status> "
    void ToText(CWString& out) const override;

    plat::GpBrush* GetHandle() const { return m_Brush.Get(); }
    int32_t GetLastStatus() const { return m_LastStatus; }

protected:
    GpOwned<plat::GpBrush, plat::GdipDeleteBrush> m_Brush;
    int32_t m_LastStatus = 0;
};

// A brush that fills with one colour.
class rg_GPChunSeHuaShuaLei : public rg_GPHuaShuaLei {
    TES_CLASS(rg_GPChunSeHuaShuaLei, rg_GPHuaShuaLei, "rg_pelmar_gdiplus::rg_GPChunSeHuaShuaLei")

    rg_GPChunSeHuaShuaLei() = default;

    // Replaces the brush by a solid fill of the colour (0xAARRGGBB); 1 on success.
    int Create(plat::ARGB color);
};

}  // namespace rg_pelmar_gdiplus
