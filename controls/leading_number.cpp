/*
 * Reads the integer a UTF-16 text begins with, skipping leading blanks, kept within the 32-bit
 * range.
 */
#include "controls/leading_number.h"

#include <algorithm>
#include <climits>

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

int64_t LeadingNumber(std::u16string_view text)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == u' ' || (text[at] >= u'\t' && text[at] <= u'\r')))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        negative = text[at++] == u'-';
    int64_t value = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
        value = std::min<int64_t>(value * 10 + (text[at] - u'0'), int64_t{INT_MAX} + 1);
    return std::clamp<int64_t>(negative ? -value : value, INT_MIN, INT_MAX);
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
