#include "foundation/label_sort.h"

#include <algorithm>
#include <vector>

#include "base/text_array.h"
#include "base/value_arrays.h"
#include "foundation/shell_sort.h"

namespace rg_Korvel_MingLingJi {
namespace {

using rg_tessur_base::rg_WenBenShuZuLei;
using rg_tessur_base::rg_ZhengShuShuZuLei;

int32_t ValueOr0(const rg_ZhengShuShuZuLei& array, int64_t index)
{
    return index < array.GetCount() ? array.Get(index) : 0;
}

struct Hit {
    int32_t position;
    int32_t length;
    int32_t keyword;
    int32_t End() const { return position + length; }
};

}  // namespace

void SortWithLabels(rg_ZhengShuShuZuLei& values, rg_WenBenShuZuLei& labels, bool ascending)
{
    const int64_t n = values.GetCount();
    std::vector<int64_t> order =
        ShellSortPermutation(n, [&](int64_t i) { return values.Get(i); });
    if (!ascending && n > 1)
        std::reverse(order.begin(), order.end());

    rg_ZhengShuShuZuLei sortedValues;
    rg_WenBenShuZuLei sortedLabels;
    for (int64_t old : order) {
        sortedValues.Append(values.Get(old));
        sortedLabels.Append(old < labels.GetCount() ? labels.GetView(old) : std::u16string_view());
    }
    values = std::move(sortedValues);
    labels = std::move(sortedLabels);
}

void NormalizeKeywordHits(rg_ZhengShuShuZuLei& positions, rg_ZhengShuShuZuLei& lengths,
                          rg_ZhengShuShuZuLei* keywordIndexes)
{
    if (keywordIndexes && keywordIndexes->IsEmptyObject())
        keywordIndexes = nullptr;
    const int64_t n = positions.GetCount();
    const std::vector<int64_t> order =
        ShellSortPermutation(n, [&](int64_t i) { return positions.Get(i); });

    std::vector<Hit> hits;
    hits.reserve(order.size());
    for (int64_t old : order) {
        hits.push_back({positions.Get(old), ValueOr0(lengths, old),
                        keywordIndexes ? ValueOr0(*keywordIndexes, old) : 0});
    }

    // One hit per position: the longest, the later one at equal length.
    std::vector<Hit> unique;
    for (const Hit& hit : hits) {
        if (!unique.empty() && unique.back().position == hit.position) {
            if (hit.length >= unique.back().length)
                unique.back() = hit;
        } else {
            unique.push_back(hit);
        }
    }

    // No overlaps: a hit starting inside the last kept one replaces it only when it reaches
    // further and is longer. Positions are strictly ascending here, so every earlier kept hit
    // ends at or before the last kept one's start and cannot overlap a replacement.
    std::vector<Hit> kept;
    for (const Hit& hit : unique) {
        if (!kept.empty() && hit.position < kept.back().End()) {
            if (hit.End() > kept.back().End() && kept.back().length < hit.length)
                kept.back() = hit;
        } else {
            kept.push_back(hit);
        }
    }

    positions.Clear();
    lengths.Clear();
    if (keywordIndexes)
        keywordIndexes->Clear();
    for (const Hit& hit : kept) {
        positions.Append(hit.position);
        lengths.Append(hit.length);
        if (keywordIndexes)
            keywordIndexes->Append(hit.keyword);
    }
}

}  // namespace rg_Korvel_MingLingJi
