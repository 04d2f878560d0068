// The user-agent keywords with the display names and category icons of what they find.
#pragma once

#include <cstdint>
#include <string_view>

namespace rg_tessur_app {

// The 43 keywords, separated by ",": the 30 spiders first, then the 13 browser keywords.
inline constexpr char16_t UserAgentKeywords[] =
    u"googlebot,baiduspider,360spider,Ezooms,sogou,sosospider,yodaobot,yahoo,Slurp,msnbot,bing,"
    u"ia_archiver,easouspider,yisouspider,jikespider,pangusospider,chinaso,scooter,lycos_spider,"
    u"fast-webcrawler,gigabot,webAlta,mj12bot,ahrefsbot,yunjiasu,YandexBot,DuckDuckGo,SEMrushBot,"
    u"NaverBot,Twitterbot,Edge,Chrome,Safari,Firefox,MSIE,Trident,OPR,Opera/,iPhone,iPad,iPod,"
    u"Android,QQBrowser";

inline constexpr int UserAgentKeywordCount = 43;
inline constexpr int SpiderKeywordCount = 30;

// A classification result t: 0 when no keyword was found, else the keyword's index + 1, so
// 1 to 30 are spiders and 31 to 43 browsers.
inline bool IsSpiderClass(int t) { return t >= 1 && t <= SpiderKeywordCount; }

// The icon of browsers, of unknown agents and of rows without a user-agent column.
inline constexpr int32_t BrowserIcon = 12;

// The category icon (0 to 12) and the display name of a classification result; a result out of
// range counts as the nearest end of the table.
int32_t UserAgentIcon(int t);
std::u16string_view UserAgentDisplayName(int t);

// The keys the share counters use for whole groups of rows.
inline constexpr std::u16string_view SpiderGroupName = u"蜘蛛程序";
inline constexpr std::u16string_view BrowserGroupName = u"浏览器";
inline constexpr std::u16string_view UnknownUserName = u"未知用户(unknown)";

}  // namespace rg_tessur_app
