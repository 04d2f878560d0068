/*
 * Tests the CSV parser's own state rather than any parsing. A new parser holds no text at position
 * 0, and equality weighs both text and position. The saved stream form loads back equal, while
 * every truncated prefix of it fails with a short-read status.
 */
#include "foundation/csv_parser.h"

#include <gtest/gtest.h>

#include "base/stream.h"

using namespace rg_Korvel_MingLingJi;

namespace {

CTesMem Saved(const rg_KorvelCSVJieXiLei& parser)
{
    CTesMem bytes;
    MemorySink sink(bytes);
    OutStream out(sink);
    EXPECT_TRUE(parser.Save(out));
    // Flushed before returning so any bytes the stream still buffers reach the memory sink.
    out.Flush();
    return bytes;
}

}  // namespace

TEST(CsvParser, NewParserIsEmpty)
{
    rg_KorvelCSVJieXiLei parser;
    EXPECT_TRUE(parser.GetText().IsEmpty());
    EXPECT_EQ(parser.GetPosition(), 0);
}

TEST(CsvParser, EqualityComparesTextAndPosition)
{
    rg_KorvelCSVJieXiLei a;
    rg_KorvelCSVJieXiLei b;
    a.SetText(u"x,y");
    b.CopyFrom(a);
    EXPECT_TRUE(a.Equals(b));
    // Same text at a different position must already make the parsers unequal.
    b.SetPosition(1);
    EXPECT_FALSE(a.Equals(b));
    b.SetPosition(0);
    b.SetText(u"x,z");
    EXPECT_FALSE(a.Equals(b));
}

TEST(CsvParser, StreamFormRoundTripsAndShortInputFails)
{
    rg_KorvelCSVJieXiLei parser;
    parser.SetText(u"名称,值\r\n");
    parser.SetPosition(3);
    CTesMem bytes = Saved(parser);

    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    rg_KorvelCSVJieXiLei loaded;
    EXPECT_TRUE(loaded.Load(in));
    EXPECT_TRUE(loaded.Equals(parser));

    // Each prefix, from zero bytes to one byte short of the full form, must fail as a short read
    // rather than load a partial parser.
    for (int64_t cut = 0; cut < bytes.GetSize(); ++cut) {
        CTesMem part = bytes.Mid(0, cut);
        MemorySource shortSource(part.GetData(), part.GetSize());
        InStream shortIn(shortSource);
        rg_KorvelCSVJieXiLei partial;
        EXPECT_FALSE(partial.Load(shortIn)) << cut;
        EXPECT_EQ(shortIn.GetStatus(), kStreamShortRead) << cut;
    }
}
