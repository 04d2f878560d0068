/*
 * Tests the SHA-1 hex helpers: Sha1Hex writes lower case and ComputeDigestHex writes upper case.
 * ComputeDigestHex gives empty text for an algorithm id other than kCalgSha1, or for a length
 * other than 20 with it.
 */
#include "foundation/digest.h"

#include <gtest/gtest.h>

using namespace rg_Korvel_MingLingJi;

TEST(Digest, Sha1HexIsLowerCase)
{
    CTesMem abc("abc", 3);
    EXPECT_EQ(Sha1Hex(abc), CWString(u"a9993e364706816aba3e25717850c26c9cd0d89d"));
    // Empty input still has a digest, the known SHA-1 of no bytes.
    EXPECT_EQ(Sha1Hex(CTesMem()), CWString(u"da39a3ee5e6b4b0d3255bfef95601890afd80709"));
}

TEST(Digest, ComputeDigestHexIsUpperCase)
{
    CTesMem abc("abc", 3);
    EXPECT_EQ(ComputeDigestHex(abc, kCalgSha1, 20), CWString(u"A9993E364706816ABA3E25717850C26C9CD0D89D"));
}

TEST(Digest, UnknownAlgorithmOrLengthGivesEmptyText)
{
    CTesMem abc("abc", 3);
    EXPECT_TRUE(ComputeDigestHex(abc, 0x8003, 16).IsEmpty());
    EXPECT_TRUE(ComputeDigestHex(abc, kCalgSha1, 16).IsEmpty());
}
