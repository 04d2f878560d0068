#include "foundation/timer.h"

#include <gtest/gtest.h>

#include <ctime>

#include "base/stream.h"
#include "foundation/random_seed.h"
#include "platform/system/clock.h"
#include "platform/system/thread.h"
#include "platform/window/message_loop.h"
#include "platform/window/messages.h"
#include "platform/window/timers.h"

using namespace rg_Korvel_MingLingJi;

namespace {

int g_Ticks = 0;
int g_StopAfter = 0;
CTesObject* g_Ticked = nullptr;

// Counts the ticks of the timers bound to it; stops the timer and the message loop after
// g_StopAfter ticks.
class TickCounter : public CTesObject, public CTesEventReceiver {
public:
    void Listen(rg_KorvelShiZhongLei& timer) { timer.EventTick.Bind<&TickCounter::OnTick>(*this); }

private:
    int32_t OnTick(CTesObject* source)
    {
        g_Ticked = source;
        if (++g_Ticks == g_StopAfter) {
            static_cast<rg_KorvelShiZhongLei*>(source)->SetInterval(0);
            plat::PostQuitMessage(0);
        }
        return 0;
    }
};

// Ends a message loop that would otherwise wait forever when the timer never ticks.
void GiveUp(plat::HWND, plat::UINT, uintptr_t id, uint32_t)
{
    plat::KillTimer(nullptr, id);
    plat::PostQuitMessage(1);
}

// Runs the program's main loop until the quit mark; returns the exit code.
int RunMessageLoop()
{
    plat::MSG message;
    while (plat::GetMessage(&message) > 0) {
        plat::TranslateMessage(message);
        plat::DispatchMessage(message);
    }
    return static_cast<int>(message.wParam);
}

void PumpFor(uint32_t milliseconds)
{
    uint32_t start = plat::GetTickCount();
    while (plat::GetTickCount() - start < milliseconds) {
        plat::ProcessPendingMessages();
        plat::Sleep(1);
    }
}

// Pumps until `ticks` ticks have been counted or five seconds have passed: a loaded machine
// delays ticks, so a test waits for them rather than for a time.
void PumpUntilTicks(int ticks)
{
    uint32_t start = plat::GetTickCount();
    while (g_Ticks < ticks && plat::GetTickCount() - start < 5000) {
        plat::ProcessPendingMessages();
        plat::Sleep(1);
    }
}

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Ticks = 0;
        g_StopAfter = 0;
        g_Ticked = nullptr;
    }
};

}  // namespace

TEST_F(TimerTest, TicksInTheMessageLoopUntilStopped)
{
    TickCounter counter;
    rg_KorvelShiZhongLei timer;
    counter.Listen(timer);
    g_StopAfter = 3;
    timer.SetInterval(20);
    EXPECT_NE(timer.GetTimerId(), 0u);
    EXPECT_EQ(timer.GetInterval(), 20);
    uintptr_t guard = plat::SetTimer(nullptr, 0, 2000, GiveUp);

    EXPECT_EQ(RunMessageLoop(), 0);
    plat::KillTimer(nullptr, guard);
    EXPECT_EQ(g_Ticks, 3);
    EXPECT_EQ(g_Ticked, &timer);
    EXPECT_EQ(timer.GetTimerId(), 0u);
    EXPECT_EQ(timer.GetInterval(), 0);

    PumpFor(60);
    EXPECT_EQ(g_Ticks, 3);
}

TEST_F(TimerTest, RunningTimerIsRegisteredAndStoppedOneIsNot)
{
    int64_t before = rg_KorvelShiZhongLei::RegisteredCount();
    {
        rg_KorvelShiZhongLei timer;
        timer.SetInterval(50);
        EXPECT_EQ(rg_KorvelShiZhongLei::RegisteredCount(), before + 1);
        uint64_t first = timer.GetTimerId();
        timer.SetInterval(30);  // another interval: the old system timer is killed, a new one runs
        EXPECT_EQ(rg_KorvelShiZhongLei::RegisteredCount(), before + 1);
        EXPECT_NE(timer.GetTimerId(), 0u);
        if (first != timer.GetTimerId()) {
            EXPECT_FALSE(plat::KillTimer(nullptr, static_cast<uintptr_t>(first)));
        }
        timer.SetInterval(0);
        EXPECT_EQ(rg_KorvelShiZhongLei::RegisteredCount(), before);
        timer.SetInterval(0);  // stopping a stopped timer does nothing
        EXPECT_EQ(timer.GetTimerId(), 0u);
        timer.SetInterval(40);
    }
    // Destruction stops and unregisters.
    EXPECT_EQ(rg_KorvelShiZhongLei::RegisteredCount(), before);
}

TEST_F(TimerTest, SameIntervalDoesNotRestart)
{
    rg_KorvelShiZhongLei timer;
    timer.SetInterval(50);
    uint64_t id = timer.GetTimerId();
    timer.SetInterval(50);
    EXPECT_EQ(timer.GetTimerId(), id);
}

TEST_F(TimerTest, TickOfAnUnregisteredIdDoesNothing)
{
    TickCounter counter;
    rg_KorvelShiZhongLei timer;
    counter.Listen(timer);
    timer.SetInterval(50);
    uint64_t id = timer.GetTimerId();
    rg_KorvelShiZhongLei::TimerProc(nullptr, plat::WM_TIMER, static_cast<uintptr_t>(id), 0);
    EXPECT_EQ(g_Ticks, 1);
    timer.SetInterval(0);
    rg_KorvelShiZhongLei::TimerProc(nullptr, plat::WM_TIMER, static_cast<uintptr_t>(id), 0);
    EXPECT_EQ(g_Ticks, 1);
}

TEST_F(TimerTest, FailedStartLeavesNothingRegistered)
{
    int64_t before = rg_KorvelShiZhongLei::RegisteredCount();
    rg_KorvelShiZhongLei timer;
    // Thread timers can only be armed on the UI thread; elsewhere the system refuses them.
    plat::Thread other = plat::CreateThread(
        [](void* argument) -> uint32_t {
            auto* t = static_cast<rg_KorvelShiZhongLei*>(argument);
            t->SetInterval(20);
            return 0;
        },
        &timer);
    other.Join();
    EXPECT_EQ(timer.GetTimerId(), 0u);
    EXPECT_EQ(timer.GetInterval(), 0);
    EXPECT_EQ(rg_KorvelShiZhongLei::RegisteredCount(), before);
    // Set again on the UI thread, it starts.
    timer.SetInterval(20);
    EXPECT_NE(timer.GetTimerId(), 0u);
}

TEST_F(TimerTest, DestroyedCopyDoesNotStopTheOriginal)
{
    TickCounter counter;
    rg_KorvelShiZhongLei timer;
    counter.Listen(timer);
    timer.SetInterval(15);
    {
        rg_KorvelShiZhongLei copy(timer);
        EXPECT_EQ(copy.GetTimerId(), 0u);
        EXPECT_FALSE(copy.EventTick.IsBound());
        EXPECT_EQ(copy.GetInterval(), 0);
        TesPtr<CTesObject> clone(timer.Clone());
        rg_KorvelShiZhongLei assigned;
        assigned.SetInterval(25);
        EXPECT_EQ(assigned.Assign(timer), 1);
        EXPECT_EQ(assigned.GetTimerId(), 0u);
    }
    PumpUntilTicks(2);
    EXPECT_GE(g_Ticks, 2);
    EXPECT_NE(timer.GetTimerId(), 0u);
}

TEST_F(TimerTest, EqualityAndStreamForm)
{
    rg_KorvelShiZhongLei a;
    rg_KorvelShiZhongLei b;
    EXPECT_TRUE(a.Equals(b));
    a.SetInterval(30);
    EXPECT_FALSE(a.Equals(b));

    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        EXPECT_TRUE(a.Save(out));
    }
    EXPECT_EQ(bytes.GetSize(), 8 + 4 + 4);
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    rg_KorvelShiZhongLei loaded;
    EXPECT_TRUE(loaded.Load(in));
    // A loaded timer does not take over the system timer of the one that was saved.
    EXPECT_EQ(loaded.GetTimerId(), 0u);
}

TEST_F(TimerTest, TicksAfterTheReceiverIsGoneCallNothing)
{
    rg_KorvelShiZhongLei timer;
    {
        TickCounter counter;
        counter.Listen(timer);
        timer.SetInterval(10);
        PumpUntilTicks(1);
    }
    int ticks = g_Ticks;
    EXPECT_GE(ticks, 1);
    PumpFor(40);
    EXPECT_EQ(g_Ticks, ticks);
}

// A timer seeds the random generator when it is made, and a start asks for an id made of a random
// part and the time in seconds; the system gives a timer without a window an id of its own.
TEST_F(TimerTest, MakingATimerSeedsTheRandomGeneratorAndAStartAsksForATimeBasedId)
{
    rg_KorvelShiZhongLei timer;
    EXPECT_TRUE(IsRandomSeeded());
    const auto before = static_cast<uintptr_t>(std::time(nullptr));
    const uintptr_t requested = rg_KorvelShiZhongLei::RequestedTimerId();
    const auto after = static_cast<uintptr_t>(std::time(nullptr));
    EXPECT_GE(requested, before);
    EXPECT_LE(requested, after + 10000);

    timer.SetInterval(20);
    ASSERT_NE(timer.GetTimerId(), 0u);
    EXPECT_LT(timer.GetTimerId(), before);
    TickCounter counter;
    counter.Listen(timer);
    PumpUntilTicks(1);
    EXPECT_GE(g_Ticks, 1);
    timer.SetInterval(0);
}
