// Colour conversions: COLORREF (0x00BBGGRR) to and from hue, saturation and lightness on the
// 0-240 scale, and to and from the "#RRGGBB" text.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/value_arrays.h"
#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

// [hue 0-239, saturation 0-240, lightness 0-240], each truncated; a grey has hue and saturation 0.
rg_tessur_base::rg_ZhengShuShuZuLei ColorToHsl(uint32_t color);

// The colour of a hue, saturation and lightness on the 0-240 scale; channels truncated. A hue
// outside 0-239 (240 included) gives the grey of the lightness.
uint32_t HslToColor(double hue, double saturation, double lightness);

// flag 0: the colour itself; otherwise the colour with its lightness set to 127.
uint32_t ColorWithMidLightness(uint32_t color, int32_t flag);

// "#" and red, green and blue as two upper-case hexadecimal digits each; the top byte is
// ignored. -1 (no colour) gives the empty text.
CWString ColorToHexText(int32_t color);

// The bytes of the hexadecimal pairs after the first "#" (all of a text without "#", at most its
// last six units), the first pair in the lowest byte, up to four bytes: "#RRGGBB" gives
// 0x00BBGGRR. A pair whose first unit is no digit has the high nibble 15; a pair whose second
// unit is no digit gives 0xFF; a last unpaired unit is ignored.
int32_t HexTextToColor(std::u16string_view text);

}  // namespace rg_Korvel_MingLingJi
