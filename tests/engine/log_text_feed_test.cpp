#include "engine/log_text_feed.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "foundation/text_file.h"

using rg_tessur_app::LogTextFeed;

namespace {

class LogTextFeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Dir = std::filesystem::temp_directory_path() / ("log_text_feed_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    CWString Write(const std::string& bytes)
    {
        const std::filesystem::path path = m_Dir / "log";
        std::ofstream(path, std::ios::binary) << bytes;
        const std::string s = path.string();
        return CWString(std::u16string(s.begin(), s.end()));
    }

    std::filesystem::path m_Dir;
};

// Lines of many lengths, so that piece ends fall everywhere: inside lines, between CR and LF,
// inside multi-byte characters.
std::string Lines(const std::string& unit, const std::string& lineBreak, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += std::to_string(i) + " ";
        for (int k = 0; k < (i * 7) % 23; ++k)
            out += unit;
        out += lineBreak;
    }
    return out;
}

std::string Utf16Le(const std::u16string& text, bool mark)
{
    std::string out = mark ? "\xFF\xFE" : "";
    for (char16_t u : text) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

std::string Utf16Be(const std::u16string& text)
{
    std::string out = "\xFE\xFF";
    for (char16_t u : text) {
        out += static_cast<char>(u >> 8);
        out += static_cast<char>(u & 0xFF);
    }
    return out;
}

std::u16string Widen(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

}  // namespace

// Read in small pieces, the feed gives the text, charset and line-break facts that reading the
// whole file at once gives, and every piece but the last ends with a whole line.
TEST_F(LogTextFeedTest, PiecesAddUpToTheWholeFile)
{
    const std::string longLine(50000, 'x');
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"ascii LF", Lines("ab c", "\n", 3000)},
        {"utf-8 CRLF", Lines("\xE4\xB8\xAD\xF0\x9F\x98\x80 ", "\r\n", 3000)},
        {"utf-8 with mark", "\xEF\xBB\xBF" + Lines("\xC3\xA9", "\n", 2000)},
        {"system charset", Lines("\xD6\xD0\xCE\xC4 ", "\r\n", 2000)},
        {"CR only", Lines("q", "\r", 3000)},
        {"mixed breaks", Lines("m", "\r\n", 1000) + Lines("n", "\n", 1000) + "a\rb\rc"},
        {"long line", Lines("s", "\n", 100) + longLine + "\n" + longLine + Lines("t", "\n", 100)},
        {"utf-16le with mark", Utf16Le(Widen(Lines("u\x01", "\r\n", 2000)), true)},
        {"utf-16le without mark", Utf16Le(Widen(Lines("v", "\n", 2000)), false)},
        {"utf-16be", Utf16Be(Widen(Lines("w", "\r\n", 2000)))},
        // Characters whose bytes hold 0x0D or 0x0A make the read cut inside lines again and
        // again; the lines that span many pieces must come out whole.
        {"utf-16le lines over many pieces",
         Utf16Le(u"x" + std::u16string(20000, u'\u4E0D') + u"\r\n" + std::u16string(5000, u'\u0D0A') + u"\r" +
                     std::u16string(3000, u'\u0A0D') + u"\n",
                 true)},
        {"no break at all", std::string(30000, 'z')},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CWString path = Write(c.bytes);
        CWString wholeText;
        CWString wholeCharset;
        ASSERT_EQ(rg_Korvel_MingLingJi::ReadTextFileAsText(wholeText, path, wholeCharset), 1);

        for (const int64_t readSize : {int64_t{1000}, int64_t{4097}, LogTextFeed::kReadSize}) {
            LogTextFeed feed(readSize);
            int pauses = 0;
            ASSERT_EQ(feed.Load(path, [&] { return ++pauses > 0; }), LogTextFeed::Outcome::Read);
            EXPECT_EQ(feed.Charset(), wholeCharset);
            const std::u16string_view whole = wholeText.View();

            // Every piece but the last ends at a line end: LF, or a CR that no LF follows.
            std::u16string joined;
            CWString piece;
            while (feed.Next(piece)) {
                if (!joined.empty()) {
                    EXPECT_TRUE(joined.back() == u'\n' || joined.back() == u'\r');
                    if (joined.back() == u'\r' && !piece.IsEmpty())
                        EXPECT_NE(piece.View().front(), u'\n');
                }
                joined += piece.View();
                feed.ForgetRead();
            }
            EXPECT_TRUE(joined == whole) << readSize;
            if (readSize == 1000 && c.bytes.size() > 10000)
                EXPECT_GT(pauses, 10);
        }
    }
}

TEST_F(LogTextFeedTest, RewindGivesThePiecesAgain)
{
    const CWString path = Write(Lines("r", "\n", 500));
    LogTextFeed feed(512);
    ASSERT_EQ(feed.Load(path, [] { return true; }), LogTextFeed::Outcome::Read);
    CWString piece;
    std::u16string first;
    std::u16string again;
    for (int i = 0; i < 3 && feed.Next(piece); ++i)
        first += piece.View();
    feed.Rewind();
    for (int i = 0; i < 3 && feed.Next(piece); ++i)
        again += piece.View();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, again);
}

// The pieces are read again from the file when they are wanted. A file that grows meanwhile
// gives the text it had when it was loaded. One that is cut short, or cut short and written
// again (a rotation while the server writes on), gives its pieces up to the first one whose
// bytes it no longer holds, then ends and says that a read failed.
TEST_F(LogTextFeedTest, AFileThatChangesAfterLoadingGivesWhatItHeldOrEndsEarly)
{
    const std::string text = Lines("g", "\n", 800);
    enum class Change { Grown, Cut, Rewritten };
    for (const Change change : {Change::Grown, Change::Cut, Change::Rewritten}) {
        const CWString path = Write(text);
        LogTextFeed feed(700);
        ASSERT_EQ(feed.Load(path, [] { return true; }), LogTextFeed::Outcome::Read);
        ASSERT_GT(feed.PieceCount(), 4u);
        const std::filesystem::path file = m_Dir / "log";
        switch (change) {
        case Change::Grown:
            std::ofstream(file, std::ios::binary | std::ios::app) << "appended line\n";
            break;
        case Change::Cut:
            std::filesystem::resize_file(file, text.size() / 2);
            break;
        case Change::Rewritten:
            // The same length, so that only the bytes tell the change.
            std::ofstream(file, std::ios::binary)
                << text.substr(0, text.size() / 2)
                << Lines("h", "\n", 800).substr(0, text.size() - text.size() / 2);
            break;
        }
        std::u16string joined;
        CWString piece;
        while (feed.Next(piece))
            joined += piece.View();
        if (change == Change::Grown) {
            EXPECT_TRUE(joined == Widen(text));
            EXPECT_FALSE(feed.ReadFailed());
            continue;
        }
        EXPECT_GT(joined.size(), text.size() / 4);
        EXPECT_LE(joined.size(), text.size() / 2);
        EXPECT_TRUE(Widen(text).starts_with(joined));
        EXPECT_TRUE(feed.ReadFailed());
        LogTextFeed::Scratch scratch;
        std::u16string_view last;
        EXPECT_FALSE(feed.PieceText(feed.PieceCount() - 1, scratch, last));
    }
}

// A copytruncate rotation leaves zero bytes in front of the text; they are no part of it and
// do not make it look like UTF-16.
TEST_F(LogTextFeedTest, LeadingZeroBytesGoAsWhenTheWholeFileIsRead)
{
    const std::string utf8 = Lines("\xC3\xA9", "\n", 300);
    const std::string utf16be = Utf16Be(Widen(Lines("b", "\n", 300))).substr(2);
    for (const std::string& text : {utf8, utf16be, "\n" + utf8, std::string()}) {
        for (const size_t zeros : {size_t{1}, size_t{2}, size_t{3}, size_t{1023}, size_t{1024}, size_t{5001}}) {
            const CWString path = Write(std::string(zeros, '\0') + text);
            CWString wholeText;
            CWString wholeCharset;
            ASSERT_EQ(rg_Korvel_MingLingJi::ReadTextFileAsText(wholeText, path, wholeCharset), 1);
            for (const int64_t readSize : {int64_t{1}, int64_t{2}, int64_t{1000}, int64_t{1024}}) {
                LogTextFeed feed(readSize);
                ASSERT_EQ(feed.Load(path, [] { return true; }), LogTextFeed::Outcome::Read);
                EXPECT_EQ(feed.Charset(), wholeCharset) << zeros << " " << readSize;
                std::u16string joined;
                CWString piece;
                while (feed.Next(piece))
                    joined += piece.View();
                EXPECT_TRUE(joined == wholeText.View()) << zeros << " " << readSize;
            }
        }
    }
}

TEST_F(LogTextFeedTest, StopsWhenThePauseSaysSoAndRefusesWhatIsNoRegularFile)
{
    const CWString path = Write(Lines("s", "\n", 2000));
    LogTextFeed stopped(1000);
    int pauses = 0;
    EXPECT_EQ(stopped.Load(path, [&] { return ++pauses < 3; }), LogTextFeed::Outcome::Stopped);
    EXPECT_EQ(pauses, 3);

    LogTextFeed missing;
    const std::string folder = m_Dir.string();
    EXPECT_EQ(missing.Load(CWString(std::u16string(folder.begin(), folder.end())), [] { return true; }),
              LogTextFeed::Outcome::Unreadable);
    const std::filesystem::path fifo = m_Dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string fifoPath = fifo.string();
    LogTextFeed pipe;
    EXPECT_EQ(pipe.Load(CWString(std::u16string(fifoPath.begin(), fifoPath.end())), [] { return true; }),
              LogTextFeed::Outcome::Unreadable);
    EXPECT_EQ(LogTextFeed().Load(CWString(u"/no/such/file"), [] { return true; }),
              LogTextFeed::Outcome::Unreadable);
}

// The first bytes tell an archive or a binary file from a log before anything is decoded.
// Zero bytes of UTF-16 text and the zero run of a copy-and-truncate rotation are no sign of one.
TEST_F(LogTextFeedTest, FirstBytesTellArchivesAndBinaryFilesFromText)
{
    using Outcome = LogTextFeed::Outcome;
    const std::string log = Lines("a", "\n", 50);
    const std::string bzip2Block("BZh91AY&SY\x01\x02", 12);
    const struct {
        const char* name;
        std::string bytes;
        Outcome outcome;
    } cases[] = {
        {"gzip", std::string("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03", 10) + log, Outcome::Compressed},
        {"bzip2", bzip2Block + log, Outcome::Compressed},
        {"empty bzip2", std::string("BZh9\x17\x72\x45\x38\x50\x90\x00\x00\x00\x00", 14), Outcome::Compressed},
        {"xz", std::string("\xFD" "7zXZ\x00\x00\x04", 8) + log, Outcome::Compressed},
        {"zstd", std::string("\x28\xB5\x2F\xFD\x24\x00", 6) + log, Outcome::Compressed},
        {"zip", std::string("PK\x03\x04\x14\x00", 6) + log, Outcome::Compressed},
        {"empty zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'), Outcome::Compressed},
        {"gzip behind a zero run", std::string(4096, '\0') + "\x1F\x8B\x08" + log, Outcome::Compressed},
        {"program", std::string("\x7F" "ELF\x02\x01\x01\x00\x00\x00", 10) + log, Outcome::Binary},
        {"a few zero bytes", "1.2.3.4 - -" + std::string(3, '\0') + log, Outcome::Binary},
        {"control bytes", "GIF89a\x01\x01\x80" + log, Outcome::Binary},
        {"control byte near the end of the first KiB", std::string(1000, 'x') + "\x03" + log, Outcome::Binary},
        {"control byte behind the first KiB", std::string(1030, 'x') + "\x03" + log, Outcome::Read},
        {"text starting BZh", "BZh9 is no archive\n" + log, Outcome::Read},
        {"tabs, page breaks, escapes and an end mark", "a\tb\x0B\x0C\x1B[0m\r\n" + log + "\x1A", Outcome::Read},
        {"utf-16le without mark", Utf16Le(Widen(log), false), Outcome::Read},
        {"utf-16be without mark", Utf16Be(Widen(log)).substr(2), Outcome::Read},
        {"utf-16le with control units", Utf16Le(Widen("\x01\x02" + log), true), Outcome::Read},
        {"gbk", Lines("\xD6\xD0\xCE\xC4 ", "\r\n", 20), Outcome::Read},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CWString path = Write(c.bytes);
        for (const int64_t readSize : {int64_t{3}, LogTextFeed::kReadSize}) {
            LogTextFeed feed(readSize);
            EXPECT_EQ(feed.Load(path, [] { return true; }), c.outcome) << readSize;
        }
    }
}
