// rg_KorvelTuPianZu, the picture group: an indexed list of small pictures of a control, each kept
// as its SVG source and as a bitmap rendered from it, with the largest size among them.
#pragma once

#include <cstdint>

#include "base/bitmap_object.h"
#include "base/mem.h"
#include "base/object_array.h"
#include "base/value_arrays.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

// The three lists always have the same number of entries (the group's count). Copies take deep
// copies of the lists; a copied bitmap object shares its bitmap.
class rg_KorvelTuPianZu : public CTesObject {
    TES_CLASS(rg_KorvelTuPianZu, CTesObject, "rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelTuPianZu")

    rg_KorvelTuPianZu() = default;

    // Renders the picture at `index` (the lists grow to it) from the SVG bytes, or from RCDATA
    // resource `resourceId` when the bytes are empty (they receive the resource's SVG), or from
    // the stored source when both are missing. A width or height of 0 takes the other; -1 in
    // either only stores the SVG as the source. Sizes are scaled by the UI scale unless
    // noScaling; the largest size is measured again unless noMeasuring. Returns the index; -1,
    // with nothing changed, when width and height are both 0 or the index is negative or
    // INT32_MAX (the count is a 32-bit value, so that index can never be held).
    int32_t SetPicture(int32_t index, int32_t resourceId, CTesMem& svgBytes, int32_t width, int32_t height,
                       int32_t noScaling, int32_t noMeasuring);
    // The bitmap object at the index, sharing its bitmap; an empty one for an index out of range.
    rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei GetPicture(int32_t index) const;
    // Renders every picture that has a source again at the new size, then measures once.
    void ResizeAll(int32_t width, int32_t height, int32_t noScaling);
    // The largest width and height over the bitmaps, a fixed size counting for every picture.
    void RemeasureLargest();
    void CopyFrom(const rg_KorvelTuPianZu& other) { *this = other; }

    int32_t GetCount() const { return static_cast<int32_t>(Sources.GetCount()); }

    bool Equals(const CTesObject& other) const override { return this == &other; }
    // Stream form: the largest width and height, the bitmaps (a count; a bitmap object's own
    // form is empty, so they come back without bitmaps), the options, the fixed width and
    // height, and the sources (a count, then each byte set). A form whose three lists differ
    // in length, or that runs short, or a size beyond any screen, fails the load with -3 and
    // leaves an empty group.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    int32_t LargestWidth = 0;
    int32_t LargestHeight = 0;
    CTesObjectArray Bitmaps;                 // rg_WeiTuDuiXiangLei, one per index
    rg_tessur_base::rg_ZhengShuShuZuLei Options;  // one per index, 0 when rendered
    int32_t FixedWidth = 0;                  // 0: each bitmap's own width counts
    int32_t FixedHeight = 0;
    CTesObjectArray Sources;                 // CTesMem, the SVG of each index (may be empty)

private:
    void GrowTo(int32_t count);
    rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei& BitmapAt(int32_t index) const;
    CTesMem& SourceAt(int32_t index) const;
};

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
