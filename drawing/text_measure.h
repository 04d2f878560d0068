// Measuring texts on a control's window, with the process-wide cache of measured sizes.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/wstring.h"

class CTesWinControl;

namespace rg_tessur_base {
class rg_WenBenShuZuLei;
class rg_ZhengShuShuZuLei;
}  // namespace rg_tessur_base

namespace rg_Korvel_MingLingJi {

// The font text MeasureTextWidth puts in place of an empty one.
inline constexpr std::u16string_view kDefaultMeasureFont = u"微软雅黑, 11, 0, 0, 0, 0, 0";

// A short text of Chinese ideographs and Latin upper- and lower-case letters whose height is the
// line height of the tab strip, the button and the drop-down box.
const CWString& LineHeightSampleText();

// The width / height of the text as one line, from the cache when this font text has measured a
// text with the same TextHash before, else measured on the component's window (with the font the
// window has, which the caller makes the one the font text describes) and kept. The font text
// only keys the cache. An empty font text becomes "微软雅黑, 11, 0, 0, 0, 0, 0" in the caller's
// text for the width; for the height it stays empty and is a key of its own.
int32_t MeasureTextWidth(const CTesWinControl& component, std::u16string_view text, CWString& fontText);
int32_t MeasureTextHeight(const CTesWinControl& component, std::u16string_view text, const CWString& fontText);

// A non-empty text is first split into `lines` at each "\r" and each "\n" (so "\r\n" yields an
// empty line between them); an empty text measures the lines the caller put there. Each line's
// width and height are appended to `widths` and `heights` (not emptied first) and the heights are
// added to `totalHeight`. Returns the widest line's width (0 for no line).
int32_t MeasureTextLines(const CTesWinControl& component, CWString& fontText,
                         rg_tessur_base::rg_WenBenShuZuLei& lines, rg_tessur_base::rg_ZhengShuShuZuLei& widths,
                         rg_tessur_base::rg_ZhengShuShuZuLei& heights, int32_t& totalHeight, std::u16string_view text);

// The width of a text from its length in the ANSI code page, for texts too long to measure:
// truncate(fontSize × n × s + s × 3.5 × n) with n its ANSI bytes and s = scale × factor.
int32_t EstimateTextWidth(std::u16string_view text, int32_t fontSize, double factor);

// Texts of more than this many units are estimated rather than measured.
inline constexpr size_t kLongestMeasuredText = 5000;

// The text's width: estimated (factor 0.6) above 5000 units, else measured on the component's
// window without the cache.
int32_t MeasureTextWidthOrEstimate(const CTesWinControl& component, std::u16string_view text, int32_t fontSize);

// Tests and benchmarks: drop every cached size.
void ClearTextMeasureCacheForTesting();

}  // namespace rg_Korvel_MingLingJi
