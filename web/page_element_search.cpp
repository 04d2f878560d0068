/*
 * Chooses the element search that the redirect finder uses. A process-wide factory pointer, set by
 * SetPageElementSearchFactory and read by MakePageElementSearch, decides which search is made.
 * With no factory set, the built-in search wrapping the page parser is made.
 */
#include "web/page_element_search.h"

#include <atomic>

#include "web/page_parser.h"

namespace rg_Korvel_MingLingJi {

namespace {

// Atomic, so a factory set on one thread is seen whole by a search made on another; it starts
// null.
std::atomic<PageElementSearchFactory> g_Factory{nullptr};

// The page parser behind the redirect finder's searches.
class PageParserSearch : public PageElementSearch {
public:
    CWString FindFirstElement(std::u16string_view page, std::u16string_view query) override
    {
        // Index 0 makes the parser run a single search that returns the first match's text.
        return m_Parser.FindElements(page, query, 0);
    }
    // An empty keep list means every element found is removed.
    void RemoveElements(CWString& page, std::u16string_view query) override { m_Parser.RemoveElements(page, query, u""); }
    CWString GetAttributeValue(std::u16string_view tag, std::u16string_view name) override
    {
        return m_Parser.GetAttributeValue(tag, name);
    }

private:
    rg_KorvelWangYeJieXiLei m_Parser;
};

}  // namespace

std::unique_ptr<PageElementSearch> MakeBuiltInPageElementSearch() { return std::make_unique<PageParserSearch>(); }

void SetPageElementSearchFactory(PageElementSearchFactory factory) { g_Factory.store(factory); }

std::unique_ptr<PageElementSearch> MakePageElementSearch()
{
    PageElementSearchFactory factory = g_Factory.load();
    return factory ? factory() : MakeBuiltInPageElementSearch();
}

}  // namespace rg_Korvel_MingLingJi
