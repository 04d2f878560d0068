// The IP view: visits per client IP, the source of its first visit and its location.
#include <vector>

#include "app/counted_rows.h"
#include "app/ip_location_query.h"
#include "app/main_grid_cells.h"
#include "app/source_finder.h"
#include "app/source_row_filter.h"
#include "app/statistics_row_append.h"
#include "app/statistics_views.h"
#include "app/text_groups.h"
#include "foundation/hash_keys.h"

namespace rg_tessur_app {

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;

struct IpCounts {
    TextGroups ips;
    std::vector<int64_t> visits;
    std::vector<std::u16string_view> names;  // the source of each IP's first counted row
    int64_t counted = 0;
};

IpCounts CountIps(const StatisticsInput& input)
{
    const rg_LieSuoYinLei& columns = input.columns;
    const bool hasUserAgent = columns.ColUserAgent > 0;
    SourceRowFilter filter(input.sources, input.sourceTab, hasUserAgent);
    SourceFinder finder(input.sources.names);
    MainGridCells cells({columns.ColClientIp, columns.ColUserAgent});
    IpCounts counts;

    ForEachCountedRow(input.mainGrid.RowList, filter, cells, 1, [&](const auto& row) {
        ++counts.counted;
        bool added;
        const uint32_t ip = counts.ips.Add(cells.Text(0), added);
        if (added) {
            counts.visits.push_back(0);
            std::u16string_view name = kUnknownSource;
            if (hasUserAgent) {
                if (!filter.Active())
                    cells.Read(row);
                const int32_t source = finder.Find(cells.Stored(1));
                name = source >= 0 ? input.sources.names.GetView(source) : kBrowserSource;
            }
            counts.names.push_back(name);
        }
        ++counts.visits[ip];
    });
    return counts;
}

// The location shown for an IP: the cache's text without blanks and controls at its ends, or the
// hint to double-click. A missing key is entered with an empty text, to be saved as asked-for.
CWString LocationCell(IpLocationCacheMap& cache, std::u16string_view ip)
{
    std::u16string_view location = cache[rg_Korvel_MingLingJi::TextHash(ip)].View();
    while (!location.empty() && location.front() <= u' ')
        location.remove_prefix(1);
    while (!location.empty() && location.back() <= u' ')
        location.remove_suffix(1);
    return CWString(location.empty() ? kAskLocationHint : location);
}

}  // namespace

void BuildIpView(const StatisticsInput& input, IpLocationCacheMap& cache, rg_KorvelChaoLieKuang& out)
{
    for (const char16_t* title : {u"IP", u"访问次数", u"名称", u"IP所在地"})
        out.AddColumn(CWString(title), 200, -1);
    if (input.columns.ColClientIp <= 0)
        return;
    const IpCounts counts = CountIps(input);
    const CWString total = CWString::Formatted(u"全部IP(%d)", static_cast<long long>(counts.ips.size()));
    const CWString counted(static_cast<long long>(counts.counted));
    const std::u16string_view totalRow[] = {total, counted, u"", kAskAllHint};
    AppendStatisticsRow(out, totalRow, true);
    for (uint32_t ip : GroupsInKeyOrder(counts.ips)) {
        const std::u16string& text = counts.ips.Text(ip);
        const CWString visits(static_cast<long long>(counts.visits[ip]));
        const CWString location = LocationCell(cache, text);
        const std::u16string_view row[] = {text, visits, counts.names[ip], location};
        AppendStatisticsRow(out, row, false);
    }
}

}  // namespace rg_tessur_app
