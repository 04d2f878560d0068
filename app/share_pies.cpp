// The share pies' legends, with percentages rounded to the first decimal that shows the share.
#include "app/share_pies.h"

#include "app/statistics_views.h"
#include "base/object.h"
#include "base/text_array.h"
#include "base/value_arrays.h"
#include "controls/pie_chart.h"
#include "drawing/coordinate_pair.h"

namespace rg_tessur_app {

CWString SharePercentText(int32_t count, int32_t total)
{
    // Here 1 and 5 bound the decimals PercentText may use, as the header describes.
    return PercentText(count, total, 1, 5);
}

CWString SharePieTitle(std::u16string_view title, int32_t total)
{
    CWString text(title);
    text.Append(u"占比 (访问总数");
    // For example, SharePieTitle(u"蜘蛛", 1234) gives "蜘蛛占比 (访问总数1234)".
    text.Append(CWString(static_cast<long long>(total)));
    text.Append(u")");
    return text;
}

void DrawSharePie(rg_Korvel_MingLingJi::rg_KorvelBingXingTuLei& pie, const ShareCountMap& map,
                  std::u16string_view title)
{
    rg_tessur_base::rg_WenBenShuZuLei names;
    rg_tessur_base::rg_ZhengShuShuZuLei counts;
    // Each legend's percentage is a share of this total over the whole map; an empty map gives a
    // total of 0 and no legends.
    const int32_t total = CollectShareCounts(map, names, counts);
    rg_tessur_base::rg_WenBenShuZuLei legends;
    // After the sort, names and counts stay paired index by index, so entry i of each array
    // belongs to one source.
    for (int64_t i = 0; i < counts.GetCount(); ++i) {
        CWString legend(names.GetView(i));
        legend.Append(u"(");
        legend.Append(SharePercentText(counts.Get(i), total));
        legend.Append(u"%)");
        legends.Append(legend.View());
    }
    // The coordinate argument is passed as absent.
    rg_Korvel_MingLingJi::rg_KorvelZuoBiao none = TesAbsent<rg_Korvel_MingLingJi::rg_KorvelZuoBiao>();
    pie.Draw(SharePieTitle(title, total), legends, counts, none, -1, 4, 0);
}

}  // namespace rg_tessur_app
