// Finding the statistics row that shows an IP address.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "controls/grid.h"

namespace rg_tessur_app {

// Finds the row of an IP by the text of its first cell, so that an answer that arrives after the
// user sorted the grid still goes to that IP's row. Row 0, the total row, is never found. The
// rows are indexed on the first miss and again whenever the index has gone stale.
class IpRowFinder {
public:
    explicit IpRowFinder(const rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid) : m_Grid(grid) {}

    // The row whose first cell is the IP text, trying `hint` first; -1 when no row shows it.
    int64_t Find(std::u16string_view ipText, int64_t hint);

private:
    bool RowShows(int64_t row, std::u16string_view ipText) const;
    void IndexRows();

    const rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& m_Grid;
    std::unordered_map<std::u16string, int64_t> m_Rows;
};

}  // namespace rg_tessur_app
