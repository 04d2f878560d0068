// The layout position rg_KorvelWeiZhiLei: where a piece of text lies, on screen (a rectangle
// with the width of one character and the height of one line) or inside a text (a start and an
// end position).
#pragma once

#include <cstdint>

#include "base/object.h"

namespace rg_Korvel_MingLingJi {

// Users read and write the fields directly. Whoever sets CharWidth and LineHeight while
// ExtentFollows is non-zero also sets Right = Left + CharWidth - 1 and
// Bottom = Top + LineHeight - 1.
class rg_KorvelWeiZhiLei : public CTesObject {
    TES_CLASS(rg_KorvelWeiZhiLei, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelWeiZhiLei")

    rg_KorvelWeiZhiLei() = default;

    // Same class and base words, all eleven integers equal.
    bool Equals(const CTesObject& other) const override;
    // Stream form, eleven 32-bit little-endian integers in this order (not the field order):
    // ExtentFollows, Left, Top, Right, Bottom, CharWidth, LineHeight, Reserved1, Reserved2,
    // StartPosition, EndPosition.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    int32_t ExtentFollows = 1;  // used as a boolean
    int32_t Reserved1 = 0;
    int32_t Reserved2 = 0;
    int32_t StartPosition = 0;  // 0-based index into a text; searchers use -1 for none
    int32_t EndPosition = 0;    // index of the last unit of the piece, inclusive
    int32_t Left = 0;           // pixels
    int32_t Top = 0;
    int32_t Right = 0;          // last pixel column, inclusive
    int32_t Bottom = 0;         // last pixel row, inclusive
    int32_t CharWidth = 0;      // pixels
    int32_t LineHeight = 0;     // pixels
};

}  // namespace rg_Korvel_MingLingJi
