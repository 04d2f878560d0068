/*
 * Pins the byte and text hash values that stored keys depend on: CTesMem::Hash's 32-bit word, the
 * 64-bit key from both BytesHash overloads, and TextHash over UTF-16 text.
 */
#include "foundation/hash_keys.h"

#include <string>

#include <gtest/gtest.h>

#include "base/mem.h"
#include "base/wstring.h"

using namespace rg_Korvel_MingLingJi;

namespace {

TEST(HashKeys, KnownBytesHashes)
{
    // Keys made by the program before are stored in files: these values must never change.
    struct Case {
        std::string bytes;
        uint32_t word;
        int64_t key;
    };
    // Empty input hashes to 0 both ways; the last case carries bytes above 0x7f and a zero byte
    // inside the data.
    const Case cases[] = {
        {"", 0, 0},
        {"a", 102, 199},
        {"abc", 3389, 302159},
        {"abcd", 1684234869u, 1696585629},
        {"127.0.0.1", 1783943759u, 402255508814390},
        {"/index.html?x=1", 1228077973u, -8440273784720031936},
        {std::string("\xff\x80\x00\x7f\x01", 5), 2063762809u, 3279463329},
    };
    for (const Case& c : cases) {
        const CTesMem bytes(c.bytes.data(), int64_t(c.bytes.size()));
        EXPECT_EQ(bytes.Hash(), c.word) << c.bytes;
        EXPECT_EQ(BytesHash(bytes), c.key) << c.bytes;
        // The pointer-and-length overload must agree with the CTesMem one for every case.
        EXPECT_EQ(BytesHash(c.bytes.data(), int64_t(c.bytes.size())), c.key) << c.bytes;
    }
}

TEST(HashKeys, ProductWrapsInThirtyTwoBits)
{
    // From index 8,421,504 on, (i + 1) * 255 no longer fits a signed 32-bit value.
    const std::string bytes(8'500'000, '\xff');
    // 8,500,000 bytes run past that index, so this value holds only while the product keeps
    // wrapping as a 32-bit value.
    EXPECT_EQ(BytesHash(bytes.data(), int64_t(bytes.size())), 7117870260166102120);
}

TEST(HashKeys, TextHashIsBytesHashOfUtf16Units)
{
    EXPECT_EQ(TextHash(u""), 0);
    EXPECT_EQ(TextHash(u"127.0.0.1"), -2161633489596799359);
    EXPECT_EQ(TextHash(u"中文路径"), 11109709903360);
    // TextHash equals BytesHash of the text's UTF-16 bytes, and empty text gives 0.
    EXPECT_EQ(TextHash(CWString(u"127.0.0.1")), BytesHash(CTesMem(CWString(u"127.0.0.1"))));
}

}  // namespace
