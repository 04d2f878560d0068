// What the main grid's header click sorts by.
#pragma once

#include <cstdint>

#include "engine/column_index.h"

namespace rg_tessur_app {

// The direction of the next sort of the main grid: inverted before every sort, 1 ascending.
extern int32_t MainGridSortAscending;

// The grid's sort key kind for a column: 1 (number) for the row number, port, status and byte
// and time columns, 2 (date and time) for the date and time columns, else 0 (text).
int32_t MainGridSortKeyKind(const rg_LieSuoYinLei& columns, int32_t column);

}  // namespace rg_tessur_app
