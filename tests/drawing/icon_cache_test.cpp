/*
 * Tests the SVG icon cache. RenderCachedIcon renders SVG bytes to an image at a display-scaled
 * size and stores each result as a record in one in-memory buffer, keyed by the SVG hash, the
 * scaled width and height, and the format. Each record is a 20-byte header of five 32-bit fields
 * (image length, hash, width, height, format) followed by the image bytes. SaveIconCache writes
 * the buffer to a file in the cache folder, which the next run loads. The fixture points the cache
 * at a fresh temporary folder and supplies one resource id and a counting input-box closer. NewRun
 * resets cache and scale as a new start would, and ParsesNothing tells a cache hit from a render.
 */
#include "drawing/icon_cache.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "base/application.h"
#include "base/convert.h"
#include "decoded_image.h"
#include "drawing/dpi_scale.h"
#include "drawing/icon_cache_records.h"
#include "drawing/resource_bytes.h"
#include "drawing/svg_drawing.h"
#include "svg_samples.h"

using namespace rg_Korvel_MingLingJi;

namespace {

constexpr int32_t kDiscResource = 517;

// Only kDiscResource has bytes; every other id gives empty bytes.
CTesMem ResourceForTest(int32_t id)
{
    return id == kDiscResource ? drawtest::Bytes(drawtest::kRedDisc) : CTesMem();
}

int g_inputBoxClosed = 0;
void CloseInputBoxForTest()
{
    // Counts calls so tests see that SaveIconCache invokes the closer.
    ++g_inputBoxClosed;
}

// Host-order 32-bit read; the caller keeps offset + 4 within the bytes.
int32_t Int32At(const CTesMem& bytes, int64_t offset)
{
    int32_t value;
    std::memcpy(&value, bytes.GetData() + offset, 4);
    return value;
}

// One record in the file layout, built with the same AppendIconRecord the cache uses.
CTesMem Record(uint32_t hash, int32_t width, int32_t height, int32_t format, const CTesMem& image)
{
    CTesMem bytes;
    AppendIconRecord(bytes, IconCacheKey{hash, width, height, format}, image);
    return bytes;
}

// Each test has a cache folder of its own and starts as a new run at the scale it sets.
class IconCache : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "iconcacheXXXXXX").string();
        // mkdtemp replaces the six X's in place and returns null on failure, so pattern holds the
        // created folder's name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        SetIconCacheFolderForTesting(Utf8BytesToText(folder_ + "/"));
        SetRcDataSourceForTesting(ResourceForTest);
        SetInputBoxCloser(CloseInputBoxForTest);
        NewRun(1.0);
    }
    void TearDown() override
    {
        // Undoes every hook SetUp installed and the scale it set, so no test leaks state into the
        // next.
        ResetIconCacheForTesting();
        SetIconCacheFolderForTesting(CWString());
        SetRcDataSourceForTesting(nullptr);
        SetInputBoxCloser(nullptr);
        SetTesUiScaleFactorForTesting(0);
        ResetDpiScaleForTesting();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    // What the next run of the program sees: nothing loaded yet, the scale read afresh.
    static void NewRun(double scale)
    {
        ResetIconCacheForTesting();
        SetTesUiScaleFactorForTesting(scale);
        ResetDpiScaleForTesting();
    }
    std::string CacheFile() const { return folder_ + "/korvel.svgs"; }
    CTesMem FileBytes() const
    {
        CTesMem bytes;
        bytes.LoadFile(Utf8BytesToText(CacheFile()));
        return bytes;
    }
    bool FileExists() const { return std::filesystem::exists(CacheFile()); }
    void WriteFile(const CTesMem& bytes) const { ASSERT_EQ(bytes.SaveFile(Utf8BytesToText(CacheFile())), 1); }
    // True when the call below leaves the shared drawing's temporary file as it was, i.e. no SVG
    // was handed to the parser.
    template <class Call>
    static bool ParsesNothing(Call call)
    {
        const CWString before = SharedSvgDrawing().GetTemporaryPath();
        call();
        return SharedSvgDrawing().GetTemporaryPath().View() == before.View();
    }

    std::string folder_;
};

TEST_F(IconCache, FirstCallAppendsOneRecordWithItsKey)
{
    CTesMem svg = drawtest::Bytes(drawtest::kRedDisc);
    // The first argument is a resource id, 0 for none; after the bytes come width, height, format,
    // the no-DPI flag and the background colour.
    const CTesMem image = RenderCachedIcon(0, svg, 16, 12, 0, 0, 0);
    ASSERT_FALSE(image.IsEmpty());
    const CTesMem& cache = IconCacheContents();
    // One record: 20 header bytes, then the image. The header fields are length, hash, width 16,
    // height 12 and format 0.
    ASSERT_EQ(cache.GetSize(), 20 + image.GetSize());
    EXPECT_EQ(Int32At(cache, 0), image.GetSize());
    EXPECT_EQ(static_cast<uint32_t>(Int32At(cache, 4)), svg.Hash());
    EXPECT_EQ(Int32At(cache, 8), 16);
    EXPECT_EQ(Int32At(cache, 12), 12);
    EXPECT_EQ(Int32At(cache, 16), 0);
    EXPECT_TRUE(cache.Mid(20, image.GetSize()).Equals(image));
    const drawtest::DecodedImage decoded = drawtest::Decode(image);
    EXPECT_EQ(decoded.width, 16);
    EXPECT_EQ(decoded.height, 12);
}

TEST_F(IconCache, SameKeyIsServedFromTheCacheWhateverTheBackground)
{
    CTesMem svg = drawtest::Bytes(drawtest::kRedDisc);
    const CTesMem first = RenderCachedIcon(0, svg, 16, 16, 0, 0, 0);
    const int64_t size = IconCacheContents().GetSize();
    CTesMem again;
    // The background colour is not part of the key, so another one hits the record made above
    // without parsing and returns the same bytes.
    EXPECT_TRUE(ParsesNothing([&] { again = RenderCachedIcon(0, svg, 16, 16, 0, 0, 0x00FF00FFu); }));
    EXPECT_TRUE(again.Equals(first));
    EXPECT_EQ(IconCacheContents().GetSize(), size);

    // Another format or size is another key.
    const CTesMem bmp = RenderCachedIcon(0, svg, 16, 16, 1, 0, 0);
    EXPECT_EQ(bmp.GetData()[0], 'B');
    RenderCachedIcon(0, svg, 17, 16, 0, 0, 0);
    // Two more records follow, the BMP one and the 17 × 16 one, whose length is read from its own
    // header at offset size + 20 + bmp.GetSize().
    EXPECT_EQ(IconCacheContents().GetSize(), size + 20 + bmp.GetSize() + 20 + Int32At(IconCacheContents(), size + 20 + bmp.GetSize()));
}

TEST_F(IconCache, SizesAreKeyedAndRenderedAfterScaling)
{
    struct Case {
        double scale;
        int32_t noDpi;
        int32_t expected;
    };
    // Sizes are multiplied by the scale: 16 × 1.5 = 24 and 16 × 1.25 = 20. With the no-DPI flag,
    // 1.5 leaves 16, and scale 0.5 also leaves 16, so scales below 1 never shrink icons.
    for (const Case c : {Case{1.0, 0, 16}, Case{1.5, 0, 24}, Case{1.5, 1, 16}, Case{1.25, 0, 20}, Case{0.5, 0, 16}}) {
        NewRun(c.scale);
        CTesMem svg = drawtest::Bytes(drawtest::kRedDisc);
        const int64_t start = IconCacheContents().GetSize();
        const drawtest::DecodedImage image = drawtest::Decode(RenderCachedIcon(0, svg, 16, 16, 0, c.noDpi, 0));
        EXPECT_EQ(image.width, c.expected) << c.scale;
        EXPECT_EQ(image.height, c.expected) << c.scale;
        EXPECT_EQ(Int32At(IconCacheContents(), start + 8), c.expected);
        EXPECT_EQ(Int32At(IconCacheContents(), start + 12), c.expected);
    }
}

TEST_F(IconCache, ResourceIconsFillTheCallersBytes)
{
    CTesMem svg;
    const CTesMem viaBytes = RenderCachedIcon(kDiscResource, svg, 16, 16, 0, 0, 0);
    // With empty bytes and a resource id, the call loads the resource into the caller's bytes and
    // renders them.
    EXPECT_TRUE(svg.Equals(drawtest::Bytes(drawtest::kRedDisc)));
    CTesMem viaResource;
    // RenderResourceIcon reaches the same record without parsing, since its key comes from the
    // same bytes and size.
    EXPECT_TRUE(ParsesNothing([&] { viaResource = RenderResourceIcon(kDiscResource, 16, 16, 0); }));
    EXPECT_TRUE(viaResource.Equals(viaBytes));

    // Bytes the caller holds win over the id.
    CTesMem own = drawtest::Bytes(drawtest::kBlueHalf);
    RenderCachedIcon(kDiscResource, own, 16, 16, 0, 0, 0);
    // The caller's own bytes stay untouched and are rendered instead of the resource.
    EXPECT_TRUE(own.Equals(drawtest::Bytes(drawtest::kBlueHalf)));
}

TEST_F(IconCache, WhatCannotBeParsedIsCachedAsEmpty)
{
    // No resource 0 and no resource 999: both are empty SVG bytes, so one key.
    EXPECT_TRUE(RenderResourceIcon(0, 16, 16, 0).IsEmpty());
    // A header with length 0 and no image: the failed parse is stored, so later calls return empty
    // without parsing again.
    ASSERT_EQ(IconCacheContents().GetSize(), 20);
    EXPECT_EQ(Int32At(IconCacheContents(), 0), 0);
    // Resource 999 also gives empty bytes, so it has the same hash and hits the record made for
    // resource 0.
    EXPECT_TRUE(ParsesNothing([&] { EXPECT_TRUE(RenderResourceIcon(999, 16, 16, 0).IsEmpty()); }));
    EXPECT_EQ(IconCacheContents().GetSize(), 20);

    CTesMem garbage = drawtest::Bytes("<svg");
    EXPECT_TRUE(RenderCachedIcon(0, garbage, 16, 16, 0, 0, 0).IsEmpty());
    const int64_t size = IconCacheContents().GetSize();
    EXPECT_TRUE(ParsesNothing([&] { EXPECT_TRUE(RenderCachedIcon(0, garbage, 16, 16, 0, 0, 0).IsEmpty()); }));
    EXPECT_EQ(IconCacheContents().GetSize(), size);
}

TEST_F(IconCache, SavedOnlyWhenTheContentChanged)
{
    g_inputBoxClosed = 0;
    SaveIconCache();
    EXPECT_FALSE(FileExists());  // an empty cache is never written
    // The closer runs on every save, written or not: once here, three times after the third save
    // below.
    EXPECT_EQ(g_inputBoxClosed, 1);

    CTesMem svg = drawtest::Bytes(drawtest::kRedDisc);
    RenderCachedIcon(0, svg, 16, 16, 0, 0, 0);
    SaveIconCache();
    ASSERT_TRUE(FileExists());
    EXPECT_TRUE(FileBytes().Equals(IconCacheContents()));

    // The file is deleted behind the cache's back; nothing changed since the last save, so it is
    // not rewritten.
    std::filesystem::remove(CacheFile());
    SaveIconCache();
    EXPECT_FALSE(FileExists());  // unchanged since the last save: nothing written
    EXPECT_EQ(g_inputBoxClosed, 3);
}

TEST_F(IconCache, FileIsReusedByTheNextRunAtEachScale)
{
    for (double scale : {1.0, 1.5}) {
        std::filesystem::remove(CacheFile());
        // No file and a fresh run, so the cache holds only this iteration's three records.
        NewRun(scale);
        CTesMem disc = drawtest::Bytes(drawtest::kRedDisc);
        CTesMem half = drawtest::Bytes(drawtest::kBlueHalf);
        const CTesMem small = RenderCachedIcon(0, disc, 16, 16, 0, 0, 0);
        const CTesMem large = RenderCachedIcon(0, half, 48, 48, 0, 0, 0);
        const CTesMem bmp = RenderCachedIcon(0, disc, 24, 24, 1, 0, 0);
        SaveIconCache();
        const CTesMem saved = FileBytes();

        // The second run loads the file, serves all three icons from it and holds exactly the
        // saved bytes; saving unchanged writes the same bytes.
        NewRun(scale);
        EXPECT_TRUE(ParsesNothing([&] {
            EXPECT_TRUE(RenderCachedIcon(0, disc, 16, 16, 0, 0, 0).Equals(small));
            EXPECT_TRUE(RenderCachedIcon(0, half, 48, 48, 0, 0, 0).Equals(large));
            EXPECT_TRUE(RenderCachedIcon(0, disc, 24, 24, 1, 0, 0).Equals(bmp));
        })) << scale;
        EXPECT_TRUE(IconCacheContents().Equals(saved));
        SaveIconCache();
        EXPECT_TRUE(FileBytes().Equals(saved));

        // The other scale asks for other pixel sizes: a new record.
        NewRun(scale == 1.0 ? 1.5 : 1.0);
        RenderCachedIcon(0, disc, 16, 16, 0, 0, 0);
        EXPECT_GT(IconCacheContents().GetSize(), saved.GetSize());
    }
}

TEST_F(IconCache, RecordsWrittenInTheFileFormatAreRead)
{
    // A file made record by record, as any earlier run wrote it.
    const CTesMem svg = drawtest::Bytes(drawtest::kRedDisc);
    // The first record's hash differs; the second carries the SVG's key, and its bytes are
    // returned as stored, never decoded.
    CTesMem file = Record(12345, 16, 16, 0, drawtest::Bytes("other"));
    file.Append(Record(svg.Hash(), 16, 16, 0, drawtest::Bytes("stored image")));
    WriteFile(file);
    CTesMem bytes = svg;
    CTesMem image;
    EXPECT_TRUE(ParsesNothing([&] { image = RenderCachedIcon(0, bytes, 16, 16, 0, 0, 0); }));
    EXPECT_TRUE(image.Equals(drawtest::Bytes("stored image")));
}

// A damaged file never yields a wrong image, never reads outside the buffer, and is written back
// as its whole records plus what the run added.
TEST_F(IconCache, DamagedFilesGiveNoWrongImage)
{
    const CTesMem svg = drawtest::Bytes(drawtest::kRedDisc);
    const IconCacheKey wanted{svg.Hash(), 16, 16, 0};
    CTesMem wantedKey;
    // A header-only record of the wanted key, 20 bytes, used to plant the key inside other bytes.
    AppendIconRecord(wantedKey, wanted, CTesMem());
    const CTesMem good = Record(777, 8, 8, 0, drawtest::Bytes("first image"));

    // The wanted key inside another record's image bytes, with a length in front of it.
    CTesMem planted;
    planted.Append(drawtest::Bytes("junk"));
    // A byte-by-byte scan would meet this header inside the image of record 888; walking record by
    // record skips over it.
    planted.Append(wantedKey.GetData(), 20);
    planted.Append(drawtest::Bytes("not an image"));
    const CTesMem hidden = Record(888, 8, 8, 0, planted);

    auto withTail = [&](const CTesMem& tail) {
        CTesMem bytes = good;
        bytes.Append(tail);
        return bytes;
    };
    CTesMem negative = Record(wanted.svgHash, 16, 16, 0, drawtest::Bytes("bad"));
    const int32_t minusOne = -1;
    // Sets the length field at offset 0 to -1, so the header claims a negative image length.
    std::memcpy(negative.GetData(), &minusOne, 4);
    CTesMem pastEnd = Record(wanted.svgHash, 16, 16, 0, drawtest::Bytes("short"));
    const int32_t huge = 0x7FFFFFFF;
    std::memcpy(pastEnd.GetData(), &huge, 4);
    CTesMem cut = Record(wanted.svgHash, 16, 16, 0, drawtest::Bytes("this image is cut short"));
    // Drops the last 5 bytes, so the stated length reaches past the end.
    cut.SetSize(cut.GetSize() - 5);

    struct Case {
        const char* what;
        CTesMem file;
        int64_t wholeLength;  // the bytes that survive
    };
    // wholeLength counts only the leading whole records; everything from the first broken record
    // on is dropped.
    const Case cases[] = {
        {"empty file", CTesMem(), 0},
        {"key inside another image", withTail(hidden), good.GetSize() + hidden.GetSize()},
        {"negative length", withTail(negative), good.GetSize()},
        {"length past the end", withTail(pastEnd), good.GetSize()},
        {"last record cut short", withTail(cut), good.GetSize()},
        {"stray tail shorter than a header", withTail(drawtest::Bytes("1234567")), good.GetSize()},
        {"key in a header cut short", withTail(wantedKey.Mid(0, 19)), good.GetSize()},
        {"nothing but noise", drawtest::Bytes("\xff\xff\xff\x7f noise noise noise noise noise"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(CacheFile());
        if (!c.file.IsEmpty())
            WriteFile(c.file);
        NewRun(1.0);
        EXPECT_EQ(WholeIconRecordsLength(c.file), c.wholeLength);
        IconCacheImage found;
        // None of the damaged files yields the wanted key, whether missing, planted or in a broken
        // record.
        EXPECT_FALSE(FindIconRecord(c.file, wanted, found));

        CTesMem bytes = svg;
        // The icon is rendered afresh, so the centre pixel has the disc's colour.
        const drawtest::DecodedImage image = drawtest::Decode(RenderCachedIcon(0, bytes, 16, 16, 0, 0, 0));
        EXPECT_EQ(image.width, 16);
        EXPECT_EQ(image.At(8, 8), 0xFF0000FFu);

        SaveIconCache();
        // Guards the read for a case where nothing whole was loaded and no file exists.
        const CTesMem written = c.wholeLength == 0 && !FileExists() ? CTesMem() : FileBytes();
        // The written file is all whole records: the surviving prefix unchanged, then the new
        // record for the wanted key.
        EXPECT_EQ(WholeIconRecordsLength(written), written.GetSize());
        EXPECT_TRUE(written.Mid(0, c.wholeLength).Equals(c.file.Mid(0, c.wholeLength)));
        EXPECT_TRUE(FindIconRecord(written, wanted, found));
    }
}

// Records cut and overwritten at random: the walk stays inside the buffer and every image it
// finds lies within it (run under the sanitizer build).
TEST(IconCacheRecords, MangledBuffersAreWalkedSafely)
{
    // A fixed seed makes the 2000 rounds repeat the same cuts and overwrites each run.
    std::mt19937 random(20261212);
    CTesMem whole;
    for (int32_t i = 0; i < 8; ++i)
        AppendIconRecord(whole, IconCacheKey{static_cast<uint32_t>(i), 16, 16, 0}, CTesMem(nullptr, 7 * i));
    for (int round = 0; round < 2000; ++round) {
        // Each round cuts the buffer at a random length, then overwrites round % 4 random bytes, 0
        // to 3.
        CTesMem bytes = whole.Mid(0, std::uniform_int_distribution<int64_t>(0, whole.GetSize())(random));
        for (int flips = round % 4; flips > 0 && !bytes.IsEmpty(); --flips) {
            const auto at = std::uniform_int_distribution<int64_t>(0, bytes.GetSize() - 1)(random);
            bytes.GetData()[at] = static_cast<uint8_t>(random());
        }
        const int64_t length = WholeIconRecordsLength(bytes);
        ASSERT_GE(length, 0);
        ASSERT_LE(length, bytes.GetSize());
        for (uint32_t i = 0; i < 8; ++i) {
            IconCacheImage image;
            if (FindIconRecord(bytes, IconCacheKey{i, 16, 16, 0}, image)) {
                // Any image found starts after its header and ends within the whole records, so
                // reading it never leaves the buffer.
                ASSERT_GE(image.offset, kIconRecordHeader);
                ASSERT_GE(image.length, 0);
                ASSERT_LE(image.offset + image.length, length);
            }
        }
    }
}

}  // namespace
