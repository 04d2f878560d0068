// Value classes of the GDI+ package: the structure base, the float rectangle and the encoder
// parameter set.
#pragma once

#include <cstdint>
#include <vector>

#include "base/mem.h"
#include "base/object.h"
#include "base/wstring.h"
#include "platform/gdiplus/image_codecs.h"
#include "platform/gdiplus/types.h"

namespace rg_pelmar_gdiplus {

// Base of the package's plain structures; no fields beyond the base words.
class rg_JieGouJiLei : public CTesObject {
    TES_CLASS(rg_JieGouJiLei, CTesObject, "rg_pelmar_gdiplus::rg_JieGouJiLei")
};

// A rectangle of floats: left, top, width, height.
class rg_JuXingF : public rg_JieGouJiLei {
    TES_CLASS(rg_JuXingF, rg_JieGouJiLei, "rg_pelmar_gdiplus::rg_JuXingF")

    rg_JuXingF() = default;
    rg_JuXingF(float left, float top, float width, float height)
        : Left(left), Top(top), Width(width), Height(height)
    {
    }

    // As GDI+ takes it for a layout rectangle.
    plat::RectF ToRectF() const { return {Left, Top, Width, Height}; }
    void FromRectF(const plat::RectF& rect);

    // Same class and base words, and the four floats equal (a NaN never is).
    bool Equals(const CTesObject& other) const override;
    // "左边=… 顶边=… 宽度=… 高度=…"
    void ToText(CWString& out) const override;

    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
};

// Encoder parameters for saving an image: a block laid out as GDI+ takes it (a count, then the
// parameters) and the buffers their values point to. Nothing in the program adds a parameter,
// so every set is empty and passes no block. Copies take the base words only.
class rg_GPBianMaQiCanShuJi : public CTesObject {
    TES_CLASS(rg_GPBianMaQiCanShuJi, CTesObject, "rg_pelmar_gdiplus::rg_GPBianMaQiCanShuJi")

    rg_GPBianMaQiCanShuJi() = default;
    rg_GPBianMaQiCanShuJi(const rg_GPBianMaQiCanShuJi& other) : CTesObject(other) {}
    rg_GPBianMaQiCanShuJi& operator=(const rg_GPBianMaQiCanShuJi& other);

    // The parameter block, or null when there is none.
    const plat::EncoderParameters* GetBlock() const;

    // Empties the block and the value buffers.
    void ReleaseContents() override;
    // Nothing for an empty set; otherwise "参数数量=n\r\n" and one "{Guid=…,类型=…, 值成员数=…}\r\n"
    // per parameter.
    void ToText(CWString& out) const override;

private:
    CTesMem m_Block{64};
    std::vector<CTesMem> m_Values;
};

// The registry form of a GUID: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
CWString GuidText(const plat::GUID& guid);

}  // namespace rg_pelmar_gdiplus
