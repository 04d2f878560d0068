/*
 * Tests collection of dropped paths into CRLF-joined text, against a small temporary tree. A hook
 * answers the folder question with answer_ and records each call, and WindowWatcher records the
 * main window's title changes and posted messages. Files are taken as given. Yes takes the
 * matching files directly in each folder, No walks the whole tree and shows progress in the title,
 * and Cancel drops folders. A held Ctrl, or true as HandleDroppedFiles' last argument, keeps bare
 * names.
 */
#include "foundation/dropped_files.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/text_array.h"
#include "base/win_form.h"
#include "foundation/title_hint.h"
#include "platform/system/key_state.h"
#include "platform/window/message_loop.h"
#include "platform/window/messages.h"

using namespace rg_Korvel_MingLingJi;
using rg_tessur_base::rg_WenBenShuZuLei;

namespace {

namespace fs = std::filesystem;

// Watches the main window's messages: its title changes as they happen, and posted messages
// that reach it.
class WindowWatcher : public CTesObject, public CTesEventReceiver {
public:
    ~WindowWatcher() override { UnbindEvents(); }
    int32_t OnMessage(CTesObject*, plat::HWND, plat::UINT message, plat::WPARAM, plat::LPARAM lParam,
                      TesWindowMessage*)
    {
        // For WM_SETTEXT, lParam points to the new title; it is copied as it arrives, so the order
        // of changes is kept.
        if (message == plat::WM_SETTEXT)
            history.emplace_back(reinterpret_cast<const char16_t*>(lParam));
        if (message == plat::WM_USER)
            ++posted;
        return 0;
    }
    std::vector<std::u16string> history;
    int posted = 0;
};

// A tree:
//   a.log  b.txt
//   d1/ x.log y.txt  d1/s1/ z.log  d1/s1/s2/ w.log  d1/.hid/ h.log
//   d2/ q.log
class DroppedFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep runs and tests from sharing a tree, and removing it
        // first clears whatever a failed run left.
        root_ = fs::temp_directory_path() /
                ("dropped_files_" + std::to_string(::getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        for (const char* dir : {"d1/s1/s2", "d1/.hid", "d2"})
            fs::create_directories(root_ / dir);
        for (const char* file : {"a.log", "b.txt", "d1/x.log", "d1/y.txt", "d1/s1/z.log",
                                 "d1/s1/s2/w.log", "d1/.hid/h.log", "d2/q.log"})
            std::ofstream(root_ / file) << "x";

        // Each message box goes to this hook instead of the screen: the call is recorded and
        // answer_ returned. A test therefore sets answer_ before collecting.
        plat::SetMessageBoxHook([this](const plat::MessageBoxCall& call) {
            questions_.push_back(call);
            return answer_;
        });
        // Cleared here and in TearDown so no saved title carries over from another test.
        SavedMainTitle.Clear();
        window_.SetText(u"主窗口");
        ASSERT_TRUE(window_.Create(nullptr, 0, 0, 200, 100));
        // Bound after Create, so messages from creating the window stay out of the history the
        // tests check.
        window_.EventRawMessage.Bind<&WindowWatcher::OnMessage>(watcher_);
        MainWindowPointer = &window_;
    }
    void TearDown() override
    {
        plat::SetMessageBoxHook(nullptr);
        // Reset so a key held in one test does not carry into the next.
        plat::ResetKeyStateForTesting();
        MainWindowPointer = nullptr;
        SavedMainTitle.Clear();
        fs::remove_all(root_);
    }

    std::u16string P(std::u16string_view relative) const
    {
        return root_.u16string() + u"/" + std::u16string(relative);
    }

    // The lines of a collection of the given dropped paths, relative to the tree.
    std::u16string Collect(std::initializer_list<std::u16string_view> relative,
                           std::u16string_view patterns = u"*.log")
    {
        rg_WenBenShuZuLei paths;
        for (std::u16string_view r : relative)
            paths.Append(P(r));
        CWString result;
        CollectDroppedFiles(result, paths, patterns, nullptr);
        std::u16string text(result.View());
        const std::u16string prefix = root_.u16string() + u"/";
        // Each root prefix is erased, and the search restarts at the same index, since the erase
        // moves the rest of the text there.
        for (size_t at = text.find(prefix); at != std::u16string::npos; at = text.find(prefix, at))
            text.erase(at, prefix.size());
        return text;
    }

    fs::path root_;
    int answer_ = plat::IDYES;
    std::vector<plat::MessageBoxCall> questions_;
    CTesWinForm window_;
    WindowWatcher watcher_;
};

TEST_F(DroppedFilesTest, FilesAreTakenAsDropped)
{
    // Files are kept even when they fail *.log, and without folders there is no question and no
    // title change.
    EXPECT_EQ(Collect({u"a.log", u"b.txt"}), u"a.log\r\nb.txt");
    EXPECT_TRUE(questions_.empty());
    EXPECT_TRUE(watcher_.history.empty());
}

TEST_F(DroppedFilesTest, CtrlTakesNamesOnly)
{
    // Held as the Ctrl key: each name loses its folder and its extension.
    plat::SetKeyStateForTesting(0x11, true);
    EXPECT_EQ(Collect({u"a.log", u"b.txt"}), u"a\r\nb");
}

TEST_F(DroppedFilesTest, FolderFilesOnlyWithYes)
{
    answer_ = plat::IDYES;
    // Yes takes only matching files directly inside each folder: d1/y.txt fails the pattern, and
    // d1's subfolders are not entered.
    EXPECT_EQ(Collect({u"a.log", u"d1", u"d2"}), u"a.log\r\nd1/x.log\r\nd2/q.log");
    ASSERT_EQ(questions_.size(), 1u);  // asked once for both folders
    EXPECT_EQ(questions_[0].caption, u"信息:");
    EXPECT_EQ(questions_[0].type, plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION);
    EXPECT_TRUE(questions_[0].text.starts_with(u"你的拖放中存在目录，请选择操作："));
    EXPECT_TRUE(watcher_.history.empty());
}

TEST_F(DroppedFilesTest, WholeTreeWithNo)
{
    answer_ = plat::IDNO;
    // No walks the tree, with patterns split on |. Each folder's files come before its
    // subfolders', the hidden .hid is skipped, and the dropped order is kept.
    EXPECT_EQ(Collect({u"d1", u"b.txt"}, u"*.log|*.txt"),
              u"d1/x.log\r\nd1/y.txt\r\nd1/s1/z.log\r\nd1/s1/s2/w.log\r\nb.txt");
    EXPECT_EQ(questions_.size(), 1u);
    // The title shows each folder as it is read, then returns to the main title.
    const std::vector<std::u16string> expectedTitles = {
        u"主窗口 - 正在读取子目录：" + P(u"d1"),
        u"主窗口 - 正在读取子目录：" + P(u"d1/s1"),
        u"主窗口 - 正在读取子目录：" + P(u"d1/s1/s2"),
        u"主窗口",
    };
    EXPECT_EQ(watcher_.history, expectedTitles);
}

TEST_F(DroppedFilesTest, PendingMessagesArePumpedWhileFoldersAreRead)
{
    // Posted before collecting; its arrival shows that the collection pumps pending messages while
    // folders are read.
    plat::PostMessage(window_.GetWindow(), plat::WM_USER, 0, 0);
    answer_ = plat::IDYES;
    Collect({u"d1"});
    EXPECT_EQ(watcher_.posted, 1);
}

TEST_F(DroppedFilesTest, FoldersIgnoredWithCancel)
{
    answer_ = plat::IDCANCEL;
    // Cancel drops every folder but keeps the files in their dropped order.
    EXPECT_EQ(Collect({u"d1", u"a.log", u"d2", u"b.txt"}), u"a.log\r\nb.txt");
    EXPECT_EQ(questions_.size(), 1u);
}

TEST_F(DroppedFilesTest, MissingPathIsNotAFolder)
{
    // A path that does not exist is taken as a file and kept as given.
    EXPECT_EQ(Collect({u"gone.log", u"a.log"}), u"gone.log\r\na.log");
    EXPECT_TRUE(questions_.empty());
}

TEST_F(DroppedFilesTest, LinkBackToAParentIsNotFollowed)
{
    // A link from d1/s1 back to d1: following it would list d1 again without end, so each file
    // must appear once.
    fs::create_directory_symlink(root_ / "d1", root_ / "d1/s1/back");
    answer_ = plat::IDNO;
    EXPECT_EQ(Collect({u"d1"}), u"d1/x.log\r\nd1/s1/z.log\r\nd1/s1/s2/w.log");
}

TEST_F(DroppedFilesTest, WithoutMainWindowNoTitleAndNoMessage)
{
    // With no main window the walk still runs, only without title changes.
    MainWindowPointer = nullptr;
    answer_ = plat::IDNO;
    EXPECT_EQ(Collect({u"d2"}), u"d2/q.log");
    EXPECT_EQ(questions_.size(), 1u);  // only the folder question
}

TEST_F(DroppedFilesTest, HandleAppendsToExistingResultAndKeepsTheChoice)
{
    rg_WenBenShuZuLei paths{P(u"d2")};
    CWString result(u"first");
    int32_t choice = kDropFolderFiles;
    // A choice already set to kDropFolderFiles is used without asking and left unchanged. The new
    // line is appended after the existing text with CRLF, and with true last only the bare name q
    // is kept.
    HandleDroppedFiles(choice, paths, result, u"*.log", nullptr, true);
    EXPECT_EQ(result.View(), u"first\r\nq");
    EXPECT_EQ(choice, kDropFolderFiles);
    EXPECT_TRUE(questions_.empty());
}

}  // namespace
