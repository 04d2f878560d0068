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

    rg_GPLuJingLei() = default;
    rg_GPLuJingLei(const rg_GPLuJingLei& other);
    rg_GPLuJingLei& operator=(const rg_GPLuJingLei& other);

    // Replaces the path by an empty one filled by the alternate rule.
    int Create();
    // Adds the outline of a rounded rectangle to the current figure, clockwise from the end of
    // the top edge's left corner and back there, without closing the figure: four edges and
    // four quarter arcs whose boxes are cornerWidth by cornerHeight. 0 when every part was
    // added, else the status of the last part (each failure is recorded).
    int32_t AddRoundedRectangle(float x, float y, float width, float height, float cornerWidth, float cornerHeight);

    void CopyFrom(const rg_GPLuJingLei& other);

    // Same class, base words and native path.
    bool Equals(const CTesObject& other) const override;

    plat::GpPath* GetHandle() const { return m_Path.Get(); }
    int32_t GetLastStatus() const { return m_LastStatus; }

private:
    GpOwned<plat::GpPath, plat::GdipDeletePath> m_Path;
    int32_t m_LastStatus = 0;
};

}  // namespace rg_pelmar_gdiplus
