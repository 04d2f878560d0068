/*
 * Builds the finder a source tab needs: all source names for the browser tab, whose rows count
 * when none is found, or just the tab's own name.
 */
#include "app/source_row_filter.h"

#include "app/statistics_views.h"

namespace rg_tessur_app {

SourceRowFilter::SourceRowFilter(const SourceList& sources, int32_t tab, bool hasUserAgentColumn)
{
    if (tab < 1 || tab > sources.names.GetCount() || !hasUserAgentColumn)
        return;
    // Tab i shows source i - 1, because tab 0 stands for all sources.
    const std::u16string_view name = sources.names.GetView(tab - 1);
    m_Browsers = name == kBrowserSource;
    if (m_Browsers) {
        m_Finder = std::make_unique<SourceFinder>(sources.names);
    } else {
        rg_tessur_base::rg_WenBenShuZuLei one;
        one.Append(name);
        m_Finder = std::make_unique<SourceFinder>(one);
    }
}

}  // namespace rg_tessur_app
