/*
 * Tests plat timers. A window timer posts WM_TIMER to its window, which the journal records, or it
 * calls a given procedure instead. A thread timer needs a procedure and gets its id chosen when 0
 * is passed. The fixture pumps messages for a fixed time or until a predicate holds, and counts a
 * window's WM_TIMER entries by id. The tests cover restarts, killing, window destruction, forged
 * messages, the 10 ms minimum and quits.
 */
#include "platform/window/timers.h"

#include <gtest/gtest.h>

#include "platform/system/clock.h"
#include "window_fixture.h"

namespace {

using namespace plat;
using testwin::TheJournal;

class TimersTest : public testwin::WindowFixture {
protected:
    void PumpFor(uint32_t milliseconds)
    {
        // Unsigned subtraction keeps the elapsed time right even if the tick count wraps.
        uint32_t start = GetTickCount();
        while (GetTickCount() - start < milliseconds) {
            ProcessPendingMessages();
            Sleep(1);
        }
    }
    size_t TicksOf(HWND window, uintptr_t id) const
    {
        size_t count = 0;
        // Counts only entries whose wParam is this timer's id.
        for (const testwin::Entry& entry : TheJournal().Find(window, WM_TIMER))
            count += entry.wParam == id ? 1 : 0;
        return count;
    }
    // Pumps until `done` or five seconds have passed (a loaded machine delays ticks, never
    // hastens them); returns the milliseconds it pumped.
    template <typename Predicate>
    uint32_t PumpUntil(Predicate done)
    {
        uint32_t start = GetTickCount();
        while (!done() && GetTickCount() - start < 5000) {
            ProcessPendingMessages();
            Sleep(1);
        }
        // The time actually pumped is returned so that tests can bound the tick count by period.
        return GetTickCount() - start;
    }
};

// Ids seen by OnThreadTimer, which also checks that a thread timer arrives with a null window and
// WM_TIMER.
std::vector<uintptr_t> threadTicks;
void OnThreadTimer(HWND window, UINT message, uintptr_t id, uint32_t)
{
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(message, static_cast<UINT>(WM_TIMER));
    threadTicks.push_back(id);
}

// Windows passed to OnWindowTimer, one entry per call.
std::vector<HWND> windowProcedureTicks;
void OnWindowTimer(HWND window, UINT, uintptr_t, uint32_t)
{
    windowProcedureTicks.push_back(window);
}

TEST_F(TimersTest, WindowTimerTicksUntilKilled)
{
    HWND window = CreateTop();
    EXPECT_EQ(SetTimer(window, 1000, 20, nullptr), 1000u);
    uint32_t elapsed = PumpUntil([&] { return TicksOf(window, 1000) >= 3; });
    size_t ticks = TicksOf(window, 1000);
    EXPECT_GE(ticks, 3u);
    // With a 20 ms period at most elapsed / 20 + 1 ticks can arrive; for example, 65 ms pumped
    // allows 4.
    EXPECT_LE(ticks, elapsed / 20 + 1);  // no faster than its period
    EXPECT_TRUE(KillTimer(window, 1000));
    // A second kill of the same id fails because the timer is already gone.
    EXPECT_FALSE(KillTimer(window, 1000));
    // Clearing the journal first means any tick counted in the next 60 ms would have to come after
    // the kill.
    TheJournal().entries.clear();
    PumpFor(60);
    EXPECT_EQ(TicksOf(window, 1000), 0u);
}

TEST_F(TimersTest, SettingAnIdAgainRestartsItWithTheNewPeriod)
{
    HWND window = CreateTop();
    // Setting id 5 a second time replaces the minute-long period with 15 ms.
    SetTimer(window, 5, 60000, nullptr);
    SetTimer(window, 5, 15, nullptr);
    // Three ticks within seconds come only from the new period.
    PumpUntil([&] { return TicksOf(window, 5) >= 3; });
    EXPECT_GE(TicksOf(window, 5), 3u);
}

TEST_F(TimersTest, DestroyingTheWindowStopsItsTimers)
{
    HWND window = CreateTop();
    SetTimer(window, 1, 10, nullptr);
    DestroyWindow(window);
    // After destruction, killing the timer fails and a new timer on the dead handle gets 0.
    EXPECT_FALSE(KillTimer(window, 1));
    EXPECT_EQ(SetTimer(window, 1, 10, nullptr), 0u);
}

TEST_F(TimersTest, ThreadTimerCallsItsProcedureWithItsOwnId)
{
    threadTicks.clear();
    // Id 0 asks for a new id, and the two thread timers get distinct ones.
    uintptr_t id = SetTimer(nullptr, 0, 15, &OnThreadTimer);
    ASSERT_NE(id, 0u);
    uintptr_t other = SetTimer(nullptr, 0, 1000, &OnThreadTimer);
    EXPECT_NE(other, id);
    // Passing an existing thread timer id restarts that timer and returns the same id.
    EXPECT_EQ(SetTimer(nullptr, id, 15, &OnThreadTimer), id);  // restarted, same id
    PumpUntil([&] { return threadTicks.size() >= 2; });
    EXPECT_GE(threadTicks.size(), 2u);
    // Every recorded tick is expected to come from the 15 ms timer, since the 1000 ms one is not
    // due in this short wait.
    for (uintptr_t tick : threadTicks)
        EXPECT_EQ(tick, id);
    EXPECT_TRUE(KillTimer(nullptr, id));
    EXPECT_TRUE(KillTimer(nullptr, other));
    EXPECT_EQ(SetTimer(nullptr, 0, 15, nullptr), 0u);  // a thread timer needs a procedure
}

TEST_F(TimersTest, WindowTimerWithProcedureCallsItInsteadOfTheWindow)
{
    windowProcedureTicks.clear();
    HWND window = CreateTop();
    SetTimer(window, 2, 10, &OnWindowTimer);
    PumpUntil([&] { return !windowProcedureTicks.empty(); });
    KillTimer(window, 2);
    EXPECT_FALSE(windowProcedureTicks.empty());
    EXPECT_EQ(windowProcedureTicks.front(), window);
    // The journal has no WM_TIMER for id 2 because the procedure took the ticks.
    EXPECT_EQ(TicksOf(window, 2), 0u);
}

TEST_F(TimersTest, ForgedTimerMessagesCallNothing)
{
    windowProcedureTicks.clear();
    HWND window = CreateTop();
    // No timer 9 was ever set, so this message comes only from PostMessage, even though its lParam
    // names OnWindowTimer; the procedure is expected not to run.
    PostMessage(window, WM_TIMER, 9, reinterpret_cast<LPARAM>(&OnWindowTimer));
    ProcessPendingMessages();
    EXPECT_TRUE(windowProcedureTicks.empty());
}

TEST_F(TimersTest, ShortPeriodsAreRaisedToTenMilliseconds)
{
    HWND window = CreateTop();
    uint32_t start = GetTickCount();
    // A period of 0 is raised to 10 ms, so at most elapsed / 10 + 1 ticks arrive. For example, 45
    // ms allows at most 5.
    SetTimer(window, 3, 0, nullptr);
    PumpUntil([&] { return TicksOf(window, 3) >= 2; });
    PumpFor(30);
    uint32_t elapsed = GetTickCount() - start;
    KillTimer(window, 3);
    EXPECT_GE(TicksOf(window, 3), 2u);
    EXPECT_LE(TicksOf(window, 3), elapsed / 10 + 1);
}

// While the quit mark is set nothing is dispatched: not by peeking (the main loop peeks before it
// gets the quit), and not by a timer that falls due in the same pass as the one that quit.
int quitTicks = 0;
int ticksAfterQuit = 0;
// Counts its calls, and separately those made while a quit was already pending, then posts a quit
// with code 7.
void QuittingTimer(HWND, UINT, uintptr_t, uint32_t)
{
    if (IsQuitPending())
        ++ticksAfterQuit;
    ++quitTicks;
    PostQuitMessage(7);
}

TEST_F(TimersTest, NoTimerTicksWhileTheQuitMarkIsSet)
{
    quitTicks = 0;
    ticksAfterQuit = 0;
    HWND window = CreateTop();
    uintptr_t first = SetTimer(nullptr, 0, 10, &QuittingTimer);
    uintptr_t second = SetTimer(nullptr, 0, 10, &QuittingTimer);
    SetTimer(window, 4, 10, nullptr);
    TheJournal().entries.clear();
    // Sleeps without pumping, so the two thread timers and the window timer are all due in one
    // pass.
    Sleep(40);  // all three fall due together
    // The pass is expected to return 1 after a single QuittingTimer call, with no call made under
    // the pending quit.
    EXPECT_EQ(ProcessPendingMessages(), 1);
    EXPECT_EQ(quitTicks, 1);
    EXPECT_EQ(ticksAfterQuit, 0);
    Sleep(40);
    MSG message;
    // After a second wait, peeking shows WM_QUIT and has dispatched no timer, neither a thread
    // timer nor the window's.
    ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(quitTicks, 1);
    EXPECT_EQ(ticksAfterQuit, 0);
    EXPECT_EQ(TicksOf(window, 4), 0u);
    // GetMessage returns 0 for WM_QUIT and carries the code 7 in wParam.
    EXPECT_EQ(GetMessage(&message), 0);
    EXPECT_EQ(message.wParam, 7u);
    KillTimer(nullptr, first);
    KillTimer(nullptr, second);
    KillTimer(window, 4);
}

}  // namespace
