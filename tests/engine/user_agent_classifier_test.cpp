/*
 * Tests the user-agent keyword table and the two classifiers built on it. UserAgentKeywords is a
 * comma list whose i-th entry is class i+1, and class 0 is left for agents that match no keyword.
 * UserAgentDisplayName and UserAgentIcon map a class to its name and icon, BuildUserAgentTree
 * fills a dictionary tree for ClassifyUserAgent to walk, and UserAgentClassifier::Build turns that
 * tree into a table that must give the same class.
 */
#include "engine/user_agent_classifier.h"

#include <iterator>

#include <gtest/gtest.h>

#include "base/split.h"
#include "engine/user_agents.h"

using namespace rg_tessur_app;

TEST(UserAgents, KeywordTableLinesUpWithNamesAndIcons)
{
    rg_tessur_base::rg_WenBenShuZuLei words;
    // Entries 0, 29 and 42 of the split list are classes 1, 30 and 43, the first class, the last
    // spider class and the last class.
    ASSERT_EQ(SplitTextByText(UserAgentKeywords, words, u",", true, true), UserAgentKeywordCount);
    EXPECT_EQ(words.GetView(0), u"googlebot");
    EXPECT_EQ(words.GetView(29), u"Twitterbot");
    EXPECT_EQ(words.GetView(42), u"QQBrowser");
    EXPECT_EQ(UserAgentDisplayName(0), u"其他浏览器");
    EXPECT_EQ(UserAgentDisplayName(25), u"百度云加速蜘蛛(Baidu-YunJiaSu-Bot)");
    EXPECT_EQ(UserAgentDisplayName(43), u"QQ浏览器");
    // A class past the last one, 43, still gets the last row's name.
    EXPECT_EQ(UserAgentDisplayName(99), u"QQ浏览器");
    // Classes 0 and 31 share icon 12, which none of classes 1 to 30 use, and no class from 0 to 43
    // uses icon 7.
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
    // Among these cases, a spider keyword wins even when a browser keyword comes first (third
    // case), between two browser keywords the one earlier in the text wins (second and fourth),
    // ASCII case is ignored (YANDEXBOT), fullwidth letters are not folded, and "-" and empty give
    // 0.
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

// Every row of the keyword table: the keyword alone classifies as itself and gives its icon and
// display name.
TEST(UserAgents, EveryKeywordRow)
{
    const struct {
        std::u16string_view keyword;
        std::u16string_view name;
        int32_t icon;
    } rows[] = {
        {u"googlebot", u"谷歌蜘蛛(Googlebot)", 0}, {u"baiduspider", u"百度蜘蛛(Baiduspider)", 1},
        {u"360spider", u"360蜘蛛(360Spider)", 2}, {u"Ezooms", u"360蜘蛛(360Spider)", 2},
        {u"sogou", u"搜狗蜘蛛(Sogou)", 3}, {u"sosospider", u"搜狗蜘蛛(Sogou)", 3},
        {u"yodaobot", u"有道蜘蛛(YodaoBot)", 4}, {u"yahoo", u"雅虎蜘蛛(Yahoo)", 6},
        {u"Slurp", u"雅虎蜘蛛(Yahoo)", 6}, {u"msnbot", u"必应蜘蛛(Msnbot&Bing)", 5},
        {u"bing", u"必应蜘蛛(Msnbot&Bing)", 5}, {u"ia_archiver", u"Alexa蜘蛛(ia_archiver)", 11},
        {u"easouspider", u"宜搜蜘蛛(EasouSpider)", 8}, {u"yisouspider", u"一搜蜘蛛(YisouSpider)", 11},
        {u"jikespider", u"中国搜索蜘蛛(Chinaso)", 9}, {u"pangusospider", u"中国搜索(Chinaso)", 9},
        {u"chinaso", u"中国搜索(Chinaso)", 9}, {u"scooter", u"Altavista(scooter)", 11},
        {u"lycos_spider", u"Lycos(lycos_spider)", 11},
        {u"fast-webcrawler", u"Alltheweb(fast-webcrawler)", 11},
        {u"gigabot", u"Gigablast(Gigabot)", 11}, {u"webAlta", u"Webalta(WebAlta)", 11},
        {u"mj12bot", u"Majestic12蜘蛛(MJ12bot)", 11}, {u"ahrefsbot", u"Ahrefs蜘蛛(AhrefsBot)", 11},
        {u"yunjiasu", u"百度云加速蜘蛛(Baidu-YunJiaSu-Bot)", 10},
        {u"YandexBot", u"俄罗斯Yandex蜘蛛(YandexBot)", 11},
        {u"DuckDuckGo", u"DuckDuckGo蜘蛛(DuckDuckGo Bot)", 11},
        {u"SEMrushBot", u"SEMrush蜘蛛(SEMrushBot)", 11}, {u"NaverBot", u"韩国Naver蜘蛛(NaverBot)", 11},
        {u"Twitterbot", u"推特蜘蛛(Twitterbot)", 11}, {u"Edge", u"Edge浏览器", 12},
        {u"Chrome", u"Chrome浏览器", 12}, {u"Safari", u"Safari浏览器", 12},
        {u"Firefox", u"火狐浏览器", 12}, {u"MSIE", u"IE浏览器", 12}, {u"Trident", u"IE浏览器", 12},
        {u"OPR", u"Opera浏览器", 12}, {u"Opera/", u"Opera浏览器", 12}, {u"iPhone", u"IOS端浏览器", 12},
        {u"iPad", u"IOS端浏览器", 12}, {u"iPod", u"IOS端浏览器", 12}, {u"Android", u"安卓端浏览器", 12},
        {u"QQBrowser", u"QQ浏览器", 12},
    };
    // The row list must have exactly one row per keyword, so a keyword added without a row fails
    // the build.
    static_assert(std::size(rows) == UserAgentKeywordCount);
    rg_Korvel_MingLingJi::rg_KorvelZiDianShu tree;
    BuildUserAgentTree(tree);
    UserAgentClassifier table;
    table.Build(tree);
    for (int i = 0; i < UserAgentKeywordCount; ++i) {
        const int t = i + 1;
        EXPECT_EQ(ClassifyUserAgent(tree, rows[i].keyword), t) << i;
        EXPECT_EQ(table.Classify(rows[i].keyword), t) << i;
        EXPECT_EQ(UserAgentDisplayName(t), rows[i].name) << i;
        EXPECT_EQ(UserAgentIcon(t), rows[i].icon) << i;
        // Only the first SpiderKeywordCount rows are spider classes, and all rows after them are
        // browsers.
        EXPECT_EQ(IsSpiderClass(t), i < SpiderKeywordCount) << i;
    }
}
