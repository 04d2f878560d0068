/*
 * Checks the text sort keys. TextToSortNumber folds a UTF-16 text into one double by adding each
 * unit divided by a power of its base: 256 for units below 256 and 65536 for the rest.
 * ParseNumbersFromText takes the first number found in a text. LeadingNumberOfText reads a leading
 * number the way atof does. CompareTextsForSort orders whole texts by the same unit weights. The
 * locale case checks that both number readers keep the point as the decimal separator whatever the
 * C locale says.
 */
#include "controls/text_sort_keys.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/comma_decimal_locale.h"

using namespace rg_KorvelMingLingJi_ChuangKouZuJian;

TEST(TextSortKeys, SortNumberWeighsLatinOneAndOtherUnitsApart)
{
    EXPECT_EQ(TextToSortNumber(u""), 0.0);
    // 'a' is 97 and below 256, so its key is 97 / 256 = 0.37890625.
    EXPECT_EQ(TextToSortNumber(u"a"), 0.37890625);
    // A 'b' in second place adds 98 / 256² to give 0.380401611328125. That is still below 'b'
    // alone at 98 / 256.
    EXPECT_EQ(TextToSortNumber(u"ab"), 0.380401611328125);
    EXPECT_LT(TextToSortNumber(u"ab"), TextToSortNumber(u"b"));
    EXPECT_LT(TextToSortNumber(u"B"), TextToSortNumber(u"a"));
    // '中' is 20013 and is weighed by 65536: 20013 / 65536 = 0.3053741455078125. That puts it
    // between 'B' (66 / 256 ≈ 0.258) and 'a', as the next two checks require.
    EXPECT_EQ(TextToSortNumber(u"中"), 0.3053741455078125);
    EXPECT_LT(TextToSortNumber(u"B"), TextToSortNumber(u"中"));
    EXPECT_LT(TextToSortNumber(u"中"), TextToSortNumber(u"a"));
    // From the seventh unit on the terms fall below a double's precision.
    EXPECT_EQ(TextToSortNumber(u"aaaaaaa"), TextToSortNumber(u"aaaaaab"));
}

TEST(TextSortKeys, SortNumberEqualsTheSumOfEveryTerm)
{
    // Stopping early must give what adding every term gives.
    const std::vector<std::u16string> texts = {u"/downloads/product_1", u"\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff",
                                               u"中文中文中文abc", u"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a",
                                               u"a\u4e2dbcdefgh", std::u16string(200, u'\xffff')};
    // Each text covers one case: a long path, all-0xFF units, mixed ranges, control units, and 200
    // units of 0xFFFF that run far past a double's precision.
    for (const auto& text : texts) {
        double sum = 0.0;
        for (size_t i = 0; i < text.size(); ++i) {
            // The reference picks the base per unit, so a text can mix both weights.
            const double base = text[i] < 256 ? 256.0 : 65536.0;
            // The reference adds the terms from the first unit on, and EXPECT_EQ then compares the
            // doubles exactly.
            sum = text[i] / std::pow(base, static_cast<double>(i + 1)) + sum;
        }
        EXPECT_EQ(TextToSortNumber(text), sum) << text.size();
    }
}

TEST(TextSortKeys, NumbersInText)
{
    // The parser ignores a minus sign and an exponent, stops at a second point and takes only the
    // first number. A text with no digit gives 0.
    const std::vector<std::pair<std::u16string, double>> cases = {
        {u"", 0.0},   {u"abc", 0.0},  {u"12abc34", 12.0},  {u"-5", 5.0},     {u"3.14 and 2", 3.14},
        {u"1.2.3", 1.2}, {u"..5", 0.0}, {u"v1.10", 1.1}, {u"1e5", 1.0}, {u"2023-01-05", 2023.0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseNumbersFromText(text), value) << std::string(text.begin(), text.end());
}

TEST(TextSortKeys, LeadingNumberReadsAsAtof)
{
    // Unlike the parser above, this reader accepts leading spaces, a sign, an exponent and a bare
    // leading point. A text that does not start with a number gives 0.
    const std::vector<std::pair<std::u16string, double>> cases = {
        {u"12abc", 12.0}, {u"abc", 0.0}, {u"  -3.5x", -3.5}, {u"1e3", 1000.0}, {u"+7", 7.0}, {u"", 0.0}, {u".5", 0.5},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(LeadingNumberOfText(text), value) << std::string(text.begin(), text.end());
}

TEST(TextSortKeys, NumbersReadAlikeUnderACommaDecimalLocale)
{
    CommaDecimalLocale locale;
    if (!locale.Active())
        GTEST_SKIP() << "no comma-decimal locale is installed and none could be compiled";
    // What the C library itself now reads: the fault the sort keys must not inherit.
    ASSERT_EQ(std::strtod("3.14", nullptr), 3.0);
    // Under the comma locale the point still separates the decimals, and a comma ends the number,
    // so '3,14' reads as 3.
    const std::vector<std::pair<std::u16string, double>> leading = {
        {u"3.14", 3.14}, {u"  -0.5s", -0.5}, {u"2.5e1", 25.0}, {u"3,14", 3.0},
    };
    for (const auto& [text, value] : leading)
        EXPECT_EQ(LeadingNumberOfText(text), value) << std::string(text.begin(), text.end());
    EXPECT_EQ(ParseNumbersFromText(u"v1.25 beta"), 1.25);
}

TEST(TextSortKeys, WholeTextComparisonFollowsTheKeyWeights)
{
    // These two texts have equal keys (see the first test), so the comparison must look past the
    // double and compare the units themselves.
    EXPECT_LT(CompareTextsForSort(u"aaaaaaa", u"aaaaaab"), 0);
    EXPECT_GT(CompareTextsForSort(u"aaaaaab", u"aaaaaaa"), 0);
    EXPECT_EQ(CompareTextsForSort(u"same", u"same"), 0);
    // A text that is a prefix of another sorts first.
    EXPECT_LT(CompareTextsForSort(u"abc", u"abcd"), 0);
    // At the first difference: capital letter, ideograph, small letter.
    EXPECT_LT(CompareTextsForSort(u"xxxxxxxB", u"xxxxxxx中"), 0);
    EXPECT_LT(CompareTextsForSort(u"xxxxxxx中", u"xxxxxxxa"), 0);
}
