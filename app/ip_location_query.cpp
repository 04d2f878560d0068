#include "app/ip_location_query.h"

#include <vector>

#include "app/ip_location_service.h"
#include "app/ip_row_finder.h"
#include "app/statistics_fit.h"
#include "foundation/hash_keys.h"
#include "foundation/key_state.h"
#include "platform/window/keys.h"
#include "platform/window/message_loop.h"

namespace rg_tessur_app {
namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;

bool HasWindow(const IpQueryTarget& target)
{
    return !target.hasWindow || target.hasWindow();
}

// Whether the grid still holds the statistics the lookup started in.
bool SameComputation(const IpQueryTarget& target)
{
    return target.computations == target.startedAt;
}

// Whether the lookup may still write into the grid.
bool GridStillCurrent(const IpQueryTarget& target)
{
    return HasWindow(target) && SameComputation(target);
}

// Whether the query of all may go on: not stopped, the program not closing, and the grid still
// the one it started in.
bool QueryAllGoesOn(const IpQueryTarget& target)
{
    return target.queryAllRunning == 1 && !plat::IsQuitPending() && GridStillCurrent(target);
}

bool ShowsLocation(const CWString& cell)
{
    return !cell.IsEmpty() && cell.View() != kAskLocationHint;
}

// QueryIpLocation for an IP text whose row is looked up by the finder, starting at `hint`; the
// lookup's attempts end early once `goOn` (when given) says false.
int32_t QueryIp(IpQueryTarget& target, std::u16string_view ipText, int64_t hint, int32_t skipKnown,
                IpRowFinder& finder, const std::function<bool()>& goOn = {})
{
    if (!GridStillCurrent(target))
        return 0;
    int64_t row = finder.Find(ipText, hint);
    if (row < 0)
        return 1;
    if (skipKnown == 1 && ShowsLocation(target.grid.GetCellText(row, kLocationColumn)))
        return 1;
    target.grid.SetCellText(row, kLocationColumn, kAskingText);

    const CWString location = LookUpIpLocation(ipText, goOn);
    if (!location.IsEmpty())
        target.cache[rg_Korvel_MingLingJi::TextHash(ipText)] = location;
    if (!GridStillCurrent(target))
        return 0;
    // The user may have sorted the grid while the answer was on its way.
    row = finder.Find(ipText, row);
    if (row >= 0)
        target.grid.SetCellText(row, kLocationColumn, location.View());
    return 1;
}

}  // namespace

int32_t QueryIpLocation(IpQueryTarget& target, int64_t row, int32_t skipKnown)
{
    if (!GridStillCurrent(target))
        return 0;
    if (row < 1 || row >= target.grid.GetRowCount())
        return 1;
    IpRowFinder finder(target.grid);
    const CWString ipText = target.grid.GetCellText(row, kIpColumn);
    return QueryIp(target, ipText.View(), row, skipKnown, finder);
}

void QueryAllIpLocations(IpQueryTarget& target, int32_t skipKnown)
{
    rg_KorvelChaoLieKuang& grid = target.grid;
    grid.SetCellText(0, kLocationColumn, kStopAllHint);
    target.queryAllRunning = 1;

    // The IPs in today's order: a sort during the run neither skips nor repeats one.
    std::vector<CWString> ipTexts;
    for (int64_t row = 1; row < grid.GetRowCount(); ++row)
        ipTexts.push_back(grid.GetCellText(row, kIpColumn));
    IpRowFinder finder(grid);
    // A stop or a close also ends the attempts for the IP being asked.
    const std::function<bool()> goOn = [&target] { return QueryAllGoesOn(target); };
    for (size_t i = 0; i < ipTexts.size() && QueryAllGoesOn(target); ++i) {
        const int64_t row = finder.Find(ipTexts[i].View(), static_cast<int64_t>(i) + 1);
        if (row < 0)
            continue;
        // Out of sight, the row becomes the last one wholly shown; the window catches up.
        grid.EnsureVisible(row, -1);
        if (!QueryAllGoesOn(target) || QueryIp(target, ipTexts[i].View(), row, skipKnown, finder, goOn) == 0)
            break;
    }

    if (GridStillCurrent(target) && grid.GetCellText(0, kLocationColumn).View() == kStopAllHint)
        grid.SetCellText(0, kLocationColumn, kAskAllAgainHint);
    target.queryAllRunning = 0;
}

bool IpDoubleClickStartsLookup(const rg_KorvelChaoLieKuang& grid, int32_t queryAllRunning, int64_t row)
{
    return row >= 0 && row < grid.GetRowCount() && !(row == 0 && queryAllRunning == 1);
}

void OnIpRowDoubleClick(IpQueryTarget& target, int64_t row)
{
    if (row < 0 || row >= target.grid.GetRowCount())
        return;
    if (row == 0 && target.queryAllRunning == 1) {
        target.queryAllRunning = 0;
        return;
    }
    target.gridRebuilt = 0;
    if (row != 0)
        QueryIpLocation(target, row, 0);
    else
        QueryAllIpLocations(target, rg_Korvel_MingLingJi::IsKeyDown(plat::VK_CONTROL) ? 0 : 1);
    // A fit in a grid computed since would undo what the user did there meanwhile (a dragged
    // column), for rows this lookup never wrote.
    if (SameComputation(target)) {
        const FirstColumnFit fit = FitStatisticsColumns(target.grid);
        if (target.firstColumn)
            *target.firstColumn = fit;
    }
    SaveIpHistory(target.cache, target.historyPath.IsEmpty() ? IpHistoryFilePath() : target.historyPath);
}

}  // namespace rg_tessur_app
