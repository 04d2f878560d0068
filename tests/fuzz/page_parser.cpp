// The page parser's element searches and tag reading, and the redirect finder, on a fetched
// page. The input is a search text, a zero byte, a base address, a zero byte, a form choice and
// the page; the search text also serves as an attribute name and as the keep list.
#include <cstdint>
#include <string>

#include "base/object_array.h"
#include "fuzz_application.h"
#include "web/html_redirect.h"
#include "web/page_element_search.h"
#include "web/page_parser.h"

using namespace rg_Korvel_MingLingJi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const std::u16string query = BytesToText(input.TakePiece(), TextForm::Latin1);
    const std::u16string base = BytesToText(input.TakePiece(), TextForm::Latin1);
    const std::u16string page = BytesToText(input.TakeRest(), TextFormOf(input.TakeByte()));

    rg_KorvelWangYeJieXiLei parser;
    (void)parser.FindElements(page, query, -1);
    for (int64_t i = 0; i < parser.GetElementCount() && i < 8; ++i) {
        const CWString element = parser.GetElement(i);
        (void)parser.GetAttributeValue(element.View(), u"href");
        CTesObjectArray pairs;
        (void)rg_KorvelWangYeJieXiLei::ParseTagAttributes(element.View(), pairs, query, nullptr);
    }
    (void)parser.FindElements(page, query, 1);
    (void)parser.FindElementsAny(page, query);
    CWString edited(page);
    parser.RemoveElements(edited, query, u"keep|main");
    const CWString value(u"v");
    (void)parser.GetAttributeValue(page, query, &value);
    (void)rg_KorvelWangYeJieXiLei::GetTagName(page);

    CWString stripped(page);
    StripHtmlComments(stripped);
    auto search = MakeBuiltInPageElementSearch();
    (void)FindHtmlRedirect(page, base, *search);
    return 0;
}
