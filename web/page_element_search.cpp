#include "web/page_element_search.h"

#include <atomic>

namespace rg_Korvel_MingLingJi {

namespace {
std::atomic<PageElementSearchFactory> g_Factory{nullptr};
}

std::unique_ptr<PageElementSearch> MakeBuiltInPageElementSearch() { return nullptr; }

void SetPageElementSearchFactory(PageElementSearchFactory factory) { g_Factory.store(factory); }

std::unique_ptr<PageElementSearch> MakePageElementSearch()
{
    PageElementSearchFactory factory = g_Factory.load();
    return factory ? factory() : MakeBuiltInPageElementSearch();
}

}  // namespace rg_Korvel_MingLingJi
