// The 64-bit hash keys that the statistics, the IP-location history file and the text
// measurement cache use to stand for a text or a run of bytes.
#pragma once

#include <cstdint>
#include <string_view>

namespace rg_Korvel_MingLingJi {

// The 31-bit word hash of a run of bytes: h = n; h = 5h + each whole little-endian 32-bit word;
// h = 5h + each remaining byte; all modulo 2^32; bit 31 cleared. 0 for no bytes.
uint32_t WordHash(const void* data, int64_t size);

// The signed 64-bit key of a run of bytes: with h = 0 and, for each byte b at index i,
// h = 31h + (i + 1)·b (the product in 32-bit arithmetic), the key is n·h plus the word hash,
// all wrapping in 64 bits. 0 for no bytes. The IP-location history file stores these keys, so
// the arithmetic must never change.
int64_t BytesHash(const void* data, int64_t size);

// BytesHash of the text's UTF-16LE code units, without a terminator.
int64_t TextHash(std::u16string_view text);

}  // namespace rg_Korvel_MingLingJi
