/*
 * Tests MakeLong's packing and DelayWithMessages, which waits a number of milliseconds while
 * dispatching messages and returns the time spent. A window counts the pings posted to it, showing
 * whether messages were dispatched during a wait. On the UI thread they are dispatched, and a set
 * cancel flag returns at once without dispatching. On another thread the call only sleeps.
 */
#include "drawing/message_helpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "base/ui_fixture.h"
#include "platform/system/clock.h"
#include "platform/window/message_loop.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

using namespace rg_Korvel_MingLingJi;

namespace {

TEST(MakeLong, KeepsTheLowHalfOfEachArgument)
{
    struct Case {
        int32_t low, high, packed;
    };
    // Only the low 16 bits of each argument are kept: 0x12345 gives 0x2345 and 0x6789A gives
    // 0x789A, packed as 0x789A2345.
    const Case cases[] = {
        {0x12345, 0x6789A, static_cast<int32_t>(0x789A2345)},
        {-1, 0, 0x0000FFFF},
        {0, -1, static_cast<int32_t>(0xFFFF0000)},
        {3, 4, 0x00040003},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeLong(c.low, c.high), c.packed);
}

constexpr plat::UINT kPing = plat::WM_USER + 7;
std::atomic<int> g_pings{0};

plat::LRESULT PingProcedure(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (message == kPing)
        ++g_pings;
    return plat::DefWindowProc(window, message, wParam, lParam);
}

// A window that counts the pings posted to it.
class Delay : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        plat::WindowClass windowClass;
        windowClass.name = u"DelayPing";
        windowClass.procedure = PingProcedure;
        plat::RegisterClass(windowClass);  // already there after the first test
        window_ = plat::CreateWindowEx(0, u"DelayPing", u"", 0, 0, 0, 10, 10, nullptr, 0, nullptr);
        ASSERT_NE(window_, nullptr);
        Pump();
        // Counting starts only after the window's creation messages are pumped.
        g_pings = 0;
    }
    void TearDown() override
    {
        plat::DestroyWindow(window_);
        UiFixture::TearDown();
    }

    plat::HWND window_ = nullptr;
};

TEST_F(Delay, WaitsItsTimeWhileDispatchingMessages)
{
    const rg_tessur_base::rg_LuoJiXingLei never(false);
    plat::PostMessage(window_, kPing, 0, 0);
    const uint32_t start = plat::GetTickCount();
    const int64_t elapsed = DelayWithMessages(50, never);
    EXPECT_GE(elapsed, 50);
    EXPECT_GE(plat::GetTickCount() - start, 50u);
    EXPECT_LT(elapsed, 1000);
    EXPECT_EQ(g_pings, 1);
}

TEST_F(Delay, CancelledFlagEndsAtOnce)
{
    const rg_tessur_base::rg_LuoJiXingLei cancelled(true);
    plat::PostMessage(window_, kPing, 0, 0);
    // The set flag ends the 5000 ms wait within 10 ms and leaves the ping queued for the final
    // Pump; a 0 ms wait returns 0.
    EXPECT_LT(DelayWithMessages(5000, cancelled), 10);
    EXPECT_EQ(g_pings, 0);  // nothing was dispatched
    EXPECT_EQ(DelayWithMessages(0, rg_tessur_base::rg_LuoJiXingLei(false)), 0);
    Pump();
}

TEST_F(Delay, OnAnotherThreadItOnlySleeps)
{
    plat::PostMessage(window_, kPing, 0, 0);
    int64_t elapsed = 0;
    // The ping targets the main thread's window, so the worker's wait dispatches nothing; Pump on
    // this thread then delivers it.
    std::thread worker([&] { elapsed = DelayWithMessages(30, rg_tessur_base::rg_LuoJiXingLei(false)); });
    worker.join();
    EXPECT_GE(elapsed, 30);
    EXPECT_EQ(g_pings, 0);
    Pump();
    EXPECT_EQ(g_pings, 1);
}

}  // namespace
