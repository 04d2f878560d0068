#include "platform/system/file_dialog.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/window/timers.h"
#include "support/test_input.h"

namespace {

namespace fs = std::filesystem;

TEST(FileDialog, OpenFileHook)
{
    plat::OpenFileRequest request;
    request.filter = u"日志文件(*.log)|*.log";
    plat::SetOpenFileNameHook([](plat::OpenFileRequest& r) {
        r.fileName = u"/logs/" + r.defaultExtension;
        return true;
    });
    request.defaultExtension = u"log";
    EXPECT_TRUE(plat::GetOpenFileName(request));
    EXPECT_EQ(request.fileName, u"/logs/log");
    plat::SetOpenFileNameHook(nullptr);
}

// The temporary folders' paths are ASCII.
std::u16string U16(const std::string& ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

// For messages: the ASCII units, "?" for the others.
std::string Narrow(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

// What the timer below does to the dialog on show: the name it types and the type it chooses,
// and what it saw of the dialog.
struct Typing {
    std::u16string name;
    int type = -1;
    plat::ShownFileDialog seen;
};
Typing typing;

void TypeIntoDialog(plat::HWND, plat::UINT, uintptr_t id, uint32_t)
{
    if (!plat::GetOpenFileDialog().open)
        return;
    plat::KillTimer(nullptr, id);
    typing.seen = plat::GetOpenFileDialog();
    plat::TypeIntoOpenFileDialog(typing.name, typing.type);
    // A name the dialog did not take leaves it open: the test sees no choice.
    plat::CloseOpenDialog();
}

// A folder of files to choose from, and a home folder of the test's own.
class FileDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = MakeFolder();
        home_ = MakeFolder();
        if (const char* home = getenv("HOME"))
            previousHome_ = home;
        setenv("HOME", home_.c_str(), 1);
        plat::ForgetFileDialogFolderForTesting();
        for (const char* name : {"access_log", "access.log.1", "apache.log"})
            std::ofstream(folder_ + "/" + name) << "x\n";
    }
    void TearDown() override
    {
        if (previousHome_.empty())
            unsetenv("HOME");
        else
            setenv("HOME", previousHome_.c_str(), 1);
        plat::ForgetFileDialogFolderForTesting();
        plat::SetOpenFileNameHook(nullptr);
        plat::SetSaveFileNameHook(nullptr);
        std::error_code error;
        fs::remove_all(folder_, error);
        fs::remove_all(home_, error);
    }
    static std::string MakeFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "dialogXXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        return fs::canonical(pattern).string();
    }
    // The open dialog of the import, answered by typing `name`; the file chosen, or "" when none.
    std::u16string Open(std::u16string_view name)
    {
        plat::OpenFileRequest request;
        request.filter = u"IIS日志文件(ex*.log)|ex*.log;u_ex*.log|日志文件(*.log)|*.log|全部文件(*.*)|*.*";
        request.defaultExtension = u"log";
        request.title = u"选择一个日志文件开始分析";
        return Run(request, name, -1, &plat::GetOpenFileName);
    }
    // The save dialog of the export, answered by choosing type `type` and typing `name`.
    std::u16string Save(std::u16string_view name, int type)
    {
        plat::OpenFileRequest request;
        request.filter = u"txt文件|*.txt|csv文件|*.csv";
        request.defaultExtension = u"txt";
        return Run(request, name, type, &plat::GetSaveFileName);
    }
    std::u16string Run(plat::OpenFileRequest& request, std::u16string_view name, int type,
                       bool (*show)(plat::OpenFileRequest&))
    {
        typing = Typing{std::u16string(name), type, {}};
        plat::SetTimer(nullptr, 0, 20, &TypeIntoDialog);
        return show(request) ? request.fileName : std::u16string();
    }
    std::u16string In(const std::string& name) const { return U16(folder_ + "/" + name); }

    std::string folder_;
    std::string home_;
    std::string previousHome_;
};

TEST_F(FileDialogTest, TheOpenDialogTakesANameThatExistsAsTypedAndAddsTheExtensionOnlyToFindOne)
{
    EXPECT_EQ(Open(In("access_log")), In("access_log"));
    EXPECT_EQ(typing.seen.folder, U16(home_));  // nothing chosen before: the home folder
    EXPECT_EQ(typing.seen.caption, u"选择一个日志文件开始分析");
    // Later dialogs start where the last file was chosen.
    EXPECT_EQ(Open(u"access.log.1"), In("access.log.1"));
    EXPECT_EQ(typing.seen.folder, U16(folder_));
    EXPECT_EQ(Open(u"apache"), In("apache.log"));
}

// Looks at the open dialog's list until it has shown `listing.wanted` names for a few ticks (it
// reads the folder on a thread), then cancels the dialog.
struct Listing {
    size_t wanted = 0;
    int ticksAfter = 0;
    int ticks = 0;
    std::vector<std::u16string> names;
} listing;

void ReadDialogList(plat::HWND, plat::UINT, uintptr_t id, uint32_t)
{
    const plat::ShownFileDialog shown = plat::GetOpenFileDialog();
    if (!shown.open)
        return;
    listing.names = shown.names;
    ++listing.ticks;
    if (listing.names.size() >= listing.wanted)
        ++listing.ticksAfter;
    if (listing.ticksAfter < 5 && listing.ticks < 250)
        return;
    plat::KillTimer(nullptr, id);
    plat::CloseOpenDialog();
}

// The first file type of the import lists the logs of IIS by both of their names (exYYMMDD.log
// before version 7, u_exYYMMDD.log since), and no other file.
TEST_F(FileDialogTest, TheImportsIisTypeListsTheLogsOfEveryIisVersion)
{
    for (const char* name : {"ex230101.log", "u_ex230101.log", "u_ex230102.log", "access.log"})
        std::ofstream(folder_ + "/" + name) << "x\n";
    plat::OpenFileRequest request;
    request.filter = u"IIS日志文件(ex*.log)|ex*.log;u_ex*.log|日志文件(*.log)|*.log|全部文件(*.*)|*.*";
    request.defaultExtension = u"log";
    request.initialFolder = U16(folder_);
    listing = Listing{};
    listing.wanted = 3;
    plat::SetTimer(nullptr, 0, 20, &ReadDialogList);
    EXPECT_FALSE(plat::GetOpenFileName(request));
    std::sort(listing.names.begin(), listing.names.end());
    EXPECT_EQ(listing.names, (std::vector<std::u16string>{u"ex230101.log", u"u_ex230101.log", u"u_ex230102.log"}));
}

TEST_F(FileDialogTest, TheSaveDialogAddsTheExtensionOfTheChosenType)
{
    EXPECT_EQ(Save(In("report"), 1), In("report.csv"));
    EXPECT_EQ(typing.seen.folder, U16(home_));
    EXPECT_EQ(Save(u"report", 0), In("report.txt"));
    EXPECT_EQ(typing.seen.folder, U16(folder_));
    EXPECT_EQ(Save(u"report.log", 1), In("report.log"));
}

// Whether a text Qt shows reads Chinese: it holds a CJK character, or no Latin letter besides a
// keyboard shortcut such as "(&N)".
bool ReadsChinese(std::u16string text)
{
    for (size_t at = text.find(u"(&"); at != std::u16string::npos; at = text.find(u"(&"))
        text.erase(at, 4);
    bool latin = false;
    for (char16_t c : text) {
        if (c >= 0x4E00 && c <= 0x9FFF)
            return true;
        latin = latin || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    }
    return !latin;
}

TEST_F(FileDialogTest, QtsOwnTextsInTheDialogsAreChinese)
{
    if (!fs::exists("/usr/share/qt6/translations/qtbase_zh_CN.qm"))
        GTEST_SKIP() << "Qt's Chinese translations are not installed (scripts/setup installs them)";
    Save(u"", 1);
    ASSERT_TRUE(typing.seen.open);
    EXPECT_TRUE(ReadsChinese(typing.seen.caption)) << Narrow(typing.seen.caption);
    EXPECT_EQ(typing.seen.folderKind, u"文件夹");
    EXPECT_GE(typing.seen.texts.size(), 3u);
    for (const std::u16string& text : typing.seen.texts) {
        if (text.find(u"文件") != std::u16string::npos)
            continue;  // the file types' own descriptions
        EXPECT_TRUE(ReadsChinese(text)) << Narrow(text);
    }
}

TEST_F(FileDialogTest, HooksSeeTheFolderTheDialogWouldStartIn)
{
    std::vector<std::u16string> folders;
    const auto choose = [&](plat::OpenFileRequest& request) {
        folders.push_back(request.initialFolder);
        request.fileName = In("apache.log");
        return true;
    };
    plat::SetOpenFileNameHook(choose);
    plat::SetSaveFileNameHook(choose);
    plat::OpenFileRequest request;
    EXPECT_TRUE(plat::GetOpenFileName(request));
    request.initialFolder.clear();
    EXPECT_TRUE(plat::GetSaveFileName(request));
    EXPECT_EQ(folders, (std::vector<std::u16string>{U16(home_), U16(folder_)}));
}

}  // namespace
