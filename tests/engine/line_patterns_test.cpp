/*
 * Checks the log-line pattern matcher and the date helpers. A LinePatternMatcher is built for one
 * variant, given a line with SetLine, then searched with FindNext from a start offset. Groups
 * keeps only the first match and cuts each group's offsets out of the line. The tests cover group
 * counts and contents per variant, where a match may begin, lines that must miss, successive
 * matches, pathological lines, and the pattern and replacement texts. They also cover finding and
 * rewriting bracketed time stamps.
 */
#include "engine/line_patterns.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace rg_tessur_app;

namespace {

// The groups of the first match in a line, or an empty list when nothing matches.
std::vector<std::u16string> Groups(int32_t variant, std::u16string_view line, size_t* begin = nullptr)
{
    // SetLine comes before FindNext; every search runs over the line set here.
    LinePatternMatcher matcher(variant);
    matcher.SetLine(line);
    LineMatch m;
    std::vector<std::u16string> out;
    // A miss and a match with no groups both give an empty list, and the tests read an empty list
    // as a miss.
    if (!matcher.FindNext(0, m))
        return out;
    if (begin)
        *begin = m.begin;
    for (int i = 0; i < m.groupCount; ++i)
        out.emplace_back(line.substr(m.groups[i].begin, m.groups[i].end - m.groups[i].begin));
    return out;
}

using Texts = std::vector<std::u16string>;

// kCommon has the nine common fields; kCombined adds a referrer and an agent whose text holds
// backslash-escaped quotes.
const std::u16string kCommon = u"1.2.3.4 - - [10/Oct/2023:13:55:36 +0800] \"GET /x HTTP/1.1\" 200 512";
const std::u16string kCombined =
    u"1.2.3.4 - bob [10/Oct/2023:13:55:36 +0800] \"GET /x?a=1 HTTP/1.1\" 200 512 "
    u"\"http://r/\" \"Mozilla/5.0 (X11) \\\"q\\\" Chrome/1.0\"";

}  // namespace

TEST(LinePatterns, CommonLayoutGivesNineGroups)
{
    EXPECT_EQ(Groups(VariantCommon, kCommon),
              (Texts{u"1.2.3.4", u"-", u"-", u"10/Oct/2023:13:55:36 +0800", u"GET", u"/x",
                     u"HTTP/1.1", u"200", u"512"}));
}

// The escaped quotes stay in the agent group as written, backslashes included, because the group
// ends only at the last quote.
TEST(LinePatterns, CombinedUserAgentRunsToTheLastQuote)
{
    Texts g = Groups(VariantCombined, kCombined);
    ASSERT_EQ(g.size(), 11u);
    EXPECT_EQ(g[2], u"bob");
    EXPECT_EQ(g[9], u"http://r/");
    EXPECT_EQ(g[10], u"Mozilla/5.0 (X11) \\\"q\\\" Chrome/1.0");
}

TEST(LinePatterns, ServerIpAndRestLayouts)
{
    // The server-address variant takes the field after the agent as group 11, and the trailing
    // word lies outside the match.
    Texts g = Groups(VariantCombinedServerIp, kCombined + u" 10.0.0.9 tail");
    ASSERT_EQ(g.size(), 12u);
    EXPECT_EQ(g[11], u"10.0.0.9");
    g = Groups(VariantCombinedRest, kCombined + u" \"x\" y z");
    ASSERT_EQ(g.size(), 12u);
    // The agent group runs to the last quote of the line, so it swallows the closing quote, the
    // blank and the opening quote of "x"; the unquoted rest, "y z", is group 11.
    EXPECT_EQ(g[10], u"Mozilla/5.0 (X11) \\\"q\\\" Chrome/1.0\" \"x");
    EXPECT_EQ(g[11], u"y z");
}

TEST(LinePatterns, VirtualHostAndUnquotedLayouts)
{
    // The virtual-host variant puts the host name first, ahead of the nine common groups, for 10
    // in all.
    Texts g = Groups(VariantVirtualHost, u"www_site " + kCommon);
    ASSERT_EQ(g.size(), 10u);
    EXPECT_EQ(g[0], u"www_site");
    EXPECT_EQ(g[9], u"512");
    // With no quotes, the agent group keeps the blanks inside its parentheses, and the trailing
    // address is a group of its own.
    g = Groups(VariantLinePattern1,
               u"1.2.3.4 - - [10/Oct/2023:13:55:36 +0800] GET /x HTTP/1.1 200 - http://r/ "
               u"Mozilla/5.0 (X 1.2) 5.6.7.8");
    EXPECT_EQ(g, (Texts{u"1.2.3.4", u"-", u"-", u"10/Oct/2023:13:55:36 +0800", u"GET", u"/x",
                        u"HTTP/1.1", u"200", u"-", u"http://r/", u"Mozilla/5.0 (X 1.2)",
                        u"5.6.7.8"}));
}

TEST(LinePatterns, QuotedExtraFieldsFollowTheUserAgent)
{
    // Each extra of VariantQuotedExtrasBase + n adds one quoted group after the agent: + 1 gives
    // 12 groups, + 2 gives 13.
    Texts g = Groups(VariantQuotedExtrasBase + 1, kCombined + u" \"10.0.0.1, 10.0.0.2\"");
    ASSERT_EQ(g.size(), 12u);
    EXPECT_EQ(g[10], u"Mozilla/5.0 (X11) \\\"q\\\" Chrome/1.0");
    EXPECT_EQ(g[11], u"10.0.0.1, 10.0.0.2");
    // An extra quoted group may be empty, unlike the referrer.
    g = Groups(VariantQuotedExtrasBase + 2, kCombined + u" \"-\" \"\"");
    ASSERT_EQ(g.size(), 13u);
    EXPECT_EQ(g[11], u"-");
    EXPECT_EQ(g[12], u"");
}

TEST(LinePatterns, MatchMayStartInsideTheFirstField)
{
    size_t begin = 0;
    // '=' is no address character, so the match starts right after "host=", at 5.
    Texts g = Groups(VariantCommon, u"host=" + kCommon, &begin);
    ASSERT_EQ(g.size(), 9u);
    EXPECT_EQ(begin, 5u);
    // A colon and hex letters are address characters too, as in IPv6 addresses.
    g = Groups(VariantCommon, u"host:" + kCommon, &begin);
    // 't' is no hex letter, so the address run begins at the colon, offset 4.
    ASSERT_EQ(g.size(), 9u);
    EXPECT_EQ(begin, 4u);
    EXPECT_EQ(g[0], u":1.2.3.4");
    // A run of more than 45 address characters loses its head to the text before the match.
    const std::u16string run = u"0123456789abcdef:0123456789ABCDEF:0123456789.-:";
    // The run is 17 + 17 + 13 = 47 characters, and dots and dashes count as address characters
    // too, so the match starts at 47 - 45 = 2.
    g = Groups(VariantCommon, run + u" - - [x] \"GET / HTTP/1.0\" 200 1", &begin);
    ASSERT_EQ(g.size(), 9u);
    EXPECT_EQ(begin, run.size() - 45);
    EXPECT_EQ(g[0], run.substr(run.size() - 45));
}

TEST(LinePatterns, LinesThatDoNotFit)
{
    // Each line breaks one rule: an upper-case method, a closed bracket, a three-digit status, a
    // non-empty date, a byte count, a non-empty line.
    const std::u16string misses[] = {
        u"1.2.3.4 - - [10/Oct/2023:13:55:36 +0800] \"get /x HTTP/1.1\" 200 512",  // lower case
        u"1.2.3.4 - - [10/Oct/2023:13:55:36 +0800 \"GET /x HTTP/1.1\" 200 512",   // open bracket
        u"1.2.3.4 - - [10/Oct/2023:13:55:36 +0800] \"GET /x HTTP/1.1\" 2000 512",
        u"1.2.3.4 - - [] \"GET /x HTTP/1.1\" 200 512",
        u"1.2.3.4 - - [10/Oct/2023:13:55:36 +0800] \"GET /x HTTP/1.1\" 200",
        u"",
    };
    // The failure message narrows each UTF-16 unit to a char, which reads right only for ASCII
    // lines like these.
    for (const auto& line : misses)
        EXPECT_TRUE(Groups(VariantCommon, line).empty()) << std::string(line.begin(), line.end());
    // The referrer group cannot be empty, and a combined line needs its agent.
    EXPECT_TRUE(Groups(VariantCombined, kCommon + u" \"\" \"UA\"").empty());
    // A combined line whose referrer is followed by nothing else has no agent.
    EXPECT_TRUE(Groups(VariantCombined, kCommon + u" \"-\"").empty());
}

TEST(LinePatterns, GlobalMatchesDoNotOverlap)
{
    // The first match ends at kCommon.size() without taking the blank, the next starts one later,
    // and a search from its end finds nothing.
    std::u16string line = kCommon + u" " + kCommon;
    LinePatternMatcher matcher(VariantCommon);
    matcher.SetLine(line);
    LineMatch m;
    ASSERT_TRUE(matcher.FindNext(0, m));
    EXPECT_EQ(m.end, kCommon.size());
    ASSERT_TRUE(matcher.FindNext(m.end, m));
    EXPECT_EQ(m.begin, kCommon.size() + 1);
    EXPECT_FALSE(matcher.FindNext(m.end, m));
}

// Lines made to trip a backtracking matcher: thousands of unclosed brackets and truncated
// requests on one line. A matcher that went back over the line for every start would take
// minutes here.
TEST(LinePatterns, PathologicalLinesAreSearchedInOnePass)
{
    // Each unit is repeated 40000 times, so every line runs to hundreds of thousands of
    // characters.
    std::u16string brackets, truncated, quotes;
    for (int i = 0; i < 40000; ++i) {
        brackets += u"1 a b [x ";
        truncated += u"1.2.3.4 - - [10/Oct/2023:13:55:36 +0800] \"GET /";
        quotes += u"\" ";
    }
    for (int32_t v : {VariantCommon, VariantCombined, VariantCombinedServerIp,
                      VariantCombinedRest, VariantLinePattern1, VariantVirtualHost,
                      VariantQuotedExtrasBase + 3}) {
        EXPECT_TRUE(Groups(v, brackets).empty());
        EXPECT_TRUE(Groups(v, truncated).empty());
        EXPECT_TRUE(Groups(v, std::u16string(200000, u'1')).empty());
        // Here only the number of groups is bounded, so a match or a miss both pass; the line
        // exists to be searched in time.
        EXPECT_TRUE(Groups(v, u"1 - - [x] \"GET / HTTP/1.1\" 200 1 \"-\" \"" + quotes).size() <= 20u);
    }
}

TEST(LinePatterns, TextsAndGroupCounts)
{
    // Variant 100 gives LinePattern6, and an extras variant appends one quoted-group pattern per
    // extra to LinePattern4.
    EXPECT_EQ(LinePatternText(VariantCommon), LinePattern2);
    EXPECT_EQ(LinePatternText(100), LinePattern6);
    EXPECT_EQ(LinePatternText(VariantQuotedExtrasBase + 1),
              std::u16string(LinePattern4) + u" \"([^\"\\r\\n]*)\"");
    // The replacement joins groups 1 to 9 in order, separated by '|'.
    EXPECT_EQ(LineReplacementText(VariantCommon), u"$1|$2|$3|$4|$5|$6|$7|$8|$9");
    // LinePatternGroupCount and a matcher built for the same variant must agree for each variant
    // listed.
    const std::pair<int32_t, int> counts[] = {{1, 12}, {7, 9}, {8, 10}, {9, 11}, {10, 12},
                                              {100, 12}, {201, 12}, {203, 14}};
    for (auto [variant, groups] : counts) {
        EXPECT_EQ(LinePatternGroupCount(variant), groups);
        LinePatternMatcher matcher(variant);
        EXPECT_EQ(matcher.GroupCount(), groups);
    }
}

TEST(TimeStamps, DatePatternNeedsAPlusZone)
{
    DateMatch m;
    std::u16string_view text = u"at 10/Oct/2023:13:55:36 +0800 and 10/Oct/2000:13:55:36 -0700";
    // "at " puts the date at 3, and the 26-character date ends at 29; the second date has a minus
    // zone, so a search from 4 finds none.
    ASSERT_EQ(FindDate(text, 0, m), 3u);
    EXPECT_EQ(m.end, 29u);
    EXPECT_EQ(FindDate(text, 4, m), std::u16string_view::npos);
}

TEST(TimeStamps, BracketConversion)
{
    // A plus-zone stamp is reordered to year-month-day time and its zone dropped; a minus-zone
    // stamp only has its month name turned into a number; a month name with no number is kept as
    // it is.
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"10/Oct/2023:13:55:36 +0800", u"2023-10-10 13:55:36"},
        {u"10/Oct/2000:13:55:36 -0700", u"10/10/2000:13:55:36 -0700"},
        {u"01/sept/2020:00:00:00 +0000", u"2020-sept-01 00:00:00"},
        {u"hello Mar and Jan", u"hello Mar and 01"},
        {u"no date", u"no date"},
        {u"", u""},
    };
    for (auto [in, expected] : cases) {
        // The output is appended to, not replaced, so each check starts it with ">".
        std::u16string out = u">";
        ConvertBracketTimeStamp(in, out);
        std::u16string want = u">";
        want += expected;
        EXPECT_EQ(out, want);
    }
}

TEST(TimeStamps, RouteConversionTouchesOnlyTheDates)
{
    std::u16string out;
    // A zone followed by a digit still converts and the digit stays; the "Foo" month is kept as
    // text in the reordered stamp.
    EXPECT_TRUE(ConvertDatesInto(u"a 10/Oct/2023:13:55:36 +08001 Jan 02/Foo/1999:01:02:03 +0000", out));
    EXPECT_EQ(out, u"a 2023-10-10 13:55:361 Jan 1999-Foo-02 01:02:03");
    out.clear();
    // With no whole stamp the call returns false and writes nothing.
    EXPECT_FALSE(ConvertDatesInto(u"Jan 10/Oct/2023", out));
    EXPECT_TRUE(out.empty());
    // Month names are case-sensitive: "dec" gives an empty string.
    EXPECT_EQ(MonthNumber(u"Dec"), u"12");
    EXPECT_EQ(MonthNumber(u"dec"), u"");
}
