/*
 * Checks plat::Sha1 on whole buffers against known digests, printed as lowercase hex by Hex. The
 * inputs are the empty string, short texts and a million bytes. It also checks that a null pointer
 * with size zero gives the same digest as empty input.
 */
#include "platform/system/sha1.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

std::string Hex(const plat::Sha1Digest& digest)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : digest) {
        // The high nibble comes first, so each byte becomes two characters.
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

struct Sha1Case {
    std::string input;
    const char* hex;
};

}  // namespace

TEST(Sha1, StandardVectors)
{
    const Sha1Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(plat::Sha1(c.input.data(), c.input.size())), c.hex) << c.input.substr(0, 20);
}

TEST(Sha1, NullDataWithZeroSizeIsTheEmptyDigest)
{
    // This must match the empty-string digest in StandardVectors, so a null pointer with size zero
    // is never read.
    EXPECT_EQ(Hex(plat::Sha1(nullptr, 0)), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}
