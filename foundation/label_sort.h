// Sorting an integer array together with its labels, and cleaning the hit list of a keyword
// search.
#pragma once

namespace rg_tessur_base {
class rg_ZhengShuShuZuLei;
class rg_WenBenShuZuLei;
}

namespace rg_Korvel_MingLingJi {

// Reorders the values and their labels together by value, ascending, or descending when
// `ascending` is false (the share pies list the largest counts first). Equal values do not
// keep their order. Label i belongs to value i; a missing label reads as the empty text, and
// the labels array ends with exactly one label per value. The base words of both arrays
// become 0.
void SortWithLabels(rg_tessur_base::rg_ZhengShuShuZuLei& values,
                    rg_tessur_base::rg_WenBenShuZuLei& labels, bool ascending);

// Turns the hits of a keyword search (start positions, lengths and, unless `keywordIndexes` is
// null or an empty object, the index of the keyword that matched) into non-overlapping hits in
// position order, in place: sorted by position; of hits at one position the longest stays
// (equal lengths: the later one); then a hit that starts inside the last kept hit replaces it
// when it ends beyond it and is longer, and is dropped otherwise. A missing length or index
// reads as 0.
void NormalizeKeywordHits(rg_tessur_base::rg_ZhengShuShuZuLei& positions,
                          rg_tessur_base::rg_ZhengShuShuZuLei& lengths,
                          rg_tessur_base::rg_ZhengShuShuZuLei* keywordIndexes);

}  // namespace rg_Korvel_MingLingJi
