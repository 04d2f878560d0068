#include "foundation/text_file.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "base/convert.h"
#include "support/mem_bytes.h"
#include "support/named_pipe.h"
#include "support/test_data.h"

namespace {

using namespace rg_Korvel_MingLingJi;
namespace fs = std::filesystem;

std::string Utf8(std::u16string_view text) { return webtest::Bytes(TextToUtf8Bytes(text)); }

class TextFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("charsets_text_file_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    CWString Path(const std::string& name) const
    {
        const std::string native = (dir_ / name).string();
        return Utf8BytesToText(native);
    }
    void Put(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string Get(const std::string& name) const
    {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Reads a file with detection and returns its text, charset and mark flag.
    struct Read {
        int ok;
        std::u16string text;
        std::u16string charset;
        bool hasBom;
    };
    Read ReadDetected(const std::string& name, std::u16string_view charsetIn = u"",
                      std::u16string_view defaultCharset = u"") const
    {
        CWString charset(charsetIn);
        CWString text;
        bool hasBom = true;
        int ok = ReadTextFileAsText(text, Path(name), charset, &hasBom, defaultCharset);
        // The byte form must agree with the text form.
        CWString charset2(charsetIn);
        CTesMem bytes;
        bool hasBom2 = true;
        EXPECT_EQ(ReadTextFileWithCharset(bytes, Path(name), charset2, &hasBom2, nullptr, defaultCharset), ok);
        EXPECT_EQ(Utf16BytesToText(bytes), text);
        EXPECT_EQ(charset2, charset);
        EXPECT_EQ(hasBom2, hasBom);
        return {ok, std::u16string(text.View()), std::u16string(charset.View()), hasBom};
    }

    fs::path dir_;
};

TEST_F(TextFile, ReadsInTheDetectedCharset)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string text;
        std::u16string charset;
        bool hasBom;
    };
    const std::string zeroRun(4096, '\0');
    const Case cases[] = {
        {"only a utf-8 mark", "\xEF\xBB\xBF", u"", u"UTF-8", true},
        {"utf-8 with mark", "\xEF\xBB\xBF\xE4\xB8\xAD", u"中", u"UTF-8", true},
        {"utf-16le with mark", std::string("\xFF\xFE\x2D\x4E" "a\0", 6), u"中a", u"UTF-16", true},
        {"utf-16be with mark", std::string("\xFE\xFF\x4E\x2D\0a", 6), u"中a", u"UTF-16BE", true},
        {"utf-16le without mark", std::string("a\0b\0", 4), u"ab", u"UTF-16", false},
        {"utf-16be without mark", std::string("\0a\0b", 4), u"ab", u"UTF-16BE", false},
        {"pure ascii", "GET / 200\r\n", u"GET / 200\r\n", u"GBK", false},
        {"gbk", "\xD6\xD0\xCE\xC4\n", u"中文\n", u"GBK", false},
        {"utf-8 without mark", "\xE4\xB8\xAD\xE6\x96\x87\n", u"中文\n", u"UTF-8", false},
        {"empty", "", u"", u"GBK", false},
        // Log rotation by copy and truncate leaves the old length of the log as zero bytes in
        // front of what the server writes next. They are no sign of UTF-16.
        {"ascii after an even zero run", zeroRun + "1.2.3.4 - -\n", u"1.2.3.4 - -\n", u"GBK", false},
        {"ascii after an odd zero run", zeroRun + '\0' + "1.2.3.4 - -\n", u"1.2.3.4 - -\n", u"GBK", false},
        {"utf-8 after a zero run", zeroRun + "\xE4\xB8\xAD\n", u"中\n", u"UTF-8", false},
        {"utf-8 with mark after a zero run", zeroRun + "\xEF\xBB\xBF" "a", u"a", u"UTF-8", true},
        {"utf-16le after a zero run", zeroRun + std::string("a\0b\0", 4), u"ab", u"UTF-16", false},
        {"utf-16be after a zero run", zeroRun + std::string("\0a\0b", 4), u"ab", u"UTF-16BE", false},
        {"only zeros", zeroRun, u"", u"GBK", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put("f.log", c.bytes);
        const Read r = ReadDetected("f.log");
        EXPECT_EQ(r.ok, 1);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.charset, c.charset);
        EXPECT_EQ(r.hasBom, c.hasBom);
    }
    // The raw bytes stay as the file holds them.
    Put("f.log", zeroRun + "x");
    CWString charset;
    CTesMem bytes, raw;
    ASSERT_EQ(ReadTextFileWithCharset(bytes, Path("f.log"), charset, nullptr, &raw), 1);
    EXPECT_EQ(raw.GetSize(), 4097);
}

TEST_F(TextFile, NamedCharsetsAndDefaults)
{
    Put("a.log", "\xEF\xBB\xBF" "abc");
    Read r = ReadDetected("a.log", u"utf-8");
    EXPECT_EQ(r.text, u"abc");
    EXPECT_TRUE(r.hasBom);

    Put("b.log", std::string("\xFE\xFF\0x", 4));
    r = ReadDetected("b.log", u"UTF-16BE");
    EXPECT_EQ(r.text, u"x");
    EXPECT_TRUE(r.hasBom);

    // A named charset without its mark converts from the first byte.
    Put("c.log", "\xA4\xA4");
    r = ReadDetected("c.log", u"big5");
    EXPECT_EQ(r.text, u"中");
    EXPECT_FALSE(r.hasBom);

    // "系统默认" and "默认" are no default at all.
    Put("d.log", "\xA4\xA4");
    EXPECT_EQ(ReadDetected("d.log", u"", u"BIG5").charset, u"BIG5");
    EXPECT_EQ(ReadDetected("d.log", u"", u"系统默认").charset, u"GBK");
    EXPECT_EQ(ReadDetected("d.log", u"", u"默认").charset, u"GBK");
}

TEST_F(TextFile, MissingFileIsNotAnEmptyFile)
{
    Put("empty.log", "");
    EXPECT_EQ(ReadDetected("empty.log").ok, 1);
    const Read missing = ReadDetected("missing.log");
    EXPECT_EQ(missing.ok, 0);
    EXPECT_EQ(missing.text, u"");
    EXPECT_FALSE(missing.hasBom);
    // A folder cannot be read as a file either.
    CWString charset;
    CTesMem bytes;
    EXPECT_EQ(ReadTextFileWithCharset(bytes, Path(""), charset), 0);
}

// A file that cannot be read reads as no bytes, and the charset to find is found for those: the
// default, else the system charset ("GBK" here). A charset named by the caller stays.
TEST_F(TextFile, UnreadableFilesStillNameACharset)
{
    struct Case {
        const char* name;
        std::u16string_view charset;
        std::u16string_view defaultCharset;
        std::u16string_view found;
    };
    const Case cases[] = {
        {"missing.log", u"", u"", u"GBK"},
        {"missing.log", u"", u"BIG5", u"BIG5"},
        {"missing.log", u"", u"系统默认", u"GBK"},
        {"missing.log", u"utf-8", u"BIG5", u"utf-8"},
        {"", u"", u"BIG5", u"BIG5"},  // the folder itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + Utf8(c.defaultCharset));
        const Read r = ReadDetected(c.name, c.charset, c.defaultCharset);
        EXPECT_EQ(r.ok, 0);
        EXPECT_EQ(r.charset, c.found);
        EXPECT_FALSE(r.hasBom);
    }
}

// "系统默认" and "默认" are cleared in the caller's variable; any other default stays.
TEST_F(TextFile, NoDefaultNamesAreClearedInTheCallersVariable)
{
    Put("a.log", "\xA4\xA4");
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"系统默认", u""}, {u"默认", u""}, {u"BIG5", u"BIG5"}, {u" 默认", u" 默认"}};
    for (const auto& [given, left] : cases) {
        SCOPED_TRACE(Utf8(given));
        CWString defaultCharset(given);
        CWString charset;
        CTesMem bytes;
        ReadTextFileWithCharset(bytes, Path("a.log"), charset, nullptr, nullptr, defaultCharset);
        EXPECT_EQ(defaultCharset, left);
        defaultCharset = CWString(given);
        CWString text;
        CWString charset2;
        ReadTextFileAsText(text, Path("a.log"), charset2, nullptr, defaultCharset);
        EXPECT_EQ(defaultCharset, left);
        // Detected with the default as it was cleared: "GBK", the system charset, for no default.
        EXPECT_EQ(charset2, left.empty() ? u"GBK" : left);
        EXPECT_EQ(charset, charset2);
    }
}

// Only a regular file is read: opening a named pipe waits for a writer that may never come, and
// a device such as /dev/zero never ends.
TEST_F(TextFile, OnlyRegularFilesAreRead)
{
    {
        NamedPipe pipe((dir_ / "pipe.log").string());
        ASSERT_TRUE(pipe.IsMade());
        const Read r = ReadDetected("pipe.log");
        EXPECT_EQ(r.ok, 0);
        EXPECT_FALSE(pipe.WasOpenedForReading());
    }
    // A device, here one that reads empty (/dev/zero would read forever before the refusal).
    fs::create_symlink("/dev/null", dir_ / "device.log");
    EXPECT_EQ(ReadDetected("device.log").ok, 0);
    // A link to a regular file is read as the file.
    Put("real.log", "abc");
    fs::create_symlink(dir_ / "real.log", dir_ / "link.log");
    EXPECT_EQ(ReadDetected("link.log").text, u"abc");
}

TEST_F(TextFile, NulRunInsideAnIisLogKeepsTheRest)
{
    SKIP_WITHOUT_TEST_DATA("iis-w3c/u_ex091107_iis70_crlf.log");
    const std::string log = ReadTestData("iis-w3c/u_ex091107_iis70_crlf.log");
    ASSERT_GT(log.size(), 1000u);
    const size_t middle = log.find("\r\n", log.size() / 2) + 2;
    Put("nul.log", log.substr(0, middle) + std::string(4096, '\0') + log.substr(middle));

    const Read r = ReadDetected("nul.log");
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(r.charset, u"GBK");
    EXPECT_EQ(r.text, std::u16string(log.begin(), log.end()));

    // The same in a UTF-8 log and in a UTF-16 log.
    Put("nul8.log", "\xE4\xB8\xAD\n" + std::string(100, '\0') + "tail\n");
    EXPECT_EQ(ReadDetected("nul8.log").text, u"中\ntail\n");
    Put("nul16.log", std::string("\xFF\xFE" "a\0\0\0\0\0b\0", 10));
    EXPECT_EQ(ReadDetected("nul16.log").text, u"ab");
}

TEST_F(TextFile, WritesWithTheCharsetsMark)
{
    struct Case {
        std::u16string charset;
        std::string bytes;
    };
    const Case cases[] = {
        {u"UTF-8", "\xEF\xBB\xBF\xE4\xB8\xAD"},
        {u"UTF8", "\xEF\xBB\xBF\xE4\xB8\xAD"},
        {u"UTF-16", "\xFF\xFE\x2D\x4E"},
        {u"UTF-16BE", "\xFE\xFF\x4E\x2D"},
        {u"GBK", "\xD6\xD0"},
        {u"ANSI", "\xD6\xD0"},
        {u"big5", "\xA4\xA4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.charset.begin(), c.charset.end()));
        EXPECT_EQ(WriteTextFileWithCharset(u"中", Path("w.txt"), c.charset), 1);
        EXPECT_EQ(Get("w.txt"), c.bytes);
        if (c.charset != u"ANSI" && c.charset != u"UTF8") {
            const Read r = ReadDetected("w.txt", c.charset);
            EXPECT_EQ(r.text, u"中");
        }
    }
}

TEST_F(TextFile, RoundTripsThroughFiles)
{
    const std::u16string text = u"第一行\r\n第二行 two\r\n";
    for (const char16_t* charset : {u"GBK", u"BIG5", u"UTF-16BE", u"UTF-8", u"GB18030"}) {
        SCOPED_TRACE(std::u16string_view(charset).size());
        ASSERT_EQ(WriteTextFileWithCharset(text, Path("r.txt"), charset), 1);
        EXPECT_EQ(ReadDetected("r.txt", charset).text, text);
    }
}

TEST_F(TextFile, FailedWritesKeepTheOldFile)
{
    Put("keep.txt", "old");
    EXPECT_EQ(WriteTextFileWithCharset(u"new", Path("keep.txt"), u"no-such-charset"), 0);
    EXPECT_EQ(Get("keep.txt"), "old");

    fs::create_directories(dir_ / "folder");
    EXPECT_EQ(WriteBytesToFile(Path("folder"), CTesMem("x", 1)), 0);
    EXPECT_TRUE(fs::is_directory(dir_ / "folder"));

    // A folder in the way of the path: nothing can be written, and nothing is left behind.
    Put("plain", "p");
    EXPECT_EQ(WriteBytesToFile(Path("plain/inner.txt"), CTesMem("x", 1)), 0);
    EXPECT_EQ(Get("plain"), "p");
    EXPECT_EQ(WriteBytesToFile(CWString(), CTesMem("x", 1)), 0);

    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3);
}

TEST_F(TextFile, WriteReplacesAndCreatesFolders)
{
    Put("r.txt", "a much longer old content");
    fs::permissions(dir_ / "r.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(WriteBytesToFile(Path("r.txt"), CTesMem("new", 3)), 1);
    EXPECT_EQ(Get("r.txt"), "new");
    EXPECT_EQ(fs::status(dir_ / "r.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    ASSERT_EQ(WriteBytesToFile(Path("one/two/f.bin"), CTesMem("\0\1", 2)), 1);
    EXPECT_EQ(Get("one/two/f.bin"), std::string("\0\1", 2));
    ASSERT_EQ(WriteBytesToFile(Path("empty.bin"), CTesMem()), 1);
    EXPECT_TRUE(fs::exists(dir_ / "empty.bin"));
    EXPECT_EQ(fs::file_size(dir_ / "empty.bin"), 0u);
}

// Text files are replaced like every other file: a symbolic link stays a link.
TEST_F(TextFile, WritingThroughALinkKeepsTheLink)
{
    Put("target.txt", "old");
    fs::create_symlink("target.txt", dir_ / "link.txt");
    ASSERT_EQ(WriteTextFileWithCharset(u"new", Path("link.txt"), u"UTF-8"), 1);
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
    EXPECT_EQ(Get("target.txt"), "\xEF\xBB\xBFnew");
}

}  // namespace
