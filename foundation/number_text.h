// Small number-to-text forms: digit counts, two-digit texts, rounding and durations.
#pragma once

#include <cstdint>

#include "base/wstring.h"

namespace rg_tessur_base {
class rg_ZhengShuShuZuLei;
}

namespace rg_Korvel_MingLingJi {

// Number of decimal digits of the value; 1 for every value below 1 (0 and negatives).
int32_t CountDecimalDigits(int32_t value);

// The values as "%d" texts with the separator between two of them; empty for no values.
CWString JoinIntegers(const rg_tessur_base::rg_ZhengShuShuZuLei& values, std::u16string_view separator);

// The value of a hexadecimal digit (either case); -1 for any other unit.
int HexDigitValue(char16_t unit);

// "1" for true, "0" for false.
CWString BoolToDigitText(bool value);

// 1 when the text, without the units up to U+0020 at both ends, is "真", "true" or "1" (ASCII
// case ignored); 0 for every other text.
int TextToBool(std::u16string_view text);

// The "%d" text with a "0" in front for 0 to 9 ("07", "12"); negatives give their plain text.
CWString TwoDigitText(int32_t value);

// The value rounded half away from zero to `places` decimal places; a value within 1e-6 of 0
// comes back unchanged. A tiny 1e-6 nudge makes values such as 1.005 round up as people expect.
double RoundToPlaces(double value, int places);

// A duration in one unit: milliseconds below 1000 (" 毫秒"), else seconds below 60 (" 秒"),
// minutes below 60 (" 分"), hours below 24 (" 时"), days below 30 (" 天"), months of 30 days
// below 12 (" 月"), else years of 12 such months (" 年"). The number is rounded to 2 places
// and written as "%.15G": 1500 gives "1.5 秒", 90000 gives "1.5 分".
CWString FormatDuration(int64_t milliseconds);

}  // namespace rg_Korvel_MingLingJi
