// What leaves the process: message boxes, shell opens, the clipboard; and the application set-up.
#include <gtest/gtest.h>

#include <thread>

#include "platform/window/application.h"
#include "platform/window/clipboard.h"
#include "platform/window/message_box.h"
#include "platform/window/shell_execute.h"
#include "platform/window/test_hooks.h"
#include "platform/window/test_input.h"
#include "platform/window/timers.h"
#include "window_fixture.h"

namespace {

using namespace plat;
using testwin::TheJournal;

class OutsideWorldTest : public testwin::WindowFixture {
protected:
    void TearDown() override
    {
        SetMessageBoxHook(nullptr);
        SetShellExecuteHook(nullptr);
        WindowFixture::TearDown();
    }
};

TEST_F(OutsideWorldTest, MessageBoxHookTakesTheRequest)
{
    MessageBoxRequest seen;
    SetMessageBoxHook([&](const MessageBoxRequest& request) {
        seen = request;
        return IDNO;
    });
    HWND owner = CreateTop();
    EXPECT_EQ(MessageBox(owner, u"确定删除吗?", u"信息:", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(seen.owner, owner);
    EXPECT_EQ(seen.text, u"确定删除吗?");
    EXPECT_EQ(seen.caption, u"信息:");
    EXPECT_EQ(seen.type, MB_YESNO | MB_ICONQUESTION);
}

// Answers the message box on show from a timer, as a user would, and notes what the box said.
int pendingAnswer = 0;
std::u16string boxText;
void AnswerBox(HWND, UINT, uintptr_t id, uint32_t)
{
    boxText = GetOpenMessageBoxText();
    if (AnswerOpenMessageBox(pendingAnswer))
        KillTimer(nullptr, id);
}

struct BoxCase {
    UINT type;
    int press;  // 0: Escape
    int expected;
};

TEST_F(OutsideWorldTest, MessageBoxAnswersWithTheButtonPressed)
{
    const BoxCase cases[] = {
        {MB_OK, IDOK, IDOK},
        {MB_OK, 0, IDOK},  // Escape in a box with only OK
        {MB_YESNO, IDNO, IDNO},
        {MB_YESNOCANCEL, 0, IDCANCEL},
        {MB_OKCANCEL | MB_ICONERROR, IDCANCEL, IDCANCEL},
        {MB_RETRYCANCEL | MB_DEFBUTTON2, IDRETRY, IDRETRY},
        {MB_ABORTRETRYIGNORE, IDIGNORE, IDIGNORE},
    };
    for (const BoxCase& test : cases) {
        pendingAnswer = test.press;
        boxText.clear();
        SetTimer(nullptr, 0, 20, &AnswerBox);
        EXPECT_EQ(MessageBox(nullptr, u"运行时异常", u"caption", test.type), test.expected) << test.type;
        EXPECT_EQ(boxText, u"运行时异常");
    }
}

TEST_F(OutsideWorldTest, PostedMessagesKeepFlowingWhileABoxIsOpen)
{
    HWND window = CreateTop();
    PostMessage(window, WM_USER, 0, 0);
    pendingAnswer = IDOK;
    SetTimer(nullptr, 0, 30, &AnswerBox);
    MessageBox(window, u"wait", u"", MB_OK);
    EXPECT_EQ(TheJournal().Find(window, WM_USER).size(), 1u);
}

TEST_F(OutsideWorldTest, ShellExecuteHookTakesTheRequest)
{
    ShellRequest seen;
    SetShellExecuteHook([&](const ShellRequest& request) {
        seen = request;
        return intptr_t{42};
    });
    EXPECT_GT(ShellExecute(nullptr, u"open", u"https://example.com/a?b=c", u"", u"", 5), 32);
    EXPECT_EQ(seen.verb, u"open");
    EXPECT_EQ(seen.file, u"https://example.com/a?b=c");
    EXPECT_EQ(seen.show, 5);
    SetShellExecuteHook(nullptr);
    EXPECT_EQ(ShellExecute(nullptr, u"open", u"/no/such/file/here.log", u"", u"", 5), SE_ERR_FNF);
    EXPECT_EQ(ShellExecute(nullptr, u"print", u"/tmp", u"", u"", 5), SE_ERR_NOASSOC);
    EXPECT_EQ(ShellExecute(nullptr, u"open", u"", u"", u"", 5), SE_ERR_FNF);
}

TEST_F(OutsideWorldTest, ClipboardHoldsUnicodeText)
{
    UseTestClipboard(true);
    EXPECT_TRUE(SetClipboardText(u"已复制颜色: #FF8800"));
    EXPECT_EQ(GetClipboardText(), u"已复制颜色: #FF8800");
    UseTestClipboard(false);
    // The real clipboard of the offscreen platform lives in the process.
    EXPECT_TRUE(SetClipboardText(u"真的剪贴板"));
    EXPECT_EQ(GetClipboardText(), u"真的剪贴板");
}

TEST(Application, TheUiThreadIsTheOneThatMadeTheApplication)
{
    EXPECT_TRUE(IsApplicationReady());
    EXPECT_TRUE(IsUiThread());
    EXPECT_EQ(UiThreadId(), std::this_thread::get_id());
    bool onOther = true;
    std::thread other([&] { onOther = IsUiThread(); });
    other.join();
    EXPECT_FALSE(onOther);
    EXPECT_TRUE(InitApplication(0, nullptr));  // once only
}

TEST(Application, DpiCanBeSetForTestsAndScalesMetrics)
{
    int screen = GetScreenDpi();
    EXPECT_GE(screen, 72);
    SetScreenDpiForTesting(144);
    EXPECT_EQ(GetScreenDpi(), 144);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 26);  // 17 at 96 DPI, times 1.5
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 24);
    SetScreenDpiForTesting(0);
    EXPECT_EQ(GetScreenDpi(), screen);
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    RECT work = GetWorkArea();
    EXPECT_GT(work.Width(), 0);
    EXPECT_LE(work.Width(), GetSystemMetrics(SM_CXSCREEN));
}

}  // namespace
