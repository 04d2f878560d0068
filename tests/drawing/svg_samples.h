// SVG documents the drawing tests render.
#pragma once

#include <string_view>

#include "base/mem.h"

namespace drawtest {

// A red disc of radius 6 centred in a 16 × 16 view box, on nothing.
inline constexpr std::string_view kRedDisc =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<circle cx="8" cy="8" r="6" fill="#ff0000"/></svg>)";

// A blue square over the left half of a 16 × 16 view box.
inline constexpr std::string_view kBlueHalf =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<rect x="0" y="0" width="8" height="16" fill="#0000ff"/></svg>)";

inline CTesMem Bytes(std::string_view text)
{
    return CTesMem(text.data(), static_cast<int64_t>(text.size()));
}

}  // namespace drawtest
