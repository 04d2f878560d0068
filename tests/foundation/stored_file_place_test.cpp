#include "foundation/stored_file_place.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "base/convert.h"
#include "support/scoped_environment.h"
#include "support/unprivileged_file_access.h"

namespace {

namespace fs = std::filesystem;
using rg_Korvel_MingLingJi::CanCreateFilesIn;
using rg_Korvel_MingLingJi::PlaceOfStoredFile;
using rg_Korvel_MingLingJi::StoredFileKind;

std::string MakeFolder(mode_t mode)
{
    std::string pattern = (fs::temp_directory_path() / "placeXXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    ::chmod(pattern.c_str(), mode);
    return pattern;
}

// Whether the folders' permissions apply: always to an ordinary user, to root only as "nobody".
bool ActsAsUser(const UnprivilegedFileAccess& access)
{
    return ::geteuid() != 0 || access.Active();
}

CWString Text(const std::string& path)
{
    return Utf8BytesToText(path);
}

// A program folder, the user's configuration and cache folders, and the file access of an
// ordinary user (root writes into read-only folders).
class StoredFilePlaceTest : public testing::Test {
protected:
    void TearDown() override
    {
        std::error_code error;
        for (const std::string& folder : {program_, config_, cache_}) {
            ::chmod(folder.c_str(), 0755);
            fs::remove_all(folder, error);
        }
    }
    // The program's folder as PlaceOfStoredFile takes it, with its trailing "/".
    CWString Program() const { return Text(program_ + "/"); }
    // The program's own folder in the configuration or cache folder.
    std::string Own(const std::string& base) const { return base + "/tests_foundation/"; }

    std::string program_ = MakeFolder(0755);
    std::string config_ = MakeFolder(0777);
    std::string cache_ = MakeFolder(0777);
    ScopedEnvironment configHome_{"XDG_CONFIG_HOME", config_};
    ScopedEnvironment cacheHome_{"XDG_CACHE_HOME", cache_};
};

TEST_F(StoredFilePlaceTest, AWritableProgramFolderKeepsTheFilesBesideTheProgram)
{
    for (StoredFileKind kind : {StoredFileKind::Settings, StoredFileKind::Cache}) {
        const auto place = PlaceOfStoredFile(kind, Program(), u"软件配置.ini");
        EXPECT_EQ(place.readPath, Text(program_ + "/软件配置.ini"));
        EXPECT_EQ(place.writePath, place.readPath);
    }
    EXPECT_FALSE(fs::exists(Own(config_)));  // nothing is made in the user's folders
    EXPECT_TRUE(fs::is_empty(program_));     // nor left behind by the check
}

TEST_F(StoredFilePlaceTest, AReadOnlyProgramFolderSendsTheFilesToTheUsersFolders)
{
    std::ofstream(program_ + "/软件配置.ini") << "beside";
    ::chmod(program_.c_str(), 0555);
    UnprivilegedFileAccess user;
    if (!ActsAsUser(user))
        GTEST_SKIP() << "root cannot take an ordinary user's file access here";
    EXPECT_FALSE(CanCreateFilesIn(Program()));

    // Nothing of the user's yet: what lies beside the program is read.
    auto place = PlaceOfStoredFile(StoredFileKind::Settings, Program(), u"软件配置.ini");
    EXPECT_EQ(place.readPath, Text(program_ + "/软件配置.ini"));
    EXPECT_EQ(place.writePath, Text(Own(config_) + "软件配置.ini"));
    EXPECT_TRUE(fs::is_directory(Own(config_)));
    // Once the user's own copy exists, it is read.
    std::ofstream(Own(config_) + "软件配置.ini") << "own";
    place = PlaceOfStoredFile(StoredFileKind::Settings, Program(), u"软件配置.ini");
    EXPECT_EQ(place.readPath, place.writePath);

    place = PlaceOfStoredFile(StoredFileKind::Cache, Program(), u"korvel.svgs");
    EXPECT_EQ(place.writePath, Text(Own(cache_) + "korvel.svgs"));
    EXPECT_EQ(place.userFolder, Text(Own(cache_)));
}

TEST_F(StoredFilePlaceTest, WithoutTheXdgFoldersTheHomeFoldersConfigAndCacheAreUsed)
{
    ::chmod(program_.c_str(), 0555);
    ScopedEnvironment noConfig("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnvironment relativeCache("XDG_CACHE_HOME", "relative/cache");  // not absolute: ignored
    ScopedEnvironment home("HOME", config_);
    UnprivilegedFileAccess user;
    if (!ActsAsUser(user))
        GTEST_SKIP() << "root cannot take an ordinary user's file access here";
    EXPECT_EQ(PlaceOfStoredFile(StoredFileKind::Settings, Program(), u"a").writePath,
              Text(config_ + "/.config/tests_foundation/a"));
    EXPECT_EQ(PlaceOfStoredFile(StoredFileKind::Cache, Program(), u"b").writePath,
              Text(config_ + "/.cache/tests_foundation/b"));
}

TEST_F(StoredFilePlaceTest, NoWritableFolderLeavesNoPlaceToWrite)
{
    std::ofstream(program_ + "/软件配置.ini") << "beside";
    ::chmod(program_.c_str(), 0555);
    ::chmod(config_.c_str(), 0555);
    UnprivilegedFileAccess user;
    if (!ActsAsUser(user))
        GTEST_SKIP() << "root cannot take an ordinary user's file access here";
    const auto place = PlaceOfStoredFile(StoredFileKind::Settings, Program(), u"软件配置.ini");
    EXPECT_TRUE(place.writePath.IsEmpty());
    EXPECT_EQ(place.readPath, Text(program_ + "/软件配置.ini"));
    EXPECT_EQ(place.userFolder, Text(Own(config_)));
}

}  // namespace
