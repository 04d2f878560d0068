// The wrapped-text height estimate with its metrics taken from a layout position.
#pragma once

#include <cstdint>
#include <string_view>

namespace rg_Korvel_MingLingJi {

class rg_KorvelWeiZhiLei;

// EstimateWrappedTextHeight (foundation) with the character width and line height of the
// metrics record. A record marked as an empty object first gets the default metrics 6 × 12
// (and, while its extent follows, Right = Left + 5 and Bottom = Top + 11).
int64_t EstimateWrappedTextHeight(std::u16string_view text, int64_t width,
                                  rg_KorvelWeiZhiLei& metrics);

}  // namespace rg_Korvel_MingLingJi
