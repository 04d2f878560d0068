/*
 * Hex digests of byte sets: only SHA-1 is computed, and Sha1Hex lowers the upper-case text that
 * ComputeDigestHex returns.
 */
#include "foundation/digest.h"

#include "platform/system/sha1.h"

namespace rg_Korvel_MingLingJi {

CWString ComputeDigestHex(const CTesMem& bytes, uint32_t algorithm, int32_t digestLength)
{
    // A caller expecting any other length, say 32 bytes, gets the empty text, not a cut or padded
    // digest.
    if (algorithm != kCalgSha1 || digestLength != static_cast<int32_t>(plat::kSha1DigestSize))
        return CWString();
    plat::Sha1Digest digest = plat::Sha1(bytes.GetData(), static_cast<size_t>(bytes.GetSize()));
    return CTesMem(digest.data(), static_cast<int64_t>(digest.size())).ToHex();
}

CWString Sha1Hex(const CTesMem& bytes)
{
    CWString hex = ComputeDigestHex(bytes, kCalgSha1, static_cast<int32_t>(plat::kSha1DigestSize));
    hex.MakeLower();
    return hex;
}

}  // namespace rg_Korvel_MingLingJi
