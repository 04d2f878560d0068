/*
 * Defines the two process-wide share counters that the header declares.
 */
#include "engine/share_counters.h"

namespace rg_tessur_app {

ShareCountMap SpiderShareCounts;
ShareCountMap BrowserShareCounts;

}  // namespace rg_tessur_app
