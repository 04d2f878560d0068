/*
 * Checks how a map of names to visit counts becomes pie slices. CollectShareCounts fills a name
 * array and a count array that run in step, and returns the total. Collect copies both arrays into
 * standard vectors so they can be compared whole. SharePercentText turns one count and the total
 * into a slice's percent text, and that text must not change under a comma-decimal locale.
 */
#include "app/share_pies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_array.h"
#include "base/value_arrays.h"
#include "support/comma_decimal_locale.h"

namespace {

using rg_tessur_app::CollectShareCounts;
using rg_tessur_app::ShareCountMap;
using rg_tessur_app::SharePercentText;

struct Collected {
    std::vector<std::u16string> names;
    std::vector<int32_t> counts;
    int32_t total = 0;
};

// Loads each pair into the map, then reads both arrays back by the same index, so slice i is
// names[i] with counts[i].
Collected Collect(const std::vector<std::pair<std::u16string, int32_t>>& entries)
{
    ShareCountMap map;
    for (const auto& [key, count] : entries)
        map[CWString(key)] = count;
    rg_tessur_base::rg_WenBenShuZuLei names;
    rg_tessur_base::rg_ZhengShuShuZuLei counts;
    Collected result;
    result.total = CollectShareCounts(map, names, counts);
    for (int64_t i = 0; i < names.GetCount(); ++i) {
        result.names.emplace_back(names.GetView(i));
        result.counts.push_back(counts.Get(i));
    }
    return result;
}

TEST(SharePies, NamesAreCutBeforeTheirBracketAndOrderedByCountLargestFirst)
{
    // The total is 5+90+1+3=99. "(x)" has nothing before its bracket, so it keeps an empty name
    // and sits by its count of 3, between 5 and 1.
    const Collected c = Collect({{u"谷歌蜘蛛(Googlebot)", 5}, {u"浏览器", 90}, {u"未知用户(unknown)", 1}, {u"(x)", 3}});
    EXPECT_EQ(c.total, 99);
    EXPECT_EQ(c.names, (std::vector<std::u16string>{u"浏览器", u"谷歌蜘蛛", u"", u"未知用户"}));
    EXPECT_EQ(c.counts, (std::vector<int32_t>{90, 5, 3, 1}));
}

TEST(SharePies, TiesComeOutAsTheShellSortAndTheReversalLeaveThem)
{
    // A and B both count 1. The expected order puts them after C (2), with B before A, the reverse
    // of the order they were given in.
    const Collected c = Collect({{u"A", 1}, {u"B", 1}, {u"C", 2}});
    EXPECT_EQ(c.names, (std::vector<std::u16string>{u"C", u"B", u"A"}));
}

TEST(SharePies, AnEmptyMapGivesNoSlicesAndAZeroTotal)
{
    const Collected c = Collect({});
    EXPECT_EQ(c.total, 0);
    EXPECT_TRUE(c.names.empty());
    EXPECT_EQ(rg_tessur_app::SharePieTitle(u"蜘蛛", 0), u"蜘蛛占比 (访问总数0)");
}

TEST(SharePies, PercentagesTakeTheFirstDecimalThatShowsTheShare)
{
    const struct {
        int32_t count;
        int32_t total;
        std::u16string_view text;
    } cases[] = {
        {1, 3, u"33.3"},           {2, 3, u"66.7"},         {1, 1, u"100"},
        {1, 200000, u"0.001"},     {1, 10000000, u"1E-05"}, {1, 300000000, u"0"},
        {1, 8, u"12.5"},           {0, 5, u"0"},
    };
    // 1 of 3 rounds to 33.3. 1 of 200000 is 0.0005 percent and shows as 0.001. 1 of 10000000 is
    // 0.00001 percent and shows in exponent form. 1 of 300000000 shows as 0.
    for (const auto& c : cases)
        EXPECT_EQ(SharePercentText(c.count, c.total), c.text) << c.count << " of " << c.total;
}

TEST(SharePies, PercentagesKeepTheirPointUnderACommaDecimalLocale)
{
    CommaDecimalLocale locale;
    // Skips rather than fails when the machine has no locale that writes a comma decimal point.
    if (!locale.Active())
        GTEST_SKIP() << "no comma-decimal locale is installed and none could be compiled";
    // 873 of 1000 is 87.3 percent, and it still prints with a point even though the locale writes
    // commas.
    EXPECT_EQ(SharePercentText(873, 1000), u"87.3");
    EXPECT_EQ(SharePercentText(1, 200000), u"0.001");
    EXPECT_EQ(SharePercentText(1, 10000000), u"1E-05");
}

}  // namespace
