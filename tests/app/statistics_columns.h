// The main grid of the statistics tests: the columns row number, time, URL, query, IP, user
// agent and status, and the column index that names them.
#pragma once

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

}  // namespace apptest
