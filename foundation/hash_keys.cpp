#include "foundation/hash_keys.h"

#include <bit>

#include "base/mem.h"

namespace rg_Korvel_MingLingJi {

int64_t BytesHash(const void* data, int64_t size)
{
    if (size <= 0 || data == nullptr)
        return 0;
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Unsigned arithmetic gives the two's-complement wrap that the stored keys were made with.
    uint64_t h = 0;
    for (int64_t i = 0; i < size; ++i) {
        const uint32_t product = static_cast<uint32_t>(i + 1) * bytes[i];
        const auto p = static_cast<int64_t>(static_cast<int32_t>(product));
        h = h * 31 + static_cast<uint64_t>(p);
    }
    const uint64_t key = static_cast<uint64_t>(size) * h + CTesMem::Hash(data, size);
    return static_cast<int64_t>(key);
}

int64_t BytesHash(const CTesMem& bytes)
{
    return BytesHash(bytes.GetData(), bytes.GetSize());
}

int64_t TextHash(std::u16string_view text)
{
    // The keys are defined over little-endian code units; this platform stores them that way.
    static_assert(std::endian::native == std::endian::little);
    return BytesHash(text.data(), static_cast<int64_t>(text.size() * sizeof(char16_t)));
}

}  // namespace rg_Korvel_MingLingJi
