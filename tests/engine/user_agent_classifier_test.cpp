#include "engine/user_agent_classifier.h"

#include <gtest/gtest.h>

#include "base/split.h"
#include "engine/user_agents.h"

using namespace rg_tessur_app;

TEST(UserAgents, KeywordTableLinesUpWithNamesAndIcons)
{
    rg_tessur_base::rg_WenBenShuZuLei words;
    ASSERT_EQ(SplitTextByText(UserAgentKeywords, words, u",", true, true), UserAgentKeywordCount);
    EXPECT_EQ(words.GetView(0), u"googlebot");
    EXPECT_EQ(words.GetView(29), u"Twitterbot");
    EXPECT_EQ(words.GetView(42), u"QQBrowser");
    EXPECT_EQ(UserAgentDisplayName(0), u"其他浏览器");
    EXPECT_EQ(UserAgentDisplayName(25), u"百度云加速蜘蛛(Baidu-YunJiaSu-Bot)");
    EXPECT_EQ(UserAgentDisplayName(43), u"QQ浏览器");
    EXPECT_EQ(UserAgentDisplayName(99), u"QQ浏览器");
    EXPECT_EQ(UserAgentIcon(0), 12);
    EXPECT_EQ(UserAgentIcon(9), 6);
    EXPECT_EQ(UserAgentIcon(25), 10);
    EXPECT_EQ(UserAgentIcon(30), 11);
    EXPECT_EQ(UserAgentIcon(31), 12);
    for (int t = 1; t <= 30; ++t)
        EXPECT_NE(UserAgentIcon(t), 12);
    for (int t = 0; t <= 43; ++t)
        EXPECT_NE(UserAgentIcon(t), 7);
}

TEST(UserAgents, Classification)
{
    rg_Korvel_MingLingJi::rg_KorvelZiDianShu tree;
    BuildUserAgentTree(tree);
    const std::pair<std::u16string_view, int> cases[] = {
        {u"Mozilla/5.0 (compatible; Googlebot/2.1)", 1},
        {u"Mozilla/5.0 AppleWebKit Chrome/120 Safari/537.36", 32},
        {u"Mozilla/5.0 Safari/1 Baiduspider", 2},
        {u"Mozilla/5.0 Safari/1 Chrome/2", 33},
        {u"-", 0},
        {u"", 0},
        {u"YANDEXBOT", 26},
        {u"\uFF39\uFF41\uFF4E\uFF44\uFF45\uFF58bot", 0},
        {u"xchromex", 32},
        {u"ggooglebot", 0},
        {u"Mozilla/5.0 (iPhone; CPU iPhone OS) Safari", 39},
        {u"Opera/9.80", 38},
        {u"Mozilla/5.0 (compatible; bingbot/2.0)", 11},
        {u"Sogou web spider", 5},
        {u"Mozilla/5.0 (Windows NT 10.0) Edg/120 Edge/18", 31},
        {u"MSIE 6.0; Trident", 35},
        {u"\u4E2D\u6587Firefox", 34},
        {u"Twitterbot/1.0", 30},
    };
    for (auto [agent, t] : cases)
        EXPECT_EQ(ClassifyUserAgent(tree, agent), t) << std::string(agent.begin(), agent.end());
}
