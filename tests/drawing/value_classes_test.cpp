/*
 * Checks two value records against their stream form. A coordinate pair saves X then Y in 8 bytes,
 * and a stream too short for it makes Load fail. The layout position saves 11 int32 values in 44
 * bytes, in an order other than its field order. Both records load back equal and reset to a fresh
 * state, and the wrapped-height estimate is checked with an empty record that takes defaults and
 * with one that keeps its own metrics.
 */
#include <gtest/gtest.h>

#include "base/mem.h"
#include "base/stream.h"
#include "drawing/coordinate_pair.h"
#include "drawing/layout_position.h"
#include "drawing/wrapped_text_height.h"
#include "support/stream_round_trip.h"

using namespace rg_Korvel_MingLingJi;

namespace {

// Reads the index-th int32 with memcpy, which needs no alignment of the byte buffer.
int32_t IntAt(const CTesMem& bytes, int index)
{
    int32_t v;
    std::memcpy(&v, bytes.GetData() + index * 4, 4);
    return v;
}

TEST(CoordinatePair, ValueAndStream)
{
    rg_KorvelZuoBiao a(3, -4);
    const CTesMem bytes = SavedBytes(a);
    ASSERT_EQ(bytes.GetSize(), 8);
    EXPECT_EQ(IntAt(bytes, 0), 3);
    EXPECT_EQ(IntAt(bytes, 1), -4);

    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    rg_KorvelZuoBiao b;
    EXPECT_TRUE(b.Load(in));
    EXPECT_TRUE(a.Equals(b));
    b.Y = 0;
    EXPECT_FALSE(a.Equals(b));
    b.Reset();
    EXPECT_EQ(b.X, 0);

    MemorySource shortSource(bytes.GetData(), 6);
    InStream shortIn(shortSource);
    EXPECT_FALSE(b.Load(shortIn));
    EXPECT_EQ(shortIn.GetStatus(), -3);
}

TEST(LayoutPosition, DefaultsAndStreamOrder)
{
    rg_KorvelWeiZhiLei fresh;
    EXPECT_EQ(fresh.ExtentFollows, 1);
    EXPECT_EQ(fresh.CharWidth, 0);
    EXPECT_EQ(SavedBytes(fresh).GetSize(), 44);

    rg_KorvelWeiZhiLei p;
    p.ExtentFollows = 0;
    p.Reserved1 = 1;
    p.Reserved2 = 2;
    p.StartPosition = 3;
    p.EndPosition = 4;
    p.Left = 5;
    p.Top = 6;
    p.Right = 7;
    p.Bottom = 8;
    p.CharWidth = 9;
    p.LineHeight = 10;
    const CTesMem bytes = SavedBytes(p);
    // The saved order is ExtentFollows, the four edges, CharWidth and LineHeight, then the two
    // reserved fields and the two positions.
    const int32_t expected[] = {0, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(IntAt(bytes, i), expected[i]) << i;

    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    rg_KorvelWeiZhiLei loaded;
    EXPECT_TRUE(loaded.Load(in));
    EXPECT_TRUE(loaded.Equals(p));
    loaded.Reset();
    EXPECT_TRUE(loaded.Equals(fresh));
}

TEST(LayoutPosition, WrappedHeightWithEmptyRecordDefaults)
{
    rg_KorvelWeiZhiLei metrics;
    metrics.SetEmptyObject(true);
    metrics.Left = 10;
    metrics.Top = 20;
    EXPECT_EQ(EstimateWrappedTextHeight(u"abcdefghij", 60, metrics), 24);
    EXPECT_EQ(metrics.CharWidth, 6);
    EXPECT_EQ(metrics.LineHeight, 12);
    EXPECT_EQ(metrics.Right, 15);
    EXPECT_EQ(metrics.Bottom, 31);

    rg_KorvelWeiZhiLei own;
    own.CharWidth = 8;
    own.LineHeight = 16;
    // Two lines at the record's own line height give 2 × 16 = 32; the last case's 64 is four lines
    // of 16.
    EXPECT_EQ(EstimateWrappedTextHeight(u"a\r\nb", 80, own), 32);
    EXPECT_EQ(own.Right, 0);  // a record of its own is not touched
    EXPECT_EQ(EstimateWrappedTextHeight(u"abc", 2, own), 64);  // narrower than a character
}

}  // namespace
