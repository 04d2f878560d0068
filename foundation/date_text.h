// Reading a date and time written as digits and separators into an OLE automation date.
#pragma once

#include <string_view>

namespace rg_Korvel_MingLingJi {

// The OLE date of year 100, January 1st, midnight: the earliest date there is, given for texts
// that are empty or cannot be read.
inline constexpr double kEarliestOleDate = -657434.0;

// The text as an OLE automation date (days since 1899-12-30, the time of day as the fraction).
// Year first: up to 4 year digits, a separator ("-", ".", "/", ":" or "年"), up to 2 month digits,
// a separator (one of those or "月"), up to 2 day digits, a separator (a blank, one of those or
// "日"), then hour, minute and second of up to 2 digits each, each followed by an optional
// separator or its unit ("时", "分", "秒"). Without yearFirst the order is month, day, year and
// no unit characters are taken. Missing parts are 0; the year is held to 100..9999, the month to
// 1..12, the day to the month's length, the hour to 0..23, minute and second to 0..59. Any
// other character gives kEarliestOleDate, as does the empty text.
double TextToDateTime(std::u16string_view text, bool yearFirst);

}  // namespace rg_Korvel_MingLingJi
