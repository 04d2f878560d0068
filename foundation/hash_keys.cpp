#include "foundation/hash_keys.h"

#include <bit>

namespace rg_Korvel_MingLingJi {

uint32_t WordHash(const void* data, int64_t size)
{
    if (size <= 0 || data == nullptr)
        return 0;
    const auto* bytes = static_cast<const unsigned char*>(data);
    uint32_t h = static_cast<uint32_t>(size);
    const int64_t words = size / 4;
    for (int64_t i = 0; i < words; ++i) {
        const unsigned char* p = bytes + i * 4;
        const uint32_t w = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                           uint32_t(p[3]) << 24;
        h = 5 * h + w;
    }
    for (int64_t i = words * 4; i < size; ++i)
        h = 5 * h + bytes[i];
    return h & 0x7FFFFFFFu;
}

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
    const uint64_t key = static_cast<uint64_t>(size) * h + WordHash(data, size);
    return static_cast<int64_t>(key);
}

int64_t TextHash(std::u16string_view text)
{
    // The keys are defined over little-endian code units; this platform stores them that way.
    static_assert(std::endian::native == std::endian::little);
    return BytesHash(text.data(), static_cast<int64_t>(text.size() * sizeof(char16_t)));
}

}  // namespace rg_Korvel_MingLingJi
