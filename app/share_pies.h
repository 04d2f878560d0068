// The two share pies: a share map turned into a pie's legend, counts and title (the names and
// counts come from CollectShareCounts).
#pragma once

#include <cstdint>

#include "base/wstring.h"
#include "app/share_count_list.h"
#include "engine/share_counters.h"

namespace rg_tessur_base {
class rg_WenBenShuZuLei;
class rg_ZhengShuShuZuLei;
}
namespace rg_Korvel_MingLingJi {
class rg_KorvelBingXingTuLei;
}

namespace rg_tessur_app {

// The percentage text of count in total: the share rounded to the fewest decimals (1 to 5)
// that do not give 0, "%.15G", or "0" for a share that rounds to 0 at 5 decimals.
CWString SharePercentText(int32_t count, int32_t total);

// The pie's title: title + "占比 (访问总数" + total + ")".
CWString SharePieTitle(std::u16string_view title, int32_t total);

// Draws the map on the pie: legends "name(percent%)" in count order and the title.
void DrawSharePie(rg_Korvel_MingLingJi::rg_KorvelBingXingTuLei& pie, const ShareCountMap& map,
                  std::u16string_view title);

}  // namespace rg_tessur_app
