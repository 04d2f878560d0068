/*
 * Tests conversion of text to OLE-style day numbers, in which 1899-12-30 is 0 and the fraction is
 * the time of day, in year-first and month-first orders. It also tests conversion of text to a 0
 * or 1 flag.
 */
#include "foundation/date_text.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/number_text.h"

using namespace rg_Korvel_MingLingJi;

TEST(DateText, YearFirstTexts)
{
    // Empty or unreadable text, a T separator and a five-digit year all give kEarliestOleDate.
    // Before day 0 the time adds to the magnitude, so 06:00 on 1899-12-29 is -1 - 0.25 = -1.25.
    const std::vector<std::pair<std::u16string, double>> cases = {
        {u"", kEarliestOleDate},
        {u"1899-12-30", 0.0},
        {u"1900-01-01", 2.0},
        {u"2015-05-17 10:05:03", 42141.0 + (10 * 3600 + 5 * 60 + 3) / 86400.0},
        {u"2015/5/17", 42141.0},
        {u"2015年5月17日10时05分03秒", 42141.0 + (10 * 3600 + 5 * 60 + 3) / 86400.0},
        {u"2015-02-31", 42063.0},  // the day held to the month's length: 2015-02-28
        {u"0-0-0", -657434.0},     // year 100, January 1st
        {u"2015-05-17T10:05", kEarliestOleDate},
        {u"abc", kEarliestOleDate},
        {u"12345-01-01", kEarliestOleDate},
        {u"1899-12-29 06:00:00", -1.25},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(TextToDateTime(text, true), value) << std::string(text.begin(), text.end());
}

TEST(DateText, MonthFirstTexts)
{
    // Month first, 05/17/2015 is the same day 42141, plus 10 hours as 10/24 of a day; the
    // year-first Chinese form is then refused.
    EXPECT_DOUBLE_EQ(TextToDateTime(u"05/17/2015 10:00:00", false), 42141.0 + 10 / 24.0);
    EXPECT_DOUBLE_EQ(TextToDateTime(u"2015年5月17日", false), kEarliestOleDate);
}

TEST(DateText, TextToBool)
{
    // Only 真, true in any case, or 1 count, after surrounding whitespace is trimmed. Partial,
    // longer or other words such as yes give 0.
    for (const char16_t* yes : {u"真", u"true", u" TRUE ", u"1", u"\t1\r\n", u"True"})
        EXPECT_EQ(TextToBool(yes), 1);
    for (const char16_t* no : {u"", u"0", u"假", u"false", u"yes", u"11", u"tru", u"truee"})
        EXPECT_EQ(TextToBool(no), 0);
}
