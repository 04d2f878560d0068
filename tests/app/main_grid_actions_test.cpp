/*
 * Checks that MainGridSortKeyKind picks a sort kind from the column's role in rg_LieSuoYinLei
 * rather than from its position. Date and time sort as dates. Status, bytes, time taken and column
 * 0 sort by leading number. URL, client IP and an unassigned column sort as text.
 */
#include "app/main_grid_actions.h"

#include <gtest/gtest.h>

#include "controls/grid.h"

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using rg_tessur_app::MainGridSortKeyKind;

TEST(MainGridActions, TheColumnsFieldChoosesTheSortKey)
{
    rg_tessur_app::rg_LieSuoYinLei columns;
    columns.ColDate = 1;
    columns.ColTime = 2;
    columns.ColUrl = 3;
    columns.ColStatus = 4;
    columns.ColBytes = 5;
    columns.ColClientIp = 6;
    columns.ColTimeTaken = 7;
    // Column 8 is assigned to no field, so it shows the fallback to text sorting.
    const struct {
        int32_t column;
        int32_t kind;
    } cases[] = {
        {0, rg_KorvelChaoLieKuang::SortByLeadingNumber},  // the row number
        {1, rg_KorvelChaoLieKuang::SortByDate},
        {2, rg_KorvelChaoLieKuang::SortByDate},
        {3, rg_KorvelChaoLieKuang::SortByText},
        {4, rg_KorvelChaoLieKuang::SortByLeadingNumber},
        {5, rg_KorvelChaoLieKuang::SortByLeadingNumber},
        {6, rg_KorvelChaoLieKuang::SortByText},
        {7, rg_KorvelChaoLieKuang::SortByLeadingNumber},
        {8, rg_KorvelChaoLieKuang::SortByText},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainGridSortKeyKind(columns, c.column), c.kind) << "column " << c.column;
}

}  // namespace
