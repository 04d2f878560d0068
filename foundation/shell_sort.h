// The index Shell sort behind the label sort and the keyword-hit normalisation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rg_Korvel_MingLingJi {

// The permutation 0 .. n-1 ordered by the keys, ascending: gaps n/2, n/4, ..., 1, each element
// inserted among those one gap apart, moving past keys that are strictly greater. Not stable:
// the order that equal keys end in is the one this exact procedure gives, which callers (the
// share pies' label order) see, so keep it as it is.
template <class KeyAt>
std::vector<int64_t> ShellSortPermutation(int64_t n, KeyAt keyAt)
{
    std::vector<int64_t> order(static_cast<size_t>(n > 0 ? n : 0));
    for (int64_t i = 0; i < n; ++i)
        order[size_t(i)] = i;
    for (int64_t gap = n / 2; gap > 0; gap /= 2) {
        for (int64_t i = gap; i < n; ++i) {
            const int64_t moving = order[size_t(i)];
            const auto key = keyAt(moving);
            int64_t j = i;
            while (j >= gap && keyAt(order[size_t(j - gap)]) > key) {
                order[size_t(j)] = order[size_t(j - gap)];
                j -= gap;
            }
            order[size_t(j)] = moving;
        }
    }
    return order;
}

}  // namespace rg_Korvel_MingLingJi
