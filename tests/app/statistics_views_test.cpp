/*
 * Checks the statistics views that summarise a main log grid by URL, status code, client IP and
 * hour of day, and the small text helpers they use. Each test fills a Log grid and may set one
 * column position to 0 so the view treats that column as absent. It then hands the grid, the
 * positions, a SourceList and a tab number to a Build*View function as a StatisticsInput, and
 * reads the output grid back as text. Every view puts a total row first.
 */
#include "app/statistics_views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/grid.h"
#include "foundation/date_text.h"
#include "foundation/hash_keys.h"
#include "statistics_columns.h"

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using rg_tessur_app::IpLocationCacheMap;
using rg_tessur_app::rg_LieSuoYinLei;
using rg_tessur_app::ShareCountMap;
using rg_tessur_app::SourceList;
using rg_tessur_app::StatisticsInput;

namespace {

using Row = std::vector<std::u16string>;

// A main grid with the columns row number, time, URL, query, IP, user agent, status.
struct Log {
    // AddStatisticsColumns gives the grid its columns and records their positions in `columns`;
    // the tests set a position to 0 to make a view act as if that column were missing.
    Log() { apptest::AddStatisticsColumns(grid, columns); }

    void Add(std::u16string_view time, std::u16string_view url, std::u16string_view query, std::u16string_view ip,
             std::u16string_view agent, std::u16string_view status)
    {
        const std::u16string number = u"1";
        const std::u16string_view cells[] = {number, time, url, query, ip, agent, status};
        grid.InsertRow(-1, u"", 0, -1, cells, false, false);
    }
    // Short form: 10:00:00 lands in the hour view's 10 o'clock row, and the empty query leaves the
    // URL bare.
    void Add(std::u16string_view url, std::u16string_view ip) { Add(u"10:00:00", url, u"", ip, u"Mozilla", u"200"); }

    rg_KorvelChaoLieKuang grid;
    rg_LieSuoYinLei columns;
};

// Copies every cell into plain strings so that whole rows and whole grids compare with EXPECT_EQ.
std::vector<Row> Rows(const rg_KorvelChaoLieKuang& grid)
{
    std::vector<Row> rows;
    for (int64_t r = 0; r < grid.GetRowCount(); ++r) {
        Row row;
        for (int32_t c = 0; c < grid.GetColumnCount(); ++c)
            row.emplace_back(grid.GetCellText(r, c).View());
        rows.push_back(row);
    }
    return rows;
}

Row Titles(const rg_KorvelChaoLieKuang& grid)
{
    Row titles;
    for (int32_t c = 0; c < grid.GetColumnCount(); ++c)
        titles.emplace_back(grid.GetColumnTitle(c).View());
    return titles;
}

// SourceList::Collect decides the order, not the initializer. With counts 1, 2 and 1, as in
// SourceLog, the count-2 source comes first. A repeated name keeps its last count.
SourceList Sources(std::initializer_list<std::pair<const char16_t*, int32_t>> shares)
{
    ShareCountMap map;
    for (const auto& [name, count] : shares)
        map[CWString(name)] = count;
    return SourceList::Collect(map);
}

// Tab 0 with no sources filters nothing; a tab number past the sources (9 in
// EachTabCountsOnlyItsRows) also shows every row.
rg_KorvelChaoLieKuang Url(const Log& log, const SourceList& sources = {}, int32_t tab = 0)
{
    rg_KorvelChaoLieKuang out;
    rg_tessur_app::BuildUrlView(StatisticsInput{log.grid, log.columns, sources, tab}, out);
    return out;
}

// Rows follow text-hash order, so tests find one by its URL cell; no match gives an empty row.
Row UrlRow(const rg_KorvelChaoLieKuang& grid, std::u16string_view url)
{
    for (const Row& row : Rows(grid)) {
        if (row[0] == url)
            return row;
    }
    return {};
}

// A query of "-" or "" leaves the URL bare, so two visits count under /a.htm, while x=1 joins with
// "?" as a key of its own: 2 URLs, 3 visits and 1 IP in all.
TEST(StatisticsUrlView, QueriesJoinTheUrlUnlessEmptyOrDash)
{
    Log log;
    log.Add(u"10:00:00", u"/a.htm", u"-", u"1.1.1.1", u"Mozilla", u"200");
    log.Add(u"10:00:00", u"/a.htm", u"", u"1.1.1.1", u"Mozilla", u"200");
    log.Add(u"10:00:00", u"/a.htm", u"x=1", u"1.1.1.1", u"Mozilla", u"200");
    const rg_KorvelChaoLieKuang out = Url(log);
    EXPECT_EQ(Titles(out), (Row{u"URL", u"访问次数", u"独立IP数"}));
    EXPECT_EQ(Rows(out)[0], (Row{u"全部URL(2)", u"3", u"1"}));
    EXPECT_EQ(UrlRow(out, u"/a.htm"), (Row{u"/a.htm", u"2", u"1"}));
    EXPECT_EQ(UrlRow(out, u"/a.htm?x=1"), (Row{u"/a.htm?x=1", u"1", u"1"}));
}

TEST(StatisticsUrlView, DistinctIpsCountPerUrlAndOverall)
{
    Log log;
    log.Add(u"/a", u"1.1.1.1");
    log.Add(u"/b", u"1.1.1.1");
    log.Add(u"/b", u"2.2.2.2");
    log.Add(u"/b", u"2.2.2.2");
    const rg_KorvelChaoLieKuang out = Url(log);
    EXPECT_EQ(Rows(out)[0], (Row{u"全部URL(2)", u"4", u"2"}));
    EXPECT_EQ(UrlRow(out, u"/a"), (Row{u"/a", u"1", u"1"}));
    EXPECT_EQ(UrlRow(out, u"/b"), (Row{u"/b", u"3", u"2"}));
}

TEST(StatisticsUrlView, PairsWhoseJoinedTextsAgreeStayApart)
{
    Log log;
    log.Add(u"/page1", u"23.4.5.6");
    log.Add(u"/page12", u"3.4.5.6");
    const rg_KorvelChaoLieKuang out = Url(log);
    EXPECT_EQ(UrlRow(out, u"/page1")[2], u"1");
    EXPECT_EQ(UrlRow(out, u"/page12")[2], u"1");
}

// Six rows: the total, whose three cells carry attribute 255, then five URLs in strictly rising
// TextHash order rather than alphabetical order. Row 1's name cell has attribute -1, and rows 2
// onward have row data 0.
TEST(StatisticsUrlView, RowsComeInAscendingKeyOrderAfterTheRedTotal)
{
    Log log;
    for (const char16_t* url : {u"/z", u"/a", u"/m", u"/index.html", u"/b?c"})
        log.Add(url, u"1.1.1.1");
    const rg_KorvelChaoLieKuang out = Url(log);
    ASSERT_EQ(out.GetRowCount(), 6);
    for (int32_t c = 0; c < 3; ++c)
        EXPECT_EQ(out.GetRowCellAttribute(0, c), 255);
    EXPECT_EQ(out.GetRowCellAttribute(1, 0), -1);
    for (int64_t r = 2; r < out.GetRowCount(); ++r) {
        EXPECT_LT(rg_Korvel_MingLingJi::TextHash(out.GetCellText(r - 1, 0)),
                  rg_Korvel_MingLingJi::TextHash(out.GetCellText(r, 0)));
        EXPECT_EQ(out.GetRowData(r), 0);
    }
}

// With ColUrl at 0 the view sets its three titles and adds no row, not even the total.
TEST(StatisticsUrlView, WithoutUrlColumnOnlyTheColumns)
{
    Log log;
    log.Add(u"/a", u"1.1.1.1");
    log.columns.ColUrl = 0;
    const rg_KorvelChaoLieKuang out = Url(log);
    EXPECT_EQ(out.GetColumnCount(), 3);
    EXPECT_EQ(out.GetRowCount(), 0);
}

// Visits are still counted, but every distinct-IP cell, the total's included, is 0.
TEST(StatisticsUrlView, WithoutIpColumnNoDistinctIps)
{
    Log log;
    log.Add(u"/a", u"1.1.1.1");
    log.columns.ColClientIp = 0;
    EXPECT_EQ(Rows(Url(log)), (std::vector<Row>{{u"全部URL(1)", u"1", u"0"}, {u"/a", u"1", u"0"}}));
}

// Source tabs: the spiders' rows carry their display names, browsers their raw agents.
struct SourceLog : Log {
    // Googlebot has two visits from two IPs, one of them a 404. The browser visit at 11:00 is the
    // only one outside 10 o'clock. The source counts 1, 2 and 1 match these rows.
    SourceLog()
    {
        Add(u"10:00:00", u"/s", u"", u"1.1.1.1", u"Altavista(scooter)", u"200");
        Add(u"10:00:00", u"/g", u"", u"2.2.2.2", u"谷歌蜘蛛(Googlebot)", u"200");
        Add(u"10:00:00", u"/g", u"", u"2.2.2.3", u"谷歌蜘蛛(Googlebot)", u"404");
        Add(u"11:00:00", u"/b", u"", u"3.3.3.3", u"Mozilla/5.0 Chrome", u"200");
        sources = Sources({{u"Altavista(scooter)", 1}, {u"谷歌蜘蛛(Googlebot)", 2}, {u"浏览器", 1}});
    }
    SourceList sources;
};

// The list opens with the all-sources entry, then gives the names in Collect's order, stripped of
// the parenthesised agent and the spider word. An empty SourceList gives the first entry alone.
TEST(StatisticsSources, TabTextListsTheSourcesWithoutTheSpiderWord)
{
    SourceLog log;
    EXPECT_EQ(rg_tessur_app::SourceTabsText(log.sources), u"所有来源|谷歌|浏览器|Altavista");
    EXPECT_EQ(rg_tessur_app::SourceTabsText(SourceList{}), u"所有来源");
}

TEST(StatisticsSources, EachTabCountsOnlyItsRows)
{
    SourceLog log;
    // Tabs by count, ties in the order the pies use: 1 谷歌蜘蛛, 2 浏览器, 3 Altavista.
    const struct {
        int32_t tab;
        std::vector<std::u16string> urls;
    } cases[] = {
        {0, {u"/s", u"/g", u"/b"}},
        {1, {u"/g"}},
        {2, {u"/b"}},
        {3, {u"/s"}},
        {9, {u"/s", u"/g", u"/b"}},
    };
    // Row 0 is the total, so URLs are read from row 1. Both lists are sorted because rows follow
    // hash order.
    for (const auto& c : cases) {
        const rg_KorvelChaoLieKuang out = Url(log, log.sources, c.tab);
        std::vector<std::u16string> urls;
        for (int64_t r = 1; r < out.GetRowCount(); ++r)
            urls.emplace_back(out.GetCellText(r, 0).View());
        std::sort(urls.begin(), urls.end());
        std::vector<std::u16string> expected = c.urls;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(urls, expected) << "tab " << c.tab;
    }
}

// With ColUserAgent at 0 no filter applies, so tab 2 keeps the total and all three URLs.
TEST(StatisticsSources, FilterNeedsAUserAgentColumn)
{
    SourceLog log;
    log.columns.ColUserAgent = 0;
    EXPECT_EQ(Url(log, log.sources, 2).GetRowCount(), 4);
}

// The rows are 3×404, 2×499, one unparsable "x" and 994×200. "x" counts as status 0, and rows rise
// by status number. Counts are padded to four digits with a one-place share (3 of 1000 is 0.3%),
// and 499 has an empty description.
TEST(StatisticsStatusView, CountsWithShareAndDescription)
{
    Log log;
    for (int i = 0; i < 1000; ++i)
        log.Add(u"10:00:00", u"/a", u"", u"1.1.1.1", u"M", i < 3 ? u"404" : i < 5 ? u"499" : i < 6 ? u"x" : u"200");
    rg_KorvelChaoLieKuang out;
    SourceList sources;
    rg_tessur_app::BuildStatusView(StatisticsInput{log.grid, log.columns, sources, 0}, out);
    EXPECT_EQ(Titles(out), (Row{u"状态码", u"访问次数", u"状态描述（双击显示该状态下的URL列表）"}));
    EXPECT_EQ(Rows(out), (std::vector<Row>{
                             {u"全部状态(4)", u"1000", u"双击下面状态显示对应URL列表"},
                             {u"0", u"0001 (0.1%)", u"不明状态(Invalid)"},
                             {u"200", u"0994 (99.4%)", u"访问正常(OK)"},
                             {u"404", u"0003 (0.3%)", u"该文档已经不存在(Not Found)"},
                             {u"499", u"0002 (0.2%)", u""},
                         }));
}

// StatusNumber skips leading spaces and honours a sign. It stops at the first non-digit ("  -3x"
// is -3), gives 0 when no digit starts the text, and clamps an overflow to INT32_MAX.
TEST(StatisticsStatusView, StatusNumbers)
{
    const struct {
        const char16_t* cell;
        int32_t number;
    } cases[] = {{u"404", 404}, {u"  -3x", -3}, {u"+200", 200}, {u"", 0}, {u"abc", 0}, {u"99999999999", INT32_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(rg_tessur_app::StatusNumber(c.cell), c.number);
}

TEST(StatisticsStatusView, WithoutStatusColumnOnlyTheColumns)
{
    Log log;
    log.Add(u"/a", u"1.1.1.1");
    log.columns.ColStatus = 0;
    rg_KorvelChaoLieKuang out;
    SourceList sources;
    rg_tessur_app::BuildStatusView(StatisticsInput{log.grid, log.columns, sources, 0}, out);
    EXPECT_EQ(out.GetColumnCount(), 3);
    EXPECT_EQ(out.GetRowCount(), 0);
}

TEST(StatisticsIpView, NamesLocationsAndTheCache)
{
    SourceLog log;
    log.Add(u"12:00:00", u"/x", u"", u"3.3.3.3", u"谷歌蜘蛛(Googlebot)", u"200");
    IpLocationCacheMap cache;
    cache[rg_Korvel_MingLingJi::TextHash(u"3.3.3.3")] = CWString(u"  中国 北京\r\n");
    rg_KorvelChaoLieKuang out;
    rg_tessur_app::BuildIpView(StatisticsInput{log.grid, log.columns, log.sources, 0}, cache, out);
    EXPECT_EQ(Titles(out), (Row{u"IP", u"访问次数", u"名称", u"IP所在地"}));
    std::vector<Row> rows = Rows(out);
    EXPECT_EQ(rows[0], (Row{u"全部IP(4)", u"5", u"", u"双击查询全部"}));
    // The rows after the total follow hash order, so they are sorted before comparing.
    std::sort(rows.begin() + 1, rows.end());
    EXPECT_EQ(rows[1], (Row{u"1.1.1.1", u"1", u"Altavista", u"双击查询"}));
    EXPECT_EQ(rows[2], (Row{u"2.2.2.2", u"1", u"谷歌蜘蛛", u"双击查询"}));
    EXPECT_EQ(rows[3], (Row{u"2.2.2.3", u"1", u"谷歌蜘蛛", u"双击查询"}));
    EXPECT_EQ(rows[4], (Row{u"3.3.3.3", u"2", u"浏览器", u"中国 北京"}));
    // Every IP shown is in the cache now, the unknown ones with an empty text.
    EXPECT_EQ(cache.GetCount(), 4);
    EXPECT_EQ(cache[rg_Korvel_MingLingJi::TextHash(u"1.1.1.1")], u"");
}

// With no agent column no row matches a source, so every IP gets the unknown-user name.
TEST(StatisticsIpView, WithoutUserAgentColumnEveryoneIsUnknown)
{
    SourceLog log;
    log.columns.ColUserAgent = 0;
    IpLocationCacheMap cache;
    rg_KorvelChaoLieKuang out;
    rg_tessur_app::BuildIpView(StatisticsInput{log.grid, log.columns, log.sources, 0}, cache, out);
    for (int64_t r = 1; r < out.GetRowCount(); ++r)
        EXPECT_EQ(out.GetCellText(r, 2), u"未知用户");
}

TEST(StatisticsIpView, WithoutIpColumnNothingButColumns)
{
    SourceLog log;
    log.columns.ColClientIp = 0;
    IpLocationCacheMap cache;
    rg_KorvelChaoLieKuang out;
    rg_tessur_app::BuildIpView(StatisticsInput{log.grid, log.columns, log.sources, 0}, cache, out);
    EXPECT_EQ(out.GetColumnCount(), 4);
    EXPECT_EQ(out.GetRowCount(), 0);
}

// The view has a label column, one column per source in Collect's order, and a total column. Row 0
// is the whole day, giving each source with its share (Googlebot 2 of 4 is 50%), followed by 24
// hour rows.
TEST(StatisticsHourView, ColumnsTotalsAndHours)
{
    SourceLog log;
    rg_KorvelChaoLieKuang out;
    rg_tessur_app::BuildHourView(StatisticsInput{log.grid, log.columns, log.sources, 0}, out);
    EXPECT_EQ(Titles(out), (Row{u"时段", u"谷歌", u"浏览器", u"Altavista", u"汇总"}));
    // Header images are the values SourceIcon gives for the source names, as in the SourceIcons
    // test; the label column has -1.
    EXPECT_EQ(out.GetColumn(1)->HeaderImage, 0);
    EXPECT_EQ(out.GetColumn(2)->HeaderImage, 12);
    EXPECT_EQ(out.GetColumn(3)->HeaderImage, 11);
    EXPECT_EQ(out.GetColumn(0)->HeaderImage, -1);
    const std::vector<Row> rows = Rows(out);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], (Row{u"全天", u"2(50%)", u"1(25%)", u"1(25%)", u"4"}));
    EXPECT_EQ(rows[1], (Row{u"00时", u"0", u"0", u"0", u"0"}));
    // Hour 10 holds both Googlebot visits and the Altavista visit, 3 in all; the 11:00 browser
    // visit is in row 12.
    EXPECT_EQ(rows[11], (Row{u"10时", u"2", u"0", u"1", u"3"}));
    EXPECT_EQ(rows[12], (Row{u"11时", u"0", u"1", u"0", u"1"}));
    EXPECT_EQ(rows[24][0], u"23时");
}

// A time cell gives its hour directly. With ColTime at 0 and ColDateTime on the same column, the
// cell is read as a date-time. Unparsable and empty cells fall in hour 0.
TEST(StatisticsHourView, TimeCellsOfEveryKind)
{
    const struct {
        const char16_t* cell;
        bool dateTime;  // the cell is the date-time column instead of the time column
        int hour;
    } cases[] = {
        {u"13:05:00", false, 13},
        {u"23:59:59", false, 23},
        {u"2015-05-17 10:05:03", true, 10},
        {u"2015-05-17 00:00:00", true, 0},
        {u"garbage", false, 0},
        {u"", true, 0},
    };
    for (const auto& c : cases) {
        Log log;
        log.Add(c.cell, u"/a", u"", u"1.1.1.1", u"Mozilla", u"200");
        if (c.dateTime) {
            log.columns.ColDateTime = log.columns.ColTime;
            log.columns.ColTime = 0;
        }
        const SourceList sources = Sources({{u"浏览器", 1}});
        rg_KorvelChaoLieKuang out;
        rg_tessur_app::BuildHourView(StatisticsInput{log.grid, log.columns, sources, 0}, out);
        // Row 0 is the whole day, so hour h is row 1 + h; column 1 is the one source.
        EXPECT_EQ(out.GetCellText(1 + c.hour, 1), u"1") << std::string(c.cell, c.cell + 0) << c.hour;
    }
}

// Every row counts under the unknown-user source, whose title drops the parenthesised part.
TEST(StatisticsHourView, WithoutUserAgentRowsCountAsUnknown)
{
    Log log;
    log.Add(u"/a", u"1.1.1.1");
    log.columns.ColUserAgent = 0;
    const SourceList sources = Sources({{u"未知用户(unknown)", 1}});
    rg_KorvelChaoLieKuang out;
    rg_tessur_app::BuildHourView(StatisticsInput{log.grid, log.columns, sources, 0}, out);
    EXPECT_EQ(Titles(out), (Row{u"时段", u"未知用户", u"汇总"}));
    EXPECT_EQ(Rows(out)[11], (Row{u"10时", u"1", u"1"}));
}

// An empty grid with no sources leaves only the label and total columns, showing 0 with no share.
// With ColTime at 0, only the whole-day row is built, and its one visit is 100%.
TEST(StatisticsHourView, EmptyGridAndNoTimeColumns)
{
    Log log;
    rg_KorvelChaoLieKuang empty;
    rg_tessur_app::BuildHourView(StatisticsInput{log.grid, log.columns, SourceList{}, 0}, empty);
    EXPECT_EQ(Titles(empty), (Row{u"时段", u"汇总"}));
    EXPECT_EQ(Rows(empty)[0], (Row{u"全天", u"0"}));

    log.Add(u"/a", u"1.1.1.1");
    log.columns.ColTime = 0;
    rg_KorvelChaoLieKuang noTime;
    const SourceList sources = Sources({{u"浏览器", 1}});
    rg_tessur_app::BuildHourView(StatisticsInput{log.grid, log.columns, sources, 0}, noTime);
    EXPECT_EQ(Rows(noTime), (std::vector<Row>{{u"全天", u"1(100%)", u"1"}}));
}

// The cases pin exact texts: 5 of 5 is "100", and 57 of 12345 at two places rounds to "0.46". Tiny
// shares come out in exponent form or as "0", and 0 of 0 gives "0".
TEST(StatisticsTexts, Percentages)
{
    const struct {
        int64_t count, total;
        int minPlaces, maxPlaces;
        const char16_t* text;
    } cases[] = {
        {1, 3, 1, 5, u"33.3"},        {1, 300000, 1, 5, u"0.0003"}, {1, 300000000, 1, 5, u"0"},
        {1, 200000, 1, 5, u"0.001"},  {1, 10000000, 1, 5, u"1E-05"}, {5, 5, 1, 5, u"100"},
        {57, 12345, 2, 2, u"0.46"},   {3, 1000, 2, 2, u"0.3"},       {1, 100000, 2, 2, u"0"},
        {0, 0, 1, 5, u"0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rg_tessur_app::PercentText(c.count, c.total, c.minPlaces, c.maxPlaces), c.text)
            << c.count << "/" << c.total;
}

// The hour comes from the day fraction: 0.5 is noon, 1.75 is 18 and -1.25 gives 6. 0.999999999,
// just short of midnight, gives 0.
TEST(StatisticsTexts, HoursOfOleDates)
{
    const struct {
        double date;
        int hour;
    } cases[] = {{0.0, 0}, {0.5, 12}, {1.75, 18}, {-1.25, 6}, {0.999999999, 0}, {-700000.0, 0}, {3e6, 0},
                 {45000.0 + 13.0 / 24, 13}};
    for (const auto& c : cases)
        EXPECT_EQ(rg_tessur_app::HourOfOleDate(c.date), c.hour) << c.date;
}

// These are the header images of the hour view's source columns. The browser and unknown-user
// names share 12, and the fifth name shares 11 with Altavista.
TEST(StatisticsTexts, SourceIcons)
{
    const struct {
        const char16_t* name;
        int32_t icon;
    } cases[] = {{u"谷歌蜘蛛", 0}, {u"百度蜘蛛", 1}, {u"Altavista", 11}, {u"中国搜索蜘蛛", 9}, {u"推特蜘蛛", 11}, {u"浏览器", 12},
                 {u"未知用户", 12}};
    for (const auto& c : cases)
        EXPECT_EQ(rg_tessur_app::SourceIcon(c.name), c.icon);
}

}  // namespace

namespace {

// HourOfDateTimeText must match TextToDateTime followed by HourOfOleDate for every text, whether
// well formed, out of range, differently separated, cut short or unparsable.
TEST(StatisticsTexts, HoursOfDateTimeTextsAgreeWithTheGeneralParse)
{
    const char16_t* texts[] = {
        u"2015-05-17 10:05:03", u"2022-02-22 23:59:59", u"2022-02-22 24:00:00", u"2022-02-22 99:99:99",
        u"1899-12-29 06:00:00", u"1900-01-01 13:00:00", u"0000-00-00 07:00:00", u"2015-05-17 10:05",
        u"2015/05/17 10:05:03", u"2015-05-17T10:05:03", u"garbage", u"", u"2015-05-17 1x:05:03",
        u"9999-12-31 22:59:59", u"2015-13-40 05:00:00",
    };
    for (const char16_t* text : texts) {
        EXPECT_EQ(rg_tessur_app::HourOfDateTimeText(text),
                  rg_tessur_app::HourOfOleDate(rg_Korvel_MingLingJi::TextToDateTime(text, true)))
            << std::string(text, text + std::char_traits<char16_t>::length(text)).size();
    }
}

}  // namespace
