/*
 * Tests of the timer component placed in a form: a period set before the window exists starts with
 * the window, a period of zero or below stops the ticks, and a positive one restarts them.
 * TicksDuring runs the message loop for a stretch of wall-clock time and counts the ticks recorded
 * meanwhile, so the tick checks are lower bounds that leave room for scheduling delays.
 */
#include "base/timer_component.h"

#include <gtest/gtest.h>

#include "platform/system/clock.h"
#include "ui_fixture.h"

namespace {

using rg_tessur_MFCJieMian_base::rg_timer;

// Has static storage so it can be the template argument of Recorder::Notify; each tick logs this
// name.
inline constexpr char kTick[] = "tick";

class TimerComponentTest : public uitest::UiFixture {
protected:
    // Pumps for about `milliseconds` and returns the ticks counted meanwhile.
    size_t TicksDuring(uint32_t milliseconds)
    {
        recorder_.log.clear();
        const uint32_t start = plat::GetTickCount();
        // Unsigned subtraction keeps the elapsed time right even if the tick count wraps around.
        while (plat::GetTickCount() - start < milliseconds) {
            Pump();
            // Sleeping 2 ms between pumps keeps the loop from spinning while timers fall due.
            plat::Sleep(2);
        }
        return recorder_.log.size();
    }

    rg_timer timer_;
    uitest::Recorder recorder_;
};

TEST_F(TimerComponentTest, APeriodSetBeforeTheWindowStartsWithIt)
{
    timer_.SetPeriod(20);
    EXPECT_FALSE(timer_.IsRunning());
    timer_.EventTick.Bind<&uitest::Recorder::Notify<kTick>>(recorder_);
    ASSERT_TRUE(timer_.CreateIn(*form_, 0, 0, 0, 0));
    timer_.ListenToWindow();
    EXPECT_FALSE(timer_.IsVisible());
    EXPECT_TRUE(timer_.IsRunning());
    // At a 20 ms period, 200 ms leaves room for about ten ticks; only three are demanded.
    EXPECT_GE(TicksDuring(200), 3u);
    EXPECT_EQ(recorder_.lastSource, &timer_);
}

TEST_F(TimerComponentTest, PeriodZeroStopsTheTicksAndFiftyRestartsThem)
{
    ASSERT_TRUE(timer_.CreateIn(*form_, 0, 0, 0, 0));
    timer_.EventTick.Bind<&uitest::Recorder::Notify<kTick>>(recorder_);
    timer_.ListenToWindow();
    timer_.SetPeriod(50);
    EXPECT_GE(TicksDuring(300), 2u);
    timer_.SetPeriod(0);
    EXPECT_FALSE(timer_.IsRunning());
    // With period 0 not a single tick may arrive in 200 ms.
    EXPECT_EQ(TicksDuring(200), 0u);
    timer_.SetPeriod(50);
    EXPECT_EQ(timer_.GetPeriod(), 50);
    EXPECT_GE(TicksDuring(300), 2u);
    // A negative period is stored as 0 and, like 0, stops the ticks.
    timer_.SetPeriod(-5);
    EXPECT_EQ(timer_.GetPeriod(), 0);
    EXPECT_EQ(TicksDuring(150), 0u);
}

}  // namespace
