#include "base/stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/mem.h"
#include "base/text_array.h"
#include "base/wstring.h"
#include "support/recording_stream_source.h"

namespace {


std::string Count(int32_t value)
{
    return std::string(reinterpret_cast<const char*>(&value), 4);
}

}  // namespace

// A declared length is held against what the stream still has before anything is allocated:
// a few bytes that claim a gigabyte fail at once with -3.
TEST(StreamDeclaredLength, ALengthBeyondTheStreamFailsBeforeAllocating)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool tellsRemaining;
        bool loads;
    };
    const Case cases[] = {
        {"exact", Count(3) + "abc", true, true},
        {"one byte short, known size", Count(4) + "abc", true, false},
        {"a gigabyte claimed, known size", Count(1 << 30) + std::string(179, 'x'), true, false},
        {"a gigabyte claimed, unknown size", Count(1 << 30) + std::string(179, 'x'), false, false},
        {"largest count, unknown size", Count(INT32_MAX) + "abc", false, false},
        {"negative", Count(-1) + "abc", true, false},
        {"unknown size, exact", Count(3) + "abc", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingStreamSource source(c.bytes, c.tellsRemaining);
        InStream in(source, 16);
        CTesMem loaded;
        EXPECT_EQ(loaded.Load(in), c.loads);
        EXPECT_EQ(in.GetStatus(), c.loads ? kStreamGood : kStreamShortRead);
        if (c.loads)
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(loaded.GetData()), 3), "abc");
        else
            EXPECT_TRUE(loaded.IsEmpty());
        // Without a known size the bytes are taken a block at a time, never the whole claim.
        EXPECT_LE(source.Largest(), int64_t{1} << 20);
    }
}

TEST(StreamDeclaredLength, CountsOfElementsAreHeldAgainstTheirSmallestForm)
{
    // Three texts need at least 12 bytes; eight are there.
    const std::string bytes = Count(3) + Count(0) + Count(0);
    MemorySource source(bytes.data(), static_cast<int64_t>(bytes.size()));
    InStream in(source);
    rg_tessur_base::rg_WenBenShuZuLei texts;
    EXPECT_FALSE(texts.Load(in));
    EXPECT_EQ(in.GetStatus(), kStreamShortRead);
    EXPECT_EQ(texts.GetCount(), 0);

    // ReadCount itself: the count comes back only when it fits.
    const std::string two = Count(2) + std::string(8, '\0');
    MemorySource twoSource(two.data(), static_cast<int64_t>(two.size()));
    InStream twoIn(twoSource);
    int32_t count = -1;
    EXPECT_TRUE(twoIn.ReadCount(count, 4));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(twoIn.Remaining(), 8);
}

TEST(StreamDeclaredLength, AFileSourceKnowsWhatIsLeft)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const std::string bytes = Count(1 << 30) + "abcd";
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    FileSource source(file);
    EXPECT_EQ(source.Remaining(), 8);
    InStream in(source);
    CTesMem loaded;
    EXPECT_FALSE(loaded.Load(in));
    EXPECT_EQ(in.GetStatus(), kStreamShortRead);
    std::fclose(file);
}
