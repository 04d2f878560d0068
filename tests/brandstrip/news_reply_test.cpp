/*
 * Checks the two rules applied to news replies, each as a table of cases run in a loop.
 * IsNewsIconReply decides from the raw bytes whether an icon reply is taken. NewsTooltipFromText
 * decides whether the news text replaces the current tooltip, is appended to it, or leaves it
 * unchanged.
 */
#include "brandstrip/news_reply.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/convert.h"

namespace {

using rg_Korvel_GongNengChuangKou::IsNewsIconReply;
using rg_Korvel_GongNengChuangKou::NewsTooltipFromText;

// Wraps exactly the view's bytes with no terminator added, so the empty case gives an empty
// buffer.
CTesMem Bytes(std::string_view text)
{
    return CTesMem(text.data(), static_cast<int64_t>(text.size()));
}

TEST(NewsReplyTest, AnIconReplyNeedsAClosingSvgTagInAnyCase)
{
    struct Case {
        std::string_view reply;
        bool taken;
    };
    // A reply is taken only when it holds a closing svg tag, matched in any letter case.
    // "<svg><rect/>" has no closing tag, "</ svg>" has a space inside the tag, and the HTML error
    // page has neither, so all three are refused.
    const Case cases[] = {
        {"<svg xmlns='http://www.w3.org/2000/svg'><circle r='3'/></svg>", true},
        {"<SVG><rect/></SVG>", true},
        {"<svg>\xE6\x96\xB0\xE9\x97\xBB</Svg>\n", true},
        {"", false},
        {"<svg><rect/>", false},
        {"not found", false},
        {"</ svg>", false},
        {"<html><body>502 Bad Gateway</body></html>", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNewsIconReply(Bytes(c.reply)), c.taken) << c.reply;
}

TEST(NewsReplyTest, TheNewsTextReplacesAppendsOrLeavesTheTooltip)
{
    const std::u16string_view current = u"最新推荐包括官方新出软件、升级记录等信息。";
    struct Case {
        std::u16string_view text;
        std::optional<std::u16string> tooltip;  // none: unchanged
    };
    // With no leading star, or with a space before the star, nothing changes, and neither does a
    // lone star. One star appends the rest to the current text. Two stars make the rest the whole
    // tooltip, so "**" gives an empty one and "***三颗星" keeps its third star.
    const Case cases[] = {
        {u"", std::nullopt},
        {u"新版本", std::nullopt},
        {u"*", std::nullopt},
        {u" *新版本", std::nullopt},
        {u"*新版本3.6", std::u16string(current) + u"新版本3.6"},
        {u"**新版本3.6", u"新版本3.6"},
        {u"**", u""},
        {u"***三颗星", u"*三颗星"},
    };
    for (const Case& c : cases) {
        std::optional<CWString> tooltip = NewsTooltipFromText(c.text, current);
        // The ASSERT ends the case on a mismatch in presence, so *c.tooltip is only read when both
        // sides hold a value.
        ASSERT_EQ(tooltip.has_value(), c.tooltip.has_value()) << std::string(c.text.begin(), c.text.end());
        if (tooltip)
            EXPECT_EQ(std::u16string(tooltip->View()), *c.tooltip);
    }
}

}  // namespace
