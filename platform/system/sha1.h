// SHA-1 digests of byte blocks, for telling whether a file's content changed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace plat {

inline constexpr size_t kSha1DigestSize = 20;
using Sha1Digest = std::array<uint8_t, kSha1DigestSize>;

// The standard SHA-1 digest of `size` bytes at `data` (data may be null when size is 0).
Sha1Digest Sha1(const void* data, size_t size);

}  // namespace plat
