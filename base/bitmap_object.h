// rg_WeiTuDuiXiangLei, the bitmap object: a GDI bitmap that its copies share by reference.
#pragma once

#include <cstdint>

#include "base/ref_object.h"
#include "platform/window/types.h"

namespace rg_tessur_MFCJieMian_base {

// Holds one bitmap (or none). Copies, clones and assigned objects share it; the last holder
// deletes it. Equal objects hold the same bitmap.
class rg_WeiTuDuiXiangLei : public CTesRefObject {
    TES_CLASS(rg_WeiTuDuiXiangLei, CTesRefObject, "rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei")

    rg_WeiTuDuiXiangLei() = default;
    // Takes ownership of the bitmap (null: none).
    explicit rg_WeiTuDuiXiangLei(plat::HBITMAP bitmap) { Adopt(bitmap); }

    // Lets go of the shared bitmap and takes ownership of this one (null: none); the other
    // holders keep the old one.
    void Adopt(plat::HBITMAP bitmap);

    // The bitmap; null without one.
    plat::HBITMAP GetHandle() const;
    // Its size in pixels; 0 without a bitmap.
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    bool IsEmpty() const { return GetHandle() == nullptr; }
};

}  // namespace rg_tessur_MFCJieMian_base
