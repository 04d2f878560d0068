/*
 * Tests two keyword trees: a text tree keyed by UTF-16 units below 128, and a byte tree keyed by
 * byte values. Both fold capital letters to lower case when words are added and when they are
 * looked up. The local Walk helper drives the text tree one unit at a time. CountNodes measures
 * how many nodes a build creates, which shows that each node a word reaches gets its full set of
 * child slots at once.
 */
#include "foundation/keyword_tree.h"

#include <gtest/gtest.h>

#include "base/stream.h"

namespace {

using namespace rg_Korvel_MingLingJi;
using rg_tessur_base::rg_WenBenShuZuLei;

// Walks the text tree the way the log import does: one unit at a time from the root, units of
// 128 and above left out, a unit that continues no stored word sending the walk back to the root.
int32_t Walk(const rg_KorvelZiDianShu& tree, std::u16string_view text)
{
    // The walk keeps one current node and never backtracks. After a failed unit it goes on at the
    // root with the next unit, so the failed unit is never tried as the start of a word: with
    // "googlebot" stored, "ggooglebot" fails on its second g and then finds nothing in "ooglebot".
    const rg_KorvelZiDianShu* node = &tree;
    for (char16_t unit : text) {
        if (unit >= 128)
            continue;
        // Only A to Z are folded, by adding 32; every other unit below 128 is used as its own key.
        const int key = unit >= u'A' && unit <= u'Z' ? unit + 32 : unit;
        const rg_KorvelZiDianShu* child = node->Child(key);
        // A child that exists but has no children was never reached by a stored word, so it counts
        // as a miss, like a null child. The root's own WordIndex is never read here, so an empty
        // word cannot match.
        if (child && child->HasChildren()) {
            node = child;
            // The first node on the path that ends a word decides, even when a longer word goes on
            // past it: with "bing" stored after "bingbot", the text "bingbot" returns the index of
            // "bing".
            if (node->WordIndex >= 0)
                return node->WordIndex;
        } else {
            node = &tree;
        }
    }
    return -1;
}

template <class Node>
int64_t CountNodes(const Node& node)
{
    // Counts the node itself plus everything below it; a child slot that was never populated
    // counts as one node.
    int64_t n = 1;
    for (int k = 0; k < node.Children.GetCount(); ++k)
        n += CountNodes(*node.Child(k));
    return n;
}

// Gives the raw UTF-16 units in memory order, two bytes each; the byte cases below take a capital
// letter as its byte followed by a zero byte.
CTesMem Le(std::u16string_view text) { return CTesMem(text.data(), static_cast<int64_t>(text.size() * 2)); }

TEST(TextTree, BuildLayoutAndFolding)
{
    rg_KorvelZiDianShu tree;
    tree.Build(rg_WenBenShuZuLei{u"ab", u"AC"});
    // Build gives the root one child slot for each key from 0 to 127.
    EXPECT_EQ(tree.Children.GetCount(), 128);
    // Populated nodes: the root and the prefixes a, ab, ac; each has 128 children.
    EXPECT_EQ(CountNodes(tree), 1 + 4 * 128);
    const rg_KorvelZiDianShu* a = tree.Child(u'a');
    ASSERT_TRUE(a->HasChildren());
    // The capital in "AC" was folded on the way in, so no path starts at 'A'.
    EXPECT_FALSE(tree.Child(u'A')->HasChildren());
    EXPECT_EQ(a->WordIndex, -1);
    EXPECT_EQ(a->Child(u'b')->WordIndex, 0);
    EXPECT_EQ(a->Child(u'c')->WordIndex, 1);
    // A node that ends a word is populated as well, since Walk and Find step only into nodes that
    // have children.
    EXPECT_TRUE(a->Child(u'c')->HasChildren());
    EXPECT_FALSE(a->Child(u'd')->HasChildren());
    EXPECT_EQ(a->Child(u'c')->GetClassInfo(), rg_KorvelZiDianShu::ClassInfo());
    // Keys of 128 and above have no slot at all.
    EXPECT_EQ(tree.Child(128), nullptr);
}

TEST(TextTree, FirstCompletedWordWins)
{
    rg_KorvelZiDianShu tree;
    tree.Build(rg_WenBenShuZuLei{u"Googlebot", u"bingbot", u"bing", u"msnbot"});
    EXPECT_EQ(Walk(tree, u"Mozilla/5.0 (compatible; GOOGLEBOT/2.1)"), 0);
    EXPECT_EQ(Walk(tree, u"Mozilla/5.0 (compatible; bingbot/2.0)"), 2);
    EXPECT_EQ(Walk(tree, u"中文 msnbot"), 3);
    EXPECT_EQ(Walk(tree, u"Mozilla/5.0 Firefox"), -1);
}

TEST(TextTree, EqualAndEmptyWords)
{
    rg_KorvelZiDianShu tree;
    tree.Build(rg_WenBenShuZuLei{u"x", u"", u"x"});
    // A repeated word keeps the index of its last occurrence, and the empty word sets the root's
    // index.
    EXPECT_EQ(tree.Child(u'x')->WordIndex, 2);
    EXPECT_EQ(tree.WordIndex, 1);
    tree.Build(rg_WenBenShuZuLei{u"y"});
    EXPECT_EQ(tree.WordIndex, 1);  // a build keeps the root's own index
    // Rebuilding drops the nodes of the earlier word list.
    EXPECT_FALSE(tree.Child(u'x')->HasChildren());
    // A word holding a unit of 128 or above is refused with 0 and nothing is added, not even the
    // part before that unit, as the checks on "a中" show.
    EXPECT_EQ(tree.AddWord(u"中", 5), 0);
    EXPECT_EQ(tree.AddWord(u"a中", 5), 0);
    EXPECT_FALSE(tree.Child(u'a')->HasChildren());
}

TEST(TextTree, CopiesAreDeep)
{
    rg_KorvelZiDianShu tree;
    tree.Build(rg_WenBenShuZuLei{u"ab"});
    TesPtr<CTesObject> object(tree.Clone());
    auto& copy = static_cast<rg_KorvelZiDianShu&>(*object);
    EXPECT_EQ(CountNodes(copy), CountNodes(tree));
    // The clone holds nodes of its own, so resetting the source below leaves the copy walkable.
    EXPECT_NE(copy.Child(u'a'), tree.Child(u'a'));
    EXPECT_EQ(copy.Child(u'a')->Child(u'b')->WordIndex, 0);
    EXPECT_FALSE(copy.Equals(tree));
    tree.Reset();
    EXPECT_FALSE(tree.HasChildren());
    EXPECT_EQ(Walk(copy, u"xab"), 0);

    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        copy.Save(out);
    }
    // Save writes only 4 bytes for this tree, so the child nodes are not part of the saved form.
    EXPECT_EQ(bytes.GetSize(), 4);
}

TEST(ByteTree, FindsInUtf16Bytes)
{
    rg_KorvelZiDianShuZiJieJiBan tree;
    EXPECT_EQ(tree.Find(Le(u"googlebot")), -1);  // never built
    tree.BuildFromTexts(rg_WenBenShuZuLei{u"googlebot", u"bing", u"bingbot", u"蜘蛛"});
    struct Case {
        const char* name;
        std::u16string text;
        int32_t index;
    };
    // "GOOGLEBOT" matches through folding. A failed walk restarts without retrying the failed
    // position, so "ggooglebot" finds nothing. The shorter "bing" completes before "bingbot", and
    // Chinese text matches by its UTF-16 bytes.
    const Case cases[] = {
        {"capitals folded", u"GOOGLEBOT/2.1", 0},
        {"word inside a failed walk", u"ggooglebot", -1},
        {"prefix word first", u"Mozilla bingbot/2.0", 1},
        {"chinese by its bytes", u"某蜘蛛来访", 3},
        {"nothing", u"Mozilla/5.0", -1},
        {"empty", u"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tree.Find(Le(c.text)), c.index);
    }
}

TEST(ByteTree, FoldingOnlyForUtf16Capitals)
{
    CTesObjectArray words;
    words.AppendClone(CTesMem("a", 1));
    words.AppendClone(CTesMem("b\0", 2));
    rg_KorvelZiDianShuZiJieJiBan tree;
    tree.BuildFromBytes(words);
    EXPECT_EQ(tree.Find(CTesMem("a", 1)), 0);
    EXPECT_EQ(tree.Find(CTesMem("A", 1)), -1);  // odd length: the last byte is not folded
    EXPECT_EQ(tree.Find(CTesMem("B\0", 2)), 1);
    EXPECT_EQ(tree.Find(CTesMem("xB\0", 3)), -1);  // a match never starts at an odd offset
}

TEST(ByteTree, EqualWordsAndCopies)
{
    rg_KorvelZiDianShuZiJieJiBan tree;
    tree.BuildFromTexts(rg_WenBenShuZuLei{u"ab", u"ab"});
    // The later of two equal words keeps its index.
    EXPECT_EQ(tree.Find(Le(u"xxab")), 1);
    TesPtr<CTesObject> object(tree.Clone());
    auto& copy = static_cast<rg_KorvelZiDianShuZiJieJiBan&>(*object);
    EXPECT_EQ(copy.Find(Le(u"AB")), 1);
    // Cloning keeps the derived class for the child nodes as well.
    EXPECT_EQ(copy.Child(u'a')->GetClassInfo(), rg_KorvelZiDianShuZiJieJiBan::ClassInfo());
    EXPECT_EQ(CountNodes(copy), 1 + 5 * 256);  // populated: root, a, a\0, a\0b, a\0b\0
}

}  // namespace
