// What the main grid's header click sorts by, and the address its double-click opens.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/wstring.h"
#include "engine/column_index.h"

namespace rg_tessur_app {

// The direction of the next sort of the main grid: inverted before every sort, 1 ascending.
extern int32_t MainGridSortAscending;

// The grid's sort key kind for a column: 1 (number) for the row number, port, status and byte
// and time columns, 2 (date and time) for the date and time columns, else 0 (text).
int32_t MainGridSortKeyKind(const rg_LieSuoYinLei& columns, int32_t column);

// The home address as a site prefix: blanks around it, its own query and fragment dropped, a
// scheme added when it has none, and its trailing "/" removed; empty stays empty.
CWString CompletedHomeAddress(std::u16string_view homeAddress);

// The completed home address, then the path (after a "/" when it has none of its own), then
// "?" and the query unless the query is empty or "-".
CWString RowUrlAddress(std::u16string_view homeAddress, std::u16string_view path, std::u16string_view query);

}  // namespace rg_tessur_app
