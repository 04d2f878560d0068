/*
 * Converts COLORREF values to hue, saturation and lightness on a 0-240 scale and back, and to and
 * from hexadecimal text. ColorWithMidLightness chains the two HSL conversions, so its hue and
 * saturation pass through the truncated integers.
 */
#include "drawing/color_helpers.h"

#include <algorithm>
#include <cmath>

#include "drawing/dpi_scale.h"
#include "foundation/number_text.h"

namespace rg_Korvel_MingLingJi {

namespace {

uint32_t ChannelByte(double value)
{
    // Truncates rather than rounds: 0.5 gives 127.5 and so 127; the mask keeps one byte.
    return static_cast<uint32_t>(TruncateToInt32(value * 255)) & 0xFF;
}

}  // namespace

rg_tessur_base::rg_ZhengShuShuZuLei ColorToHsl(uint32_t color)
{
    // Red is the low byte of a COLORREF.
    const double r = (color & 0xFF) / 255.0;
    const double g = ((color >> 8) & 0xFF) / 255.0;
    const double b = ((color >> 16) & 0xFF) / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double d = max - min;
    const double l = (max + min) * 0.5;
    double h = 0;
    double s = 0;
    // With d above 1e-6 both divisors below are at least d, so neither is 0.
    if (std::fabs(d) >= 1e-6) {
        // Example: pure red 0x0000FF has max 1, min 0, d 1 and l 0.5, so s is 1 and h is 0, giving
        // [0, 240, 120].
        s = l <= 0.5 ? d / (max + min) : d / (2 - max - min);
        const double dr = (max - r) / d;
        const double dg = (max - g) / d;
        const double db = (max - b) / d;
        if (r == max)
            h = db - dg;
        else if (g == max)
            h = 2 + dr - db;
        else
            h = 4 + dg - dr;
        // Each branch keeps h between -1 and 5, so after the wrap it is below 6 and the hue below
        // 240.
        if (h < 0)
            h += 6;
    }
    rg_tessur_base::rg_ZhengShuShuZuLei hsl;
    hsl.AppendValues(TruncateToInt32(h * 40), TruncateToInt32(s * 240), TruncateToInt32(l * 240));
    return hsl;
}

uint32_t HslToColor(double hue, double saturation, double lightness)
{
    const double l = lightness / 240;
    const double s = saturation / 240;
    // For non-negative inputs m2 is 0 only at lightness 0, so black skips the sextant mixing; a
    // saturation of 0 makes m1 equal m2 and gives a grey anyway.
    const double m2 = l > 0.5 ? (s + l) - s * l : (s + 1) * l;
    double red = l;
    double green = l;
    double blue = l;
    if (m2 > 0) {
        // Back from [0, 240, 120]: m2 1, m1 0, sextant 0 and f 0 give red 1 and the others 0, that
        // is 0x0000FF.
        const double hh = hue / 240 * 6;
        const double sextant = std::trunc(hh);
        const double f = hh - sextant;
        const double m1 = 2 * l - m2;
        const double v = (m2 - m1) * f;
        const double up = m1 + v;
        const double down = m2 - v;
        // Only 0 to 5 name a sextant; NaN and every other value keep the grey.
        const int which = sextant >= 0 && sextant <= 5 ? static_cast<int>(sextant) : -1;
        switch (which) {
        case 0: red = m2, green = up, blue = m1; break;
        case 1: red = down, green = m2, blue = m1; break;
        case 2: red = m1, green = m2, blue = up; break;
        case 3: red = m1, green = down, blue = m2; break;
        case 4: red = up, green = m1, blue = m2; break;
        case 5: red = m2, green = m1, blue = down; break;
        default: break;
        }
    }
    return ChannelByte(red) | ChannelByte(green) << 8 | ChannelByte(blue) << 16;
}

uint32_t ColorWithMidLightness(uint32_t color, int32_t flag)
{
    if (flag == 0)
        return color;
    const rg_tessur_base::rg_ZhengShuShuZuLei hsl = ColorToHsl(color);
    // Example: red [0, 240, 120] at lightness 127 has m1 about 0.058, giving 0x0E0EFF.
    return HslToColor(hsl.Get(0), hsl.Get(1), 127);
}

CWString ColorToHexText(int32_t color)
{
    if (color == -1)
        return CWString();
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    const auto value = static_cast<uint32_t>(color);
    // The low byte is written first, so 0x0000FF becomes "#FF0000".
    char16_t text[7] = {u'#'};
    for (int i = 0; i < 3; ++i) {
        const uint32_t byte = (value >> (8 * i)) & 0xFF;
        text[1 + 2 * i] = kDigits[byte >> 4];
        text[2 + 2 * i] = kDigits[byte & 0xF];
    }
    return CWString(text, 7);
}

int32_t HexTextToColor(std::u16string_view text)
{
    const size_t hash = text.find(u'#');
    const size_t wanted = hash == std::u16string_view::npos ? 6 : text.size() - hash - 1;
    // Example: "#FF8000" reads the pairs FF, 80 and 00 into the low three bytes, giving 0x0080FF.
    const std::u16string_view digits = text.substr(text.size() - std::min(wanted, text.size()));
    uint32_t value = 0;
    for (size_t pair = 0; pair < 4 && 2 * pair + 1 < digits.size(); ++pair) {
        const int high = HexDigitValue(digits[2 * pair]);
        const int low = HexDigitValue(digits[2 * pair + 1]);
        const uint32_t byte = low < 0 ? 0xFF : static_cast<uint32_t>((high < 0 ? 15 : high) << 4 | low);
        value |= byte << (8 * pair);
    }
    return static_cast<int32_t>(value);
}

}  // namespace rg_Korvel_MingLingJi
