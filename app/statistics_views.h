// The four views of the detailed statistics, built from the rows of the main grid: visits by
// hour and source, by URL with distinct IPs, by IP with the location, and by status.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/ip_history_file.h"
#include "base/text_array.h"
#include "base/value_arrays.h"
#include "base/wstring.h"
#include "controls/grid.h"
#include "engine/column_index.h"
#include "engine/share_counters.h"

namespace rg_tessur_app {

// Every view's columns are fitted up to this width (design pixels, scaled with the UI): a URL
// with a long query, or a log line the import could not split (kept whole in the IP or hour
// cell), would otherwise take the whole body and push the counts out of the window.
inline constexpr int32_t kStatisticsFitMaximum = 1000;

// The sources of the visits: the spider share counter's names (cut before "("), ordered by
// count, largest first, with their counts and the number of imported lines.
struct SourceList {
    rg_tessur_base::rg_WenBenShuZuLei names;
    rg_tessur_base::rg_ZhengShuShuZuLei counts;
    int32_t total = 0;

    static SourceList Collect(const ShareCountMap& shares);
};

// What a view is computed from.
struct StatisticsInput {
    const rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& mainGrid;
    const rg_LieSuoYinLei& columns;
    const SourceList& sources;
    // The source tab: 0 counts every row, k counts only the rows of source k (1-based) of the
    // list. The hour view counts every row.
    int32_t sourceTab = 0;
};

// Texts of the views.
inline constexpr std::u16string_view kAllSourcesTab = u"所有来源";
inline constexpr std::u16string_view kSpiderWord = u"蜘蛛";
inline constexpr std::u16string_view kBrowserSource = u"浏览器";
inline constexpr std::u16string_view kUnknownSource = u"未知用户";
inline constexpr std::u16string_view kStatusHint = u"双击下面状态显示对应URL列表";
// The text colour of every cell of a total row: pure red.
inline constexpr int32_t kTotalRowAttribute = 255;

// Each builder appends the view's columns and rows to `out`, which has neither. The total row
// comes first, in red; every row has row data 0.
void BuildHourView(const StatisticsInput& input, rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& out);
void BuildUrlView(const StatisticsInput& input, rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& out);
// Looks every IP up in `cache`, entering the ones it lacks with an empty location.
void BuildIpView(const StatisticsInput& input, IpLocationCacheMap& cache,
                 rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& out);
void BuildStatusView(const StatisticsInput& input, rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& out);

// The source tabs' text: "所有来源", then "|" and each source name, with every "蜘蛛" removed.
CWString SourceTabsText(const SourceList& sources);

// The percentage count / total × 100 as the views write it: rounded to the first of 1 to
// `maxPlaces` decimal places (starting at `minPlaces`) that does not give 0, in "%.15G"; "0"
// when it stays within 1e-6 of zero.
CWString PercentText(int64_t count, int64_t total, int minPlaces, int maxPlaces);

// The hour (0 to 23) of an OLE automation date, which is first held to the dates there are.
int32_t HourOfOleDate(double date);

// The hour of a date-time text read year first (TextToDateTime): 0 for a text that does not read.
// The usual form "yyyy-MM-dd hh:mm:ss" of years 1900 to 9998 is read without the general parse.
int32_t HourOfDateTimeText(std::u16string_view text);

// A status cell as a number: leading blanks, a sign, then the digits up to the first other
// character; 0 when there are none.
int32_t StatusNumber(std::u16string_view cell);

// The category icon of the hour view's column of a source: the icon of the first spider whose
// display name contains the name; the browser icon when none does.
int32_t SourceIcon(std::u16string_view name);

}  // namespace rg_tessur_app
