// The maker's web addresses, all in one place: the pages the brand strip and the main window
// open, and the storage host the strip fetches its news from. The domain is a reserved one
// (example.com) until the maker's real site is known.
#pragma once

#include <string_view>

#include "base/wstring.h"

namespace rg_Korvel_GongNengChuangKou {

// The maker's site, as the product description names it.
inline constexpr std::u16string_view kMakerSite = u"www.example.com";
// The home page the logo opens.
inline constexpr std::u16string_view kMakerHomePage = u"https://www.example.com/";
// The product page the main window hands the strip for its "软件主页" link.
inline constexpr std::u16string_view kProductPage = u"https://www.example.com/soft/loganalyser.html";
// The chat contact page and the chat account number the chat link shows.
inline constexpr std::u16string_view kChatPage = u"https://www.example.com/go.html?qq";
inline constexpr std::u16string_view kChatAccount = u"100000001";
// The list of the maker's news.
inline constexpr std::u16string_view kNewsListPage = u"https://www.example.com/NewsInfo/";

// The paths of the news icon and the news text on the storage host.
inline constexpr std::u16string_view kNewsIconPath = u"/NewsInfo/icon.svg";
inline constexpr std::u16string_view kNewsTextPath = u"/NewsInfo/icon.txt";
inline constexpr std::u16string_view kDefaultNewsStorage = u"http://news.example.com";

// The storage host (scheme, host and optional port and path, no trailing "/") that the news
// paths are appended to: kDefaultNewsStorage unless set. Tests point it at their own server; an
// empty text restores the default. UI thread only.
const CWString& NewsStorageAddress();
void SetNewsStorageAddress(std::u16string_view address);

// The storage host followed by a path.
CWString NewsAddress(std::u16string_view path);

}  // namespace rg_Korvel_GongNengChuangKou
