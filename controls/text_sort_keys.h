// Sort keys made from cell texts: a number per text, so that the grid sorts texts with a plain
// numeric comparison, and the whole-text comparison that breaks ties between equal keys.
#pragma once

#include <string_view>

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

// The sum over the code units c_i of c_i / b^(i + 1), with b = 256 for c_i below 256 and 65536
// otherwise (chosen per unit): Latin-1 letters order by their codes, an ideograph comes after
// capital and before small Latin letters. 0 for the empty text. Units from about the eighth on
// no longer change the double, so long texts that share their start get equal keys.
double TextToSortNumber(std::u16string_view text);

// The first run of ASCII digits and "." in the text, converted as atof converts it ("1.2.3"
// gives 1.2, "..5" gives 0); 0 when the text has no run. Signs and exponents are not part of a
// run.
double ParseNumbersFromText(std::u16string_view text);

// The number that atof reads at the start of the text: leading blanks skipped, then an optional
// sign, digits, a decimal point and an exponent; 0 when there is no number.
double LeadingNumberOfText(std::u16string_view text);

// Orders two texts the way their TextToSortNumber keys order them where the keys differ: at the
// first unit in which they differ a unit below 256 weighs 256 times as much as its code, and a
// text that is the start of the other comes first. Total: texts compare equal only when equal.
// Negative, 0 or positive.
int CompareTextsForSort(std::u16string_view a, std::u16string_view b);

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
