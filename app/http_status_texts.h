// The descriptions of HTTP status codes that the statistics' status view shows.
#pragma once

#include <cstdint>
#include <string_view>

namespace rg_tessur_app {

struct HttpStatusText {
    int32_t code;
    std::u16string_view description;
};

// The 42 known codes in ascending order, from 0 (a status cell that is not a number) to 505.
extern const HttpStatusText kHttpStatusTexts[42];

// The description of a status code; empty for a code that is not listed.
std::u16string_view HttpStatusDescription(int32_t code);

}  // namespace rg_tessur_app
