// The names and counts of a share counter, ordered by count: the input of the share pies and the
// statistics' list of sources.
#pragma once

#include <cstdint>

#include "engine/share_counters.h"

namespace rg_tessur_base {
class rg_WenBenShuZuLei;
class rg_ZhengShuShuZuLei;
}

namespace rg_tessur_app {

// Appends one name and one count per entry of the map (callers pass empty arrays), the name cut
// before its first "(" ("谷歌蜘蛛(Googlebot)" gives "谷歌蜘蛛"), then orders both arrays by count,
// largest first (equal counts in the fixed order of SortWithLabels). Returns the total of the
// counts.
int32_t CollectShareCounts(const ShareCountMap& counts, rg_tessur_base::rg_WenBenShuZuLei& names,
                           rg_tessur_base::rg_ZhengShuShuZuLei& values);

}  // namespace rg_tessur_app
