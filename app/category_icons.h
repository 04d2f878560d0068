// The resources of the category icons, in the order of the category numbers: image i of a grid
// is category i's icon (5 and 6 are swapped among the resources).
#pragma once

#include <array>
#include <cstdint>

namespace rg_tessur_app {

inline constexpr std::array<int32_t, 13> kCategoryIconResources{504, 505, 506, 507, 508, 510, 509,
                                                                511, 512, 513, 514, 515, 516};

}  // namespace rg_tessur_app
