// The settings of a program installed in a folder its user cannot write: they go to the user's
// configuration folder and come back at the next start; when nothing can be written, the start
// says so once.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "support/scoped_environment.h"
#include "support/unprivileged_file_access.h"

namespace apptest {
namespace {

class MainWindowStorageTest : public MainWindowFixture {
protected:
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        ::chmod(folder_.Path().c_str(), 0755);
        ::chmod(config_.Path().c_str(), 0755);
    }
    // The program's folder (the fixture's settings folder) made read-only.
    void LockProgramFolder() { ::chmod(folder_.Path().c_str(), 0555); }
    void Restart()
    {
        EXPECT_EQ(CloseAndRun(), 0);
        app_.reset();
        plat::RestartMessageLoopForTesting();
        ASSERT_TRUE(Start());
    }
    std::u16string Home() { return std::u16string(Window().HomeAddressBox.GetText().View()); }
    // The boxes captioned "信息:" that say the settings cannot be saved.
    size_t UnsavableBoxes() const
    {
        size_t count = 0;
        for (const auto& box : boxes_)
            count += box.caption == u"信息:" && box.text.find(u"不会保存") != std::u16string::npos;
        return count;
    }

    TemporaryFolder config_;
    ScopedEnvironment configHome_{"XDG_CONFIG_HOME", config_.Path()};
};

TEST_F(MainWindowStorageTest, AReadOnlyProgramFolderKeepsTheHomeAddressInTheUsersFolder)
{
    ::chmod(config_.Path().c_str(), 0777);
    // A first run where the folder could be written leaves its settings beside the program.
    ASSERT_TRUE(Start());
    Window().HomeAddressBox.SetText(u"www.beside.test");
    EXPECT_EQ(CloseAndRun(), 0);
    app_.reset();
    plat::RestartMessageLoopForTesting();

    LockProgramFolder();
    UnprivilegedFileAccess user;
    if (::geteuid() == 0 && !user.Active())
        GTEST_SKIP() << "root cannot take an ordinary user's file access here";
    ASSERT_TRUE(Start());
    EXPECT_EQ(Home(), u"www.beside.test");  // read from beside the program
    Window().HomeAddressBox.SetText(u"www.own.test");
    Restart();
    EXPECT_EQ(Home(), u"www.own.test");
    EXPECT_EQ(StoredHomeAddress(), u"www.beside.test");  // the file beside the program is left as it was
    EXPECT_TRUE(std::filesystem::exists(config_.Path() + "/tests_app/软件配置.ini"));
    EXPECT_EQ(UnsavableBoxes(), 0u);
}

TEST_F(MainWindowStorageTest, WhenNothingCanBeWrittenTheStartSaysSoOnce)
{
    LockProgramFolder();
    ::chmod(config_.Path().c_str(), 0555);
    UnprivilegedFileAccess user;
    if (::geteuid() == 0 && !user.Active())
        GTEST_SKIP() << "root cannot take an ordinary user's file access here";
    ASSERT_TRUE(Start());
    EXPECT_EQ(UnsavableBoxes(), 1u);
    Window().HomeAddressBox.SetText(u"www.lost.test");
    EXPECT_EQ(CloseAndRun(), 0);
    EXPECT_EQ(UnsavableBoxes(), 1u);
    EXPECT_EQ(boxes_.size(), 1u);
}

}  // namespace
}  // namespace apptest
