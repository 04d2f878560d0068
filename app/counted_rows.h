// The loop of the URL, IP and status views over the main grid's rows: each row the source tab
// counts, with the cells the view wants read.
#pragma once

#include <cstddef>

#include "app/main_grid_cells.h"
#include "app/source_row_filter.h"

namespace rg_tessur_app {

// Calls visit(row) for every row of `rows` that the filter counts, with `cells` holding its first
// `userAgent` wanted cells; the user-agent cell is the wanted cell at `userAgent`, read too when
// the filter needs it. The rows ahead are prefetched.
template <class Rows, class Visit>
void ForEachCountedRow(const Rows& rows, SourceRowFilter& filter, MainGridCells& cells, size_t userAgent, Visit visit)
{
    const size_t wanted = filter.Active() ? userAgent + 1 : userAgent;
    for (size_t row = 0; row < rows.size(); ++row) {
        if (row + MainGridCells::kPrefetchAhead < rows.size())
            cells.Prefetch(rows[row + MainGridCells::kPrefetchAhead], wanted);
        cells.Read(rows[row], wanted);
        if (filter.Counts(cells.Stored(userAgent)))
            visit(rows[row]);
    }
}

}  // namespace rg_tessur_app
