#include "controls/text_sort_keys.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/c_numbers.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
namespace {

bool IsRunUnit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || c == u'.';
}

// A unit's weight at a position: codes below 256 count in 256ths, the others in 65536ths.
uint32_t UnitWeight(char16_t c)
{
    return c < 256 ? uint32_t{c} << 8 : uint32_t{c};
}

// The text holds only ASCII number characters; short ones (all but freak cases) need no heap.
double AsciiToDouble(std::u16string_view text)
{
    char buffer[64];
    if (text.size() < sizeof buffer) {
        for (size_t i = 0; i < text.size(); ++i)
            buffer[i] = static_cast<char>(text[i]);
        buffer[text.size()] = 0;
        return CLocaleToDouble(buffer, nullptr);
    }
    std::string ascii(text.begin(), text.end());
    return CLocaleToDouble(ascii.c_str(), nullptr);
}

}  // namespace

double TextToSortNumber(std::u16string_view text)
{
    double sum = 0.0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // c / 256^(i+1) or c / 65536^(i+1): dividing by a power of two is exact, and a power
        // beyond the double range makes the term 0, as the division by infinity would.
        const int exponent = static_cast<int>((i + 1) * (c < 256 ? 8 : 16));
        if (exponent <= 1023)
            sum = std::ldexp(static_cast<double>(c), -exponent) + sum;
        // Every later term is below 256^-(i+1); once that is less than half the distance to the
        // next double, adding it can no longer change the sum.
        if (sum > 0.0) {
            const double halfStep = (std::nextafter(sum, INFINITY) - sum) / 2;
            if (std::ldexp(1.0, -8 * static_cast<int>(i + 1)) < halfStep)
                break;
        }
    }
    return sum;
}

double ParseNumbersFromText(std::u16string_view text)
{
    size_t start = 0;
    while (start < text.size() && !IsRunUnit(text[start]))
        ++start;
    size_t end = start;
    while (end < text.size() && IsRunUnit(text[end]))
        ++end;
    return start < end ? AsciiToDouble(text.substr(start, end - start)) : 0.0;
}

double LeadingNumberOfText(std::u16string_view text)
{
    size_t start = 0;
    while (start < text.size() && (text[start] == u' ' || (text[start] >= u'\t' && text[start] <= u'\r')))
        ++start;
    size_t end = start;
    auto digits = [&] {
        while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
            ++end;
    };
    if (end < text.size() && (text[end] == u'+' || text[end] == u'-'))
        ++end;
    digits();
    if (end < text.size() && text[end] == u'.') {
        ++end;
        digits();
    }
    if (end < text.size() && (text[end] == u'e' || text[end] == u'E')) {
        ++end;
        if (end < text.size() && (text[end] == u'+' || text[end] == u'-'))
            ++end;
        digits();
    }
    // strtod takes the longest prefix that is a number and gives 0 for none.
    return AsciiToDouble(text.substr(start, end - start));
}

int CompareTextsForSort(std::u16string_view a, std::u16string_view b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    size_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    if (i == n)
        return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    const uint32_t wa = UnitWeight(a[i]);
    const uint32_t wb = UnitWeight(b[i]);
    if (wa != wb)
        return wa < wb ? -1 : 1;
    return a[i] < b[i] ? -1 : 1;
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
