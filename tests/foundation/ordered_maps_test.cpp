/*
 * Exercises the ordered hash-table classes: entries enumerate in ascending key order, signed for
 * integers and by UTF-16 code unit for text, and operator[] inserts a default value for a missing
 * key. It also pins down counting and lookup, Equals, which ignores the entries, Assign, which
 * accepts only a map of the same class, the deep copy made by Clone, Reset, the text form and the
 * class descriptor.
 */
#include "foundation/ordered_maps.h"

#include <vector>

#include <gtest/gtest.h>

using namespace rg_KorvelMingLingJi_ChangYongJiChengLei;

namespace {

TEST(OrderedMaps, IntegerKeysEnumerateInSignedOrder)
{
    rg_BianZhengShuDaoBianZhengShuHaXiBiao map;
    // The extremes check that signed order holds at both ends; key / 2 truncates toward zero, so
    // -1 maps to 0.
    for (int64_t key : {int64_t(-1), int64_t(5), int64_t(0), INT64_MIN, INT64_MAX})
        map[key] = key / 2;
    std::vector<int64_t> keys;
    for (const auto& [key, value] : map) {
        keys.push_back(key);
        EXPECT_EQ(value, key / 2);
    }
    EXPECT_EQ(keys, (std::vector<int64_t>{INT64_MIN, -1, 0, 5, INT64_MAX}));
}

TEST(OrderedMaps, CountingAndContains)
{
    rg_ChangZhengShuDaoZhengShuHaXiBiao counts;
    EXPECT_EQ(counts.ContainsKey(42), 0);
    EXPECT_EQ(counts.GetCount(), 0);
    for (int i = 0; i < 3; ++i)
        counts[302159] += 1;
    EXPECT_EQ(counts.GetCount(), 1);
    EXPECT_EQ(counts[302159], 3);
    EXPECT_EQ(counts.ContainsKey(302159), 1);
    EXPECT_EQ(counts.Find(7), nullptr);
    ASSERT_NE(counts.Find(302159), nullptr);
    EXPECT_EQ(*counts.Find(302159), 3);
    counts.Clear();
    EXPECT_EQ(counts.GetCount(), 0);
}

TEST(OrderedMaps, TextCountsAndIntegerCounts)
{
    rg_WenBenDaoZhengShuHaXiBiao shares;
    for (std::u16string_view name : {u"百度蜘蛛", u"Googlebot", u"百度蜘蛛"})
        shares[CWString(name)] += 1;
    EXPECT_EQ(shares.GetCount(), 2);
    EXPECT_EQ(shares[CWString(u"百度蜘蛛")], 2);
    // Latin letters have lower code units than the Chinese name, so that key comes first.
    EXPECT_EQ(shares.begin()->first, CWString(u"Googlebot"));

    rg_ZhengShuDaoZhengShuHaXiBiao hours;
    hours[23] += 1;
    hours[-1] += 2;
    EXPECT_EQ(hours.begin()->first, -1);
    EXPECT_EQ(hours[23], 1);
}

TEST(OrderedMaps, TextKeysInCodeUnitOrder)
{
    rg_WenBenDaoLuoJiXingHaXiBiao map;
    for (std::u16string_view key : {u"b", u"abd", u"abc", u"ab", u"中", u"Z"})
        map[CWString(key)] = key.size() > 1;
    std::vector<std::u16string> keys;
    for (const auto& [key, value] : map)
        keys.emplace_back(key.View());
    // Upper-case "Z" (0x5A) sorts before every lower-case letter, a prefix sorts before its
    // extensions, and the Chinese character comes last with its high code unit.
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"Z", u"ab", u"abc", u"abd", u"b", u"中"}));
    EXPECT_FALSE(map[CWString(u"missing")]);
    // Reading the missing key on the previous line inserted it with false, which makes six keys
    // plus one.
    EXPECT_EQ(map.GetCount(), 7);
}

TEST(OrderedMaps, EqualityComparesOnlyBaseWords)
{
    rg_ChangZhengShuDaoWenBenHaXiBiao a, b;
    a[1] = CWString(u"x");
    b[2] = CWString(u"y");
    // The maps hold different entries yet compare equal; only a differing tag or a different class
    // makes Equals false.
    EXPECT_TRUE(a.Equals(b));
    b.SetTag(3);
    EXPECT_FALSE(a.Equals(b));
    rg_ChangZhengShuDaoZhengShuHaXiBiao other;
    EXPECT_FALSE(a.Equals(other));
}

TEST(OrderedMaps, AssignCloneAndReset)
{
    rg_ChangZhengShuDaoWenBenHaXiBiao source;
    source[5] = CWString(u"five");
    source.SetTag(9);

    rg_ChangZhengShuDaoWenBenHaXiBiao target;
    target[1] = CWString(u"one");
    // Assign returns 1 and replaces the entries wholesale, so key 1 is gone, and it takes the tag
    // too.
    EXPECT_EQ(target.Assign(source), 1);
    EXPECT_EQ(target.GetCount(), 1);
    EXPECT_EQ(target[5].View(), u"five");
    EXPECT_EQ(target.GetTag(), 9);

    rg_BianZhengShuDaoWenBenXingHaXiBiao unrelated;
    unrelated[1] = CWString(u"keep");
    // A map of another class is refused with 0 and the target keeps its entry.
    EXPECT_EQ(unrelated.Assign(source), 0);
    EXPECT_EQ(unrelated[1].View(), u"keep");
    EXPECT_EQ(unrelated.GetCount(), 1);

    TesPtr<CTesObject> clone(source.Clone());
    auto* copy = TesCast<rg_ChangZhengShuDaoWenBenHaXiBiao>(clone.get());
    ASSERT_NE(copy, nullptr);
    (*copy)[5].Append(u"!");
    EXPECT_EQ(source[5].View(), u"five");  // no text is shared
    EXPECT_EQ((*copy)[5].View(), u"five!");

    source.Reset();
    EXPECT_EQ(source.GetCount(), 0);
    EXPECT_EQ(source.GetTag(), 0);
}

TEST(OrderedMaps, TextForm)
{
    rg_BianZhengShuDaoWenBenXingHaXiBiao map;
    map[2] = CWString(u"b");
    map[-1] = CWString(u"a");
    CWString text;
    map.ToText(text);
    EXPECT_EQ(text.View(), u"哈希表成员数: 2\r\n关键字: -1; 对应值: a\r\n关键字: 2; 对应值: b\r\n");

    rg_WenBenDaoLuoJiXingHaXiBiao flags;
    flags[CWString(u"k")] = true;
    // The second call overwrites the earlier text rather than appending, and a true value is
    // written as "真".
    flags.ToText(text);
    EXPECT_EQ(text.View(), u"哈希表成员数: 1\r\n关键字: k; 对应值: 真\r\n");
}

TEST(OrderedMaps, DescriptorNames)
{
    EXPECT_STREQ(rg_BianZhengShuDaoBianZhengShuHaXiBiao::ClassInfo().name,
                 "rg_KorvelMingLingJi_ChangYongJiChengLei::rg_BianZhengShuDaoBianZhengShuHaXiBiao");
    TesPtr<rg_ChangZhengShuDaoZhengShuHaXiBiao> made = TesCreate<rg_ChangZhengShuDaoZhengShuHaXiBiao>();
    EXPECT_EQ(made->GetCount(), 0);
}

}  // namespace
