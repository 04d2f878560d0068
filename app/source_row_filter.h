// The source tab's filter of the URL, IP and status views: which main-grid rows a source tab
// counts, by the user-agent cell.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "app/source_finder.h"

namespace rg_tessur_app {

struct SourceList;

class SourceRowFilter {
public:
    // Tab 0 (all sources), a tab beyond the list or a grid without user-agent column count every
    // row. The tab of "浏览器" counts the rows whose user agent holds no source name; any other
    // tab the rows whose user agent holds its name.
    SourceRowFilter(const SourceList& sources, int32_t tab, bool hasUserAgentColumn);

    // Whether rows are filtered at all; when not, the user-agent cell need not be read.
    bool Active() const { return m_Finder != nullptr; }

    // Whether the row with this user-agent cell (as stored in the grid) counts.
    bool Counts(std::u16string_view storedUserAgent)
    {
        if (!m_Finder)
            return true;
        const bool found = m_Finder->Find(storedUserAgent) >= 0;
        return m_Browsers ? !found : found;
    }

private:
    std::unique_ptr<SourceFinder> m_Finder;
    bool m_Browsers = false;
};

}  // namespace rg_tessur_app
