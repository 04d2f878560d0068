#include "base/mem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "base/convert.h"
#include "base/object_array.h"
#include "base/stream.h"
#include "base/wstring.h"

namespace {

CTesMem Bytes(std::string_view s)
{
    return CTesMem(s.data(), static_cast<int64_t>(s.size()));
}

std::string Str(const CTesMem& m)
{
    return std::string(reinterpret_cast<const char*>(m.GetData()), static_cast<size_t>(m.GetSize()));
}

CWString TempPath(const char* name)
{
    std::string path = std::string(::testing::TempDir()) + "base_mem_" + std::to_string(getpid()) + name;
    return Utf8BytesToText(path);
}

}  // namespace

TEST(Mem, CapacityGrowsInWholeSteps)
{
    struct Case {
        int32_t step;
        int64_t size;
        int64_t capacity;
    };
    const Case cases[] = {
        {64, 1, 64}, {64, 63, 64}, {64, 64, 128}, {64, 65, 128}, {254, 2, 254},
        {254, 254, 508}, {0, 10, 64}, {-5, 64, 128},  // a step below 1 counts as 64
    };
    for (const Case& c : cases) {
        CTesMem m(c.step);
        uint8_t* data = m.SetSize(c.size);
        EXPECT_EQ(data, m.GetData());
        EXPECT_EQ(m.GetSize(), c.size);
        EXPECT_EQ(m.GetCapacity(), c.capacity) << c.step << " " << c.size;
    }
}

TEST(Mem, SetSizeZeroFreesAndReallocationFollowsTheRule)
{
    CTesMem m;
    EXPECT_EQ(m.GetData(), nullptr);
    m.SetSize(64);
    EXPECT_EQ(m.GetCapacity(), 128);
    m.SetSize(100);  // fits, within one step
    EXPECT_EQ(m.GetCapacity(), 128);
    m.SetSize(10);   // 118 spare bytes: more than a step, shrinks
    EXPECT_EQ(m.GetCapacity(), 64);
    m.SetSize(0);
    EXPECT_EQ(m.GetData(), nullptr);
    EXPECT_EQ(m.GetCapacity(), 0);
    EXPECT_TRUE(m.IsEmpty());
}

// A block that keeps growing by small appends must not be moved once per step: that copies it
// over and over (quadratic in its size), which a 10 MB line or a large ini made very slow.
TEST(Mem, GrowingBlocksReallocateGeometrically)
{
    struct Case {
        int32_t step;
        int64_t appends;
        int64_t pieceSize;
    };
    const Case cases[] = {{64, 1 << 20, 1}, {254, 1 << 18, 2}, {256, 1 << 17, 8}};
    for (const Case& c : cases) {
        CTesMem m(c.step);
        int64_t reallocations = 0;
        int64_t capacity = 0;
        const std::string piece(static_cast<size_t>(c.pieceSize), 'x');
        for (int64_t i = 0; i < c.appends; ++i) {
            m.Append(piece.data(), c.pieceSize);
            if (m.GetCapacity() != capacity) {
                ++reallocations;
                capacity = m.GetCapacity();
                EXPECT_EQ(capacity % c.step, 0);
            }
        }
        EXPECT_EQ(m.GetSize(), c.appends * c.pieceSize);
        // 1.5 times per reallocation from one step up to a megabyte: a few dozen.
        EXPECT_LT(reallocations, 60) << c.step;
        // Shrinking by a little keeps the block; to a small part of it gives memory back.
        m.SetSize(m.GetSize() - 1000);
        EXPECT_EQ(m.GetCapacity(), capacity);
        m.SetSize(100);
        EXPECT_EQ(m.GetCapacity(), c.step * (100 / c.step + 1));
    }
}

// A size whose capacity in whole steps is past the largest 64-bit count can never be had: it
// ends the program as running out of memory does, rather than leaving a block smaller than its
// size to write past.
TEST(Mem, ASizeNearTheLimitIsNeverGivenASmallerBlock)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int64_t size : {INT64_MAX, INT64_MAX - 1, INT64_MAX - 63}) {
        EXPECT_DEATH(
            {
                CTesMem m(64);
                m.SetSize(100);
                if (m.SetSize(size))
                    std::fprintf(stderr, "got a block\n");
                std::exit(0);
            },
            "")
            << size;
    }
}

TEST(Mem, AppendsKeepBytesAcrossSteps)
{
    CTesMem m;
    std::string expected;
    for (int i = 0; i < 1000; ++i) {
        char c = static_cast<char>('a' + i % 26);
        m.Append(&c, 1);
        expected += c;
        EXPECT_GT(m.GetCapacity(), m.GetSize());
        EXPECT_EQ(m.GetCapacity() % 64, 0);
    }
    m.AppendValue<uint32_t>(0x04030201);
    m.AppendBytes({5, 6});
    expected += std::string("\x01\x02\x03\x04\x05\x06", 6);
    m.Append(nullptr, 2);  // zeros
    expected += std::string(2, '\0');
    m.Append(m.GetData(), 3);  // a piece of itself
    expected += "abc";
    EXPECT_EQ(Str(m), expected);
}

TEST(Mem, ReplaceRemoveMidRightFind)
{
    struct ReplaceCase {
        const char* before;
        int64_t pos, length;
        const char* with;
        const char* after;
    };
    const ReplaceCase cases[] = {
        {"abcdef", 1, 2, "XYZ", "aXYZdef"},
        {"abcdef", 1, 0, "XY", "aXYbcdef"},    // insertion
        {"abcdef", 2, 3, "", "abf"},          // removal
        {"abcdef", 4, 99, "Z", "abcdZ"},       // length cut at the end
        {"abcdef", 10, 1, "Z", "abcdefZ"},     // beyond the end appends
        {"abcdef", -3, 1, "Z", "Zbcdef"},      // negative position counts as 0
        {"ab", 0, 2, "", ""},
    };
    for (const ReplaceCase& c : cases) {
        CTesMem m = Bytes(c.before);
        m.Replace(c.pos, c.length, c.with, static_cast<int64_t>(std::strlen(c.with)));
        EXPECT_EQ(Str(m), c.after) << c.before << " " << c.pos;
    }
    CTesMem zeros = Bytes("ab");
    zeros.Replace(1, 0, nullptr, 2);
    EXPECT_EQ(Str(zeros), std::string("a\0\0b", 4));

    CTesMem m = Bytes("abcdef");
    m.Remove(-1, 2);  // from the end
    EXPECT_EQ(Str(m), "abcd");
    m.Remove(0, 1);
    EXPECT_EQ(Str(m), "bcd");

    CTesMem s = Bytes("abcdef");
    EXPECT_EQ(Str(s.Mid(2, 3)), "cde");
    EXPECT_EQ(Str(s.Mid(4, 10)), "ef");
    EXPECT_TRUE(s.Mid(6, 1).IsEmpty());
    EXPECT_EQ(Str(s.Right(2)), "ef");
    EXPECT_EQ(Str(s.Right(10)), "abcdef");
    EXPECT_TRUE(s.Right(0).IsEmpty());

    CTesMem odd = Bytes(std::string("\x00\x0A\x00\x0A\x00", 5));
    EXPECT_EQ(odd.Find(Bytes(std::string("\x0A\x00", 2))), 1);  // odd offsets count too
    EXPECT_EQ(odd.Find(Bytes(std::string("\x0A\x00", 2)), 2), 3);
    EXPECT_EQ(odd.Find(Bytes(std::string("\x0A\x00", 2)), 4), -1);
    EXPECT_EQ(odd.Find(CTesMem()), -1);
    EXPECT_EQ(odd.Find(Bytes(std::string("\x00", 1)), 99), -1);
}

TEST(Mem, WordHash)
{
    struct Case {
        std::string bytes;
        uint32_t hash;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3389},
        // h = 4; h = 5h + 0x64636261; bit 31 cleared.
        {"abcd", (4u * 5u + 0x64636261u) & 0x7FFFFFFFu},
        {"abcde", ((5u * 5u + 0x64636261u) * 5u + 'e') & 0x7FFFFFFFu},
        {std::string("\xFF\xFF\xFF\xFF", 4), (4u * 5u + 0xFFFFFFFFu) & 0x7FFFFFFFu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bytes(c.bytes).Hash(), c.hash) << c.bytes;
}

TEST(Mem, HexAndTextForm)
{
    EXPECT_EQ(Bytes("\x01\xAB\x7F").ToHex(), u"01AB7F");
    CWString text;
    Bytes("AB").ToText(text);
    EXPECT_EQ(text.Find(u"<字节集> 总共 2 个字节:"), 0);
    EXPECT_GE(text.Find(u"41 42"), 0);
    CTesMem big;
    big.SetSize(2000);
    std::memset(big.GetData(), 'x', 2000);
    big.ToText(text);
    EXPECT_EQ(text.Find(u"<字节集> 总共 2000 个字节,输出了 1024 个,还有 976 个未被输出."), 0);
}

TEST(Mem, FileRoundTripAndMissingOrEmptyFiles)
{
    CWString path = TempPath("roundtrip.bin");
    CTesMem data;
    for (int i = 0; i < 70000; ++i)
        data.AppendValue(static_cast<uint8_t>(i * 7));
    EXPECT_EQ(data.SaveFile(path), 1);
    CTesMem back = Bytes("old");
    EXPECT_EQ(back.LoadFile(path), 70000);
    EXPECT_TRUE(back.Equals(data));

    CTesMem empty;
    EXPECT_EQ(empty.SaveFile(path), 1);
    back = Bytes("old");
    EXPECT_EQ(back.LoadFile(path), 0);
    EXPECT_EQ(back.GetData(), nullptr);
    std::remove(TextToNativePath(path).c_str());

    back = Bytes("old");
    EXPECT_EQ(back.LoadFile(path), -1);
    EXPECT_EQ(back.GetData(), nullptr);
    // A folder is not a file: refused, not read as garbage.
    back = Bytes("old");
    EXPECT_EQ(back.LoadFile(Utf8BytesToText("/tmp")), -1);
    EXPECT_EQ(back.GetData(), nullptr);
    EXPECT_EQ(data.SaveFile(CWString()), 0);
    EXPECT_EQ(data.SaveFile(Utf8BytesToText("/no/such/folder/x.bin")), 0);
}

TEST(Mem, StreamRoundTripAndShortRead)
{
    CTesMem sink;
    {
        MemorySink target(sink);
        OutStream out(target);
        EXPECT_TRUE(Bytes("hello").Save(out));
        EXPECT_TRUE(CTesMem().Save(out));
    }
    EXPECT_EQ(Str(sink), std::string("\x05\x00\x00\x00hello\x00\x00\x00\x00", 13));

    MemorySource source(sink.GetData(), sink.GetSize());
    InStream in(source);
    CTesMem a, b = Bytes("x");
    EXPECT_TRUE(a.Load(in));
    EXPECT_TRUE(b.Load(in));
    EXPECT_EQ(Str(a), "hello");
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(in.GetStatus(), kStreamGood);

    struct ShortCase {
        std::string stream;
    };
    const ShortCase shorts[] = {
        {std::string("\x05\x00", 2)},               // not even the count
        {std::string("\x05\x00\x00\x00he", 6)},     // fewer bytes than counted
        {std::string("\xFF\xFF\xFF\xFF", 4)},       // a negative count
    };
    for (const ShortCase& c : shorts) {
        MemorySource s(c.stream.data(), static_cast<int64_t>(c.stream.size()));
        InStream stream(s);
        CTesMem m = Bytes("keep?");
        EXPECT_FALSE(m.Load(stream));
        EXPECT_EQ(stream.GetStatus(), kStreamShortRead);
        EXPECT_TRUE(m.IsEmpty());
        // Once failed, every further read fails.
        char byte;
        EXPECT_FALSE(stream.Read(&byte, 0 + 1));
    }
}

TEST(Mem, WriteRefusedSetsStatusMinusFour)
{
    struct Refusing : StreamSink {
        bool Write(const void*, int64_t) override { return false; }
    } sink;
    OutStream out(sink, 16);
    EXPECT_TRUE(out.Write("0123456789", 10));  // still in the buffer
    EXPECT_FALSE(out.Write("0123456789", 10)); // buffer full: the sink refuses
    EXPECT_EQ(out.GetStatus(), kStreamWriteRefused);
    EXPECT_FALSE(out.Write("x", 1));
}

TEST(Mem, SplitBytesKeepsTheLastPiece)
{
    struct Case {
        std::string bytes, delimiter;
        std::vector<std::string> pieces;
    };
    const std::string nl("\x0A\x00", 2);
    const Case cases[] = {
        {"a" + nl + "b", nl, {"a", "b"}},
        {"a" + nl, nl, {"a", ""}},
        {"", nl, {""}},
        {"abc", "", {"abc"}},
        {"x\x0A" + nl, nl, {"x\x0A", ""}},  // matches at odd offsets
    };
    for (const Case& c : cases) {
        CTesObjectArray pieces;
        pieces.AppendClone(Bytes("stale"));
        EXPECT_EQ(SplitBytes(Bytes(c.bytes), Bytes(c.delimiter), pieces),
                  static_cast<int64_t>(c.pieces.size()));
        ASSERT_EQ(pieces.GetCount(), static_cast<int64_t>(c.pieces.size()));
        for (size_t i = 0; i < c.pieces.size(); ++i)
            EXPECT_EQ(Str(*pieces.GetAs<CTesMem>(static_cast<int64_t>(i))), c.pieces[i]);
    }
}
