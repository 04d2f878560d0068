// Element search of the page parser: names, conditions, nesting, alternatives and removal.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drawing/layout_position.h"
#include "web/page_parser.h"
#include "support/stream_round_trip.h"

using namespace rg_Korvel_MingLingJi;

namespace {

std::string Narrow(std::u16string_view s)
{
    std::string out;
    for (char16_t c : s)
        out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

std::vector<std::u16string> ListedTexts(const rg_KorvelWangYeJieXiLei& parser)
{
    std::vector<std::u16string> texts;
    for (int64_t i = 0; i < parser.GetElementCount(); ++i)
        texts.emplace_back(parser.GetElement(i).View());
    return texts;
}

std::vector<std::u16string> List(std::u16string_view page, std::u16string_view query)
{
    rg_KorvelWangYeJieXiLei parser;
    const CWString count = parser.FindElements(page, query, -1);
    EXPECT_EQ(Narrow(count.View()), std::to_string(parser.GetElementCount()));
    return ListedTexts(parser);
}

using Texts = std::vector<std::u16string>;

TEST(PageParser, ListSearches)
{
    struct Case {
        std::u16string_view page, query;
        Texts expected;
    };
    const Case cases[] = {
        // A meta search passes over longer names but stops where the name ends.
        {u"<metadata x><meta2 y><meta-x a><meta>", u"meta", {u"<meta-x a>", u"<meta>"}},
        // Nested same-name elements: the container first, then the inner one.
        {u"<div a><div b>x</div></div>", u"div", {u"<div a><div b>x</div></div>", u"<div b>x</div>"}},
        // Two start tags and one end tag: the first never balances and is its start tag alone.
        {u"<p>a<p>b</p>", u"p", {u"<p>", u"<p>b</p>"}},
        // A tag closed by "/>" stands alone even when an end tag follows.
        {u"<div/>x</div>", u"div", {u"<div/>"}},
        // ... and inside a container it counts as a start tag that is never closed.
        {u"<div><div/></div>", u"div", {u"<div>", u"<div/>"}},
        // Any tag: end tags are no elements; a doctype and a comment are their start tags.
        {u"<!DOCTYPE html><!-- c --><p>x</p>", u"", {u"<!DOCTYPE html>", u"<!-- c -->", u"<p>x</p>"}},
        {u"<!DOCTYPE html><!-- c --><p>x</p>", u",", {u"<!DOCTYPE html>", u"<!-- c -->", u"<p>x</p>"}},
        // Conditions are alternatives: the class word a, or the id b.
        {u"<div class=\"x a\">1</div><div id=b>2</div><div class=c>3</div>", u"div,class=a,id=b",
         {u"<div class=\"x a\">1</div>", u"<div id=b>2</div>"}},
        // A sample tag is the same search as its condition list.
        {u"<meta name=a><META HTTP-EQUIV=\"Refresh\" content=1>", u"<meta http-equiv='refresh'>",
         {u"<META HTTP-EQUIV=\"Refresh\" content=1>"}},
        // A ">" inside quotes ends the start tag; the unclosed value runs to its end.
        {u"<a title=\"x>y\">t</a>", u"a,title=x>", {u"<a title=\"x>y\">t</a>"}},
        {u"<p>x</p>", u"div", {}},
        {u"", u"p", {}},
        {u"<p unclosed", u"p", {}},
        {u"<P>x</p>", u"p", {u"<P>x</p>"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(List(c.page, c.query), c.expected) << Narrow(c.page) << " / " << Narrow(c.query);
}

TEST(PageParser, SingleSearches)
{
    struct Case {
        std::u16string_view page, query;
        int32_t index;
        std::u16string_view expected;
    };
    const std::u16string_view page =
        u"<HTML><Head><Title>T</Title></Head><body>"
        u"<META HTTP-EQUIV=\"Refresh\" CONTENT=\"0;URL=/next\">"
        u"<p class=n>0</p><p class=y>1</p><p class=n>2</p><p class=y>3</p>"
        u"<script>location.href='/go';</script></body></HTML>";
    const Case cases[] = {
        {page, u"head", 0, u"<Head><Title>T</Title></Head>"},
        {page, u"meta,http-equiv=refresh", 0, u"<META HTTP-EQUIV=\"Refresh\" CONTENT=\"0;URL=/next\">"},
        {page, u"script", 0, u"<script>location.href='/go';</script>"},
        {page, u"p,class=y", 0, u"<p class=y>1</p>"},
        {page, u"p,class=y", 1, u"<p class=y>3</p>"},
        {page, u"p,class=y", 2, u""},
        {page, u"p", 1, u"<p class=y>1</p>"},
        {page, u"table", 0, u""},
        {u"<head><title>x", u"head", 0, u"<head>"},
        // A start tag inside the text of the start tag found before it is part of that text,
        // as a browser reads it, not a second element.
        {u"<meta <meta http-equiv=refresh content=0>", u"meta,http-equiv=refresh", 0,
         u"<meta <meta http-equiv=refresh content=0>"},
        {u"<meta <meta http-equiv=refresh content=0>", u"meta,http-equiv=refresh", 1, u""},
        {u"<p title=\"<p>\">x</p>", u"p", 1, u""},
    };
    for (const Case& c : cases) {
        rg_KorvelWangYeJieXiLei parser;
        const CWString text = parser.FindElements(c.page, c.query, c.index);
        EXPECT_EQ(text.View(), c.expected) << Narrow(c.query) << " #" << c.index;
        EXPECT_EQ(parser.LastElementText.View(), c.expected);
        EXPECT_TRUE(parser.LowerImage.IsEmpty());
    }
}

TEST(PageParser, ElementRecordsHoldByteOffsetsAndInnerStartCounts)
{
    rg_KorvelWangYeJieXiLei parser;
    ASSERT_EQ(parser.FindElements(u"x<div><div></div><br/></div>", u"div", -1).View(), u"2");
    const auto* outer = parser.Elements.GetAs<rg_KorvelWeiZhiLei>(0);
    EXPECT_EQ(outer->ExtentFollows, 1);
    EXPECT_EQ(outer->StartPosition, 2);
    EXPECT_EQ(outer->EndPosition, 2 * 28);
    EXPECT_EQ(outer->Reserved2, 1);  // the inner div
    EXPECT_EQ(outer->Left, 0);
    EXPECT_EQ(parser.Elements.GetAs<rg_KorvelWeiZhiLei>(1)->Reserved2, 0);
}

TEST(PageParser, SingleSearchLeavesTheListOfTheLastListSearch)
{
    rg_KorvelWangYeJieXiLei parser;
    parser.FindElements(u"<b>1</b><b>2</b>", u"b", -1);
    EXPECT_EQ(parser.FindElements(u"<i>x</i>", u"i", 0).View(), u"<i>x</i>");
    EXPECT_EQ(ListedTexts(parser), (Texts{u"<b>1</b>", u"<b>2</b>"}));
    EXPECT_EQ(parser.GetElement(-1).View(), u"");
    EXPECT_EQ(parser.GetElement(2).View(), u"");

    // Appending adds to the list; without the flag the list starts over.
    parser.FindElements(u"<b>1</b><b>2</b>", u"b", -1, true);
    EXPECT_EQ(parser.GetElementCount(), 4);
    parser.FindElements(u"<b>1</b><b>2</b>", u"b", -1);
    EXPECT_EQ(parser.GetElementCount(), 2);
}

TEST(PageParser, AlternativesAreMergedByStart)
{
    rg_KorvelWangYeJieXiLei parser;
    const std::u16string_view page = u"<style>a</style><script>1</script><style>b</style>";
    EXPECT_EQ(parser.FindElementsAny(page, u"script | style"), 3);
    EXPECT_EQ(ListedTexts(parser), (Texts{u"<style>a</style>", u"<script>1</script>", u"<style>b</style>"}));
    EXPECT_EQ(parser.FindElementsAny(u"<p>1</p><p>2</p>", u"p|p"), 4);
    EXPECT_EQ(ListedTexts(parser), (Texts{u"<p>1</p>", u"<p>1</p>", u"<p>2</p>", u"<p>2</p>"}));
    EXPECT_EQ(parser.FindElementsAny(u"<p>1</p><i>2</i>", u"|"), 2);  // no alternative: any tag
}

TEST(PageParser, RemoveElements)
{
    struct Case {
        std::u16string_view page, query, keep, expected;
    };
    const Case cases[] = {
        {u"a<noscript>x</noscript>b<noscript>x</noscript>c", u"noscript", u"", u"abc"},
        {u"a<noscript class=Lazy>x</noscript>b<noscript>y</noscript>c", u"noscript", u"lazy|",
         u"a<noscript class=Lazy>x</noscript>bc"},
        {u"<div>1<div>2</div></div>3", u"div", u"", u"3"},  // the inner one went with the outer
        {u"<i>1</i><b>2</b><u>3</u>", u"i|u", u"", u"<b>2</b>"},
        {u"<i>1</i>", u"", u"", u"<i>1</i>"},
        // Each element goes from where it stands, not where the same text first occurs.
        {u"<b><noscript>x</noscript></b><noscript>x</noscript>", u"noscript", u"b", u"<b></b>"},
        {u"<p>a</p>x<p>a</p>", u"p", u"", u"x"},
        // Unclosed start tags end at the first ">" after them: the longest takes the rest.
        {u"a<noscript <noscript >b", u"noscript", u"", u"ab"},
    };
    for (const Case& c : cases) {
        rg_KorvelWangYeJieXiLei parser;
        CWString page(c.page);
        parser.RemoveElements(page, c.query, c.keep);
        EXPECT_EQ(page.View(), c.expected) << Narrow(c.page);
    }
}

TEST(PageParser, SortsFollowTheShellSortTieBreak)
{
    CTesObjectArray list;
    const int32_t spans[][2] = {{10, 20}, {0, 10}, {30, 40}, {5, 25}};
    for (const auto& span : spans) {
        rg_KorvelWeiZhiLei record;
        record.StartPosition = span[0];
        record.EndPosition = span[1];
        list.AppendClone(record);
    }
    auto starts = [&] {
        std::vector<int32_t> out;
        for (int64_t i = 0; i < list.GetCount(); ++i)
            out.push_back(list.GetAs<rg_KorvelWeiZhiLei>(i)->StartPosition);
        return out;
    };
    SortElementsByStart(list);
    EXPECT_EQ(starts(), (std::vector<int32_t>{0, 5, 10, 30}));
    // Longest first; the three of length 11 stand in the reverse of the order the ascending
    // pass left them in (starts 0, 30, 10).
    SortElementsByLength(list);
    EXPECT_EQ(starts(), (std::vector<int32_t>{5, 10, 30, 0}));
}

TEST(PageParser, CopiesAndStreamsKeepEveryField)
{
    rg_KorvelWangYeJieXiLei parser;
    parser.FindElements(u"<p>1<p>2</p></p>", u"p", -1);
    parser.FindElements(u"<i>x</i>", u"i", 0);

    rg_KorvelWangYeJieXiLei copy(parser);
    EXPECT_TRUE(copy.Equals(parser));
    EXPECT_NE(copy.Elements.Get(0), parser.Elements.Get(0));  // the records are cloned

    rg_KorvelWangYeJieXiLei loaded;
    ASSERT_TRUE(LoadFromBytes(loaded, SavedBytes(parser)));
    EXPECT_TRUE(loaded.Equals(parser));
    EXPECT_EQ(ListedTexts(loaded), ListedTexts(parser));
}

TEST(PageParser, RecordsOutsideThePageReadAsCutTexts)
{
    rg_KorvelWangYeJieXiLei parser;
    parser.FindElements(u"<b>1</b>", u"b", -1);
    auto* record = parser.Elements.GetAs<rg_KorvelWeiZhiLei>(0);
    record->EndPosition = 1000;
    EXPECT_EQ(parser.GetElement(0).View(), u"<b>1</b>");
    record->StartPosition = 999;
    EXPECT_EQ(parser.GetElement(0).View(), u"");
    record->StartPosition = -7;
    record->EndPosition = 2;
    EXPECT_EQ(parser.GetElement(0).View(), u"<");
}

}  // namespace
