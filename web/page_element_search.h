// The few page-parser searches that the HTML redirect finder needs, behind an interface.
#pragma once

#include <memory>
#include <string_view>

#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

// Element searches on a page text, ASCII case ignored in names and attribute tests; every text
// handed back keeps the page's own case.
class PageElementSearch {
public:
    virtual ~PageElementSearch() = default;

    // The text of the first element that the query finds ("head", "script",
    // "meta,http-equiv=refresh"): from its "<" through its matching end tag, only the start tag
    // when no end tag follows; empty when there is none.
    virtual CWString FindFirstElement(std::u16string_view page, std::u16string_view query) = 0;

    // Takes every element that the query finds ("noscript") out of the page.
    virtual void RemoveElements(CWString& page, std::u16string_view query) = 0;

    // The value written after the name and "=" in a tag or script text, without quotes,
    // trimmed; empty when the name does not stand there.
    virtual CWString GetAttributeValue(std::u16string_view tag, std::u16string_view name) = 0;
};

// Makes the search that FindHtmlRedirect uses, one per call.
using PageElementSearchFactory = std::unique_ptr<PageElementSearch> (*)();

// Replaces the process's factory; null returns to the built-in one.
void SetPageElementSearchFactory(PageElementSearchFactory factory);
// A new search from the process's factory; null when there is none, and then no page redirects.
std::unique_ptr<PageElementSearch> MakePageElementSearch();
// The built-in factory's search: the page parser's, null while no parser is built in.
std::unique_ptr<PageElementSearch> MakeBuiltInPageElementSearch();

}  // namespace rg_Korvel_MingLingJi
