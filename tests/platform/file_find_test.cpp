/*
 * Tests the plat file-finding layer against a real temporary directory. It covers FindFiles with
 * wildcard patterns, the attribute each listed entry reports, GetFileAttributes, GetFinalPathName,
 * and MatchWildcard on plain strings. The fixture builds a fresh tree before each test and removes
 * it afterwards. The tree holds a subfolder, six regular files and a named pipe. Tests list the
 * tree through Names, which joins the root and a pattern and keeps only the file names, in the
 * order FindFiles returns them.
 */
#include "platform/system/file_find.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class FileFindTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The pid and the test name go into the folder name, so parallel processes and separate
        // tests each get their own tree.
        root_ = fs::temp_directory_path() /
                ("file_find_test_" + std::to_string(::getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier run with the same pid and test name, so the listings
        // see only what is created here.
        fs::remove_all(root_);
        fs::create_directories(root_ / "sub");
        // The names cover a case difference (a.LOG), a name without a dot, a dot-leading name and
        // a non-ASCII name. Casting to char8_t makes fs::path read the literal as UTF-8. The fifo
        // made below is an entry that is neither file nor directory.
        for (const char* name : {"b.log", "a.LOG", "c.txt", "noext", ".hidden.log", "日志.log"})
            std::ofstream(root_ / fs::path(reinterpret_cast<const char8_t*>(name))) << "x";
        ::mkfifo((root_ / "pipe.log").c_str(), 0600);
    }
    void TearDown() override { fs::remove_all(root_); }

    std::u16string Root() const { return root_.u16string(); }

    std::vector<std::u16string> Names(std::u16string_view pattern) const
    {
        std::vector<std::u16string> names;
        // The pattern is appended after a slash. The vector keeps FindFiles' own order, so the
        // equality checks below also test its sorting.
        for (const plat::FindData& entry : plat::FindFiles(Root() + u"/" + std::u16string(pattern)))
            names.push_back(entry.fileName);
        return names;
    }

    fs::path root_;
};

TEST_F(FileFindTest, ListsMatchingEntriesSortedWithAttributes)
{
    using V = std::vector<std::u16string>;
    // a.LOG matching *.log shows matching ignores case. The order is by code unit: '.' sorts
    // before the letters, and the CJK name comes last.
    EXPECT_EQ(Names(u"*.log"), (V{u".hidden.log", u"a.LOG", u"b.log", u"pipe.log", u"日志.log"}));
    // '?' matches exactly one character, so only the one-letter stem fits.
    EXPECT_EQ(Names(u"?.txt"), V{u"c.txt"});
    // Eight entries: six regular files, pipe.log and sub.
    EXPECT_EQ(Names(u"*.*").size(), 8u);  // "noext" and "sub" included
    EXPECT_TRUE(Names(u"*.none").empty());

    for (const plat::FindData& entry : plat::FindFiles(Root() + u"/*")) {
        // Each of the three special entries expects a single attribute alone, not combined with
        // NORMAL.
        uint32_t expected = plat::FILE_ATTRIBUTE_NORMAL;
        if (entry.fileName == u"sub")
            expected = plat::FILE_ATTRIBUTE_DIRECTORY;
        else if (entry.fileName == u".hidden.log")
            expected = plat::FILE_ATTRIBUTE_HIDDEN;
        else if (entry.fileName == u"pipe.log")
            expected = plat::FILE_ATTRIBUTE_SYSTEM;
        // The message narrows each UTF-16 unit to char, so it reads correctly only for ASCII
        // names.
        EXPECT_EQ(entry.attributes, expected) << std::string(entry.fileName.begin(), entry.fileName.end());
    }
}

TEST_F(FileFindTest, MissingFolderListsNothing)
{
    // Both a missing parent folder and a path with no pattern after the slash give an empty list,
    // not an error.
    EXPECT_TRUE(plat::FindFiles(Root() + u"/nope/*.*").empty());
    EXPECT_TRUE(plat::FindFiles(Root() + u"/").empty());
}

TEST_F(FileFindTest, Attributes)
{
    EXPECT_EQ(plat::GetFileAttributes(Root()), plat::FILE_ATTRIBUTE_DIRECTORY);
    // A trailing slash on a directory path is accepted.
    EXPECT_EQ(plat::GetFileAttributes(Root() + u"/sub/"), plat::FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(plat::GetFileAttributes(Root() + u"/b.log"), plat::FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(plat::GetFileAttributes(Root() + u"/日志.log"), plat::FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(plat::GetFileAttributes(Root() + u"/.hidden.log"), plat::FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(plat::GetFileAttributes(Root() + u"/missing"), plat::INVALID_FILE_ATTRIBUTES);
    // An empty path is treated like a missing one.
    EXPECT_EQ(plat::GetFileAttributes(u""), plat::INVALID_FILE_ATTRIBUTES);
}

TEST_F(FileFindTest, FinalPathResolvesLinksAndDots)
{
    // The link is created inside root_, so TearDown's remove_all also removes it.
    std::filesystem::create_directory_symlink(root_ / "sub", root_ / "link");
    const std::u16string real = plat::GetFinalPathName(Root() + u"/sub");
    EXPECT_FALSE(real.empty());
    EXPECT_EQ(plat::GetFinalPathName(Root() + u"/link"), real);
    // A symlink, a ".." step and a trailing slash all resolve to the same string as the real
    // folder.
    EXPECT_EQ(plat::GetFinalPathName(Root() + u"/sub/../sub/"), real);
    EXPECT_EQ(plat::GetFinalPathName(Root() + u"/missing"), u"");
    EXPECT_EQ(plat::GetFinalPathName(u""), u"");
}

TEST(MatchWildcard, Table)
{
    struct Case {
        std::u16string_view pattern, name;
        bool matches;
    };
    // Windows-style rules: case is ignored, "*.*" and "a.*" match names without a dot, and "*"
    // matches the empty name. "*a*b" on "xxaxxbxb" needs the second star to move past the first b.
    const Case cases[] = {
        {u"*.log", u"ex1.log", true},     {u"*.log", u"EX1.LOG", true},
        {u"*.log", u"ex1.log.gz", false}, {u"ex*.log", u"ex230101.log", true},
        {u"ex*.log", u"access.log", false}, {u"*.*", u"README", true},
        {u"*.*", u"a.b", true},           {u"a.*", u"a", true},
        {u"?", u"ab", false},             {u"a?c", u"abc", true},
        {u"*", u"", true},                {u"*a*b", u"xxaxxbxb", true},
        {u"日志*", u"日志1.log", true},    {u"*.txt", u"a.log", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::MatchWildcard(c.pattern, c.name), c.matches)
            << std::string(c.pattern.begin(), c.pattern.end()) << " / "
            << std::string(c.name.begin(), c.name.end());
}

}  // namespace
