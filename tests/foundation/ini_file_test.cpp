#include "foundation/ini_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/convert.h"
#include "support/unprivileged_file_access.h"

using namespace rg_Korvel_MingLingJi;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) /
                 ("ini_file_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = Path("软件配置.ini");
    }
    void TearDown() override { fs::remove_all(folder); }

    CWString Path(const std::string& name) const
    {
        return Utf8BytesToText(std::string_view((folder / name).string()));
    }
    std::string Native(const CWString& p) const { return TextToNativePath(p.View()); }

    static CTesMem Utf16File(std::u16string_view text)
    {
        CTesMem bytes;
        bytes.AppendBytes({0xFF, 0xFE});
        bytes.Append(text.data(), static_cast<int64_t>(text.size() * 2));
        return bytes;
    }
    void WriteFile(const CWString& p, const CTesMem& bytes) { ASSERT_EQ(bytes.SaveFile(p), 1); }
    CTesMem ReadFile(const CWString& p)
    {
        CTesMem bytes;
        bytes.LoadFile(p);
        return bytes;
    }
    // Moves the file's modification time into the past, so that any rewrite shows.
    void AgeFile(const CWString& p)
    {
        fs::last_write_time(Native(p), fs::file_time_type::clock::now() - std::chrono::hours(24));
    }
    fs::file_time_type ModifiedAt(const CWString& p) { return fs::last_write_time(Native(p)); }

    fs::path folder;
    CWString path;
};

// Sections and keys in code-unit order ("主" U+4E3B before "其" U+5176), "\r\n" after every line.
constexpr std::u16string_view kSortedText =
    u"[主界面]\r\n组合框网站首页地址.内容=http://example.test/\r\n自定义=第一行\x1e第二行\r\n"
    u"[其他]\r\n键=值\r\n";

}  // namespace

TEST_F(IniFileTest, NormalisedFileRoundTripsByteForByteWithoutRewrite)
{
    CTesMem original = Utf16File(kSortedText);
    WriteFile(path, original);
    AgeFile(path);
    auto before = ModifiedAt(path);

    rg_KorvelPeiZhiLei ini;
    EXPECT_EQ(ini.Load(path), 1);
    ini.SetCurrentSection(u"主界面");
    EXPECT_EQ(ini.ReadMultiLineValue(u"自定义", u"").View(), u"第一行\r\n第二行");
    CWString text;
    ini.ToText(text);
    EXPECT_EQ(text.View(), kSortedText);

    EXPECT_TRUE(ini.Save());
    EXPECT_EQ(ModifiedAt(path), before);
    EXPECT_TRUE(ReadFile(path).Equals(original));
}

TEST_F(IniFileTest, SavedFileHasMarkSortedLinesAndRecordSeparators)
{
    rg_KorvelPeiZhiLei ini;
    ini.SetCurrentSection(u"b");
    ini.WriteMultiLineValue(u"多行", u"一\r\n二\r\n");
    ini.WriteValue(u"a", u"z", u"1");
    ini.WriteValue(u"a", u"y", u"2");
    CWString target = path;
    EXPECT_TRUE(ini.Save(target));
    CTesMem expected = Utf16File(u"[a]\r\ny=2\r\nz=1\r\n[b]\r\n多行=一\x1e二\x1e\r\n");
    EXPECT_TRUE(ReadFile(path).Equals(expected));

    rg_KorvelPeiZhiLei again;
    again.Load(path);
    again.SetCurrentSection(u"b");
    EXPECT_EQ(again.ReadMultiLineValue(u"多行", u"").View(), u"一\r\n二\r\n");
}

TEST_F(IniFileTest, UnnormalisedFileIsRewrittenOnceThenLeftAlone)
{
    WriteFile(path, Utf16File(u"\n[z]\nb=2\na=1\n\n[a]\nk=v\n[empty]\n"));
    rg_KorvelPeiZhiLei ini;
    ini.Load(path);
    EXPECT_TRUE(ini.Save());
    EXPECT_TRUE(ReadFile(path).Equals(Utf16File(u"[a]\r\nk=v\r\n[z]\r\na=1\r\nb=2\r\n")));

    AgeFile(path);
    auto before = ModifiedAt(path);
    EXPECT_TRUE(ini.Save());
    EXPECT_EQ(ModifiedAt(path), before);
}

TEST_F(IniFileTest, ChangedValueIsWrittenAndUnchangedSaveWritesNothing)
{
    WriteFile(path, Utf16File(u"[s]\r\nk=1\r\n"));
    rg_KorvelPeiZhiLei ini;
    ini.Load(path);
    AgeFile(path);
    auto aged = ModifiedAt(path);

    ini.WriteValue(u"s", u"k", u"1");  // the same value: content unchanged
    EXPECT_TRUE(ini.Save());
    EXPECT_EQ(ModifiedAt(path), aged);

    ini.WriteValue(u"s", u"k", u"2");
    EXPECT_TRUE(ini.Save());
    EXPECT_NE(ModifiedAt(path), aged);
    EXPECT_TRUE(ReadFile(path).Equals(Utf16File(u"[s]\r\nk=2\r\n")));
}

TEST_F(IniFileTest, MissingFileLoadsEmptyAndEmptySaveWritesNothing)
{
    rg_KorvelPeiZhiLei ini;
    EXPECT_EQ(ini.Load(path), 1);
    EXPECT_EQ(ini.GetFilePath(), path);
    EXPECT_EQ(ini.GetContentDigest().View(), u"da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_TRUE(ini.Save());
    EXPECT_FALSE(fs::exists(Native(path)));

    ini.WriteValue(u"s", u"k", u"v");
    CWString empty;
    EXPECT_TRUE(ini.Save(empty));
    EXPECT_EQ(empty, path);  // the remembered path comes back to the caller
    EXPECT_TRUE(fs::exists(Native(path)));
}

TEST_F(IniFileTest, SaveWithoutAnyPathFails)
{
    rg_KorvelPeiZhiLei ini;
    ini.WriteValue(u"s", u"k", u"v");
    EXPECT_FALSE(ini.Save());
}

TEST_F(IniFileTest, GivenPathIsUsedButNotRemembered)
{
    WriteFile(path, Utf16File(u"[s]\r\nk=1\r\n"));
    rg_KorvelPeiZhiLei ini;
    ini.Load(path);
    ini.WriteValue(u"s", u"k", u"2");
    CWString other = Path("other.ini");
    EXPECT_TRUE(ini.Save(other));
    EXPECT_EQ(ini.GetFilePath(), path);
    EXPECT_TRUE(ReadFile(other).Equals(Utf16File(u"[s]\r\nk=2\r\n")));
    EXPECT_TRUE(ReadFile(path).Equals(Utf16File(u"[s]\r\nk=1\r\n")));
}

TEST_F(IniFileTest, FailedSaveIsReportedAndRetriedByTheNextSave)
{
    WriteFile(path, Utf16File(u"[s]\r\nk=1\r\n"));
    rg_KorvelPeiZhiLei ini;
    ini.Load(path);
    ini.WriteValue(u"s", u"k", u"2");
    CWString digest = ini.GetContentDigest();

    // A folder where the file should be makes the write fail.
    fs::remove(Native(path));
    fs::create_directory(Native(path));
    EXPECT_FALSE(ini.Save());
    EXPECT_EQ(ini.GetContentDigest(), digest);

    fs::remove(Native(path));
    EXPECT_TRUE(ini.Save());
    EXPECT_TRUE(ReadFile(path).Equals(Utf16File(u"[s]\r\nk=2\r\n")));
}

TEST_F(IniFileTest, FailedWriteLeavesTheOldFile)
{
    WriteFile(path, Utf16File(u"[s]\r\nk=1\r\n"));
    rg_KorvelPeiZhiLei ini;
    ini.Load(path);
    ini.WriteValue(u"s", u"k", u"2");
    // The new file cannot be put in place of a folder; the old file elsewhere stays whole.
    CWString folderPath = Path("folder.ini");
    fs::create_directory(Native(folderPath));
    EXPECT_FALSE(ini.Save(folderPath));
    EXPECT_TRUE(fs::is_directory(Native(folderPath)));
    EXPECT_TRUE(ReadFile(path).Equals(Utf16File(u"[s]\r\nk=1\r\n")));
    // Nothing is left beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, 2);
}

struct CharsetCase {
    const char* name;
    std::vector<uint8_t> bytes;
    std::u16string_view value;
};

TEST_F(IniFileTest, FilesInOtherCharsetsAreReadByWhatTheyAre)
{
    // "[s]\r\nk=值\r\n" in several encodings (值 is U+503C), and "k=中值" in GBK (D6 D0 D6 B5,
    // which is not UTF-8).
    const CharsetCase cases[] = {
        {"UTF-8", {'[', 's', ']', '\r', '\n', 'k', '=', 0xE5, 0x80, 0xBC, '\r', '\n'}, u"值"},
        {"UTF-8 with mark", {0xEF, 0xBB, 0xBF, '[', 's', ']', '\r', '\n', 'k', '=', 0xE5, 0x80, 0xBC, '\r', '\n'}, u"值"},
        {"GBK", {'[', 's', ']', '\r', '\n', 'k', '=', 0xD6, 0xD0, 0xD6, 0xB5, '\r', '\n'}, u"中值"},
        {"UTF-16LE without mark", {'[', 0, 's', 0, ']', 0, '\r', 0, '\n', 0, 'k', 0, '=', 0, 0x3C, 0x50, '\r', 0, '\n', 0}, u"值"},
        {"UTF-16BE without mark", {0, '[', 0, 's', 0, ']', 0, '\r', 0, '\n', 0, 'k', 0, '=', 0x50, 0x3C, 0, '\r', 0, '\n'}, u"值"},
        {"UTF-16BE with mark", {0xFE, 0xFF, 0, '[', 0, 's', 0, ']', 0, '\r', 0, '\n', 0, 'k', 0, '=', 0x50, 0x3C, 0, '\r', 0, '\n'}, u"值"},
    };
    for (const auto& c : cases) {
        for (int detect : {0, 1}) {
            WriteFile(path, CTesMem(c.bytes.data(), static_cast<int64_t>(c.bytes.size())));
            rg_KorvelPeiZhiLei ini;
            ini.Load(path, detect);
            EXPECT_EQ(ini.ReadValue(u"s", u"k", u"").View(), c.value) << c.name << " detect " << detect;
        }
    }
}

TEST_F(IniFileTest, Utf8FileIsRewrittenAsUtf16OnlyWhenChanged)
{
    const uint8_t utf8[] = {'[', 's', ']', '\r', '\n', 'k', '=', 0xE5, 0x80, 0xBC, '\r', '\n'};
    WriteFile(path, CTesMem(utf8, sizeof utf8));
    rg_KorvelPeiZhiLei ini;
    ini.Load(path);
    EXPECT_TRUE(ini.Save());
    EXPECT_TRUE(ReadFile(path).Equals(CTesMem(utf8, sizeof utf8)));  // same content: left alone
    ini.WriteValue(u"s", u"n", u"1");
    EXPECT_TRUE(ini.Save());
    EXPECT_TRUE(ReadFile(path).Equals(Utf16File(u"[s]\r\nk=值\r\nn=1\r\n")));
}

TEST_F(IniFileTest, LoadReplacesWhatWasThere)
{
    WriteFile(path, Utf16File(u"[s]\r\nk=1\r\n"));
    rg_KorvelPeiZhiLei ini;
    ini.WriteValue(u"old", u"x", u"y");
    ini.Load(path);
    EXPECT_EQ(ini.ReadValue(u"old", u"x", u"none").View(), u"none");
    EXPECT_EQ(ini.ReadValue(u"s", u"k", u"").View(), u"1");
}

TEST_F(IniFileTest, MultiLineValues)
{
    rg_KorvelPeiZhiLei ini;
    ini.SetCurrentSection(u"主界面");
    EXPECT_EQ(ini.WriteMultiLineValue(u"k", u"a\r\nb\nc\r\r\n"), 1);
    EXPECT_EQ(ini.ReadValue(u"主界面", u"k", u"").View(), u"a\x1e" u"b\nc\r\x1e");
    EXPECT_EQ(ini.ReadMultiLineValue(u"k", u"").View(), u"a\r\nb\nc\r\r\n");
    // The default is converted too.
    EXPECT_EQ(ini.ReadMultiLineValue(u"missing", u"x\x1ey").View(), u"x\r\ny");
}

TEST_F(IniFileTest, ZeroUnitDoesNotCutOffTheRestOfTheFile)
{
    WriteFile(path, Utf16File(std::u16string_view(u"[s]\r\na=x\0y\r\nb=2\r\n", 17)));
    rg_KorvelPeiZhiLei ini;
    ini.Load(path);
    EXPECT_EQ(ini.ReadValue(u"s", u"b", u"").View(), u"2");
    EXPECT_EQ(ini.ReadValue(u"s", u"a", u"").View(), u"xy");
}

// The content digest stands for the remembered file only: a save to another path writes there
// even when nothing changed, and does not make the next save to the remembered file skip.
TEST_F(IniFileTest, SaveToAnotherPathNeitherSkipsNorHidesChangesFromTheRememberedFile)
{
    WriteFile(path, Utf16File(u"[s]\r\nk=1\r\n"));
    rg_KorvelPeiZhiLei ini;
    ini.Load(path);

    CWString copy = Path("copy.ini");
    EXPECT_TRUE(ini.Save(copy));
    EXPECT_TRUE(ReadFile(copy).Equals(Utf16File(u"[s]\r\nk=1\r\n")));

    ini.WriteValue(u"s", u"k", u"2");
    CWString other = Path("other.ini");
    EXPECT_TRUE(ini.Save(other));
    EXPECT_TRUE(ReadFile(other).Equals(Utf16File(u"[s]\r\nk=2\r\n")));
    EXPECT_TRUE(ini.Save());
    EXPECT_TRUE(ReadFile(path).Equals(Utf16File(u"[s]\r\nk=2\r\n")));
}

TEST_F(IniFileTest, OddFilesLoadWithoutLosingLines)
{
    struct Case {
        const char* name;
        CTesMem bytes;
        std::u16string_view expected;
    };
    CTesMem oddByte = Utf16File(u"[s]\r\nk=v");
    oddByte.AppendBytes({0x41});
    const Case cases[] = {
        {"mark only", Utf16File(u""), u""},
        {"no final line break", Utf16File(u"[s]\r\na=1\r\nb=x=y"), u"[s]\r\na=1\r\nb=x=y\r\n"},
        {"CR only", Utf16File(u"[s]\ra=1\rb=2"), u"[s]\r\na=1\r\nb=2\r\n"},
        {"record separator kept", Utf16File(u"[s]\r\nm=a\x1e\x62\r\n"), u"[s]\r\nm=a\x1e\x62\r\n"},
        {"odd last byte", oddByte, u"[s]\r\nk=v"},
    };
    for (const Case& c : cases) {
        WriteFile(path, c.bytes);
        rg_KorvelPeiZhiLei ini;
        ini.Load(path);
        CWString text;
        ini.ToText(text);
        EXPECT_TRUE(text.View().starts_with(c.expected)) << c.name << ": " << text.View().size();
    }
}

// A settings file without write permission is left as it was, for root too, and the failed
// save is reported and tried again by the next one.
TEST_F(IniFileTest, ReadOnlyFileIsLeftAloneAndTheSaveFails)
{
    const CTesMem original = Utf16File(u"[s]\r\nk=1\r\n");
    WriteFile(path, original);
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(Native(path), readOnly);
    rg_KorvelPeiZhiLei ini;
    ini.Load(path);
    const CWString digest = ini.GetContentDigest();
    ini.WriteValue(u"s", u"k", u"2");

    EXPECT_FALSE(ini.Save());
    EXPECT_TRUE(ReadFile(path).Equals(original));
    EXPECT_EQ(fs::status(Native(path)).permissions() & fs::perms::all, readOnly);
    EXPECT_EQ(ini.GetContentDigest(), digest);

    fs::permissions(Native(path), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(ini.Save());
    EXPECT_TRUE(ReadFile(path).Equals(Utf16File(u"[s]\r\nk=2\r\n")));
}

// A settings file reached through a symbolic link is written where the link leads.
TEST_F(IniFileTest, SymbolicallyLinkedFileStaysALink)
{
    fs::create_directory(folder / "real");
    CWString real = Path("real/settings.ini");
    WriteFile(real, Utf16File(u"[s]\r\nk=1\r\n"));
    fs::create_symlink("real/settings.ini", Native(path));
    rg_KorvelPeiZhiLei ini;
    ini.Load(path);
    ini.WriteValue(u"s", u"k", u"2");
    EXPECT_TRUE(ini.Save());
    EXPECT_TRUE(fs::is_symlink(Native(path)));
    EXPECT_TRUE(ReadFile(real).Equals(Utf16File(u"[s]\r\nk=2\r\n")));
}

// UTF-16LE without a byte-order mark is read as such whatever its first character, as the
// program writes and reads its own file; text in other charsets is not taken for it.
TEST_F(IniFileTest, Utf16WithoutMarkIsReadWhateverItsFirstCharacter)
{
    const std::u16string_view texts[] = {
        u"值=x\r\n[s]\r\nk=值\r\n",            // a key line before any section
        u"；说明\r\n[s]\r\nk=值\r\n",           // a comment in a full-width character
        u"一\r\n[s]\r\nk=值\r\n",               // a first unit whose low byte is zero
        u"\x3000[t]\r\n[s]\r\nk=值\r\n",         // an ideographic space before a bracket
        u"é\n[s]\nk=值\n",                       // Latin, LF only
        u"中\r[s]\rk=值\r",                       // CR only
        u"\U0001F600\r\n[s]\r\nk=值\r\n",        // a surrogate pair first
    };
    for (size_t i = 0; i < std::size(texts); ++i) {
        const std::u16string_view text = texts[i];
        const CTesMem withMark = Utf16File(text);
        const CTesMem bytes(withMark.GetData() + 2, withMark.GetSize() - 2);
        for (int detect : {0, 1}) {
            WriteFile(path, bytes);
            rg_KorvelPeiZhiLei ini;
            ini.Load(path, detect);
            EXPECT_TRUE(ini.ReadValue(u"s", u"k", u"").View() == u"值") << "text " << i << " detect " << detect;
            EXPECT_TRUE(ini.Save());
            EXPECT_TRUE(ReadFile(path).Equals(Utf16File(u"[s]\r\nk=值\r\n"))) << "text " << i;
        }
    }
}

// A file with content that loads as an empty set was not understood; saving over it would wipe
// settings the program cannot see, so it is never rewritten. Another path can still be written.
TEST_F(IniFileTest, FileWithContentThatLoadsEmptyIsNeverRewritten)
{
    const uint8_t binary[] = {0x01, 0x02, 0x03, 0xFF, 0x00, 0x10, 0x80};
    const uint8_t utf8Comment[] = {';', ' ', 0xE8, 0xAF, 0xB4, '\r', '\n'};
    struct Case {
        const char* name;
        CTesMem bytes;
    };
    const Case cases[] = {
        {"comment only", Utf16File(u"; 说明\r\n")},
        {"keys before any section", Utf16File(u"k=v\r\n")},
        {"binary", CTesMem(binary, sizeof binary)},
        {"UTF-8 comment", CTesMem(utf8Comment, sizeof utf8Comment)},
    };
    for (const Case& c : cases) {
        WriteFile(path, c.bytes);
        rg_KorvelPeiZhiLei ini;
        ini.Load(path);
        EXPECT_FALSE(ini.Save()) << c.name;  // the load alone
        ini.WriteValue(u"s", u"k", u"v");
        EXPECT_FALSE(ini.Save()) << c.name;
        EXPECT_TRUE(ReadFile(path).Equals(c.bytes)) << c.name;
        CWString other = Path("other.ini");
        EXPECT_TRUE(ini.Save(other)) << c.name;
        EXPECT_TRUE(ReadFile(other).Equals(Utf16File(u"[s]\r\nk=v\r\n"))) << c.name;
    }

    // Blank lines are no content: such a file is the program's to write.
    for (const CTesMem& blank : {Utf16File(u"\r\n \r\n"), Utf16File(u""), CTesMem("\r\n\t\n", 4)}) {
        WriteFile(path, blank);
        rg_KorvelPeiZhiLei ini;
        ini.Load(path);
        ini.WriteValue(u"s", u"k", u"v");
        EXPECT_TRUE(ini.Save());
        EXPECT_TRUE(ReadFile(path).Equals(Utf16File(u"[s]\r\nk=v\r\n")));
    }
}

// A file of section lines only was understood: it loads as empty sections, and later saves
// write the settings over it.
TEST_F(IniFileTest, FileOfEmptySectionsIsRewritten)
{
    for (const CTesMem& sections : {Utf16File(u"[s]"), Utf16File(u"[s]\r\n[t]\r\n"), CTesMem("[s]\r\n", 5),
                                    Utf16File(u"[s]\r\nno equals sign\r\n")}) {
        WriteFile(path, sections);
        rg_KorvelPeiZhiLei ini;
        ini.Load(path);
        ini.WriteValue(u"s", u"k", u"v");
        EXPECT_TRUE(ini.Save());
        EXPECT_TRUE(ReadFile(path).Equals(Utf16File(u"[s]\r\nk=v\r\n")));
        ini.WriteValue(u"s", u"k", u"w");
        EXPECT_TRUE(ini.Save());
        EXPECT_TRUE(ReadFile(path).Equals(Utf16File(u"[s]\r\nk=w\r\n")));
    }
}

// A settings file that exists but cannot be read loads as an empty set, and is never written:
// what it holds is unknown.
TEST_F(IniFileTest, UnreadableFileIsNeverRewritten)
{
    const CTesMem original = Utf16File(u"[s]\r\nk=1\r\n");
    WriteFile(path, original);
    fs::permissions(Native(path), fs::perms::owner_write);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(Native(path).c_str(), UnprivilegedFileAccess::kNobody, UnprivilegedFileAccess::kNobody), 0);
    }
    {
        UnprivilegedFileAccess nobody;
        rg_KorvelPeiZhiLei ini;
        ini.Load(path);
        EXPECT_EQ(ini.ReadValue(u"s", u"k", u"none").View(), u"none");
        ini.WriteValue(u"s", u"k", u"2");
        EXPECT_FALSE(ini.Save());
    }
    fs::permissions(Native(path), fs::perms::owner_read, fs::perm_options::add);
    EXPECT_TRUE(ReadFile(path).Equals(original));
}
