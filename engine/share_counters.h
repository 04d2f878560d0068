// The two process-wide share counters: how many rows of the last import each spider and each
// browser family has.
#pragma once

#include <cstdint>

#include "base/wstring.h"
#include "foundation/ordered_maps.h"

namespace rg_tessur_app {

using ShareCountMap = rg_KorvelMingLingJi_ChangYongJiChengLei::rg_WenBenDaoZhengShuHaXiBiao;

// One key per spider display name, plus "浏览器" for every browser row (and
// "未知用户(unknown)" for rows of a log without a user-agent column). The import clears it at
// its start and only adds to it; the pies and the statistics read it.
extern ShareCountMap SpiderShareCounts;
// One key per browser display name (with "其他浏览器"), plus "蜘蛛程序" for every spider row
// (and "未知用户(unknown)").
extern ShareCountMap BrowserShareCounts;

}  // namespace rg_tessur_app
