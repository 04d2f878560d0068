/*
 * Tests JoinTexts, which joins the items of a text array with a separator. One test checks how the
 * flags for keeping empty items, taking names only and trimming change the result, with an
 * optional prefix and suffix. The other checks that separators picked from a list vary, and that
 * the last pick is handed back.
 */
#include "foundation/text_joining.h"

#include <set>

#include <gtest/gtest.h>

#include "base/text_array.h"

using namespace rg_Korvel_MingLingJi;
using rg_tessur_base::rg_WenBenShuZuLei;

namespace {

TEST(JoinTexts, Flags)
{
    // The empty item is dropped unless `always` is set; trimming also strips the leading U+3000;
    // namesOnly turns the path into "ex1".
    const rg_WenBenShuZuLei items{u" a ", u"", u"/logs/ex1.log", u"\u3000b"};
    struct Case {
        bool always, namesOnly, trim;
        std::u16string_view prefix, suffix, expected;
    };
    const Case cases[] = {
        {false, false, false, u"", u"", u" a ,/logs/ex1.log,\u3000b"},
        {true, false, false, u"", u"", u" a ,,/logs/ex1.log,\u3000b"},
        {false, false, true, u"", u"", u"a,/logs/ex1.log,b"},
        {false, true, true, u"", u"", u"a,ex1,b"},
        {false, true, true, u"[", u"]", u"[a][],[ex1],[b]"},
    };
    for (const Case& c : cases) {
        CWString separator(u",");
        EXPECT_EQ(JoinTexts(items, separator, c.always, c.namesOnly, c.trim, nullptr, c.prefix,
                            c.suffix)
                      .View(),
                  c.expected);
        // Without a choice list the caller's separator comes back unchanged.
        EXPECT_EQ(separator.View(), u",");
    }
    EXPECT_EQ(JoinTexts(rg_WenBenShuZuLei{}, u",").View(), u"");
    EXPECT_EQ(JoinTexts(rg_WenBenShuZuLei{u"x", u"y"}, u", ").View(), u"x, y");
}

TEST(JoinTexts, SeparatorPickedFromTheList)
{
    const rg_WenBenShuZuLei items{u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h"};
    const rg_WenBenShuZuLei choices{u"-", u"+"};
    std::set<std::u16string> seenSeparators;
    // Twenty rounds of seven gaps each, so both choices are expected to turn up.
    for (int round = 0; round < 20; ++round) {
        CWString separator(u",");
        const CWString joined =
            JoinTexts(items, separator, false, false, false, &choices, {}, {});
        // Eight one-letter items plus seven one-letter separators make 15.
        ASSERT_EQ(joined.GetLength(), 15);
        // Separators sit at the odd indices 1, 3, … 13.
        for (int64_t i = 1; i < joined.GetLength(); i += 2)
            seenSeparators.emplace(1, joined[i]);
        EXPECT_TRUE(separator == u"-" || separator == u"+");  // the last pick is handed back
    }
    EXPECT_EQ(seenSeparators, (std::set<std::u16string>{u"-", u"+"}));
}

}  // namespace
