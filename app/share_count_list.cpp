/*
 * Turns a share counter's map into parallel name and count arrays ordered by count, and returns
 * the sum of the counts.
 */
#include "app/share_count_list.h"

#include "base/text_array.h"
#include "base/value_arrays.h"
#include "foundation/label_sort.h"

namespace rg_tessur_app {

int32_t CollectShareCounts(const ShareCountMap& counts, rg_tessur_base::rg_WenBenShuZuLei& names,
                           rg_tessur_base::rg_ZhengShuShuZuLei& values)
{
    int32_t total = 0;
    for (const auto& [key, count] : counts) {
        total += count;
        const std::u16string_view name = key.View();
        // A key without "(" is kept whole, because find gives npos and substr then takes the rest.
        names.Append(name.substr(0, name.find(u'(')));
        values.Append(count);
    }
    rg_Korvel_MingLingJi::SortWithLabels(values, names, false);
    return total;
}

}  // namespace rg_tessur_app
