/*
 * Finds an IP's row by trying the hint, then a cached map from text to row. The map is rebuilt
 * from the grid only when both of those miss.
 */
#include "app/ip_row_finder.h"

namespace rg_tessur_app {

bool IpRowFinder::RowShows(int64_t row, std::u16string_view ipText) const
{
    return row >= 1 && row < m_Grid.GetRowCount() && m_Grid.GetCellText(row, 0).View() == ipText;
}

void IpRowFinder::IndexRows()
{
    m_Rows.clear();
    // When several rows show the same IP text, the map keeps the lowest row, because emplace
    // ignores later duplicates.
    for (int64_t row = 1; row < m_Grid.GetRowCount(); ++row)
        m_Rows.emplace(std::u16string(m_Grid.GetCellText(row, 0).View()), row);
}

int64_t IpRowFinder::Find(std::u16string_view ipText, int64_t hint)
{
    if (RowShows(hint, ipText))
        return hint;
    auto found = m_Rows.find(std::u16string(ipText));
    // An indexed row is checked again against the grid, since a sort may have moved it.
    if (found != m_Rows.end() && RowShows(found->second, ipText))
        return found->second;
    IndexRows();
    found = m_Rows.find(std::u16string(ipText));
    return found != m_Rows.end() ? found->second : -1;
}

}  // namespace rg_tessur_app
