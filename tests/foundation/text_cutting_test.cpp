/*
 * Pins down the text helpers: finding "->", cutting a byte range, trimming blanks, dropping a
 * leading prefix, the record separator, extracting text between markers and replacing text.
 * Out-of-range input gives empty results rather than errors, and GetTextBetween reports its
 * progress through position, which ends just past the end marker, at the text's length when the
 * end marker is empty, or at -2 when nothing is found.
 */
#include "foundation/text_cutting.h"

#include <string>

#include <gtest/gtest.h>

#include "base/value_arrays.h"

using namespace rg_Korvel_MingLingJi;

namespace {

std::string Narrow(std::u16string_view s) { return std::string(s.begin(), s.end()); }

TEST(TextCutting, FindArrowPosition)
{
    // The lone "-" at 1 is passed over; the arrow starts at 3.
    EXPECT_EQ(FindArrowPosition(u"a-b->c"), 3);
    EXPECT_EQ(FindArrowPosition(u"abc-"), -1);
    EXPECT_EQ(FindArrowPosition(u"abc"), -1);
    EXPECT_EQ(FindArrowPosition(u"->"), 0);
}

TEST(TextCutting, SubBuffer)
{
    const CTesMem bytes("0123456789", 10);
    struct Case {
        int64_t start, length;
        std::string expected;
    };
    // A length past the end is cut to the end, so 8 and 5 give "89"; a start at the end, a zero or
    // negative length and a negative start all give nothing.
    const Case cases[] = {
        {8, 5, "89"}, {10, 1, ""}, {0, 0, ""}, {-1, 3, ""}, {2, -1, ""}, {2, 3, "234"},
    };
    for (const Case& c : cases) {
        const CTesMem part = SubBuffer(bytes, c.start, c.length);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(part.GetData()), size_t(part.GetSize())),
                  c.expected)
            << c.start << "," << c.length;
    }
}

TEST(TextCutting, TrimBlanks)
{
    struct Case {
        std::u16string_view text, expected;
    };
    // Tab, CR, LF, space, U+3000 and NUL count as blanks at both ends.
    const Case cases[] = {
        {u"\t\r\n abc \u3000", u"abc"},
        {u"\u3000\u3000中 文\u3000", u"中 文"},
        {u"\u00A0abc\u2003", u"\u00A0abc\u2003"},  // other spaces stay
        {u" \t\u3000 ", u""},
        {u"", u""},
        {std::u16string_view(u"\0x\0", 3), u"x"},
    };
    for (const Case& c : cases) {
        CWString text(c.text);
        TrimBlanks(text);
        EXPECT_EQ(text.View(), c.expected);
    }
}

TEST(TextCutting, DropLeadingPair)
{
    struct Case {
        std::u16string_view text, prefix, expected;
    };
    // An empty prefix drops the first two units, or all of a shorter text; otherwise the prefix
    // goes only when the text begins with it.
    const Case cases[] = {
        {u"abcdef", u"", u"cdef"},  {u"**title", u"**", u"title"}, {u"*title", u"**", u"*title"},
        {u"*", u"*", u""},          {u"x", u"", u""},              {u"", u"", u""},
        {u"ab", u"ab", u""},        {u"abc", u"ac", u"abc"},
    };
    for (const Case& c : cases) {
        CWString text(c.text);
        DropLeadingPair(text, c.prefix);
        EXPECT_EQ(text.View(), c.expected) << Narrow(c.text) << " / " << Narrow(c.prefix);
    }
}

TEST(TextCutting, RecordSeparator)
{
    EXPECT_EQ(RecordSeparatorText().View(), std::u16string_view(u"\x1E", 1));
}

TEST(TextCutting, GetTextBetweenWalksPairs)
{
    const std::u16string_view text = u"x<a>1</a>y<A>22</A>z";
    int64_t position = 0;
    rg_tessur_base::rg_ChangZhengShuShuZuLei found;
    // The first pair starts at 1, so "1" is returned and position moves to 9, just past "</a>" (5
    // + 4); found records the start marker's index.
    EXPECT_EQ(GetTextBetween(text, u"<a>", u"</a>", position, false, &found).View(), u"1");
    EXPECT_EQ(position, 9);
    // Ignoring case lets "<A>" match, found at 10; "</A>" ends at 15 + 4 = 19.
    EXPECT_EQ(GetTextBetween(text, u"<a>", u"</a>", position, true, &found).View(), u"22");
    EXPECT_EQ(position, 19);
    // With no pair left the result is empty, position becomes -2 and found gains nothing.
    EXPECT_EQ(GetTextBetween(text, u"<a>", u"</a>", position, true, &found).View(), u"");
    EXPECT_EQ(position, -2);
    ASSERT_EQ(found.GetCount(), 2);
    EXPECT_EQ(found.Get(0), 1);
    EXPECT_EQ(found.Get(1), 10);
}

TEST(TextCutting, GetTextBetweenMarkers)
{
    struct Case {
        std::u16string_view text, start, end;
        int64_t position;
        std::u16string_view expected;
        int64_t positionAfter;
    };
    const Case cases[] = {
        {u"key=value;rest", u"=", u"", 0, u"value;rest", 14},  // empty end marker: to the end
        {u"key=value;rest", u"", u";", 5, u"key=value", 10},   // empty start: from the start
        {u"key=value;rest", u"=", u"#", 0, u"", -2},            // end marker missing
        {u"key=value;rest", u"?", u";", 0, u"", -2},            // start marker missing
        {u"[][x]", u"[", u"]", 0, u"", 2},                      // empty inner text
        {u"abab", u"a", u"b", -5, u"", 2},                      // negative position from 0
        {u"abc", u"a", u"c", 7, u"", -2},                       // position past the end
        {u"<<x>>", u"<", u">", 0, u"<x", 4},                    // end searched after start
    };
    for (const Case& c : cases) {
        int64_t position = c.position;
        EXPECT_EQ(GetTextBetween(c.text, c.start, c.end, position).View(), c.expected)
            << Narrow(c.text) << " " << Narrow(c.start) << " " << Narrow(c.end);
        EXPECT_EQ(position, c.positionAfter) << Narrow(c.text);
    }
    // Without a position the search starts at 0.
    EXPECT_EQ(GetTextBetween(u"a(b)c", u"(", u")").View(), u"b");
}

TEST(TextCutting, ReplaceText)
{
    struct Case {
        std::u16string_view text, find, replacement;
        int64_t start, count;
        std::u16string_view expected;
    };
    // Matches are replaced left to right without overlap, so "aaa" with "aa" becomes "ba"; count 0
    // replaces none and 2 stops after two; start 2 passes over the dot at 1; a negative start acts
    // as 0 and a start at the length finds nothing; an empty find changes nothing.
    const Case cases[] = {
        {u"aaa", u"aa", u"b", 0, -1, u"ba"},
        {u"aaa", u"aa", u"b", 0, 0, u"aaa"},
        {u"a.b.c.d", u".", u"--", 0, 2, u"a--b--c.d"},
        {u"a.b.c.d", u".", u"", 2, -1, u"a.bcd"},
        {u"a.b", u".", u"x", -3, -1, u"axb"},
        {u"a.b", u".", u"x", 3, -1, u"a.b"},
        {u"a", u"ab", u"x", 0, -1, u"a"},
        {u"aBc", u"b", u"x", 0, -1, u"aBc"},  // case counts
        {u"abc", u"", u"x", 0, -1, u"abc"},
        {u"xx", u"x", u"xx", 0, -1, u"xxxx"},  // no rescan of inserted text
    };
    for (const Case& c : cases) {
        const CWString text(c.text);
        EXPECT_EQ(ReplaceText(text, c.find, c.replacement, c.start, c.count).View(), c.expected)
            << Narrow(c.text) << " " << Narrow(c.find);
        // ReplaceText returns a new text and leaves its input as it was.
        EXPECT_EQ(text.View(), c.text);
    }
}

}  // namespace
