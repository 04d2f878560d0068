// The small pieces the four statistics views share: the source list, the tab text, the
// percentages, the hour of a date, the status number and the hour view's column icons.
#include <algorithm>
#include <cmath>

#include "app/share_count_list.h"
#include "app/statistics_views.h"
#include "engine/user_agents.h"
#include "foundation/date_text.h"
#include "foundation/number_text.h"

namespace rg_tessur_app {

namespace {

// The category icon of each of the 30 spiders, in keyword order.
constexpr int32_t kSpiderIcons[SpiderKeywordCount] = {0,  1,  2,  2,  3,  3,  4,  6,  6,  5,  5,  11, 8,  11, 9,
                                                      9,  9,  11, 11, 11, 11, 11, 11, 11, 10, 11, 11, 11, 11, 11};

void RemoveSpiderWord(CWString& text)
{
    text.Replace(kSpiderWord, u"");
}

}  // namespace

SourceList SourceList::Collect(const ShareCountMap& shares)
{
    SourceList list;
    list.total = CollectShareCounts(shares, list.names, list.counts);
    return list;
}

CWString SourceTabsText(const SourceList& sources)
{
    CWString text(kAllSourcesTab);
    if (sources.names.GetCount() == 0)
        return text;
    CWString names;
    for (int64_t i = 0; i < sources.names.GetCount(); ++i) {
        if (i > 0)
            names.Append(u'|');
        names.Append(sources.names.GetView(i));
    }
    RemoveSpiderWord(names);
    text.Append(u'|');
    text.Append(names);
    return text;
}

CWString PercentText(int64_t count, int64_t total, int minPlaces, int maxPlaces)
{
    if (total == 0)
        return CWString(u"0");
    const double share = static_cast<double>(count) / static_cast<double>(total) * 100.0;
    double rounded = 0;
    for (int places = minPlaces; places <= maxPlaces; ++places) {
        rounded = rg_Korvel_MingLingJi::RoundToPlaces(share, places);
        if (rounded != 0.0)
            break;
    }
    if (std::fabs(rounded) <= 0.000001)
        return CWString(u"0");
    return CWString::Formatted(u"%.15G", rounded);
}

int32_t HourOfOleDate(double date)
{
    date = std::clamp(date, -657434.0, 2958465.0);
    // The time of day is the fraction's size, also for dates before 1899-12-30.
    const double fraction = std::fabs(date - std::trunc(date));
    const auto seconds = static_cast<int64_t>(std::floor(fraction * 86400.0 + 0.5));
    return static_cast<int32_t>((seconds % 86400) / 3600);
}

int32_t HourOfDateTimeText(std::u16string_view text)
{
    // "yyyy-MM-dd hh:mm:ss": the hour is its two digits, held to 23 as the general parse holds it.
    constexpr std::u16string_view kForm = u"dddd-dd-dd dd:dd:dd";
    bool usual = text.size() == kForm.size();
    for (size_t i = 0; usual && i < kForm.size(); ++i)
        usual = kForm[i] == u'd' ? text[i] >= u'0' && text[i] <= u'9' : text[i] == kForm[i];
    // Years from 1900 to 9998: earlier dates count their time differently, later ones are held
    // to the last day there is.
    if (usual && text.substr(0, 4) >= u"1900" && text.substr(0, 4) <= u"9998")
        return std::min((text[11] - u'0') * 10 + (text[12] - u'0'), 23);
    return HourOfOleDate(rg_Korvel_MingLingJi::TextToDateTime(text, true));
}

int32_t StatusNumber(std::u16string_view cell)
{
    size_t i = 0;
    while (i < cell.size() && (cell[i] == u' ' || cell[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < cell.size() && (cell[i] == u'-' || cell[i] == u'+'))
        negative = cell[i++] == u'-';
    int64_t value = 0;
    for (; i < cell.size() && cell[i] >= u'0' && cell[i] <= u'9'; ++i)
        value = std::min<int64_t>(value * 10 + (cell[i] - u'0'), int64_t{1} << 31);
    value = negative ? -value : value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t SourceIcon(std::u16string_view name)
{
    for (int position = 0; position < SpiderKeywordCount; ++position) {
        if (UserAgentDisplayName(position + 1).find(name) != std::u16string_view::npos)
            return kSpiderIcons[position];
    }
    return BrowserIcon;
}

}  // namespace rg_tessur_app
