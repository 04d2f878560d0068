// What a double-click on a row of the statistics grid does, view by view: the URL view opens the
// URL under the site's home address, the IP view looks up where the IP is (ip_location_query.h),
// the status view lists the URLs that answered with that status.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/ip_location_query.h"
#include "base/wstring.h"
#include "controls/grid.h"
#include "engine/column_index.h"

namespace rg_tessur_app {

// The statistics views, as the view tabs number them.
enum StatisticsView : int32_t {
    kViewByHour = 0,
    kViewByUrl = 1,
    kViewByIp = 2,
    kViewByStatus = 3,
};

// What the main window lends to a double-click.
struct MainWindowSources {
    CWString homeAddress;  // the text of the home-address drop-down box
    const rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& mainGrid;
    const rg_LieSuoYinLei& columns;
};

inline constexpr std::u16string_view kNoHomeAddressMessage = u"请在右上角输入你的网站首页地址才能双击打开URL！";
inline constexpr std::u16string_view kPickStatusMessage = u"请双击下面状态！";

// The panel's double-click handler: acts on row `row` of the statistics grid for the current
// view (URL, IP or status; the hour view has no action). `panel.grid` is the statistics grid.
void OnStatisticsDoubleClick(IpQueryTarget& panel, const MainWindowSources& sources, int32_t view, int64_t row);

// URL view: opens the row's URL under the home address (site_address.h) in the default browser;
// the total row opens the home address itself, and a row out of range nothing. Without a home
// address the user is asked for one instead.
void OpenStatisticsUrl(const rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid, int64_t row,
                       std::u16string_view homeAddress);

// Status view: shows the URLs (under the home address, with their queries) of every main-grid
// line with the row's status, each once, in the input box; the row's description tells the
// progress meanwhile. The total row, or no row, asks the user to pick a status; a main grid
// without URL or status column gives nothing.
void ShowStatusUrlList(rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid, int64_t row,
                       const MainWindowSources& sources);

}  // namespace rg_tessur_app
