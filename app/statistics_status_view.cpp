// The status view: visits per HTTP status, with their share and description.
#include <map>
#include <vector>

#include "app/counted_rows.h"
#include "app/http_status_texts.h"
#include "app/main_grid_cells.h"
#include "app/source_row_filter.h"
#include "app/statistics_row_append.h"
#include "app/statistics_views.h"
#include "foundation/number_text.h"

namespace rg_tessur_app {

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;

// The count, padded with "0" to the digits of the number of rows counted, and its share:
// 57 of 12345 gives "00057 (0.46%)".
CWString CountCell(int64_t count, int64_t counted)
{
    // Every counted row adds to both counts, so count never exceeds counted and the padding never
    // cuts digits; 1 of 1000000 rows rounds to 0 at two places, so its share reads "0".
    const int32_t digits = rg_Korvel_MingLingJi::CountDecimalDigits(static_cast<int32_t>(counted));
    CWString cell = CWString::Formatted(u"%0*d", digits, static_cast<long long>(count));
    cell.Append(u" (");
    cell.Append(PercentText(count, counted, 2, 2));
    cell.Append(u"%)");
    return cell;
}

}  // namespace

void BuildStatusView(const StatisticsInput& input, rg_KorvelChaoLieKuang& out)
{
    // The headers are added before the column check, so a log without a status column still shows
    // the three columns, with no rows under them.
    for (const char16_t* title : {u"状态码", u"访问次数", u"状态描述（双击显示该状态下的URL列表）"})
        out.AddColumn(CWString(title), 200, -1);
    const rg_LieSuoYinLei& columns = input.columns;
    if (columns.ColStatus <= 0)
        return;

    SourceRowFilter filter(input.sources, input.sourceTab, columns.ColUserAgent > 0);
    MainGridCells cells({columns.ColStatus, columns.ColUserAgent});
    // The map is keyed by the status number, so rows come out in ascending numeric order; a cell
    // with no digits, such as "-", counts under status 0.
    std::map<int32_t, int64_t> statuses;
    int64_t counted = 0;
    ForEachCountedRow(input.mainGrid.RowList, filter, cells, 1, [&](const auto&) {
        ++counted;
        ++statuses[StatusNumber(cells.Text(0))];
    });

    // The total names the number of distinct statuses: 200, 304 and 404 give "全部状态(3)", beside the
    // number of all rows counted.
    const CWString total = CWString::Formatted(u"全部状态(%d)", static_cast<long long>(statuses.size()));
    const CWString countedText(static_cast<long long>(counted));
    const std::u16string_view totalRow[] = {total, countedText, kStatusHint};
    AppendStatisticsRow(out, totalRow, true);
    for (const auto& [status, count] : statuses) {
        const CWString number = CWString::Formatted(u"%d", status);
        const CWString countText = CountCell(count, counted);
        // These views point into number and countText, which stay alive until the row has been
        // appended.
        const std::u16string_view row[] = {number, countText, HttpStatusDescription(status)};
        AppendStatisticsRow(out, row, false);
    }
}

}  // namespace rg_tessur_app
