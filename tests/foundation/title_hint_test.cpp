/*
 * Exercises ShowTitleHint against a real window registered as the main window. Each test starts
 * with the title "日志分析" and no saved title, then checks the title that the hint builds. The tests
 * show that the first hint saves the window's title and that a positive wait adds a "等待 … 秒后"
 * phrase. They also show that an empty hint and wait bring the saved title back, and that without
 * a main window only an information box appears.
 */
#include "foundation/title_hint.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/win_form.h"
#include "platform/system/message_box.h"
#include "platform/window/window.h"

using namespace rg_Korvel_MingLingJi;

namespace {

class TitleHintTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before each test so that the first hint in every test saves this fixture's title
        // rather than one left by an earlier test.
        SavedMainTitle.Clear();
        window_.SetText(u"日志分析");
        ASSERT_TRUE(window_.Create(nullptr, 0, 0, 200, 100));
        // ShowTitleHint reaches the window only through this global, so it must be set after
        // Create succeeds.
        MainWindowPointer = &window_;
    }
    void TearDown() override
    {
        MainWindowPointer = nullptr;
        SavedMainTitle.Clear();
        // The hook is removed because one test's hook captures a local vector by reference, and a
        // later message box would otherwise write into a destroyed object.
        plat::SetMessageBoxHook(nullptr);
    }
    std::u16string Title() const { return std::u16string(window_.GetText().View()); }
    CTesWinForm window_;
};

TEST_F(TitleHintTest, HintWithAndWithoutWaitingSeconds)
{
    struct Case {
        std::u16string_view seconds;
        std::u16string_view title;
    };
    // " 2.5s" comes out as "等待  2.5s 秒", so a wait is shown exactly as given. Zero, negative,
    // non-numeric and empty waits all drop the phrase.
    const Case cases[] = {
        {u"3", u"日志分析 - 等待 3 秒后，开始"},
        {u" 2.5s", u"日志分析 - 等待  2.5s 秒后，开始"},
        {u"0", u"日志分析 - 开始"},
        {u"-1", u"日志分析 - 开始"},
        {u"abc", u"日志分析 - 开始"},
        {u"", u"日志分析 - 开始"},
    };
    for (const Case& c : cases) {
        ShowTitleHint(u"开始", c.seconds);
        EXPECT_EQ(Title(), c.title) << std::string(c.seconds.begin(), c.seconds.end());
    }
    ShowTitleHint(u"", u"");
    EXPECT_EQ(Title(), u"日志分析");
}

// The second hint still builds on "日志分析" and not on "别的标题", so the saved title is taken only when
// none is saved yet.
TEST_F(TitleHintTest, SavedTitleIsTakenOnceAndKept)
{
    ShowTitleHint(u"一", u"");
    window_.SetText(u"别的标题");
    ShowTitleHint(u"二", u"");
    EXPECT_EQ(Title(), u"日志分析 - 二");
    EXPECT_EQ(SavedMainTitle.View(), u"日志分析");
}

TEST_F(TitleHintTest, WithoutMainWindowTellsAndChangesNothing)
{
    MainWindowPointer = nullptr;
    std::vector<plat::MessageBoxCall> boxes;
    plat::SetMessageBoxHook([&](const plat::MessageBoxCall& call) {
        boxes.push_back(call);
        return plat::IDOK;
    });
    ShowTitleHint(u"提示", u"3");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"还没有设置主窗口指针，无法设置标题提示");
    EXPECT_EQ(boxes[0].caption, u"信息:");
    EXPECT_EQ(boxes[0].type, plat::MB_ICONINFORMATION);
    EXPECT_EQ(Title(), u"日志分析");
    EXPECT_TRUE(SavedMainTitle.IsEmpty());
}

}  // namespace
