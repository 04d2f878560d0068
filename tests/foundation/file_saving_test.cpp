#include "foundation/file_saving.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/convert.h"
#include "support/unprivileged_file_access.h"

namespace {

using namespace rg_Korvel_MingLingJi;
namespace fs = std::filesystem;

constexpr uid_t kNobody = UnprivilegedFileAccess::kNobody;

class FileSaving : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::path(::testing::TempDir()) /
               ("file_saving_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Open to everyone, so that the unprivileged user can reach and change it.
        fs::permissions(dir_, fs::perms::all);
    }
    void TearDown() override
    {
        // Read-only folders would keep their entries from being removed.
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(dir_, error)) {
            if (!entry.is_symlink(error) && entry.is_directory(error))
                fs::permissions(entry.path(), fs::perms::all, error);
        }
        fs::remove_all(dir_, error);
    }

    fs::path At(const std::string& name) const { return dir_ / name; }
    static CWString Text(const fs::path& p) { return Utf8BytesToText(p.string()); }
    static void Put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    static std::string Get(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static struct stat Stat(const fs::path& p)
    {
        struct stat st {};
        EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
        return st;
    }
    static int Write(const fs::path& p, std::string_view bytes)
    {
        return WriteBytesToFile(Text(p), CTesMem(bytes.data(), static_cast<int64_t>(bytes.size())));
    }
    static size_t Entries(const fs::path& folder)
    {
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path dir_;
};

// A file without write permission is not the program's to replace, even where its folder
// would let a new file take its place; root is held to the permission bits too.
TEST_F(FileSaving, ReadOnlyFileIsRefusedAndLeftAsItWas)
{
    for (fs::perms mode : {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                           fs::perms::owner_read | fs::perms::owner_exec}) {
        const fs::path file = At("settings.ini");
        Put(file, "old");
        fs::permissions(file, mode);
        const ino_t inode = Stat(file).st_ino;

        EXPECT_EQ(Write(file, "new"), 0);
        EXPECT_EQ(Get(file), "old");
        EXPECT_EQ(Stat(file).st_ino, inode);
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, mode);
        EXPECT_EQ(Entries(dir_), 1u);
        fs::remove(file);
    }
}

// A file that belongs to another user and is writable only by that user stays as it was,
// though the folder is open to everyone.
TEST_F(FileSaving, FileOfAnotherUserThatWeMayNotWriteIsLeftAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a file of another user";
    const fs::path file = At("other.txt");
    Put(file, "theirs");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    UnprivilegedFileAccess nobody;
    ASSERT_TRUE(nobody.Active());
    EXPECT_EQ(Write(file, "mine"), 0);
    EXPECT_EQ(Get(file), "theirs");
    EXPECT_EQ(Stat(file).st_uid, 0u);
}

// A folder where no new file can be made, holding a writable file: the file is written where
// it is (same inode), and nothing else appears in the folder.
TEST_F(FileSaving, WritableFileInReadOnlyFolderIsWrittenInPlace)
{
    for (bool unprivileged : {false, true}) {
        SCOPED_TRACE(unprivileged ? "unprivileged" : "as ourselves");
        const fs::path folder = At(unprivileged ? "ro-nobody" : "ro");
        fs::create_directory(folder);
        const fs::path file = folder / "软件配置.ini";
        Put(file, "a much longer old content");
        fs::permissions(file, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                                  fs::perms::others_write);
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        const struct stat before = Stat(file);
        {
            std::optional<UnprivilegedFileAccess> nobody;
            if (unprivileged) {
                nobody.emplace();
                if (!nobody->Active())
                    continue;  // not root: the first round already ran without privileges
            }
            EXPECT_EQ(Write(file, "new"), 1);
        }
        EXPECT_EQ(Get(file), "new");
        const struct stat after = Stat(file);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(Entries(folder), 1u);
    }
}

// A name so long that no temporary name beside it is possible: the file is written in place.
TEST_F(FileSaving, FileWhoseTemporaryNameIsTooLongIsWrittenInPlace)
{
    const fs::path file = At(std::string(250, 'n'));
    Put(file, "old content");
    const ino_t inode = Stat(file).st_ino;
    EXPECT_EQ(Write(file, "new"), 1);
    EXPECT_EQ(Get(file), "new");
    EXPECT_EQ(Stat(file).st_ino, inode);
    EXPECT_EQ(Entries(dir_), 1u);

    const fs::path fresh = At(std::string(250, 'f'));
    EXPECT_EQ(Write(fresh, "created"), 1);
    EXPECT_EQ(Get(fresh), "created");
}

// A symbolic link stays a link: what is written goes to the file it leads to, however long the
// chain and whether or not that file exists yet.
TEST_F(FileSaving, WritingThroughSymbolicLinksKeepsTheLinks)
{
    fs::create_directory(At("real"));
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link name, what it holds
        std::string target;                                      // the file at the end
        bool targetExists;
    };
    const Case cases[] = {
        {"relative", {{"rel.ini", "real/a.ini"}}, "real/a.ini", true},
        {"absolute", {{"abs.ini", At("real/b.ini").string()}}, "real/b.ini", true},
        {"chain", {{"c1.ini", "c2.ini"}, {"c2.ini", "real/c.ini"}}, "real/c.ini", true},
        {"link in a link's folder", {{"d.ini", "real/d-link.ini"}, {"real/d-link.ini", "d.ini"}}, "real/d.ini", true},
        {"dangling", {{"e.ini", "real/e.ini"}}, "real/e.ini", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.targetExists)
            Put(At(c.target), "old");
        for (const auto& [link, holds] : c.links)
            fs::create_symlink(holds, At(link));
        const fs::path first = At(c.links.front().first);

        EXPECT_EQ(Write(first, "new"), 1);
        for (const auto& [link, holds] : c.links) {
            EXPECT_TRUE(fs::is_symlink(At(link))) << link;
            EXPECT_EQ(fs::read_symlink(At(link)).string(), holds);
        }
        EXPECT_EQ(Get(At(c.target)), "new");
    }
    // Nothing left over beside the targets.
    EXPECT_EQ(Entries(At("real")), 6u);
}

TEST_F(FileSaving, SymbolicLinkLoopIsRefused)
{
    fs::create_symlink("loop2", At("loop1"));
    fs::create_symlink("loop1", At("loop2"));
    EXPECT_EQ(Write(At("loop1"), "x"), 0);
    EXPECT_TRUE(fs::is_symlink(At("loop1")));
    EXPECT_TRUE(fs::is_symlink(At("loop2")));
}

// A file with a second name (a hard link) keeps it: both names show the new content.
TEST_F(FileSaving, HardLinkedFileIsWrittenInPlace)
{
    const fs::path file = At("first.txt");
    Put(file, "old");
    fs::create_hard_link(file, At("second.txt"));
    EXPECT_EQ(Write(file, "new"), 1);
    EXPECT_EQ(Get(At("second.txt")), "new");
    EXPECT_EQ(Stat(file).st_ino, Stat(At("second.txt")).st_ino);
    EXPECT_EQ(Entries(dir_), 2u);
}

// Only a regular file is replaced: a named pipe in its place stays a pipe (and writing does not
// wait for a reader).
TEST_F(FileSaving, NamedPipeIsNotReplaced)
{
    const fs::path pipe = At("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    EXPECT_EQ(Write(pipe, "x"), 0);
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(Entries(dir_), 1u);
}

// Replacing a file keeps its owner, group and permissions, so that a save by root does not take
// the file away from the user it belongs to.
TEST_F(FileSaving, ReplacedFileKeepsOwnerAndPermissions)
{
    const fs::path file = At("owned.txt");
    Put(file, "old");
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(file, mode);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
    }
    const struct stat before = Stat(file);

    EXPECT_EQ(Write(file, "new"), 1);
    EXPECT_EQ(Get(file), "new");
    const struct stat after = Stat(file);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, mode);
    EXPECT_EQ(Entries(dir_), 1u);
}

}  // namespace
