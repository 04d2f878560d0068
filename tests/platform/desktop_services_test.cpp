/*
 * Tests the desktop services in a process without a desktop. Message boxes go to a hook that sees
 * the text, caption and type and gives the answer; the clipboard keeps text; the open-file dialog
 * works only through a hook; and the asynchronous key state can be set for tests.
 */
#include "platform/system/desktop_services.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(DesktopServices, MessageBoxHookAnswers)
{
    std::vector<plat::MessageBoxCall> calls;
    plat::SetMessageBoxHook([&](const plat::MessageBoxCall& call) {
        calls.push_back(call);
        return plat::IDNO;
    });
    EXPECT_EQ(plat::MessageBox(nullptr, u"正文", u"信息:", plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION),
              plat::IDNO);
    plat::SetMessageBoxHook(nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, u"正文");
    EXPECT_EQ(calls[0].caption, u"信息:");
    // 0x23 is MB_YESNOCANCEL (3) combined with MB_ICONQUESTION (0x20).
    EXPECT_EQ(calls[0].type, 0x23u);
    // No GUI application in this test program: no box can be shown.
    EXPECT_EQ(plat::MessageBox(nullptr, u"x", u"y", plat::MB_OK), 0);
}

TEST(DesktopServices, ClipboardKeepsTextWithoutTheDesktop)
{
    EXPECT_TRUE(plat::SetClipboardText(u"http://例子.cn/a"));
    EXPECT_EQ(plat::GetClipboardText(), u"http://例子.cn/a");
    EXPECT_TRUE(plat::SetClipboardText(u""));
    EXPECT_EQ(plat::GetClipboardText(), u"");
}

TEST(DesktopServices, OpenFileHookAndNoDialogWithoutTheDesktop)
{
    plat::OpenFileRequest request;
    request.filter = u"日志文件(*.log)|*.log";
    // With no hook set and no desktop, the dialog cannot run and reports no file.
    EXPECT_FALSE(plat::GetOpenFileName(request));
    plat::SetOpenFileNameHook([](plat::OpenFileRequest& r) {
        // The hook builds the name from the request's default extension, which shows that the
        // caller's request reaches it.
        r.fileName = u"/logs/" + r.defaultExtension;
        return true;
    });
    request.defaultExtension = u"log";
    EXPECT_TRUE(plat::GetOpenFileName(request));
    EXPECT_EQ(request.fileName, u"/logs/log");
    plat::SetOpenFileNameHook(nullptr);
}

TEST(DesktopServices, KeyStateForTesting)
{
    constexpr int kControl = 0x11;
    EXPECT_EQ(plat::GetAsyncKeyState(kControl), 0);
    plat::SetAsyncKeyStateForTesting(kControl, true);
    // The high bit 0x8000 marks the key as down.
    EXPECT_NE(plat::GetAsyncKeyState(kControl) & 0x8000, 0);
    plat::SetAsyncKeyStateForTesting(kControl, false);
    EXPECT_EQ(plat::GetAsyncKeyState(kControl), 0);
    plat::SetAsyncKeyStateForTesting(kControl, true);
    // Reset clears a key that is still held down, so a test cannot leak key state into the next
    // one.
    plat::ResetAsyncKeyStateForTesting();
    EXPECT_EQ(plat::GetAsyncKeyState(kControl), 0);
}

}  // namespace
