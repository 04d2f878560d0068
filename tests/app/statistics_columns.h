// The main grid of the statistics tests: the columns row number, time, URL, query, IP, user
// agent and status, and the column index that names them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/column_index.h"
#include "base/wstring.h"
#include "controls/grid.h"

namespace apptest {

inline void AddStatisticsColumns(rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid,
                                 rg_tessur_app::rg_LieSuoYinLei& columns)
{
    for (const char16_t* title : {u"序号", u"时间", u"URL", u"参数", u"IP", u"用户代理", u"状态"})
        grid.AddColumn(CWString(title), 100, -1);
    columns.ColTime = 1;
    columns.ColUrl = 2;
    columns.ColUrlQuery = 3;
    columns.ColClientIp = 4;
    columns.ColUserAgent = 5;
    columns.ColStatus = 6;
}

// Twelve rows of browsers' visits, one per IP and URL, under the columns above.
inline void AddStatisticsRows(rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid)
{
    for (int i = 0; i < 12; ++i) {
        const std::u16string number(CWString(i).View());
        const std::u16string ip = u"10.0.0." + number;
        const std::u16string url = u"/p" + number;
        const std::u16string_view cells[] = {number, u"2024-01-01 10:00:00", url, u"-", ip, u"Mozilla/5.0", u"200"};
        grid.InsertRow(-1, u"", 0, -1, std::span<const std::u16string_view>(cells), false, false);
    }
}

}  // namespace apptest
