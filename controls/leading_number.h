// The number a typed text starts with, read as the C library reads one.
#pragma once

#include <cstdint>
#include <string_view>

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

// Blanks skipped, an optional sign, then the digits up to the first other unit; 0 without
// digits. Saturates at the range of a 32-bit integer.
int64_t LeadingNumber(std::u16string_view text);

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
