// The GDI+ pen of the package.
#pragma once

#include <cstdint>

#include "base/object.h"
#include "drawing/gdiplus_brush.h"
#include "drawing/gdiplus_owned.h"
#include "platform/gdiplus/pen.h"

namespace rg_pelmar_gdiplus {

// A pen and the status of the last call made through it. Copies hold clones.
class rg_GPHuaBiLei : public CTesObject {
    TES_CLASS(rg_GPHuaBiLei, CTesObject, "rg_pelmar_gdiplus::rg_GPHuaBiLei")

    // Replaces the pen by one of the colour (0xAARRGGBB) and width in world units.
    int CreatePen(plat::ARGB color, float width);
    int SetWidth(float width);
    // The pen strokes with the brush's fill.
    int SetBrush(const rg_GPHuaShuaLei& brush);

    // Base words and a clone of the other's pen.
    void CopyFrom(const rg_GPHuaBiLei& other) { *this = other; }

    // Same class, base words and native pen.
    bool Equals(const CTesObject& other) const override;

    plat::GpPen* GetHandle() const { return m_Pen.object.Get(); }
    int32_t GetLastStatus() const { return m_Pen.lastStatus; }

private:
    GpCloned<plat::GpPen, plat::GdipDeletePen, plat::GdipClonePen> m_Pen;
};

}  // namespace rg_pelmar_gdiplus
