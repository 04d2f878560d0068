/*
 * Tests ProcessPendingMessages against a window whose procedure records the wParam of each WM_USER
 * it receives in g_received. The cases cover dispatch in posting order, nested MessagePumpPause
 * scopes that hold every message back, a queued quit message, and calls from a thread that is not
 * the window's. SetUp registers the class, creates the window and clears the record. TearDown
 * destroys the window and drains the queue, so no message posted by one test reaches the next.
 */
#include "base/message_pump.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/window/message_loop.h"
#include "platform/window/window.h"

namespace {

// A global because the window procedure is a plain function and has no object to write into.
std::vector<plat::WPARAM> g_received;

plat::LRESULT RecordingProcedure(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (message == plat::WM_USER)
        g_received.push_back(wParam);
    // Every message, WM_USER included, still goes to the default procedure, so creation and
    // destruction behave normally.
    return plat::DefWindowProc(window, message, wParam, lParam);
}

class MessagePumpTest : public testing::Test {
protected:
    void SetUp() override
    {
        plat::WindowClass windowClass;
        windowClass.name = u"PumpTestWindow";
        windowClass.procedure = RecordingProcedure;
        plat::RegisterClass(windowClass);
        window_ = plat::CreateWindowEx(0, u"PumpTestWindow", u"", 0, 0, 0, 50, 50, nullptr, 0, nullptr);
        ASSERT_NE(window_, nullptr);
        g_received.clear();
    }
    void TearDown() override
    {
        plat::DestroyWindow(window_);
        plat::MSG message;
        // Removes whatever the test left queued, such as the WM_USER that stays behind in
        // OtherThreadsPumpNothing.
        while (plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE)) {
        }
    }
    plat::HWND window_ = nullptr;
};

TEST_F(MessagePumpTest, DispatchesWhatIsPending)
{
    plat::PostMessage(window_, plat::WM_USER, 1, 0);
    plat::PostMessage(window_, plat::WM_USER, 2, 0);
    // A return of 0 means no quit message was met, and both messages were dispatched in the order
    // they were posted.
    EXPECT_EQ(ProcessPendingMessages(), 0);
    EXPECT_EQ(g_received, (std::vector<plat::WPARAM>{1, 2}));
}

// Work that holds a pause (an assignment that lays out and paints) runs no message; they wait
// in order for the first pump after the last pause ends.
TEST_F(MessagePumpTest, APauseKeepsEveryMessageForThePumpAfterIt)
{
    plat::PostMessage(window_, plat::WM_USER, 1, 0);
    {
        const MessagePumpPause outer;
        {
            const MessagePumpPause inner;
            plat::PostMessage(window_, plat::WM_USER, 2, 0);
            // Inside a pause the call dispatches nothing, yet it still returns 0 because no quit
            // message is queued.
            EXPECT_EQ(ProcessPendingMessages(), 0);
        }
        // Leaving the inner scope does not end the pause while the outer scope is still alive.
        EXPECT_TRUE(MessagePumpPause::Active());
        EXPECT_EQ(ProcessPendingMessages(), 0);
        EXPECT_TRUE(g_received.empty());
    }
    EXPECT_FALSE(MessagePumpPause::Active());
    EXPECT_EQ(ProcessPendingMessages(), 0);
    EXPECT_EQ(g_received, (std::vector<plat::WPARAM>{1, 2}));
}

TEST_F(MessagePumpTest, QuitQueuedReturnsAtOnceAndStaysQueued)
{
    plat::PostQuitMessage(3);
    plat::PostMessage(window_, plat::WM_USER, 1, 0);
    // With the quit message queued ahead of the WM_USER, the pump returns nonzero without
    // dispatching anything behind it.
    EXPECT_NE(ProcessPendingMessages(), 0);
    // The quit message is left in the queue, so a second call gives the same result.
    EXPECT_NE(ProcessPendingMessages(), 0);
    EXPECT_TRUE(g_received.empty());
    // The main loop still finds the quit message first, with its code.
    plat::MSG message;
    EXPECT_EQ(plat::GetMessage(&message), 0);
    EXPECT_EQ(message.message, plat::WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
    // Once GetMessage has taken the quit message, the WM_USER posted behind it is dispatched.
    EXPECT_EQ(ProcessPendingMessages(), 0);
    EXPECT_EQ(g_received, (std::vector<plat::WPARAM>{1}));
}

TEST_F(MessagePumpTest, OtherThreadsPumpNothing)
{
    plat::PostMessage(window_, plat::WM_USER, 7, 0);
    int result = -1;
    // Called on a thread that does not own the window, the pump returns 0, dispatches nothing and
    // leaves the message queued for the owning thread.
    std::thread worker([&] { result = ProcessPendingMessages(); });
    worker.join();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(g_received.empty());
    ProcessPendingMessages();
    EXPECT_EQ(g_received, (std::vector<plat::WPARAM>{7}));
}

}  // namespace
