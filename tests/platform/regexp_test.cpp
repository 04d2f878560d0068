/*
 * Tests plat::RegExp, which is configured through global, multiline and ignore-case setters and
 * then used by Test, Execute or Replace. A table of replacements covers the dollar rules of
 * replacement text, how empty matches step forward, line anchors across CR, LF and CRLF, and
 * escapes. Further tests check match and sub-match positions from Execute, and that a property
 * changed after SetPattern applies on the next use. They also check that a bad pattern or a
 * runaway match gives no result and sets a LastError message.
 */
#include "platform/com/regexp.h"

#include <gtest/gtest.h>

namespace {

// Cases override these defaults with a braced triple in the order global, multiline, ignoreCase.
struct Options {
    bool global = true;
    bool multiline = true;
    bool ignoreCase = false;
};

// A fresh RegExp is built for every call, so no setting carries over between cases. If the pattern
// fails, nullopt is returned and shows up as a mismatch against expected.
std::optional<std::u16string> ReplaceWith(std::u16string_view pattern, Options o, std::u16string_view text,
                                          std::u16string_view replacement)
{
    plat::RegExp re;
    re.SetPattern(pattern);
    re.SetGlobal(o.global);
    re.SetMultiline(o.multiline);
    re.SetIgnoreCase(o.ignoreCase);
    return re.Replace(text, replacement);
}

struct ReplaceCase {
    const char* name;
    std::u16string pattern;
    std::u16string text;
    std::u16string replacement;
    std::u16string expected;
    Options options{};
};

TEST(RegExp, ReplacementRules)
{
    // With twelve groups, $12 and $11 name real groups. With a single group, $12 is read as $1
    // followed by a literal 2, which turns "a" into "a2".
    const std::u16string twelve = u"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)";
    // Worked example for "empty match after a match", a* on "baa": an empty match at 0 gives "-"
    // and b is copied, "aa" gives "-", and an empty match at the end gives one more "-", for
    // "-b--".
    const ReplaceCase cases[] = {
        {"group", u"(\\d+)-(\\d+)", u"x 12-34 y", u"$2-$1", u"x 34-12 y"},
        {"unset group is empty", u"(a)(b)?", u"ac", u"[$1][$2]", u"[a][]c"},
        {"missing group stays literal", u"(a)", u"xay", u"$2", u"x$2y"},
        {"two digits fall back to one", u"(a)", u"a", u"$12", u"a2"},
        {"two digits with enough groups", twelve, u"abcdefghijkl", u"$12$11$10$1", u"lkja"},
        {"leading zero", u"(a)", u"a", u"$01", u"a"},
        {"dollar zero is literal", u"(a)", u"a", u"$0", u"$0"},
        {"whole match", u"b+", u"abbc", u"[$&]", u"a[bb]c"},
        {"before match", u"b", u"abc", u"[$`]", u"a[a]c"},
        {"after match", u"b", u"abc", u"[$']", u"a[c]c"},
        {"dollar dollar", u"b", u"abc", u"$$", u"a$c"},
        {"lone dollar at end", u"b", u"abc", u"x$", u"ax$c"},
        {"unknown dollar escape", u"b", u"abc", u"$x", u"a$xc"},
        {"global replaces all", u"o", u"foo boo", u"0", u"f00 b00"},
        {"first only without global", u"o", u"foo", u"0", u"f0o", {false, true, false}},
        {"empty matches step one unit", u"x*", u"abc", u"-", u"-a-b-c-"},
        {"empty match after a match", u"a*", u"baa", u"-", u"-b--"},
        {"ignore case", u"abc", u"xABCx", u"!", u"x!x", {true, true, true}},
        {"case kept without ignore case", u"abc", u"xABCx", u"!", u"xABCx"},
        {"date rewrite", u"(\\d{2})/([a-zA-Z]{2,6})/(\\d{4}):(\\d{2}:\\d{2}:\\d{2}) \\+\\d{4}",
         u"1.2.3.4 [10/Oct/2000:13:55:36 +0800] \"GET /\"", u"$3-$2-$1 $4",
         u"1.2.3.4 [2000-Oct-10 13:55:36] \"GET /\"", {true, true, true}},
        {"date with minus zone stays", u"(\\d{2})/([a-zA-Z]{2,6})/(\\d{4}):(\\d{2}:\\d{2}:\\d{2}) \\+\\d{4}",
         u"[10/Oct/2000:13:55:36 -0800]", u"$3-$2-$1 $4", u"[10/Oct/2000:13:55:36 -0800]", {true, true, true}},
        {"lines of a CRLF text", u"^.*softhelp.htm.*$", u"a\r\nsee softhelp.htm now\r\nb\r\nsofthelp.htm",
         u"X", u"a\r\nX\r\nb\r\nX", {true, true, true}},
        {"lines of an LF text", u"^.*softhelp.htm.*$", u"softhelp.htm 1\nb\nsofthelp.htm 2\n", u"X",
         u"X\nb\nX\n", {true, true, true}},
        {"dot stops before CR and LF", u".+", u"ab\rcd\nef", u"X", u"X\rX\nX"},
        {"dollar stops before CR", u"b$", u"ab\r\nab", u"X", u"aX\r\naX"},
        {"caret after each break", u"^", u"a\r\nb\rc\nd", u">", u">a\r\n>b\r>c\n>d"},
        {"dollar without multiline is the end", u"a$", u"a\na", u"X", u"a\nX", {true, false, false}},
        {"caret without multiline is the start", u"^a", u"a\na", u"X", u"X\na", {true, false, false}},
        {"unicode escape", u"\\u4E2D", u"中文", u"Z", u"Z文"},
        {"hex escape", u"\\x41", u"BAB", u"-", u"B-B"},
        {"escaped letter without meaning", u"\\q\\A\\Z", u"qAZ", u"-", u"-"},
        {"vertical tab only", u"\\v", u"a\nb\vc", u"-", u"a\nb-c"},
        {"negated empty class matches a break", u"a[^]b", u"a\nb", u"-", u"-"},
        {"empty class matches nothing", u"a[]b", u"ab", u"-", u"ab"},
        {"unset back-reference matches empty", u"(a)?\\1b", u"b", u"-", u"-"},
        {"digits are ASCII", u"\\d", u"1\u0661", u"-", u"-\u0661"},
        {"code units outside Latin-1", u"中(文)", u"x中文y", u"[$1]", u"x[文]y"},
        {"lazy repeat", u"<!--[\\s\\S]*?-->", u"a<!-- 1 -->b<!--\r\n2-->c", u"", u"abc", {true, true, true}},
    };
    // The trace names the failing case, because a bare optional mismatch does not show which row
    // failed.
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplaceWith(c.pattern, c.options, c.text, c.replacement), c.expected);
    }
}

TEST(RegExp, ExecuteGivesMatchesAndSubMatches)
{
    plat::RegExp re;
    // On "a1 b", the first match is "a1" at 0 with length 2. SubMatch indexes groups from zero, so
    // SubMatch(0, 1) is the digit at index 1. The second match, "b" at index 3, leaves its digit
    // group unmatched.
    re.SetPattern(u"(\\w)(\\d)?");
    re.SetGlobal(true);
    auto matches = re.Execute(u"a1 b");
    ASSERT_TRUE(matches);
    ASSERT_EQ(matches->Count(), 2u);
    EXPECT_EQ(matches->SubMatchCount(), 2u);
    EXPECT_EQ(matches->Match(0).index, 0);
    EXPECT_EQ(matches->Match(0).length, 2);
    EXPECT_EQ(matches->SubMatch(0, 1).index, 1);
    EXPECT_EQ(matches->Match(1).index, 3);
    EXPECT_FALSE(matches->SubMatch(1, 1).Matched());
    // Asking for a match past Count reports not matched instead of failing.
    EXPECT_FALSE(matches->Match(2).Matched());

    re.SetGlobal(false);
    // Without global, only the first match is kept. When nothing matches, Count is 0 but the
    // optional still holds a value.
    EXPECT_EQ(re.Execute(u"a1 b")->Count(), 1u);
    EXPECT_EQ(re.Execute(u"  ")->Count(), 0u);
    EXPECT_TRUE(re.Test(u" x"));
    EXPECT_FALSE(re.Test(u" "));
}

TEST(RegExp, PropertiesChangeTheCompiledPattern)
{
    plat::RegExp re;
    re.SetPattern(u"abc");
    EXPECT_FALSE(re.Test(u"ABC"));
    re.SetIgnoreCase(true);
    EXPECT_TRUE(re.Test(u"ABC"));
    // Ignore case set earlier stays in force when the pattern is replaced.
    re.SetPattern(u"x");
    EXPECT_TRUE(re.Test(u"X"));
    EXPECT_EQ(re.Pattern(), u"x");
}

TEST(RegExp, BadPatternIsAnError)
{
    plat::RegExp re;
    re.SetPattern(u"(a");
    EXPECT_FALSE(re.Prepare());
    EXPECT_FALSE(re.Test(u"a"));
    EXPECT_FALSE(re.LastError().message.empty());
    // The error offset is 2, which is the length of "(a".
    EXPECT_EQ(re.LastError().offset, 2);
    EXPECT_FALSE(re.Execute(u"a").has_value());
    EXPECT_FALSE(re.Replace(u"a", u"b").has_value());
    re.SetPattern(u"a");
    // A successful Prepare clears the previous error.
    EXPECT_TRUE(re.Prepare());
    EXPECT_TRUE(re.Test(u"a"));
    EXPECT_TRUE(re.LastError().message.empty());
}

TEST(RegExp, RunawayMatchIsAnErrorNotAResult)
{
    plat::RegExp re;
    // On 40 letters followed by "!", the nested repeats fail at $ after very heavy backtracking.
    // The result is an error with a message, not a partial replacement.
    re.SetPattern(u"(\\w+\\s?)+$");
    re.SetGlobal(true);
    const std::u16string text = std::u16string(40, u'a') + u"!";
    EXPECT_FALSE(re.Replace(text, u"x").has_value());
    EXPECT_FALSE(re.LastError().message.empty());
}

TEST(RegExp, LongTextWithLoneSurrogates)
{
    plat::RegExp re;
    re.SetPattern(u"b");
    re.SetGlobal(true);
    // Unpaired surrogates are kept as separate code units around the replaced "b".
    std::u16string text = u"a\xD800" u"b\xDC00";
    EXPECT_EQ(re.Replace(text, u"c"), std::u16string(u"a\xD800" u"c\xDC00"));
}

}  // namespace
