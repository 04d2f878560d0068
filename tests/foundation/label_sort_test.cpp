/*
 * Tests two routines that reorder parallel integer arrays in place. SortWithLabels sorts the
 * values and carries each value's label along with it; it also clears the values' tag and the
 * labels' flags. NormalizeKeywordHits sorts hits by position and resolves overlaps so that the
 * spans left do not overlap, moving keyword indexes in step when any are given. The small helpers
 * turn library arrays into standard vectors so that EXPECT_EQ can compare and print them.
 */
#include "foundation/label_sort.h"

#include <vector>

#include <gtest/gtest.h>

#include "base/text_array.h"
#include "base/value_arrays.h"

using namespace rg_Korvel_MingLingJi;
using rg_tessur_base::rg_WenBenShuZuLei;
using rg_tessur_base::rg_ZhengShuShuZuLei;

namespace {

std::vector<int32_t> Values(const rg_ZhengShuShuZuLei& a)
{
    std::vector<int32_t> out;
    for (int64_t i = 0; i < a.GetCount(); ++i)
        out.push_back(a.Get(i));
    return out;
}

std::vector<std::u16string> Labels(const rg_WenBenShuZuLei& a)
{
    std::vector<std::u16string> out;
    for (int64_t i = 0; i < a.GetCount(); ++i)
        out.emplace_back(a.GetView(i));
    return out;
}

rg_ZhengShuShuZuLei Ints(std::initializer_list<int32_t> list)
{
    rg_ZhengShuShuZuLei a;
    for (int32_t v : list)
        a.Append(v);
    return a;
}

TEST(SortWithLabels, AscendingAndDescending)
{
    rg_ZhengShuShuZuLei values = Ints({3, 1, 2});
    rg_WenBenShuZuLei labels{u"c", u"a", u"b"};
    values.SetTag(7);
    labels.SetFlags(1);
    // Besides sorting, the call clears the tag set on the values and the flags set on the labels,
    // as checked below.
    SortWithLabels(values, labels, true);
    EXPECT_EQ(Values(values), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Labels(labels), (std::vector<std::u16string>{u"a", u"b", u"c"}));
    EXPECT_EQ(values.GetTag(), 0);
    EXPECT_EQ(labels.GetFlags(), 0u);

    // Both arrays are rebuilt because the first call left them sorted.
    values = Ints({3, 1, 2});
    labels = rg_WenBenShuZuLei{u"c", u"a", u"b"};
    SortWithLabels(values, labels, false);
    EXPECT_EQ(Values(values), (std::vector<int32_t>{3, 2, 1}));
    EXPECT_EQ(Labels(labels), (std::vector<std::u16string>{u"c", u"b", u"a"}));
}

TEST(SortWithLabels, EqualValuesFollowTheShellSort)
{
    // Equal values end in the order this exact Shell sort leaves them, which is the label
    // order the share pies show.
    rg_ZhengShuShuZuLei values = Ints({5, 5, 1, 5, 1});
    rg_WenBenShuZuLei labels{u"a", u"b", u"c", u"d", u"e"};
    // This Shell sort is not stable: "a", the first 5, ends last, while the two 1s keep their
    // order.
    SortWithLabels(values, labels, true);
    EXPECT_EQ(Values(values), (std::vector<int32_t>{1, 1, 5, 5, 5}));
    EXPECT_EQ(Labels(labels), (std::vector<std::u16string>{u"c", u"e", u"b", u"d", u"a"}));
}

TEST(SortWithLabels, MissingLabelsReadAsEmpty)
{
    rg_ZhengShuShuZuLei values = Ints({2, 1});
    rg_WenBenShuZuLei labels{u"two"};
    // With fewer labels than values, a missing label is taken as empty and the label array grows
    // to the value count: 2 carries "two" to the back, and 1 takes an empty label to the front.
    SortWithLabels(values, labels, true);
    EXPECT_EQ(Labels(labels), (std::vector<std::u16string>{u"", u"two"}));

    rg_ZhengShuShuZuLei none;
    rg_WenBenShuZuLei noLabels;
    // Empty arrays are accepted in either direction.
    SortWithLabels(none, noLabels, false);
    EXPECT_EQ(none.GetCount(), 0);
}

struct HitCase {
    std::vector<int32_t> positions, lengths, keywords;
    std::vector<int32_t> expectedPositions, expectedLengths, expectedKeywords;
};

TEST(NormalizeKeywordHits, Table)
{
    // Each hit is a span given by a position and a length. After sorting, a hit overlaps the kept
    // one when it starts before the kept one ends. In the last non-empty case the spans 0 to 3, 3
    // to 6 and 6 to 8 only touch, so all three stay, reordered by position together with their
    // keyword indexes.
    const HitCase cases[] = {
        // Same position: the longer stays.
        {{3, 3}, {2, 5}, {0, 1}, {3}, {5}, {1}},
        // Same position, same length: the later one after sorting stays.
        {{3, 3}, {2, 2}, {0, 1}, {3}, {2}, {1}},
        // Overlap of equal lengths: the earlier stays.
        {{0, 2}, {4, 4}, {0, 1}, {0}, {4}, {0}},
        // Overlap by a longer hit that reaches further: it replaces the kept one.
        {{0, 1}, {2, 4}, {0, 1}, {1}, {4}, {1}},
        // A hit inside the kept one is dropped.
        {{0, 1}, {10, 3}, {0, 1}, {0}, {10}, {0}},
        // Unsorted input, touching hits stay.
        {{6, 0, 3}, {2, 3, 3}, {2, 0, 1}, {0, 3, 6}, {3, 3, 2}, {0, 1, 2}},
        {{}, {}, {}, {}, {}, {}},
    };
    for (const HitCase& c : cases) {
        rg_ZhengShuShuZuLei positions, lengths, keywords;
        for (size_t i = 0; i < c.positions.size(); ++i) {
            positions.Append(c.positions[i]);
            lengths.Append(c.lengths[i]);
            keywords.Append(c.keywords[i]);
        }
        NormalizeKeywordHits(positions, lengths, &keywords);
        EXPECT_EQ(Values(positions), c.expectedPositions);
        EXPECT_EQ(Values(lengths), c.expectedLengths);
        EXPECT_EQ(Values(keywords), c.expectedKeywords);
    }
}

TEST(NormalizeKeywordHits, WithoutKeywordIndexes)
{
    rg_ZhengShuShuZuLei positions = Ints({5, 0, 5});
    rg_ZhengShuShuZuLei lengths = Ints({1, 2, 3});
    rg_ZhengShuShuZuLei absent;
    absent.SetEmptyObject(true);
    // An array marked as an empty object is taken as having no keyword indexes: the hits are still
    // resolved, and the array stays empty.
    NormalizeKeywordHits(positions, lengths, &absent);
    // At position 5 the length-3 hit replaces the length-1 hit, by the same-position rule of the
    // table.
    EXPECT_EQ(Values(positions), (std::vector<int32_t>{0, 5}));
    EXPECT_EQ(Values(lengths), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(absent.GetCount(), 0);

    // A null keyword array is accepted too, and hits that are already normalized stay as they are.
    NormalizeKeywordHits(positions, lengths, nullptr);
    EXPECT_EQ(Values(positions), (std::vector<int32_t>{0, 5}));
}

}  // namespace
