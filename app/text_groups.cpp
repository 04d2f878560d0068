#include "app/text_groups.h"

#include <algorithm>

#include "foundation/hash_keys.h"

namespace rg_tessur_app {

std::vector<uint32_t> GroupsInKeyOrder(const TextGroups& groups)
{
    std::vector<std::pair<int64_t, uint32_t>> keyed(groups.size());
    for (uint32_t g = 0; g < groups.size(); ++g)
        keyed[g] = {rg_Korvel_MingLingJi::TextHash(groups.Text(g)), g};
    // Texts with one key (never seen in practice) stay apart, in order of first appearance.
    std::sort(keyed.begin(), keyed.end());
    std::vector<uint32_t> order(keyed.size());
    for (size_t i = 0; i < keyed.size(); ++i)
        order[i] = keyed[i].second;
    return order;
}

}  // namespace rg_tessur_app
