// Mutated and deeply nested documents through the page parser and the JSON reader: nothing
// reads outside its text, nothing recurses without bound, and the fast paths agree with the
// step-by-step ones. Run it under the sanitizer build too.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/stream.h"
#include "drawing/layout_position.h"
#include "web/json_document.h"
#include "web/page_parser.h"
#include "support/stream_round_trip.h"

using namespace rg_Korvel_MingLingJi;

namespace {

// Random edits drawn from pieces that matter to the parsers, with a fixed seed.
class Mutator {
public:
    // The pieces are views, so the texts they point at must outlive the Mutator; here they are
    // string literals.
    explicit Mutator(std::vector<std::u16string_view> pieces) : m_Pieces(std::move(pieces)) {}

    // Applies one to four random edits in turn, each acting on the text the previous one left.
    std::u16string Mutate(std::u16string doc)
    {
        const int edits = 1 + Pick(4);
        for (int e = 0; e < edits; ++e) {
            // The position ranges from 0 to the length inclusive, so inserts can append and every
            // string call below gets a position it accepts.
            const size_t at = doc.empty() ? 0 : size_t(Pick(int(doc.size()) + 1));
            switch (Pick(5)) {
            case 0:  // delete a stretch
                // erase clamps the count to what remains after the position, so a stretch near the
                // end just removes the tail.
                doc.erase(at, size_t(Pick(12)));
                break;
            case 1:  // insert one unit
                doc.insert(at, 1, kUnits[size_t(Pick(int(kUnits.size())))]);
                break;
            case 2:  // insert a piece
                doc.insert(at, m_Pieces[size_t(Pick(int(m_Pieces.size())))]);
                break;
            case 3:  // repeat a stretch
                // substr also clamps, so at the end of the text this inserts nothing; the copy of
                // up to 39 units is taken before the insert shifts the text.
                doc.insert(at, doc.substr(at, size_t(Pick(40))));
                break;
            default:  // cut the end
                // Cutting at the length itself leaves the text unchanged.
                doc.resize(at);
                break;
            }
        }
        return doc;
    }

    // Gives a uniform number from 0 to n - 1; n must be at least 1, so the piece list must not be
    // empty.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_Random); }

private:
    // Single units for the insert edit: markup and JSON punctuation, letters from tag names, white
    // space and three non-ASCII units.
    static constexpr std::u16string_view kUnits = u"<>/=\"' \r\n\t!-{}[]:,\\#.aAdivmeta0\u4E2D\u00A0\uFFFF";
    std::vector<std::u16string_view> m_Pieces;
    // The fixed seed makes every run produce the same documents, so a failing round repeats.
    std::mt19937 m_Random{20261212};
};

// The seed page mixes letter cases in names, unquoted and quoted values, a ">" inside quotes, "/>"
// tags, a refresh meta and a script holding "<".
constexpr std::u16string_view kPage =
    u"<!DOCTYPE html><html><Head><meta charset=utf-8>"
    u"<META HTTP-EQUIV=\"Refresh\" CONTENT=\"3;URL='/next'\"><title>T</title></Head>"
    u"<body><div class=\"nav main\"><div id=b>in</div><p class=a>1<p>2</p></div>"
    u"<noscript><img src=x.png/></noscript><a href='/a' title=\"x>y\">a</a>"
    u"<script>if (a<b) location.href=\"/go\";</script><div/><br></body></html>";

// FindElements with index -1 returns the count as text; each record holds byte offsets, twice the
// unit index, so a start of 8 is unit 4, and each element must be exactly that stretch of the
// page.
void CheckList(rg_KorvelWangYeJieXiLei& parser, std::u16string_view page, std::u16string_view query)
{
    const CWString count = parser.FindElements(page, query, -1);
    ASSERT_EQ(count.View(), CWString(static_cast<long long>(parser.GetElementCount())).View());
    for (int64_t i = 0; i < parser.GetElementCount(); ++i) {
        const auto* record = parser.Elements.GetAs<rg_KorvelWeiZhiLei>(i);
        ASSERT_EQ(record->StartPosition % 2, 0);
        ASSERT_GE(record->StartPosition, 0);
        ASSERT_LT(record->StartPosition, record->EndPosition);
        ASSERT_LE(record->EndPosition, static_cast<int64_t>(page.size()) * 2);
        EXPECT_EQ(parser.GetElement(i).View(),
                  page.substr(size_t(record->StartPosition / 2),
                              size_t((record->EndPosition - record->StartPosition) / 2)));
    }
}

// A named list search finds its ends through a table; a single search scans end tag after end
// tag. Both must give the same elements and inner start-tag counts.
void CheckListAgainstSingles(std::u16string_view page, std::u16string_view name)
{
    rg_KorvelWangYeJieXiLei list;
    list.FindElements(page, name, -1);
    for (int64_t i = 0; i < list.GetElementCount(); ++i) {
        rg_KorvelWangYeJieXiLei single;
        const CWString text = single.FindElements(page, name, static_cast<int32_t>(i));
        ASSERT_EQ(text.View(), list.GetElement(i).View()) << "element " << i;
        // Inner start-tag counts are compared only for elements not closed by "/>".
        if (!text.View().ends_with(u"/>")) {
            ASSERT_EQ(single.NestCounts[0], list.Elements.GetAs<rg_KorvelWeiZhiLei>(i)->Reserved2) << i;
        }
    }
    // One past the last index finds nothing.
    EXPECT_EQ(rg_KorvelWangYeJieXiLei().FindElements(page, name, static_cast<int32_t>(list.GetElementCount())).View(),
              u"");
}

TEST(MutatedDocuments, PageParserStaysInsideThePage)
{
    Mutator mutator({u"<div>", u"</div>", u"<p class=a>", u"</p>", u"<meta http-equiv=refresh content=",
                     u"/>", u"<noscript>", u"</noscript>", u"=\"", u"<!--", u"-->", u"<script>"});
    // Three copies, so that names come up often enough for the tables of a list of every tag.
    const std::u16string seed = std::u16string(kPage) + std::u16string(kPage) + std::u16string(kPage);
    std::u16string page = seed;
    for (int round = 0; round < 2000; ++round) {
        // Every fiftieth round starts again from the seed, so edits do not pile up without end.
        page = round % 50 == 0 ? seed : mutator.Mutate(page);
        // Texts over 4000 units are cut to 2000 to keep each round short.
        if (page.size() > 4000)
            page.resize(2000);
        SCOPED_TRACE(round);
        // One parser serves every query, so state left by an earlier search that changed a later
        // result would show up here.
        rg_KorvelWangYeJieXiLei parser;
        for (std::u16string_view query : {u"div", u"p,class=a,id=b", u"", u"meta,http-equiv=refresh",
                                         u"<a href=x>", u"noscript", u"p"})
            CheckList(parser, page, query);
        CheckListAgainstSingles(page, u"div");
        CheckListAgainstSingles(page, u"");
        CheckListAgainstSingles(page, u"p");
        CheckListAgainstSingles(page, u"noscript");

        // The merged search returns the number it listed, and the records come in nondecreasing
        // order of start.
        const int32_t merged = parser.FindElementsAny(page, u"script|div|meta");
        EXPECT_EQ(merged, parser.GetElementCount());
        for (int64_t i = 1; i < parser.GetElementCount(); ++i) {
            EXPECT_LE(parser.Elements.GetAs<rg_KorvelWeiZhiLei>(i - 1)->StartPosition,
                      parser.Elements.GetAs<rg_KorvelWeiZhiLei>(i)->StartPosition);
        }
        CWString removed(page);
        // Removal works on a copy and may only shorten it.
        parser.RemoveElements(removed, u"noscript|div", u"nav");
        EXPECT_LE(removed.GetLength(), static_cast<int64_t>(page.size()));

        const CWString newValue(u"v");
        for (std::u16string_view name : {u"href", u"content", u"location.href", u"class"}) {
            // The results of these attribute reads and writes are not checked; the calls run so
            // that the sanitizer build sees any read outside the page.
            parser.GetAttributeValue(page, name);
            parser.GetAttributeValue(page, name, &newValue);
            CTesObjectArray pairs;
            rg_KorvelWeiZhiLei range;
            // -1 marks a range that was never set; a range that was set is checked against the
            // page length in units.
            range.StartPosition = -1;
            rg_KorvelWangYeJieXiLei::ParseTagAttributes(page, pairs, name, &range);
            if (range.StartPosition != -1) {
                EXPECT_GE(range.StartPosition, 0);
                EXPECT_LT(range.EndPosition, static_cast<int64_t>(page.size()));
            }
        }
        rg_KorvelWangYeJieXiLei::GetTagName(page);
    }
}

// Every child links to the node that holds it; walked without recursion.
void CheckParents(const rg_KorvelJSONJieDian& root)
{
    // An explicit stack instead of recursion, since mutated texts can nest deeply.
    std::vector<const rg_KorvelJSONJieDian*> pending{&root};
    while (!pending.empty()) {
        const rg_KorvelJSONJieDian* node = pending.back();
        pending.pop_back();
        for (int64_t i = 0; i < node->GetChildCount(); ++i) {
            // An ASSERT in this void helper ends only the helper, not the calling test.
            ASSERT_EQ(node->ChildAt(i).Parent, node);
            pending.push_back(&node->ChildAt(i));
        }
    }
}

TEST(MutatedDocuments, JsonReaderKeepsItsTreeWhole)
{
    // The reply mixes double-quoted, single-quoted and bare names, a nested array, an escaped
    // quote and a padded value.
    constexpr std::u16string_view kReply =
        u"{\"status\":\"1\",'info':'OK',code:0,\"data\":{\"country\":\"\u4E2D\u56FD\",\"prov\":\"x\","
        u"\"city\":\"y\",\"list\":[1, 'two', [3, {\"k\": \"a\\\"b\"}], true],\"isp\":\" z \"}}";
    // "[[[[" and "]]]]" let nesting grow, or stray closers pile up, across rounds.
    Mutator mutator({u"{'", u"':", u"[", u"]", u"}", u"{", u",", u"\\\"", u"'a':1", u"[[[[", u"]]]]"});
    std::u16string text(kReply);
    for (int round = 0; round < 3000; ++round) {
        text = round % 100 == 0 ? std::u16string(kReply) : mutator.Mutate(text);
        if (text.size() > 4000)
            text.resize(2000);
        SCOPED_TRACE(round);
        rg_KorvelJSONLei document;
        CWString source(text);
        const int32_t type = document.Parse(source);
        // Whatever the mutation, Parse gives only 0, 2, 3 or kTooDeep.
        EXPECT_TRUE(type == 0 || type == 2 || type == 3 || type == rg_KorvelJSONLei::kTooDeep);
        EXPECT_TRUE(document.Source.IsEmpty());
        CheckParents(document.Root);
        // Path results are not checked; the lookups run so that the sanitizer build sees any read
        // outside the tree.
        for (std::u16string_view path : {u"", u"code", u"data.city", u"data.list[2].[1].k", u"[0]", u"[1]",
                                         u"data->1", u"//data.isp", u"a\\[1]", u"[-3]"})
            document.GetText(path);

        // The compact text of the tree parses again.
        CWString again = document.Root.ValueText();
        rg_KorvelJSONLei reread;
        // The type of the reparse is not checked, only that its tree stays linked.
        reread.Parse(again);
        CheckParents(reread.Root);

        rg_KorvelJSONLei copy(document);
        EXPECT_TRUE(copy.Equals(document));
        rg_KorvelJSONLei loaded;
        // The saved stream must load and give the same compact text.
        ASSERT_TRUE(LoadFromBytes(loaded, SavedBytes(document)));
        EXPECT_EQ(loaded.Root.ValueText().View(), document.Root.ValueText().View());
        CheckParents(loaded.Root);
    }
}

TEST(MutatedDocuments, CutJsonStreamsFailWithoutReadingPastTheirEnd)
{
    rg_KorvelJSONLei document;
    CWString text(u"{'a':[1,{'b':'c'}],'d':\"e\"}");
    document.Parse(text);
    const CTesMem bytes = SavedBytes(document);
    // Every proper prefix, from no bytes up to one short of the whole stream, must fail to load.
    for (int64_t size = 0; size < bytes.GetSize(); ++size) {
        rg_KorvelJSONLei loaded;
        EXPECT_FALSE(LoadFromBytes(loaded, bytes.Mid(0, size))) << size;
    }
}

TEST(MutatedDocuments, PagesNested100000DeepAreSearchedQuickly)
{
    constexpr int kDepth = 100000;
    // The page is "a", then 100000 start tags, "x", 100000 end tags, and "b".
    std::u16string page = u"a";
    for (int i = 0; i < kDepth; ++i)
        page += u"<noscript>";
    page += u"x";
    for (int i = 0; i < kDepth; ++i)
        page += u"</noscript>";
    page += u"b";

    rg_KorvelWangYeJieXiLei parser;
    // Index 0 is the outermost element: the whole page without the "a" and the "b".
    EXPECT_EQ(parser.FindElements(page, u"noscript", 0).View(), std::u16string_view(page).substr(1, page.size() - 2));
    // The outermost element holds 99999 inner start tags.
    EXPECT_EQ(parser.NestCounts[0], kDepth - 1);
    EXPECT_EQ(parser.FindElements(page, u"noscript", -1).View(), u"100000");
    // The list runs outermost first, so the last record is the innermost, with no start tag inside
    // it.
    EXPECT_EQ(parser.Elements.GetAs<rg_KorvelWeiZhiLei>(kDepth - 1)->Reserved2, 0);
    EXPECT_EQ(parser.GetElement(kDepth - 1).View(), u"<noscript>x</noscript>");

    CWString removed(page);
    parser.RemoveElements(removed, u"noscript", u"");
    // Removing the outermost element takes every inner one with it.
    EXPECT_EQ(removed.View(), u"ab");

    // Unclosed: every element is its start tag alone.
    std::u16string open(size_t(kDepth) * 5, u' ');
    // Writes "<div>" over each five-unit slot, giving 100000 start tags and no end tag.
    for (size_t i = 0; i < open.size(); i += 5)
        open.replace(i, 5, u"<div>");
    EXPECT_EQ(parser.FindElements(open, u"div", -1).View(), u"100000");
    EXPECT_EQ(parser.GetElement(7).View(), u"<div>");

    // A list of every tag finds the same elements.
    EXPECT_EQ(parser.FindElements(page, u"", -1).View(), u"100000");
    EXPECT_EQ(parser.GetElement(kDepth - 1).View(), u"<noscript>x</noscript>");
    // With the empty query, the first element is still the outermost, at the page length minus 2.
    EXPECT_EQ(parser.GetElement(0).GetLength(), static_cast<int64_t>(page.size()) - 2);
}

}  // namespace
