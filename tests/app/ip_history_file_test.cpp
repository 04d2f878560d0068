/*
 * Checks the IP history byte format by comparing IpHistoryBytes output with bytes built by hand,
 * then round-trips caches through IpHistoryBytes and ReadIpHistoryBytes. The helpers convert
 * between std::map with u16string texts and IpLocationCacheMap, and between byte vectors and
 * CTesMem, so EXPECT_EQ compares plain standard containers. A fixture with a temporary folder
 * covers SaveIpHistory and LoadIpHistory on real files, including a missing file and writes that
 * must fail.
 */
#include "app/ip_history_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/convert.h"
#include "foundation/hash_keys.h"
#include "temporary_folder.h"

using rg_tessur_app::IpHistoryBytes;
using rg_tessur_app::IpLocationCacheMap;
using rg_tessur_app::LoadIpHistory;
using rg_tessur_app::ReadIpHistoryBytes;
using rg_tessur_app::SaveIpHistory;

namespace {

using Entries = std::map<int64_t, std::u16string>;
using Bytes = std::vector<uint8_t>;

IpLocationCacheMap CacheOf(const Entries& entries)
{
    IpLocationCacheMap cache;
    for (const auto& [key, text] : entries)
        cache[key] = CWString(text);
    return cache;
}

Entries EntriesOf(const IpLocationCacheMap& cache)
{
    Entries entries;
    for (const auto& [key, text] : cache)
        entries[key] = std::u16string(text.View());
    return entries;
}

Bytes BytesOf(const CTesMem& mem)
{
    return Bytes(mem.GetData(), mem.GetData() + mem.GetSize());
}

CTesMem MemOf(const Bytes& bytes)
{
    return CTesMem(bytes.data(), static_cast<int64_t>(bytes.size()));
}

// Writes the key's 8 bytes lowest first, so 7 becomes 07 00 00 00 00 00 00 00.
void AppendKey(Bytes& out, uint64_t key)
{
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<uint8_t>(key >> (8 * i)));
}

// Each UTF-16 unit goes out low byte first, so u"a" becomes 61 00, the same layout as the 0A 00
// separator.
void AppendText(Bytes& out, std::u16string_view text)
{
    for (char16_t unit : text) {
        out.push_back(static_cast<uint8_t>(unit & 0xFF));
        out.push_back(static_cast<uint8_t>(unit >> 8));
    }
}

// Serializes into bytes and parses into an empty cache, so any key or text that is lost or altered
// shows up as a map difference.
Entries ReadBack(const Entries& written)
{
    IpLocationCacheMap read;
    ReadIpHistoryBytes(IpHistoryBytes(CacheOf(written)), read);
    return EntriesOf(read);
}

int64_t Key(std::u16string_view ip)
{
    return rg_Korvel_MingLingJi::TextHash(ip);
}

}  // namespace

TEST(IpHistoryFile, EntriesInKeyOrderSeparatedByLineFeeds)
{
    // Signed order: the negative key first; an empty text is the key alone.
    const Entries entries = {{0x0102030405060708, u"甲乙"}, {-2, u""}, {7, u"a"}};
    Bytes expected;
    // Casting -2 to uint64_t gives FE FF FF FF FF FF FF FF, and this entry comes first because
    // entries are ordered by the signed key.
    AppendKey(expected, static_cast<uint64_t>(-2));
    expected.insert(expected.end(), {0x0A, 0x00});
    AppendKey(expected, 7);
    AppendText(expected, u"a");
    // Separators go only between entries, so none follows the last one.
    expected.insert(expected.end(), {0x0A, 0x00});
    AppendKey(expected, 0x0102030405060708);
    AppendText(expected, u"甲乙");
    EXPECT_EQ(BytesOf(IpHistoryBytes(CacheOf(entries))), expected);
    // An empty cache produces no bytes at all, not even a lone separator.
    EXPECT_TRUE(IpHistoryBytes(IpLocationCacheMap()).IsEmpty());
}

TEST(IpHistoryFile, EveryEntryReadsBackAsWritten)
{
    struct Case {
        const char* what;
        Entries entries;
    };
    // Several cases put 0A 00 inside a key or across the boundary between key and text, where
    // cutting at separators alone would split the entry, so reading back must still recover each
    // entry whole.
    const Case cases[] = {
        {"locations and empty texts",
         {{Key(u"1.1.1.1"), u"中国广东省深圳市\u3000电信"}, {Key(u"2.2.2.2"), u""}, {Key(u"::1"), u"本机"}}},
        {"texts that look like escapes in the plain form", {{1, u"\u010B\u020B"}, {2, u"\u0B0B"}}},
        {"key holding 0A 00", {{0x00000000000A0001, u"甲"}, {5, u"乙"}}},
        {"key holding 0A 00 at its start", {{0x1122334455660000 | 0x000A, u"丙"}}},
        {"key ending in 0A before a text starting with 00", {{0x0A00000000000001, u"一"}, {3, u""}}},
        {"key ending in 0A with an empty text", {{0x0A00000000000001, u""}, {3, u"x"}}},
        {"text holding a line feed", {{Key(u"3.3.3.3"), u"第一行\n第二行"}, {Key(u"4.4.4.4"), u"\n"}}},
        {"text holding 0A 00 across two units", {{9, u"\u0A41\u4100"}}},
        {"text holding U+0000", {{10, u"前\0后"}, {11, std::u16string(1, u'\0')}}},
        {"text holding the escape bytes", {{12, u"\u0B0A\u0A0B\u010B\u020B"}, {13, u"\u0B01"}}},
        {"the extreme keys", {{INT64_MIN, u"最小"}, {-1, u"\n"}, {0, u""}, {INT64_MAX, u"最大"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadBack(c.entries), c.entries) << c.what;
}

TEST(IpHistoryFile, PlainFilesLoadPieceByPiece)
{
    // A file as the plain form cuts it: an entry whose key holds 0A 00 falls apart into a short
    // piece (its bytes zero-extended to a key) and a piece that starts inside the key.
    Bytes file;
    file.insert(file.end(), {0x0A, 0x00});  // an empty first piece
    // The bytes 01 02 before the separator form a short piece, so its key is zero-extended to
    // 0x0201 and its text is empty, while 03 04 05 06 starts the next piece.
    file.insert(file.end(), {0x01, 0x02, 0x0A, 0x00, 0x03, 0x04, 0x05, 0x06});
    AppendText(file, u"甲乙丙");
    file.insert(file.end(), {0x0A, 0x00, 0x0A, 0x00});  // and an empty one between
    AppendKey(file, 42);
    AppendText(file, u"丙");
    file.insert(file.end(), {0x0A, 0x00});
    AppendKey(file, 43);  // a key alone
    file.insert(file.end(), {0x0A, 0x00});  // and a separator at the end

    IpLocationCacheMap cache;
    cache[42] = CWString(u"旧的");
    cache[99] = CWString(u"留下");
    // Entries read from the file replace the cache's value for the same key (42) and leave other
    // keys (99) in place.
    ReadIpHistoryBytes(MemOf(file), cache);

    // The second piece's key is its first 8 bytes, the four loose bytes plus the units of 甲 and 乙,
    // so only 丙 is left as its text.
    Bytes piece = {0x03, 0x04, 0x05, 0x06};
    AppendText(piece, u"甲乙");
    uint64_t pieceKey = 0;
    for (int i = 0; i < 8; ++i)
        pieceKey |= static_cast<uint64_t>(piece[i]) << (8 * i);
    const Entries expected = {{0x0201, u""},
                              {static_cast<int64_t>(pieceKey), u"丙"},
                              {42, u"丙"},
                              {43, u""},
                              {99, u"留下"}};
    EXPECT_EQ(EntriesOf(cache), expected);
}

class IpHistoryOnDisk : public testing::Test {
protected:
    // Joins a relative name onto this test's own temporary folder.
    CWString PathIn(const std::string& relative) const { return folder_.PathOf(relative); }
    apptest::TemporaryFolder folder_;
};

TEST_F(IpHistoryOnDisk, SavedFileLoadsIntoTheCache)
{
    const Entries entries = {{Key(u"1.1.1.1"), u"中国广东省深圳市\u3000电信"}, {0x0A00, u"\n"}};
    const CWString path = PathIn("IP所在地.历史记录");
    // Saving twice to one path checks that the second save replaces the file, so key 1 must be
    // absent after loading.
    ASSERT_TRUE(SaveIpHistory(CacheOf({{1, u"被替换的"}}), path));
    ASSERT_TRUE(SaveIpHistory(CacheOf(entries), path));
    IpLocationCacheMap loaded;
    LoadIpHistory(loaded, path);
    EXPECT_EQ(EntriesOf(loaded), entries);

    // Loading a path that does not exist leaves the existing cache unchanged.
    IpLocationCacheMap untouched = CacheOf({{3, u"在"}});
    LoadIpHistory(untouched, PathIn("missing"));
    EXPECT_EQ(EntriesOf(untouched), (Entries{{3, u"在"}}));
}

TEST_F(IpHistoryOnDisk, FailedWriteIsReportedOnStandardError)
{
    // A plain file named file makes any path below it unwritable, because its parent is not a
    // folder.
    std::ofstream(folder_.Path() + "/file") << "not a folder";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveIpHistory(CacheOf({{1, u"甲"}}), PathIn("file/IP所在地.历史记录")));
    EXPECT_FALSE(SaveIpHistory(CacheOf({{1, u"甲"}}), CWString()));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("file/IP所在地.历史记录"), std::string::npos) << said;
    // The empty path shows up in the message as a pair of double quotes, so the message quotes the
    // path it failed on.
    EXPECT_NE(said.find("\"\""), std::string::npos) << said;
}
