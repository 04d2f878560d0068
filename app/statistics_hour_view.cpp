// The hour view: visits per hour of the day, one column per source.
#include <array>
#include <cstdint>
#include <vector>

#include "app/main_grid_cells.h"
#include "app/source_finder.h"
#include "app/statistics_row_append.h"
#include "app/statistics_views.h"
#include "foundation/number_text.h"

namespace rg_tessur_app {

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;

// The date and time of an IIS time cell: the time on a fixed day.
constexpr std::u16string_view kTimeDayPrefix = u"2022-02-22 ";

// Returns the position of the first source whose name equals `name`, or -1 when no source has it,
// so a caller must check for -1 before using the result as an index.
int32_t IndexOfName(const SourceList& sources, std::u16string_view name)
{
    for (int64_t i = 0; i < sources.names.GetCount(); ++i) {
        if (sources.names.GetView(i) == name)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Source columns follow the order of `sources.names`, so column 1 + i holds source i, which
// matches the indexes CountHours counts under.
void AddHourColumns(const SourceList& sources, rg_KorvelChaoLieKuang& out)
{
    out.AddColumn(CWString(u"时段"), 100, -1);
    for (int64_t i = 0; i < sources.names.GetCount(); ++i) {
        const std::u16string_view name = sources.names.GetView(i);
        CWString title(name);
        title.Replace(kSpiderWord, u"");
        out.AddColumn(title, 150, SourceIcon(name));
    }
    out.AddColumn(CWString(u"汇总"), 200, -1);
}

// The percentage of each source is of `sources.total`, and the last cell repeats that total; the
// `true` flag marks this as the total row.
void AddHourTotalRow(const SourceList& sources, rg_KorvelChaoLieKuang& out)
{
    std::vector<CWString> cells{CWString(u"全天")};
    for (int64_t i = 0; i < sources.counts.GetCount(); ++i) {
        const int32_t count = sources.counts.Get(i);
        CWString cell = CWString::Formatted(u"%d(", count);
        cell.Append(PercentText(count, sources.total, 1, 5));
        cell.Append(u"%)");
        cells.push_back(cell);
    }
    cells.push_back(CWString::Formatted(u"%d", sources.total));
    AppendStatisticsRow(out, cells, true);
}

// counts[hour][source]: the visits of each source in each hour.
using HourCounts = std::array<std::vector<int64_t>, 24>;

HourCounts CountHours(const StatisticsInput& input)
{
    const rg_LieSuoYinLei& columns = input.columns;
    const SourceList& sources = input.sources;
    // Every hour gets one counter per source name, all starting at zero.
    const auto sourceCount = static_cast<size_t>(sources.names.GetCount());
    HourCounts counts;
    for (auto& hour : counts)
        hour.assign(sourceCount, 0);

    const bool hasUserAgent = columns.ColUserAgent > 0;
    const bool hasTime = columns.ColTime > 0;
    const int32_t browser = IndexOfName(sources, kBrowserSource);
    const int32_t unknown = IndexOfName(sources, kUnknownSource);
    SourceFinder finder(sources.names);
    // With an IIS time column, the hour is read from the time cell; otherwise it comes from the
    // combined date-time cell.
    MainGridCells cells({hasTime ? columns.ColTime : columns.ColDateTime, columns.ColUserAgent});
    std::u16string timeText(kTimeDayPrefix);

    const auto& rows = input.mainGrid.RowList;
    for (size_t row = 0; row < rows.size(); ++row) {
        // Each row is read for both requested cells, and the row `kPrefetchAhead` rows later is
        // fetched ahead of time.
        const size_t wanted = SIZE_MAX;
        if (row + MainGridCells::kPrefetchAhead < rows.size())
            cells.Prefetch(rows[row + MainGridCells::kPrefetchAhead], wanted);
        cells.Read(rows[row], wanted);
        // Without a user-agent column every row counts as the unknown source; with one, an agent
        // that matches no source counts as the browser source.
        int32_t source = unknown;
        if (hasUserAgent) {
            source = finder.Find(cells.Stored(1));
            if (source < 0)
                source = browser;
        }
        // A row is skipped when the source it falls under is not in the list at all, for example a
        // missing browser entry.
        if (source < 0)
            continue;
        int32_t hour;
        if (hasTime) {
            // Cutting the buffer back to the prefix length keeps the fixed day and drops the
            // previous row's time, so "08:15:00" becomes "2022-02-22 08:15:00".
            timeText.resize(kTimeDayPrefix.size());
            timeText.append(cells.Text(0));
            hour = HourOfDateTimeText(timeText);
        } else {
            hour = HourOfDateTimeText(cells.Text(0));
        }
        ++counts[static_cast<size_t>(hour)][static_cast<size_t>(source)];
    }
    return counts;
}

void AddHourRows(const HourCounts& counts, rg_KorvelChaoLieKuang& out)
{
    // One row per hour, 0 to 23, each closing with the sum over all sources.
    for (int32_t hour = 0; hour < 24; ++hour) {
        CWString name = rg_Korvel_MingLingJi::TwoDigitText(hour);
        name.Append(u"时");
        std::vector<CWString> cells{name};
        int64_t sum = 0;
        for (int64_t count : counts[static_cast<size_t>(hour)]) {
            cells.push_back(CWString(static_cast<long long>(count)));
            sum += count;
        }
        cells.push_back(CWString(static_cast<long long>(sum)));
        AppendStatisticsRow(out, cells, false);
    }
}

}  // namespace

void BuildHourView(const StatisticsInput& input, rg_KorvelChaoLieKuang& out)
{
    AddHourColumns(input.sources, out);
    AddHourTotalRow(input.sources, out);
    // The columns and the total row are always built; hour rows are added only when the time or
    // date-time column exists, because column index 0 counts as absent.
    if (input.columns.ColTime <= 0 && input.columns.ColDateTime <= 0)
        return;
    AddHourRows(CountHours(input), out);
}

}  // namespace rg_tessur_app
