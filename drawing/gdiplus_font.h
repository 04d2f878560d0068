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

    rg_GPZiTiJiLei() = default;
    rg_GPZiTiJiLei(const rg_GPZiTiJiLei& other) : CTesObject(other) {}
    rg_GPZiTiJiLei& operator=(const rg_GPZiTiJiLei& other);

    // Same class, base words and native collection.
    bool Equals(const CTesObject& other) const override;

    plat::GpFontCollection* GetHandle() const { return m_Collection; }
    int32_t GetLastStatus() const { return m_LastStatus; }

private:
    plat::GpFontCollection* m_Collection = nullptr;
    int32_t m_LastStatus = 0;
};

// A font and the status of the last call made through it. Copies take the base words only:
// a clone has no font, an assigned or reset object keeps its own.
class rg_GPZiTiLei : public CTesObject {
    TES_CLASS(rg_GPZiTiLei, CTesObject, "rg_pelmar_gdiplus::rg_GPZiTiLei")

    rg_GPZiTiLei() = default;
    rg_GPZiTiLei(const rg_GPZiTiLei& other) : CTesObject(other) {}
    rg_GPZiTiLei& operator=(const rg_GPZiTiLei& other);

    // Replaces the font by a regular one of the named family at the em size in world units,
    // from the collection (the installed fonts when it has none). A family that cannot be had,
    // or a font that cannot be made of it, falls back to the generic serif family. 1 when a
    // font was made; the last status is the result of the last call.
    int CreateFont(const CWString& familyName, float emSize, const rg_GPZiTiJiLei& collection);

    // Same class, base words and native font.
    bool Equals(const CTesObject& other) const override;

    plat::GpFont* GetHandle() const { return m_Font.Get(); }
    int32_t GetLastStatus() const { return m_LastStatus; }

private:
    GpOwned<plat::GpFont, plat::GdipDeleteFont> m_Font;
    int32_t m_LastStatus = 0;
};

// A string format; an empty one stands for the default format. Copies hold clones.
class rg_GPWenBenGeShiLei : public CTesObject {
    TES_CLASS(rg_GPWenBenGeShiLei, CTesObject, "rg_pelmar_gdiplus::rg_GPWenBenGeShiLei")

    rg_GPWenBenGeShiLei() = default;
    rg_GPWenBenGeShiLei(const rg_GPWenBenGeShiLei& other);
    rg_GPWenBenGeShiLei& operator=(const rg_GPWenBenGeShiLei& other);

    void CopyFrom(const rg_GPWenBenGeShiLei& other);

    // Same class, base words and native format.
    bool Equals(const CTesObject& other) const override;

    plat::GpStringFormat* GetHandle() const { return m_Format.Get(); }
    int32_t GetLastStatus() const { return m_LastStatus; }

private:
    GpOwned<plat::GpStringFormat, plat::GdipDeleteStringFormat> m_Format;
    int32_t m_LastStatus = 0;
};

}  // namespace rg_pelmar_gdiplus
