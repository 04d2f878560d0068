// Finding where an HTML page sends the browser by itself: a meta refresh or a script's location.
#pragma once

#include <string_view>

#include "base/wstring.h"
#include "web/page_element_search.h"

namespace rg_Korvel_MingLingJi {

// Removes every HTML comment, each from its "<!--" to the nearest "-->", from the text.
void StripHtmlComments(CWString& text);

// The page's redirect target resolved against `base`, or the empty text. Looks, with comments
// removed, first at the head's first meta refresh (noscript elements left out) and then at the
// page's first script: a script holding a condition ("if(" or "if (") never redirects.
CWString FindHtmlRedirect(std::u16string_view page, std::u16string_view base, PageElementSearch& search);

// The same with a search from the process's factory; the empty text when there is none.
CWString FindHtmlRedirect(std::u16string_view page, std::u16string_view base);

}  // namespace rg_Korvel_MingLingJi
