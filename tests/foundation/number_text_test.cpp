/*
 * Tests small helpers that turn numbers into report text: digit counts, joined integer lists,
 * zero-padded two-digit fields, rounding to decimal places and readable durations. Each is checked
 * against a table of inputs and expected results.
 */
#include "foundation/number_text.h"

#include <gtest/gtest.h>

#include "base/value_arrays.h"

using namespace rg_Korvel_MingLingJi;

namespace {

TEST(NumberText, CountDecimalDigits)
{
    // The sign is not counted: -5 has one digit.
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 1}, {-5, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {2147483647, 10}, {-2147483647 - 1, 1},
    };
    for (auto [value, digits] : cases)
        EXPECT_EQ(CountDecimalDigits(value), digits) << value;
}

TEST(NumberText, JoinIntegers)
{
    rg_tessur_base::rg_ZhengShuShuZuLei values;
    // An empty array gives empty text, and the separator goes only between values.
    EXPECT_EQ(JoinIntegers(values, u",").View(), u"");
    values.AppendValues(1, 22, 333);
    EXPECT_EQ(JoinIntegers(values, u",").View(), u"1,22,333");
    values.Append(-4);
    EXPECT_EQ(JoinIntegers(values, u" | ").View(), u"1 | 22 | 333 | -4");
}

TEST(NumberText, BoolAndTwoDigits)
{
    EXPECT_EQ(BoolToDigitText(true).View(), u"1");
    EXPECT_EQ(BoolToDigitText(false).View(), u"0");
    // Values 0 to 9 get a leading zero; all others, negative ones included, are written as they
    // are.
    const std::pair<int32_t, std::u16string_view> cases[] = {
        {0, u"00"}, {7, u"07"}, {9, u"09"}, {10, u"10"}, {12, u"12"}, {123, u"123"}, {-3, u"-3"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(TwoDigitText(value).View(), text) << value;
}

TEST(NumberText, RoundToPlaces)
{
    // Halves round away from zero: 1.235 gives 1.24 and -1.235 gives -1.24.
    EXPECT_DOUBLE_EQ(RoundToPlaces(1.234, 2), 1.23);
    EXPECT_DOUBLE_EQ(RoundToPlaces(1.235, 2), 1.24);
    EXPECT_DOUBLE_EQ(RoundToPlaces(-1.235, 2), -1.24);
    EXPECT_DOUBLE_EQ(RoundToPlaces(1.005, 2), 1.01);  // the 1e-6 nudge
    EXPECT_DOUBLE_EQ(RoundToPlaces(2.5, 0), 3);
    EXPECT_DOUBLE_EQ(RoundToPlaces(0.0000005, 2), 0.0000005);  // near 0: unchanged
}

TEST(NumberText, FormatDuration)
{
    // Below 1000 the value stays in milliseconds. Otherwise it is divided by the largest unit it
    // reaches and shown with up to two decimals, trailing zeros dropped: 1234 gives 1.23, and
    // 90000 over 60000 gives 1.5. The cases imply a 30-day unit, since 45 days give 1.5, and a
    // 360-day unit. A negative value stays in milliseconds.
    const std::pair<int64_t, std::u16string_view> cases[] = {
        {0, u"0 毫秒"},
        {999, u"999 毫秒"},
        {1000, u"1 秒"},
        {1234, u"1.23 秒"},
        {1500, u"1.5 秒"},
        {59000, u"59 秒"},
        {90000, u"1.5 分"},
        {3600000, u"1 时"},
        {86400000, u"1 天"},
        {86400000LL * 45, u"1.5 月"},
        {86400000LL * 360, u"1 年"},
        {86400000LL * 720, u"2 年"},
        {-5, u"-5 毫秒"},
    };
    for (auto [ms, text] : cases)
        EXPECT_EQ(FormatDuration(ms).View(), text) << ms;
}

}  // namespace
