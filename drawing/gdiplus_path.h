// The GDI+ path of the package.
#pragma once

#include <cstdint>

#include "base/object.h"
#include "drawing/gdiplus_owned.h"
#include "platform/gdiplus/path.h"

namespace rg_pelmar_gdiplus {

// A path and the status of the last call made through it. Copies hold clones.
class rg_GPLuJingLei : public CTesObject {
    TES_CLASS(rg_GPLuJingLei, CTesObject, "rg_pelmar_gdiplus::rg_GPLuJingLei")

    // Replaces the path by an empty one filled by the alternate rule.
    int Create();
    // Adds the outline of a rounded rectangle to the current figure, clockwise from the end of
    // the top edge's left corner and back there, without closing the figure: four edges and
    // four quarter arcs whose boxes are cornerWidth by cornerHeight. 0 when every part was
    // added, else the status of the last part (each failure is recorded).
    int32_t AddRoundedRectangle(float x, float y, float width, float height, float cornerWidth, float cornerHeight);

    // Base words and a clone of the other's path.
    void CopyFrom(const rg_GPLuJingLei& other) { *this = other; }

    // Same class, base words and native path.
    bool Equals(const CTesObject& other) const override;

    plat::GpPath* GetHandle() const { return m_Path.object.Get(); }
    int32_t GetLastStatus() const { return m_Path.lastStatus; }

private:
    GpCloned<plat::GpPath, plat::GdipDeletePath, plat::GdipClonePath> m_Path;
};

}  // namespace rg_pelmar_gdiplus
