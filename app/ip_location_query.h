// Looking up where the IP addresses of the statistics' IP view are: one row at a time, or every
// row from the total row, writing the locations into the grid and the panel's cache.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "app/ip_history_file.h"
#include "base/wstring.h"
#include "controls/grid.h"

namespace rg_tessur_app {

struct FirstColumnFit;

// Texts of the IP view's location column (column 3).
inline constexpr std::u16string_view kAskLocationHint = u"双击查询";
inline constexpr std::u16string_view kAskingText = u"查询中..";
inline constexpr std::u16string_view kAskAllHint = u"双击查询全部";
inline constexpr std::u16string_view kStopAllHint = u"双击停止全部";
inline constexpr std::u16string_view kAskAllAgainHint =
    u"双击查询全部（默认是跳过已查，按下Ctrl键再双击则不跳过）";

inline constexpr int32_t kIpColumn = 0;
inline constexpr int32_t kLocationColumn = 3;

// What a lookup works on: the statistics panel's members, borrowed for one double-click. The
// panel builds one per double-click and keeps the members themselves, because lookups pump
// messages and a handler that runs meanwhile (another double-click, a view change) builds its own.
struct IpQueryTarget {
    rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid;  // the statistics grid
    IpLocationCacheMap& cache;                                          // IpLocationCache
    int32_t& queryAllRunning;                                           // QueryAllRunning
    int32_t& gridRebuilt;   // GridRebuilt: every statistics computation sets it to 1, a lookup to 0
    // The panel's count of computations, and its value when the double-click came: the lookup
    // touches the grid only while the two agree. One mark cannot tell, since a later lookup
    // clears it in the grid computed since.
    const int64_t& computations;
    int64_t startedAt;
    std::function<bool()> hasWindow;  // whether the panel still has its window; empty: it has
    CWString historyPath;             // where the history is saved; empty: IpHistoryFilePath()
    // The panel's record of its first column's fit, renewed by the fit after the lookups so that
    // a later resize takes that fit for the column's own; null: none kept.
    FirstColumnFit* firstColumn = nullptr;
};

// Whether a double-click on row `row` of the IP view would ask the service: a row in range,
// except the total row while the query of all runs, which the double-click stops.
bool IpDoubleClickStartsLookup(const rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid,
                               int32_t queryAllRunning, int64_t row);

// The double-click on row `row` of the IP view. The total row (0) starts the query of every IP
// row, skipping rows that show a location unless Ctrl is down, or stops a running one; any other
// row asks for its own IP. Afterwards, unless the statistics were computed again meanwhile, the
// columns are fitted again (also a first column the user dragged); the history file is saved. A
// row out of range does nothing.
void OnIpRowDoubleClick(IpQueryTarget& target, int64_t row);

// Asks for the IP in row `row` and writes the location into that IP's row (also when a sort
// moved it meanwhile); with skipKnown 1 a row that shows a location already is left alone.
// Returns 1 to go on (also when nothing was found), 0 when the statistics have been computed
// again since the lookup started or the panel has lost its window, in which case the grid is not
// touched (the cache still gets a location found).
int32_t QueryIpLocation(IpQueryTarget& target, int64_t row, int32_t skipKnown);

// Asks for every IP row in the order the rows have now, each IP once even when the grid is sorted
// or scrolled meanwhile. Ends early when the total row is double-clicked again (queryAllRunning
// becomes 0), the statistics are computed again or the program is closing: the question on its
// way may finish, but no further attempt for its IP and no other IP is asked.
void QueryAllIpLocations(IpQueryTarget& target, int32_t skipKnown);

}  // namespace rg_tessur_app
