/*
 * Maps a classification result to its category icon and display name through two tables indexed by
 * t, where index 0 is an agent with no keyword. Spiders found by several keywords share one name.
 * Values outside a table are clamped to it, so the look-ups never read past either table.
 */
#include "engine/user_agents.h"

#include <array>

namespace rg_tessur_app {
namespace {

// Indexed by t. Browsers (t above 30) all have the browser icon.
constexpr std::array<int32_t, 31> kIcons = {12, 0, 1, 2, 2, 3, 3, 4, 6, 6, 5, 5, 11, 8, 11, 9,
                                            9, 9, 11, 11, 11, 11, 11, 11, 11, 10, 11, 11, 11, 11,
                                            11};

// Forty-four entries: index 0 for no keyword, then one per keyword in keyword order, so kNames[t]
// needs no offset.
constexpr std::array<std::u16string_view, 44> kNames = {
    u"其他浏览器",
    u"谷歌蜘蛛(Googlebot)",
    u"百度蜘蛛(Baiduspider)",
    u"360蜘蛛(360Spider)",
    u"360蜘蛛(360Spider)",
    u"搜狗蜘蛛(Sogou)",
    u"搜狗蜘蛛(Sogou)",
    u"有道蜘蛛(YodaoBot)",
    u"雅虎蜘蛛(Yahoo)",
    u"雅虎蜘蛛(Yahoo)",
    u"必应蜘蛛(Msnbot&Bing)",
    u"必应蜘蛛(Msnbot&Bing)",
    u"Alexa蜘蛛(ia_archiver)",
    u"宜搜蜘蛛(EasouSpider)",
    u"一搜蜘蛛(YisouSpider)",
    u"中国搜索蜘蛛(Chinaso)",
    u"中国搜索(Chinaso)",
    u"中国搜索(Chinaso)",
    u"Altavista(scooter)",
    u"Lycos(lycos_spider)",
    u"Alltheweb(fast-webcrawler)",
    u"Gigablast(Gigabot)",
    u"Webalta(WebAlta)",
    u"Majestic12蜘蛛(MJ12bot)",
    u"Ahrefs蜘蛛(AhrefsBot)",
    u"百度云加速蜘蛛(Baidu-YunJiaSu-Bot)",
    u"俄罗斯Yandex蜘蛛(YandexBot)",
    u"DuckDuckGo蜘蛛(DuckDuckGo Bot)",
    u"SEMrush蜘蛛(SEMrushBot)",
    u"韩国Naver蜘蛛(NaverBot)",
    u"推特蜘蛛(Twitterbot)",
    u"Edge浏览器",
    u"Chrome浏览器",
    u"Safari浏览器",
    u"火狐浏览器",
    u"IE浏览器",
    u"IE浏览器",
    u"Opera浏览器",
    u"Opera浏览器",
    u"IOS端浏览器",
    u"IOS端浏览器",
    u"IOS端浏览器",
    u"安卓端浏览器",
    u"QQ浏览器",
};

}  // namespace

int32_t UserAgentIcon(int t)
{
    if (t < 0)
        t = 0;
    // Results past the icon table, which are the browsers 31 to 43 and any larger value, get
    // BrowserIcon.
    return t < static_cast<int>(kIcons.size()) ? kIcons[t] : BrowserIcon;
}

std::u16string_view UserAgentDisplayName(int t)
{
    if (t < 0)
        t = 0;
    // A value of 44 or more reads the last name, index 43.
    if (t >= static_cast<int>(kNames.size()))
        t = static_cast<int>(kNames.size()) - 1;
    return kNames[t];
}

}  // namespace rg_tessur_app
