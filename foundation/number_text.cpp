/*
 * Turns numbers into short display texts and back: digit counts, joined integer lists, hex digits,
 * boolean texts, two-digit texts, decimal rounding and one-unit durations. The functions share no
 * state; FormatDuration rounds its number with RoundToPlaces.
 */
#include "foundation/number_text.h"

#include <cmath>

#include "base/value_arrays.h"

namespace rg_Korvel_MingLingJi {

int32_t CountDecimalDigits(int32_t value)
{
    int32_t digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

CWString JoinIntegers(const rg_tessur_base::rg_ZhengShuShuZuLei& values, std::u16string_view separator)
{
    CWString out;
    for (int64_t i = 0; i < values.GetCount(); ++i) {
        if (i > 0)
            out.Append(separator);
        out.Append(CWString(static_cast<int>(values.Get(i))));
    }
    return out;
}

int HexDigitValue(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    return -1;
}

CWString BoolToDigitText(bool value)
{
    return CWConstString(value ? u"1" : u"0");
}

int TextToBool(std::u16string_view text)
{
    while (!text.empty() && text.front() <= u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() <= u' ')
        text.remove_suffix(1);
    if (text == u"真" || text == u"1")
        return 1;
    // Only a four-unit text can spell "true", and checking the size first also keeps the indexing
    // below in range.
    if (text.size() != 4)
        return 0;
    for (size_t i = 0; i < 4; ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 32);
        if (c != u"true"[i])
            return 0;
    }
    return 1;
}

CWString TwoDigitText(int32_t value)
{
    CWString out;
    // The unsigned cast sends every negative far above 9, so this one comparison picks exactly 0
    // to 9 for the leading zero.
    if (static_cast<uint32_t>(value) <= 9)
        out.Append(u'0');
    out.Append(CWString(static_cast<int>(value)));
    return out;
}

double RoundToPlaces(double value, int places)
{
    if (std::fabs(value) <= 1e-6)
        return value;
    const double scale = std::pow(10.0, places);
    double whole = 0;
    // With 2 places, 2.345 scales to about 234.5; the nudge makes the fraction just over 0.5, so
    // whole becomes 235 and the result is 2.35.
    const double fraction = std::modf(std::fabs(value) * scale + 1e-6, &whole);
    if (fraction >= 0.5)
        whole += 1;
    const double rounded = whole / scale;
    return value < 0 ? -rounded : rounded;
}

CWString FormatDuration(int64_t milliseconds)
{
    struct Step {
        double divisor;  // from the previous unit to this one
        double limit;    // this unit is used below it
        const char16_t* unit;
    };
    static const Step kSteps[] = {
        {1000, 60, u" 秒"}, {60, 60, u" 分"}, {60, 24, u" 时"}, {24, 30, u" 天"}, {30, 12, u" 月"},
    };
    double x = static_cast<double>(milliseconds);
    const char16_t* unit = u" 毫秒";
    // Each step converts to the next unit and stops at the first one below its limit: 259200000 ms
    // becomes 259200 s, then 4320 min, then 72 h, then 3 days.
    if (x >= 1000) {
        unit = u" 年";
        bool placed = false;
        for (const Step& step : kSteps) {
            x /= step.divisor;
            if (x < step.limit) {
                unit = step.unit;
                placed = true;
                break;
            }
        }
        // Past the month step x counts months of 30 days, so dividing by 12 gives years for the
        // preset unit.
        if (!placed)
            x /= 12;
    }
    CWString out(RoundToPlaces(x, 2));
    out.Append(unit);
    return out;
}

}  // namespace rg_Korvel_MingLingJi
