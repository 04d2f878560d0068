// The URL view: visits and distinct client IPs per URL (with its query).
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "app/counted_rows.h"
#include "app/main_grid_cells.h"
#include "app/source_row_filter.h"
#include "app/statistics_row_append.h"
#include "app/statistics_views.h"
#include "app/text_groups.h"

namespace rg_tessur_app {

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;

struct UrlCounts {
    TextGroups urls;
    std::vector<int64_t> visits;     // per URL group
    std::vector<int64_t> distinctIps;  // per URL group
    TextGroups ips;
    int64_t counted = 0;
};

// The URL and its query as one text: "?" and the query are added unless the query is empty or
// "-". Without a query the URL itself is the text; else it is built in `buffer`.
std::u16string_view UrlText(std::u16string_view url, std::u16string_view query, std::u16string& buffer)
{
    if (query.empty() || query == u"-")
        return url;
    buffer.assign(url);
    buffer.push_back(u'?');
    buffer.append(query);
    return buffer;
}

UrlCounts CountUrls(const StatisticsInput& input)
{
    const rg_LieSuoYinLei& columns = input.columns;
    const bool hasIp = columns.ColClientIp > 0;
    SourceRowFilter filter(input.sources, input.sourceTab, columns.ColUserAgent > 0);
    MainGridCells cells({columns.ColUrl, columns.ColUrlQuery, columns.ColClientIp, columns.ColUserAgent});
    UrlCounts counts;
    // A (URL, IP) pair is the pair of their group numbers: pairs never merge through their texts,
    // as "/page1" with 23.4.5.6 and "/page12" with 3.4.5.6 would when joined into one text.
    std::unordered_set<uint64_t> pairs;
    uint64_t lastPair = UINT64_MAX;
    std::u16string buffer;

    ForEachCountedRow(input.mainGrid.RowList, filter, cells, 3, [&](const auto&) {
        ++counts.counted;
        const std::u16string_view text =
            UrlText(cells.Text(0), columns.ColUrlQuery > 0 ? cells.Text(1) : std::u16string_view(), buffer);
        bool newUrl;
        const uint32_t url = counts.urls.Add(text, newUrl);
        if (newUrl) {
            counts.visits.push_back(0);
            counts.distinctIps.push_back(0);
        }
        ++counts.visits[url];
        if (!hasIp)
            return;
        bool newIp;
        const uint32_t ip = counts.ips.Add(cells.Text(2), newIp);
        const uint64_t pair = uint64_t{url} << 32 | ip;
        if (pair != lastPair && pairs.insert(pair).second)
            ++counts.distinctIps[url];
        lastPair = pair;
    });
    return counts;
}

}  // namespace

void BuildUrlView(const StatisticsInput& input, rg_KorvelChaoLieKuang& out)
{
    for (const char16_t* title : {u"URL", u"访问次数", u"独立IP数"})
        out.AddColumn(CWString(title), 200, -1);
    if (input.columns.ColUrl <= 0)
        return;
    const UrlCounts counts = CountUrls(input);
    CWString total = CWString::Formatted(u"全部URL(%d)", static_cast<long long>(counts.urls.size()));
    AppendStatisticsRow(out,
                        std::vector<CWString>{total, CWString(static_cast<long long>(counts.counted)),
                                              CWString(static_cast<long long>(counts.ips.size()))},
                        true);
    for (uint32_t url : GroupsInKeyOrder(counts.urls)) {
        const CWString visits(static_cast<long long>(counts.visits[url]));
        const CWString ips(static_cast<long long>(counts.distinctIps[url]));
        const std::u16string_view row[] = {counts.urls.Text(url), visits, ips};
        AppendStatisticsRow(out, row, false);
    }
}

}  // namespace rg_tessur_app
