// The 64-bit hash keys that the statistics, the IP-location history file and the text
// measurement cache use to stand for a text or a run of bytes.
#pragma once

#include <cstdint>
#include <string_view>

class CTesMem;

namespace rg_Korvel_MingLingJi {

// The signed 64-bit key of a run of bytes: with h = 0 and, for each byte b at index i,
// h = 31h + (i + 1)·b (the product in 32-bit arithmetic, sign-extended), the key is n·h plus
// the 31-bit word hash of the bytes (CTesMem::Hash), all wrapping in 64 bits. 0 for no bytes.
// The IP-location history file stores these keys, so the arithmetic must never change.
// Two different byte runs with one key count as one.
int64_t BytesHash(const void* data, int64_t size);
int64_t BytesHash(const CTesMem& bytes);

// BytesHash of the text's UTF-16LE code units, without a terminator.
int64_t TextHash(std::u16string_view text);

}  // namespace rg_Korvel_MingLingJi
