// Digests of byte sets as hexadecimal texts (the settings file's change check).
#pragma once

#include <cstdint>

#include "base/mem.h"
#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

// Algorithm ids as the system's hashing service numbers them.
inline constexpr uint32_t kCalgSha1 = 0x8004;

// The digest of the bytes under the algorithm, as two upper-case hexadecimal digits per byte
// (no separator). `digestLength` is the number of digest bytes the caller expects. Returns the
// empty text on failure: an algorithm other than SHA-1, or a length that does not match it.
CWString ComputeDigestHex(const CTesMem& bytes, uint32_t algorithm, int32_t digestLength);

// The SHA-1 of the bytes as 40 lower-case hexadecimal digits.
CWString Sha1Hex(const CTesMem& bytes);

}  // namespace rg_Korvel_MingLingJi
