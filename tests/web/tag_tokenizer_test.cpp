// The tag tokenizer of the page parser: attribute pairs, one wanted attribute, tag names.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/stream.h"
#include "drawing/layout_position.h"
#include "web/character_walker.h"
#include "web/key_value_pair.h"
#include "web/page_parser.h"
#include "support/stream_round_trip.h"

using namespace rg_Korvel_MingLingJi;

namespace {

using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

// Copies each pair of the list, in order, into plain strings so that whole lists compare and print
// in EXPECT_EQ.
Pairs PairsOf(const CTesObjectArray& list)
{
    Pairs result;
    for (int64_t i = 0; i < list.GetCount(); ++i) {
        const auto* pair = list.GetAs<rg_KorvelJianZhiLei>(i);
        result.emplace_back(pair->Key.View(), pair->Value.View());
    }
    return result;
}

// With no wanted name the call must return an empty value; only the filled list is kept.
Pairs ParsePairs(std::u16string_view tag)
{
    CTesObjectArray pairs;
    EXPECT_TRUE(rg_KorvelWangYeJieXiLei::ParseTagAttributes(tag, pairs, u"", nullptr).IsEmpty());
    return PairsOf(pairs);
}

TEST(TagTokenizer, AttributePairs)
{
    struct Case {
        std::u16string_view tag;
        Pairs expected;
    };
    // Keys and values come back lowercased, and values are split at blanks into one pair each. A
    // bare word without '=' is dropped, and a value opened by an unclosed quote runs on to the
    // end.
    const Case cases[] = {
        {u"<a href=\"X.html\" id='Top'>", {{u"href", u"x.html"}, {u"id", u"top"}}},
        {u"<div class=\"Nav  Main\">", {{u"class", u"nav"}, {u"class", u"main"}}},
        {u"<a  href=x>", {{u"href", u"x"}}},                        // two blanks as one
        {u"<div hidden id=x>", {{u"id", u"x"}}},                    // bare word dropped
        {u"<a href = x>", {{u"href", u"x"}}},                       // blanks around "="
        {u"<a title=\"\">", {{u"title", u""}}},                     // empty quoted value
        {u"<a b=\"x\"c=\"y\">", {{u"b", u"x"}}},                    // glued after a quote: not a name
        {u"<a x='say \"hi\" >'>", {{u"x", u"say"}, {u"x", u"\"hi\""}, {u"x", u">"}}},
        {u"<a x=>", {}},                                            // "=" right before ">"
        {u"<br/>", {}},
        {u"", {}},
        {u"<a x=\"never closed>", {{u"x", u"never"}, {u"x", u"closed>"}}},
        {u"<a HREF=Up>", {{u"href", u"up"}}},
        {u"<a x=1<b y=2>", {{u"x", u"1"}, {u"y", u"2"}}},  // "<" ends the value, opens a name
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParsePairs(c.tag), c.expected) << std::string(c.tag.begin(), c.tag.end());
}

TEST(TagTokenizer, WantedAttributeValueAndRange)
{
    struct Case {
        std::u16string_view tag, wanted, value;
        int32_t first, last;  // -1: the attribute is absent
    };
    // The value keeps its case and its line breaks become blanks. The wanted name matches in any
    // case but must begin a word, so location.href inside window.location.href is not found.
    const Case cases[] = {
        {u"<a href=\"x\">", u"href", u"x", 3, 10},
        {u"<a  href=x>", u"HREF", u"x", 3, 9},  // the range starts at the second blank
        {u"<img src=a.png/>", u"src", u"a.png", 5, 13},
        {u"<meta content=\"5;\r\nurl=/next\">", u"content", u"5;  url=/next", 6, 28},
        {u"<a x=\"open>", u"x", u"open>", 3, 10},
        {u"<script>location.href='/go';</script>", u"location.href", u"/go", 8, 26},
        {u"<script>window.location.href='/go'</script>", u"location.href", u"", -1, -1},
        {u"<script>window.location.href='/go'</script>", u"window.location.href", u"/go", 8, 33},
        {u"<a id=1>", u"name", u"", -1, -1},
        {u"<a id=1>", u"", u"", -1, -1},
    };
    for (const Case& c : cases) {
        CTesObjectArray pairs;
        rg_KorvelWeiZhiLei range;
        // Both ends start at -1, the value the absent cases expect to find.
        range.StartPosition = -1;
        range.EndPosition = -1;
        const CWString value = rg_KorvelWangYeJieXiLei::ParseTagAttributes(c.tag, pairs, c.wanted, &range);
        EXPECT_EQ(value.View(), c.value) << std::string(c.tag.begin(), c.tag.end());
        EXPECT_EQ(range.StartPosition, c.first) << std::string(c.tag.begin(), c.tag.end());
        EXPECT_EQ(range.EndPosition, c.last) << std::string(c.tag.begin(), c.tag.end());
    }
}

TEST(TagTokenizer, PairsBeforeTheWantedAttributeStayInTheList)
{
    CTesObjectArray pairs;
    // The list stops at the wanted attribute: neither it nor any pair after it is added.
    rg_KorvelWangYeJieXiLei::ParseTagAttributes(u"<a id=1 class=b href=c rel=d>", pairs, u"href", nullptr);
    EXPECT_EQ(PairsOf(pairs), (Pairs{{u"id", u"1"}, {u"class", u"b"}}));
}

TEST(TagTokenizer, AddAttributePairs)
{
    struct Case {
        std::u16string_view name, value;
        Pairs expected;
    };
    // Name and value are trimmed and lowercased, and the value is split at blanks. A blank name
    // gives no pair, yet an empty name with a value gives one.
    const Case cases[] = {
        {u" Class ", u" A  b ", {{u"class", u"a"}, {u"class", u"b"}}},
        {u"id", u"", {{u"id", u""}}},
        {u"id", u"   ", {{u"id", u""}}},
        {u"  ", u"", {}},
        {u"", u"x", {{u"", u"x"}}},
    };
    for (const Case& c : cases) {
        CTesObjectArray pairs;
        rg_KorvelWangYeJieXiLei::AddAttributePairs(c.name, c.value, pairs);
        EXPECT_EQ(PairsOf(pairs), c.expected);
    }
}

TEST(TagTokenizer, TagNames)
{
    struct Case {
        std::u16string_view text, name;
    };
    // GetTagName and TakeTagName must agree. The name keeps its case and ends at a blank, line
    // break, '/' or '>', and text led by a blank has no name.
    const Case cases[] = {
        {u"<meta http-equiv=refresh>", u"meta"}, {u"</div>", u"div"},
        {u"<br/>", u"br"},                       {u"<Head>", u"Head"},
        {u" <p>", u""},                          {u"<p", u"p"},
        {u"div", u"div"},                        {u"<a\r\nhref=x>", u"a"},
        {u"", u""},                              {u"<>", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rg_KorvelWangYeJieXiLei::GetTagName(c.text).View(), c.name);
        CWString text(c.text);
        rg_KorvelWangYeJieXiLei::TakeTagName(text);
        EXPECT_EQ(text.View(), c.name);
    }
}

TEST(TagTokenizer, GetAttributeValue)
{
    const rg_KorvelWangYeJieXiLei parser;
    // Without a new value, the call returns the attribute's value trimmed inside its quotes.
    EXPECT_EQ(parser.GetAttributeValue(u"<meta content=\" 0; url=/a \">", u"content").View(), u"0; url=/a");
    EXPECT_EQ(parser.GetAttributeValue(u"<meta name=x>", u"content").View(), u"");

    const CWString value(u"new");
    struct Case {
        std::u16string_view tag, name, expected;
    };
    // With a new value the tag comes back rewritten. The attribute, named in lowercase, is
    // replaced in place with the value in double quotes, or inserted after the tag name when
    // absent; a closing '/' stays outside.
    const Case cases[] = {
        {u"<a href='old' id=1>", u"href", u"<a href=\"new\" id=1>"},
        {u"<a id=1>", u"href", u"<a href=\"new\" id=1>"},
        {u"<A ID=1 Href=old>", u"href", u"<A ID=1 href=\"new\">"},
        {u"<img src=a.png/>", u"src", u"<img src=\"new\"/>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parser.GetAttributeValue(c.tag, c.name, &value).View(), c.expected);
}


TEST(TagTokenizer, PairsAndWalkersCopyCompareAndStream)
{
    // FromTexts trims blanks and line breaks from key and value.
    const rg_KorvelJianZhiLei pair = rg_KorvelJianZhiLei::FromTexts(u" id\r\n", u"\tx y ");
    EXPECT_EQ(pair.Key.View(), u"id");
    EXPECT_EQ(pair.Value.View(), u"x y");
    rg_KorvelJianZhiLei loaded;
    ASSERT_TRUE(LoadFromBytes(loaded, SavedBytes(pair)));
    EXPECT_TRUE(loaded.Equals(pair));
    loaded.Value.SetText(u"z");
    // Equals compares contents, so changing the value makes the pairs unequal.
    EXPECT_FALSE(loaded.Equals(pair));

    rg_KorvelWenBenQuChanZiLei walker;
    walker.SetText(u"<a\u4E2D>");
    // The CJK character is one UTF-16 unit, so the four characters count 4 and it sits at index 2.
    ASSERT_EQ(walker.GetCount(), 4);
    EXPECT_EQ(walker.At(2), u'\u4E2D');
    rg_KorvelWenBenQuChanZiLei copy(walker);
    EXPECT_TRUE(copy.Equals(walker));
    const CTesMem walkerBytes = SavedBytes(walker);
    {
        rg_KorvelWenBenQuChanZiLei reloaded;
        ASSERT_TRUE(LoadFromBytes(reloaded, walkerBytes));
        EXPECT_EQ(reloaded.View(), u"<a\u4E2D>");
    }
    // A stored count beyond the stored characters would let reads run past them: refused.
    CTesMem forged = walkerBytes;
    const int32_t tooMany = 5;
    // The last four bytes of the saved form are taken as the stored count, and 5 is written over
    // them, one more than the four characters stored.
    std::memcpy(forged.GetData() + forged.GetSize() - 4, &tooMany, 4);
    rg_KorvelWenBenQuChanZiLei reloaded;
    EXPECT_FALSE(LoadFromBytes(reloaded, forged));
    // A refused load leaves the walker empty.
    EXPECT_EQ(reloaded.GetCount(), 0);
}

}  // namespace
