// The font descriptor rg_KorvelZiTiLei1: a font as face, size, four style flags and an angle,
// with the text form "face, size, bold, italic, underline, strikeout, angle".
#pragma once

#include <cstdint>
#include <string_view>

#include "base/object.h"
#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

// Every control takes its font as a text of this form; the descriptor parses such a text into
// fields and writes it back, with the flags always as "0" or "1". The default is
// "微软雅黑, 11, 0, 0, 0, 0, 0".
class rg_KorvelZiTiLei1 : public CTesObject {
    TES_CLASS(rg_KorvelZiTiLei1, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelZiTiLei1")

    rg_KorvelZiTiLei1() = default;

    // Sets face, size, the four flags and the angle from a font text; Reserved is not touched.
    // Never fails: the text is cut at every ",", each piece trimmed of units up to U+0020, and
    // missing pieces count as empty (size and angle read as leading decimal integers, 0 when
    // there are no digits; a flag is 1 only for "真", "true" or "1", ASCII case ignored).
    void FromText(std::u16string_view text);

    // The font text. A face that itself holds "," does not survive a round trip.
    CWString ToText() const;

    // This descriptor becomes a copy of the other: base words, face and the seven integers.
    void CopyFrom(const rg_KorvelZiTiLei1& other) { *this = other; }

    // Same class and base words, equal faces (case counts) and equal integers.
    bool Equals(const CTesObject& other) const override;
    // The diagnostic text form is the font text.
    void ToText(CWString& out) const override;
    // Stream form: the face as a text, then size, bold, italic, underline, strikeout, angle and
    // reserved, each a 32-bit little-endian integer. A size beyond kMaxFontPoints either way is
    // refused like a short form (-3).
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    CWString Face = CWConstString(u"微软雅黑");
    int32_t Size = 11;      // points
    int32_t Bold = 0;       // 0 or 1
    int32_t Italic = 0;     // 0 or 1
    int32_t Underline = 0;  // 0 or 1
    int32_t Strikeout = 0;  // 0 or 1
    int32_t Angle = 0;      // tenths of a degree
    int32_t Reserved = 0;   // not in the text form; copied, compared and streamed
};

}  // namespace rg_Korvel_MingLingJi
