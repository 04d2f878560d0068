/*
 * Drives CTesMFCApp through start-up, its message loop and its exception handling. Process exit
 * and message boxes are replaced by hooks that only record what happened. Each test sets
 * TestStartup::routine to decide what start-up does. TearDown removes the hooks, destroys any main
 * window and drains posted messages, so each test starts from an empty queue.
 */
#include "base/application.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "base/exception.h"
#include "base/win_form.h"
#include "platform/system/message_box.h"
#include "platform/window/application.h"
#include "platform/window/message_loop.h"
#include "platform/window/messages.h"
#include "ui_fixture.h"

namespace {

using uitest::TestStartup;

// Not a start-up object at all.
class NotAStartup : public CTesObject {
    TES_CLASS(NotAStartup, CTesObject, "uitest::NotAStartup")
};

// These counters are written by the exit hook. g_exits stays 0 in every test where start-up must
// not end the process.
int g_exitCode = 0;
int g_exits = 0;

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_exitCode = 0;
        g_exits = 0;
        CTesMFCApp::SetExitFunctionForTesting([](int code) {
            g_exitCode = code;
            ++g_exits;
        });
        // Every box is answered with IDOK so no dialog blocks the test. Each call is kept for the
        // later checks on text, caption, type and owner.
        plat::SetMessageBoxHook([this](const plat::MessageBoxCall& call) {
            boxes_.push_back(call);
            return plat::IDOK;
        });
    }
    void TearDown() override
    {
        TestStartup::routine = nullptr;
        CTesMFCApp::SetExitFunctionForTesting(nullptr);
        plat::SetMessageBoxHook(nullptr);
        mainForm_.reset();
        SetTesMainWindow(nullptr);
        // Removes messages still queued, such as an unhandled WM_CLOSE or a quit message, so they
        // cannot reach the next test's loop.
        plat::MSG message;
        while (plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE)) {
        }
    }
    bool Start(CTesMFCApp& application)
    {
        char name[] = "loganalyser";
        char argument[] = "日志.log";
        char* argv[] = {name, argument, nullptr};
        return application.Start(2, argv);
    }
    // A routine that makes the main window and succeeds.
    std::function<int32_t()> MakingMainWindow()
    {
        // The form lives in mainForm_, so its window outlives the routine and TearDown can destroy
        // it.
        return [this] {
            mainForm_ = std::make_unique<CTesWinForm>();
            return CTesWinForm::CreateMainWindow(*mainForm_);
        };
    }

    std::vector<plat::MessageBoxCall> boxes_;
    std::unique_ptr<CTesWinForm> mainForm_;
};

TEST_F(ApplicationTest, StartSucceedsWithTheRoutineAndAMainWindow)
{
    CTesMFCApp application(TestStartup::ClassInfo());
    EXPECT_EQ(CTesMFCApp::Instance(), &application);
    TestStartup::routine = MakingMainWindow();
    EXPECT_TRUE(Start(application));
    EXPECT_NE(TesCast<TestStartup>(application.GetStartupObject()), nullptr);
    EXPECT_EQ(application.GetCommandLine(), u"日志.log");
    EXPECT_EQ(application.GetUiThreadId(), plat::UiThreadId());
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(g_exits, 0);
}

TEST_F(ApplicationTest, StartFailsWithoutMainWindowOrWithAFailingRoutine)
{
    CTesMFCApp application(TestStartup::ClassInfo());
    TestStartup::routine = [] { return 1; };
    EXPECT_FALSE(Start(application));
    // The first routine returns 1 but makes no window. This one makes the window but returns 0.
    // Either way Start fails without ending the process.
    TestStartup::routine = [this] {
        MakingMainWindow()();
        return 0;
    };
    EXPECT_FALSE(Start(application));
    EXPECT_EQ(g_exits, 0);
}

TEST_F(ApplicationTest, StartNeedsAStartupObject)
{
    CTesMFCApp application(NotAStartup::ClassInfo());
    EXPECT_FALSE(Start(application));
    EXPECT_EQ(application.GetStartupObject(), nullptr);
}

TEST_F(ApplicationTest, TheProgramsExceptionIsShownAndEndsTheProcess)
{
    CTesMFCApp application(TestStartup::ClassInfo());
    TestStartup::routine = []() -> int32_t {
        throw CTesException(7, CWString(u"载入运行时所需要的外部动态链接库文件\"x.dll\"失败!"));
    };
    EXPECT_FALSE(Start(application));
    ASSERT_EQ(boxes_.size(), 1u);
    // After a caught exception, one error box with no owner is shown, and the process ends through
    // the exit hook with -1.
    EXPECT_EQ(boxes_[0].text, u"俘获到异常,代码值为: 7, 描述为: 载入运行时所需要的外部动态链接库文件\"x.dll\"失败!");
    EXPECT_EQ(boxes_[0].caption, u"运行时异常");
    EXPECT_EQ(boxes_[0].type, plat::MB_ICONERROR);
    EXPECT_EQ(boxes_[0].owner, nullptr);
    EXPECT_EQ(g_exits, 1);
    EXPECT_EQ(g_exitCode, -1);
}

TEST_F(ApplicationTest, AnyOtherExceptionIsShownAndEndsTheProcess)
{
    CTesMFCApp application(TestStartup::ClassInfo());
    TestStartup::routine = []() -> int32_t { throw std::runtime_error("boom"); };
    EXPECT_FALSE(Start(application));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, u"程序在运行时抛出了未被管理的异常");
    EXPECT_EQ(boxes_[0].caption, u"运行时异常");
    EXPECT_EQ(g_exitCode, -1);
}

TEST_F(ApplicationTest, TheLoopEndsWhenTheMainWindowGoes)
{
    CTesMFCApp application(TestStartup::ClassInfo());
    TestStartup::routine = MakingMainWindow();
    ASSERT_TRUE(Start(application));
    plat::PostMessage(mainForm_->GetWindow(), plat::WM_CLOSE, 0, 0);
    // WM_CLOSE was posted before Run, so the loop handles it and the main window goes away. With
    // the window gone, Run returns 0.
    EXPECT_EQ(application.Run(), 0);
    EXPECT_FALSE(mainForm_->HasWindow());
}

TEST_F(ApplicationTest, TheLoopReturnsTheQuitCodeAndRunsIdleProcessing)
{
    struct IdleApp : CTesMFCApp {
        IdleApp() : CTesMFCApp(TestStartup::ClassInfo()) {}
        bool OnIdle(int64_t count) override
        {
            calls.push_back(count);
            if (calls.size() == 2)
                plat::PostQuitMessage(5);
            // Returning true asks for another idle round. The quit posted on the second call stops
            // the loop, so OnIdle sees only counts 0 and 1, and Run returns 5.
            return count < 1;  // asks for one more round
        }
        std::vector<int64_t> calls;
    } application;
    EXPECT_EQ(application.Run(), 5);
    EXPECT_EQ(application.calls, (std::vector<int64_t>{0, 1}));
}

TEST_F(ApplicationTest, PostedMessagesGoThroughPreTranslation)
{
    struct Filtering : CTesMFCApp {
        Filtering() : CTesMFCApp(TestStartup::ClassInfo()) {}
        bool PreTranslateMessage(plat::MSG& message) override
        {
            if (message.message == plat::WM_USER + 5) {
                ++taken;
                plat::PostQuitMessage(0);
                return true;
            }
            return CTesMFCApp::PreTranslateMessage(message);
        }
        int taken = 0;
    } application;
    // A message posted with no window still passes through PreTranslateMessage. Taking it posts a
    // quit, which ends Run with 0.
    plat::PostMessage(nullptr, plat::WM_USER + 5, 0, 0);
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(application.taken, 1);
}

TEST_F(ApplicationTest, ScaleFactorIsAtLeastOneAndFixed)
{
    const double factor = TesUiScaleFactor();
    // The factor is the screen DPI divided by 96, but never below 1. For example, 144 DPI gives
    // 1.5 and 72 DPI gives 1.
    EXPECT_DOUBLE_EQ(factor, std::max(1.0, plat::GetScreenDpi() / 96.0));
    plat::SetScreenDpiForTesting(192);
    EXPECT_DOUBLE_EQ(TesUiScaleFactor(), factor);  // read once for the run
    plat::SetScreenDpiForTesting(0);
    // A forced factor overrides the cached one. Setting it to 0 brings back the value read at
    // first use.
    SetTesUiScaleFactorForTesting(1.5);
    EXPECT_DOUBLE_EQ(TesUiScaleFactor(), 1.5);
    SetTesUiScaleFactorForTesting(0);
    EXPECT_DOUBLE_EQ(TesUiScaleFactor(), factor);
}

}  // namespace
