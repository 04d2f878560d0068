/*
 * Turns a date written as digit fields and separators into an OLE automation date. TextToDateTime
 * reads the fields in the chosen order and clamps each to its range. It then converts the calendar
 * date to a day number through DaysFromCivil and adds the time of day as a fraction; DaysInMonth
 * bounds the day.
 */
#include "foundation/date_text.h"

#include <algorithm>
#include <cstdint>

namespace rg_Korvel_MingLingJi {
namespace {

bool IsSeparator(char16_t c)
{
    return c == u'-' || c == u'.' || c == u'/' || c == u':';
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day)
{
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

double TextToDateTime(std::u16string_view text, bool yearFirst)
{
    if (text.empty())
        return kEarliestOleDate;
    // The fields in the order written, and which of year, month, day, hour, minute, second each is.
    static constexpr int kYearFirstOrder[6] = {0, 1, 2, 3, 4, 5};
    static constexpr int kMonthFirstOrder[6] = {1, 2, 0, 3, 4, 5};
    static constexpr char16_t kUnits[6] = {u'年', u'月', u'日', u'时', u'分', u'秒'};
    const int* order = yearFirst ? kYearFirstOrder : kMonthFirstOrder;
    int values[6] = {0, 0, 0, 0, 0, 0};
    size_t p = 0;
    // Example with yearFirst, "2024-05-06 07:08:09": 2024, 05 and 06 fill year, month and day, and
    // the blank is taken because it follows the third field. Then 07, 08 and 09 fill hour, minute
    // and second. A trailing separator is also accepted, because the loop ends once the text runs
    // out.
    for (int field = 0; field < 6 && p < text.size(); ++field) {
        const int what = order[field];
        const size_t most = what == 0 ? 4 : 2;
        size_t digits = 0;
        // At most 4 year digits or 2 of any other field are read; a fifth year digit is left in
        // place and then fails the separator test below.
        while (p < text.size() && digits < most && text[p] >= u'0' && text[p] <= u'9') {
            values[what] = values[what] * 10 + (text[p] - u'0');
            ++p;
            ++digits;
        }
        if (p == text.size())
            break;
        const char16_t c = text[p];
        const bool blank = c == u' ' && what == order[2];
        if (IsSeparator(c) || blank || (yearFirst && c == kUnits[what]))
            ++p;
        else
            return kEarliestOleDate;
    }
    if (p != text.size())
        return kEarliestOleDate;
    // Year and month are clamped before the day, whose upper bound depends on both; 2023-02-30
    // gives day 28.
    const int year = std::clamp(values[0], 100, 9999);
    const int month = std::clamp(values[1], 1, 12);
    const int day = std::clamp(values[2], 1, DaysInMonth(year, month));
    const int hour = std::clamp(values[3], 0, 23);
    const int minute = std::clamp(values[4], 0, 59);
    const int second = std::clamp(values[5], 0, 59);
    // 1899-12-30 is day 0; before it the fraction still counts forward into the day, so it is
    // subtracted from the negative day number.
    const double days = static_cast<double>(DaysFromCivil(year, month, day) + 25569);
    const double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
    return days < 0 ? days - fraction : days + fraction;
}

}  // namespace rg_Korvel_MingLingJi
