// GDI+ fonts, font collections and string formats of the package.
#pragma once

#include <cstdint>

#include "base/object.h"
#include "base/wstring.h"
#include "drawing/gdiplus_owned.h"
#include "platform/gdiplus/font.h"

namespace rg_pelmar_gdiplus {

// A font collection; one without a native collection stands for the installed fonts. The
// class never deletes its collection. Copies take the base words only.
class rg_GPZiTiJiLei : public CTesObject {
    TES_CLASS(rg_GPZiTiJiLei, CTesObject, "rg_pelmar_gdiplus::rg_GPZiTiJiLei")

    // Same class, base words and native collection.
    bool Equals(const CTesObject& other) const override;

    plat::GpFontCollection* GetHandle() const { return m_Collection.object; }
    int32_t GetLastStatus() const { return m_Collection.lastStatus; }

private:
    // Copies leave the collection alone, as for fonts; the collection is never deleted here.
    struct Kept {
        Kept() = default;
        Kept(const Kept&) {}
        Kept& operator=(const Kept&) { return *this; }
        plat::GpFontCollection* object = nullptr;
        int32_t lastStatus = 0;
    };
    Kept m_Collection;
};

// A font and the status of the last call made through it. Copies take the base words only:
// a clone has no font, an assigned or reset object keeps its own.
class rg_GPZiTiLei : public CTesObject {
    TES_CLASS(rg_GPZiTiLei, CTesObject, "rg_pelmar_gdiplus::rg_GPZiTiLei")

    // Replaces the font by a regular one of the named family at the em size in world units,
    // from the collection (the installed fonts when it has none). A family that cannot be had,
    // or a font that cannot be made of it, falls back to the generic serif family. 1 when a
    // font was made; the last status is the result of the last call.
    int CreateFont(const CWString& familyName, float emSize, const rg_GPZiTiJiLei& collection);

    // Same class, base words and native font.
    bool Equals(const CTesObject& other) const override;

    plat::GpFont* GetHandle() const { return m_Font.object.Get(); }
    int32_t GetLastStatus() const { return m_Font.lastStatus; }

private:
    GpKept<plat::GpFont, plat::GdipDeleteFont> m_Font;
};

// A string format; an empty one stands for the default format. Copies hold clones.
class rg_GPWenBenGeShiLei : public CTesObject {
    TES_CLASS(rg_GPWenBenGeShiLei, CTesObject, "rg_pelmar_gdiplus::rg_GPWenBenGeShiLei")

    // Base words and a clone of the other's format.
    void CopyFrom(const rg_GPWenBenGeShiLei& other) { *this = other; }

    // Same class, base words and native format.
    bool Equals(const CTesObject& other) const override;

    plat::GpStringFormat* GetHandle() const { return m_Format.object.Get(); }
    int32_t GetLastStatus() const { return m_Format.lastStatus; }

private:
    GpCloned<plat::GpStringFormat, plat::GdipDeleteStringFormat, plat::GdipCloneStringFormat> m_Format;
};

}  // namespace rg_pelmar_gdiplus
