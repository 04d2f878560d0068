#include "platform/window/message_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/clock.h"
#include "platform/window/application.h"
#include "platform/window/drop_files.h"
#include "platform/window/styles.h"
#include "platform/window/timers.h"
#include "support/test_input.h"
#include "window_fixture.h"

namespace {

using namespace plat;
using testwin::TheJournal;

class MessageLoopTest : public testwin::WindowFixture {
protected:
    // Pumps until `done` or a second has passed.
    template <typename Predicate>
    bool PumpUntil(Predicate done)
    {
        uint32_t start = GetTickCount();
        while (!done()) {
            if (GetTickCount() - start > 1000)
                return false;
            ProcessPendingMessages();
            Sleep(1);
        }
        return true;
    }
};

TEST_F(MessageLoopTest, SendMessageReturnsTheProcedureResult)
{
    HWND window = CreateTop();
    TheJournal().answer = [](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_USER)
            return static_cast<LRESULT>(wParam) + lParam;
        return std::nullopt;
    };
    EXPECT_EQ(SendMessage(window, WM_USER, 40, 2), 42);
    EXPECT_EQ(SendMessage(nullptr, WM_USER, 40, 2), 0);
}

TEST_F(MessageLoopTest, PostedMessagesArriveInOrderWhenPumped)
{
    HWND window = CreateTop();
    TheJournal().entries.clear();
    ASSERT_TRUE(PostMessage(window, WM_USER, 1, 0));
    ASSERT_TRUE(PostMessage(window, WM_USER, 2, 0));
    EXPECT_TRUE(TheJournal().Find(window, WM_USER).empty());
    EXPECT_EQ(ProcessPendingMessages(), 0);
    auto posted = TheJournal().Find(window, WM_USER);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].wParam, 1u);
    EXPECT_EQ(posted[1].wParam, 2u);
    EXPECT_FALSE(PostMessage(reinterpret_cast<HWND>(12345), WM_USER, 0, 0));
}

TEST_F(MessageLoopTest, OtherThreadsPostSafely)
{
    HWND window = CreateTop();
    TheJournal().entries.clear();
    constexpr int kThreads = 4;
    constexpr int kEach = 250;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([window, t] {
            for (int i = 0; i < kEach; ++i)
                PostMessage(window, WM_APP, static_cast<WPARAM>(t), i);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_TRUE(PumpUntil([&] { return TheJournal().Find(window, WM_APP).size() == kThreads * kEach; }));
    // Each thread's messages keep their order.
    std::vector<LPARAM> last(kThreads, -1);
    for (const testwin::Entry& entry : TheJournal().Find(window, WM_APP)) {
        EXPECT_GT(entry.lParam, last[entry.wParam]);
        last[entry.wParam] = entry.lParam;
    }
}

TEST_F(MessageLoopTest, PostingWhileTheQueueStopsIsSafe)
{
    HWND window = CreateTop();
    std::atomic<bool> done{false};
    std::atomic<int> accepted{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&, window] {
            while (!done.load()) {
                if (PostMessage(window, WM_APP, 0, 0))
                    ++accepted;
            }
        });
    }
    // Restarts go on until the threads have got posts through between them.
    uint32_t start = GetTickCount();
    for (int i = 0; i < 20000 || (accepted.load() < 100 && GetTickCount() - start < 2000); ++i)
        RestartMessageLoopForTesting();
    done = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_GE(accepted.load(), 100);
    // Stopping drops whatever the threads left queued; the queue started again takes new ones.
    RestartMessageLoopForTesting();
    TheJournal().entries.clear();
    EXPECT_EQ(ProcessPendingMessages(), 0);
    EXPECT_TRUE(TheJournal().Find(window, WM_APP).empty());
    ASSERT_TRUE(PostMessage(window, WM_APP, 1, 0));
    ProcessPendingMessages();
    EXPECT_EQ(TheJournal().Find(window, WM_APP).size(), 1u);
}

// Each send from another thread is either run (its answer comes back) or, when the queue stops
// while it waits, cancelled (0 comes back); none waits forever or reaches a stopped queue.
TEST_F(MessageLoopTest, SendingWhileTheQueueStopsIsAnsweredOrCancelled)
{
    HWND window = CreateTop();
    TheJournal().answer = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return message == WM_APP ? std::optional<LRESULT>(17) : std::nullopt;
    };
    std::atomic<bool> done{false};
    std::atomic<int> answered{0};
    std::atomic<int> cancelled{0};
    std::atomic<int> other{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&, window] {
            while (!done.load()) {
                LRESULT result = SendMessage(window, WM_APP, 0, 0);
                ++(result == 17 ? answered : result == 0 ? cancelled : other);
            }
            ++finished;
        });
    }
    // Restarts go on until sends have been both run and cancelled between them.
    MSG message;
    uint32_t start = GetTickCount();
    for (int i = 0; i < 4000 || ((answered.load() < 20 || cancelled.load() == 0) && GetTickCount() - start < 3000);
         ++i) {
        RestartMessageLoopForTesting();
        if (i % 2)
            PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);  // runs the sends that wait
    }
    done = true;
    EXPECT_TRUE(PumpUntil([&] { return finished.load() == 3; }));
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_GE(answered.load(), 20);
    EXPECT_GT(cancelled.load(), 0);
    EXPECT_EQ(other.load(), 0);
}

TEST_F(MessageLoopTest, ASendWaitingWhenTheQueueStopsIsCancelled)
{
    HWND window = CreateTop();
    std::atomic<bool> returned{false};
    std::atomic<LRESULT> result{-1};
    std::thread sender([&, window] {
        result = SendMessage(window, WM_APP, 0, 0);
        returned = true;
    });
    Sleep(30);  // not pumped: the send waits
    EXPECT_FALSE(returned.load());
    RestartMessageLoopForTesting();
    sender.join();
    EXPECT_EQ(result.load(), 0);
    ProcessPendingMessages();
    EXPECT_TRUE(TheJournal().Find(window, WM_APP).empty());
}

TEST_F(MessageLoopTest, SendMessageFromAnotherThreadRunsOnTheUiThread)
{
    HWND window = CreateTop();
    std::atomic<bool> ranOnUiThread{false};
    TheJournal().answer = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER) {
            ranOnUiThread = IsUiThread();
            return 17;
        }
        return std::nullopt;
    };
    std::atomic<LRESULT> result{0};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        EXPECT_FALSE(IsUiThread());
        result = SendMessage(window, WM_USER, 0, 0);
        done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(result.load(), 17);
    EXPECT_TRUE(ranOnUiThread.load());
}

TEST_F(MessageLoopTest, QuitMarkStopsPumpingAndStaysForTheMainLoop)
{
    HWND window = CreateTop();
    TheJournal().entries.clear();
    PostMessage(window, WM_USER, 0, 0);
    PostQuitMessage(3);
    EXPECT_TRUE(IsQuitPending());
    EXPECT_EQ(ProcessPendingMessages(), 1);
    EXPECT_EQ(ProcessPendingMessages(), 1);
    EXPECT_TRUE(TheJournal().Find(window, WM_USER).empty());
    MSG peeked;
    ASSERT_TRUE(PeekMessage(&peeked, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(peeked.message, static_cast<UINT>(WM_QUIT));
    EXPECT_TRUE(IsQuitPending());

    MSG message;
    EXPECT_EQ(GetMessage(&message), 0);
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 3u);
    EXPECT_FALSE(IsQuitPending());
    EXPECT_EQ(ProcessPendingMessages(), 0);
    EXPECT_EQ(TheJournal().Find(window, WM_USER).size(), 1u);
}

TEST_F(MessageLoopTest, PumpingStopsAtAPostedQuitMessage)
{
    HWND window = CreateTop();
    PostMessage(window, WM_USER, 1, 0);
    PostMessage(nullptr, WM_QUIT, 4, 0);
    PostMessage(window, WM_USER, 2, 0);
    EXPECT_EQ(ProcessPendingMessages(), 1);
    EXPECT_EQ(TheJournal().Find(window, WM_USER).size(), 1u);
    MSG message;
    EXPECT_EQ(GetMessage(&message), 0);
    EXPECT_EQ(message.wParam, 4u);
    EXPECT_EQ(ProcessPendingMessages(), 0);
    EXPECT_EQ(TheJournal().Find(window, WM_USER).size(), 2u);
}

TEST_F(MessageLoopTest, PeekFiltersByWindowAndRange)
{
    HWND a = CreateTop();
    HWND b = CreateTop();
    PostMessage(a, WM_USER + 1, 0, 0);
    PostMessage(b, WM_USER + 2, 0, 0);
    PostMessage(a, WM_USER + 3, 0, 0);
    MSG message;
    ASSERT_TRUE(PeekMessage(&message, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, WM_USER + 2);
    ASSERT_TRUE(PeekMessage(&message, nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE));
    EXPECT_EQ(message.hwnd, a);
    ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_USER + 1);
    ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_USER + 2);
    EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageLoopTest, GetMessageWaitsForAMessageFromAnotherThread)
{
    HWND window = CreateTop();
    std::thread poster([window] {
        Sleep(30);
        PostMessage(window, WM_APP + 5, 9, 0);
    });
    MSG message;
    uint32_t start = GetTickCount();
    ASSERT_EQ(GetMessage(&message), 1);
    poster.join();
    EXPECT_GE(GetTickCount() - start, 20u);
    EXPECT_EQ(message.hwnd, window);
    EXPECT_EQ(message.message, WM_APP + 5);
    EXPECT_EQ(DispatchMessage(message), 0);
    EXPECT_EQ(TheJournal().Find(window, WM_APP + 5).size(), 1u);
}

bool TakeOddWParams(MSG& message)
{
    return message.message == WM_USER && (message.wParam & 1);
}

TEST_F(MessageLoopTest, PreTranslateHookMayTakeMessages)
{
    HWND window = CreateTop();
    SetPreTranslateHook(&TakeOddWParams);
    for (WPARAM i = 0; i < 4; ++i)
        PostMessage(window, WM_USER, i, 0);
    ProcessPendingMessages();
    auto seen = TheJournal().Find(window, WM_USER);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].wParam, 0u);
    EXPECT_EQ(seen[1].wParam, 2u);
}

TEST_F(MessageLoopTest, HandlersMayPumpWhileTheyRun)
{
    HWND window = CreateTop();
    std::vector<WPARAM> order;
    TheJournal().answer = [&](HWND target, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_USER)
            return std::nullopt;
        order.push_back(wParam);
        if (wParam == 1) {
            PostMessage(target, WM_USER, 2, 0);
            ProcessPendingMessages();  // runs message 2 inside message 1
            order.push_back(10);
        }
        return 0;
    };
    PostMessage(window, WM_USER, 1, 0);
    ProcessPendingMessages();
    EXPECT_EQ(order, (std::vector<WPARAM>{1, 2, 10}));
}

TEST_F(MessageLoopTest, MessagesForDestroyedWindowsAreDropped)
{
    HWND window = CreateTop();
    PostMessage(window, WM_USER, 0, 0);
    DestroyWindow(window);
    TheJournal().entries.clear();
    ProcessPendingMessages();
    EXPECT_TRUE(TheJournal().entries.empty());
}

// --- work that holds the user's input ----------------------------------------------------------

// Posted messages of the user's input and others among them: the edges of the ranges that count
// as input, and messages just beside them that must not wait.
struct PostedKind {
    UINT message;
    bool input;
};
constexpr PostedKind kPostedMix[] = {
    {WM_USER, false},
    {WM_LBUTTONDOWN, true},
    {WM_KEYDOWN, true},
    {WM_COMMAND, false},
    {0x0109, true},  // the keyboard's last
    {WM_MOUSEWHEEL, true},
    {0x00A0, true},  // the mouse over a frame: first and last
    {0x00AD, true},
    {WM_CAPTURECHANGED, false},
    {WM_MOUSEMOVE, true},
    {0x020E, true},  // the horizontal wheel
    {0x02A1, true},  // hover and leave
    {0x02A3, true},
    {WM_DROPFILES, true},
    {WM_APP, false},
    {WM_CHAR, true},
};

// Posts the mix to `window`, each message carrying its place in the mix.
void PostMix(HWND window)
{
    for (size_t i = 0; i < std::size(kPostedMix); ++i)
        ASSERT_TRUE(PostMessage(window, kPostedMix[i].message, i, 0));
}

// The places in the mix of the messages `window` got, in the order it got them.
std::vector<WPARAM> MixReceived(HWND window)
{
    std::vector<WPARAM> places;
    for (const testwin::Entry& entry : TheJournal().entries) {
        if (entry.window == window && entry.wParam < std::size(kPostedMix) &&
            kPostedMix[entry.wParam].message == entry.message)
            places.push_back(entry.wParam);
    }
    return places;
}

std::vector<WPARAM> MixPlaces(bool input)
{
    std::vector<WPARAM> places;
    for (size_t i = 0; i < std::size(kPostedMix); ++i) {
        if (kPostedMix[i].input == input)
            places.push_back(i);
    }
    return places;
}

// How the program takes what waits once the work has returned: a deliberate wait's pump, or the
// main loop, which gets (or peeks) each message and dispatches it itself.
enum class TakenBy { Pump, GetMessageLoop, PeekMessageLoop };

constexpr UINT kLastOfTheQueue = WM_APP + 99;

// Takes and dispatches everything that waits. The main loop's kinds stop at a message posted
// after everything else (GetMessage would wait for ever on an empty queue).
void TakeWaitingMessages(TakenBy how)
{
    if (how == TakenBy::Pump) {
        ProcessPendingMessages(PumpInput::Dispatch);
        return;
    }
    PostMessage(nullptr, kLastOfTheQueue, 0, 0);
    MSG message;
    for (int taken = 0; taken < 1000; ++taken) {
        const bool got = how == TakenBy::GetMessageLoop ? GetMessage(&message) > 0
                                                        : PeekMessage(&message, nullptr, 0, 0, PM_REMOVE);
        ASSERT_TRUE(got);
        if (message.message == kLastOfTheQueue)
            return;
        TranslateMessage(message);
        DispatchMessage(message);
    }
    FAIL() << "the queue never ran empty";
}

const char* NameOf(TakenBy how)
{
    switch (how) {
    case TakenBy::Pump: return "a dispatching pump";
    case TakenBy::GetMessageLoop: return "GetMessage";
    default: return "PeekMessage";
    }
}

// A thread timer's callback: counts its ticks and whether the input was held then.
int g_timerTicks = 0;
bool g_timerSawHold = false;

void CountTick(HWND, UINT, uintptr_t id, uint32_t)
{
    KillTimer(nullptr, id);
    ++g_timerTicks;
    g_timerSawHold = IsInputHeld();
}

// A thread timer that falls due before the next pump.
void SetDueTimer()
{
    g_timerTicks = 0;
    g_timerSawHold = false;
    ASSERT_NE(SetTimer(nullptr, 0, 1, &CountTick), 0u);
    Sleep(15);
}

// Work that holds the input lets the other posted messages and a due timer run in its pump,
// and leaves the input queued, in its order, whether it was posted before the work or while it
// ran; the next pump that may dispatch input, or the main loop, dispatches it in that order.
TEST_F(MessageLoopTest, AHoldingPumpLeavesTheUsersPostedInputQueuedInItsOrder)
{
    const struct {
        bool postedInside;
        TakenBy takenBy;
    } cases[] = {
        {false, TakenBy::Pump},          {true, TakenBy::Pump},
        {false, TakenBy::GetMessageLoop}, {true, TakenBy::GetMessageLoop},
        {false, TakenBy::PeekMessageLoop},
    };
    HWND window = CreateTop();
    constexpr UINT kPostTheMix = WM_APP + 1;
    TheJournal().answer = [&](HWND target, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == kPostTheMix)
            PostMix(target);
        return std::nullopt;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.postedInside ? "posted inside, " : "posted before, ")
                                        << NameOf(c.takenBy));
        TheJournal().entries.clear();
        if (c.postedInside)
            PostMessage(window, kPostTheMix, 0, 0);
        else
            PostMix(window);
        SetDueTimer();
        EXPECT_FALSE(IsInputHeld());
        EXPECT_EQ(ProcessPendingMessages(PumpInput::Hold), 0);
        EXPECT_FALSE(IsInputHeld());
        EXPECT_EQ(g_timerTicks, 1);
        EXPECT_TRUE(g_timerSawHold);
        EXPECT_EQ(MixReceived(window), MixPlaces(false));
        // Pumping on with the input still held changes nothing.
        TheJournal().entries.clear();
        ProcessPendingMessages(PumpInput::Hold);
        EXPECT_TRUE(MixReceived(window).empty());

        TakeWaitingMessages(c.takenBy);
        EXPECT_EQ(MixReceived(window), MixPlaces(true));
    }
}

// A pump that runs inside held work, started by a posted message or a timer, and what it saw.
enum class InnerPump { Dispatching, GetMessage, PeekMessage };
constexpr UINT kRunInnerPump = WM_APP + 2;
constexpr UINT kForTheInnerPump = WM_APP + 3;

struct InnerPumpRun {
    HWND window = nullptr;
    InnerPump kind = InnerPump::Dispatching;
    bool ran = false;
    bool held = false;
    size_t inputReceived = 0;  // by the window, up to the end of the inner pump
};
InnerPumpRun g_inner;

void RunInnerPump()
{
    g_inner.ran = true;
    g_inner.held = IsInputHeld();
    MSG message;
    switch (g_inner.kind) {
    case InnerPump::Dispatching: ProcessPendingMessages(PumpInput::Dispatch); break;
    case InnerPump::GetMessage:
        // It takes the one message that may be taken now and leaves the input.
        PostMessage(g_inner.window, kForTheInnerPump, 0, 0);
        EXPECT_EQ(GetMessage(&message), 1);
        EXPECT_EQ(message.message, kForTheInnerPump);
        break;
    case InnerPump::PeekMessage:
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(message);
        break;
    }
    g_inner.inputReceived = 0;
    for (WPARAM place : MixReceived(g_inner.window))
        g_inner.inputReceived += kPostedMix[place].input ? 1 : 0;
}

void RunInnerPumpOnTimer(HWND, UINT, uintptr_t id, uint32_t)
{
    KillTimer(nullptr, id);
    RunInnerPump();
}

// Whatever runs inside work (a posted message, a timer) is still the work's middle: a pump there
// holds the input too, though it asks to dispatch it, and so do GetMessage and PeekMessage called
// there. Once the work has returned, the input is dispatched in its order.
TEST_F(MessageLoopTest, APumpInsideAHoldingPumpHoldsToo)
{
    const struct {
        InnerPump kind;
        bool fromTimer;  // else from a posted message
    } cases[] = {
        {InnerPump::Dispatching, false}, {InnerPump::Dispatching, true}, {InnerPump::GetMessage, false},
        {InnerPump::PeekMessage, false}, {InnerPump::PeekMessage, true},
    };
    HWND window = CreateTop();
    TheJournal().answer = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == kRunInnerPump)
            RunInnerPump();
        return std::nullopt;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "inner pump " << static_cast<int>(c.kind)
                                        << (c.fromTimer ? " from a timer" : " from a posted message"));
        TheJournal().entries.clear();
        g_inner = InnerPumpRun{window, c.kind};
        PostMix(window);
        if (c.fromTimer) {
            ASSERT_NE(SetTimer(nullptr, 0, 1, &RunInnerPumpOnTimer), 0u);
            Sleep(15);
        } else {
            PostMessage(window, kRunInnerPump, 0, 0);
        }
        ProcessPendingMessages(PumpInput::Hold);
        ASSERT_TRUE(g_inner.ran);
        EXPECT_TRUE(g_inner.held);
        EXPECT_EQ(g_inner.inputReceived, 0u);
        EXPECT_EQ(MixReceived(window), MixPlaces(false));
        TheJournal().entries.clear();
        ProcessPendingMessages(PumpInput::Dispatch);
        EXPECT_EQ(MixReceived(window), MixPlaces(true));
    }
}

// A file dropped while work holds the input is taken from the desktop at once, but reaches the
// window as WM_DROPFILES only once the work has returned, with its files and point, through a
// pump or the main loop alike; its record is freed once the message has been dispatched, also
// when the handler left it unfinished.
TEST_F(MessageLoopTest, AFileDroppedWhileInputIsHeldArrivesAfterTheWork)
{
    const struct {
        TakenBy takenBy;
        bool handlerFinishes;
    } cases[] = {
        {TakenBy::Pump, true},
        {TakenBy::Pump, false},
        {TakenBy::GetMessageLoop, true},
        {TakenBy::GetMessageLoop, false},
        {TakenBy::PeekMessageLoop, false},
    };
    HWND top = CreateTop(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 200);
    HWND child = CreateChild(top, 10, 10, 100, 100);
    DragAcceptFiles(child, true);
    const std::vector<std::u16string> paths{u"/var/log/日志 1.log", u"/tmp/b.log"};
    constexpr UINT kDropNow = WM_APP + 4;
    bool finish = false;
    bool dropTaken = false;
    int drops = 0;
    HDROP drop = nullptr;
    std::vector<std::u16string> read;
    POINT point;
    TheJournal().answer = [&](HWND window, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == kDropNow) {
            dropTaken = SimulateFileDrop(child, 20, 30, paths);
            return 0;
        }
        if (window != child || message != WM_DROPFILES)
            return std::nullopt;
        ++drops;
        drop = reinterpret_cast<HDROP>(wParam);
        for (uint32_t i = 0; i < DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0); ++i) {
            char16_t buffer[260];
            read.emplace_back(buffer, DragQueryFile(drop, i, buffer, 260));
        }
        EXPECT_TRUE(DragQueryPoint(drop, &point));
        if (finish)
            DragFinish(drop);
        return 0;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << NameOf(c.takenBy) << (c.handlerFinishes ? ", finished" : ", left"));
        finish = c.handlerFinishes;
        dropTaken = false;
        drops = 0;
        drop = nullptr;
        read.clear();
        point = POINT{-1, -1};
        PostMessage(child, kDropNow, 0, 0);
        ProcessPendingMessages(PumpInput::Hold);
        EXPECT_TRUE(dropTaken);
        EXPECT_EQ(drops, 0);

        TakeWaitingMessages(c.takenBy);
        ASSERT_EQ(drops, 1);
        EXPECT_EQ(read, paths);
        EXPECT_EQ(point, (POINT{20, 30}));
        EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 0u) << "the record was not freed";
        EXPECT_TRUE(TheJournal().Find(top, 0x03E0).empty());
        EXPECT_TRUE(TheJournal().Find(child, 0x03E0).empty());
    }
}

// Reports of a top-level window's size (WM_SIZE), as "width x height", in their order.
std::vector<std::string> SizesReported(HWND window)
{
    std::vector<std::string> sizes;
    for (const testwin::Entry& entry : TheJournal().Find(window, WM_SIZE))
        sizes.push_back(std::to_string(LOWORD(entry.lParam)) + "x" + std::to_string(HIWORD(entry.lParam)));
    return sizes;
}

// The user resizing a top-level window while work holds the input: the work's layout must not
// run again inside itself. The window hears of it (WM_SIZE) once the work has returned, once,
// with the size it has then, through a pump or the main loop alike.
TEST_F(MessageLoopTest, AUsersResizeWhileInputIsHeldIsReportedOnceAfterTheWork)
{
    HWND top = CreateTop(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300);
    constexpr UINT kResizeTwice = WM_APP + 5;
    TheJournal().answer = [top](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != kResizeTwice)
            return std::nullopt;
        SimulateUserResize(top, 1600, 500);
        SimulateUserResize(top, 1246, 720);
        return 0;
    };
    for (TakenBy how : {TakenBy::Pump, TakenBy::GetMessageLoop, TakenBy::PeekMessageLoop}) {
        SCOPED_TRACE(NameOf(how));
        SetWindowPos(top, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
        ProcessPendingMessages();
        TheJournal().entries.clear();
        PostMessage(top, kResizeTwice, 0, 0);
        ProcessPendingMessages(PumpInput::Hold);
        EXPECT_TRUE(SizesReported(top).empty());

        TakeWaitingMessages(how);
        ProcessPendingMessages();
        EXPECT_EQ(SizesReported(top), (std::vector<std::string>{"1246x720"}));
        RECT client;
        ASSERT_TRUE(GetClientRect(top, &client));
        EXPECT_EQ(client, (RECT{0, 0, 1246, 720}));
        EXPECT_TRUE(TheJournal().Find(top, 0x03E1).empty());
    }
}

// Text an input method commits in held work comes past Qt's holding of input: its characters
// wait as typed keys do, in their order.
TEST_F(MessageLoopTest, InputMethodTextInHeldWorkArrivesAfterIt)
{
    HWND top = CreateTop(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 200);
    constexpr UINT kCommitNow = WM_APP + 6;
    TheJournal().answer = [top](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != kCommitNow)
            return std::nullopt;
        SimulateInputMethodText(top, u"日志");
        return 0;
    };
    TheJournal().entries.clear();
    PostMessage(top, kCommitNow, 0, 0);
    ProcessPendingMessages(PumpInput::Hold);
    EXPECT_TRUE(TheJournal().Find(top, WM_CHAR).empty());
    ProcessPendingMessages();
    const auto typed = TheJournal().Find(top, WM_CHAR);
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_EQ(typed[0].wParam, WPARAM{u'日'});
    EXPECT_EQ(typed[1].wParam, WPARAM{u'志'});
}

// Only the user's resizing waits for held work: outside it a user's resize is reported at once,
// and the program's own (SetWindowPos) is reported before it returns, held or not.
TEST_F(MessageLoopTest, AResizeIsReportedAtOnceUnlessTheUserMadeItInHeldWork)
{
    const struct {
        bool held;
        bool byUser;
        bool reportedAtOnce;
    } cases[] = {
        {false, true, true},
        {false, false, true},
        {true, false, true},
        {true, true, false},
    };
    HWND top = CreateTop(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300);
    constexpr UINT kResize = WM_APP + 6;
    std::vector<std::string> reportedInside;
    TheJournal().answer = [&](HWND, UINT message, WPARAM byUser, LPARAM) -> std::optional<LRESULT> {
        if (message != kResize)
            return std::nullopt;
        if (byUser)
            SimulateUserResize(top, 640, 480);
        else
            SetWindowPos(top, nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER);
        reportedInside = SizesReported(top);
        return 0;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.held ? "held, " : "not held, ") << (c.byUser ? "user" : "program"));
        SetWindowPos(top, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
        ProcessPendingMessages();
        TheJournal().entries.clear();
        reportedInside.clear();
        PostMessage(top, kResize, c.byUser ? 1 : 0, 0);
        ProcessPendingMessages(c.held ? PumpInput::Hold : PumpInput::Dispatch);
        EXPECT_EQ(reportedInside, c.reportedAtOnce ? std::vector<std::string>{"640x480"} : std::vector<std::string>{});
        ProcessPendingMessages();
        EXPECT_EQ(SizesReported(top), (std::vector<std::string>{"640x480"}));
    }
}

TEST_F(MessageLoopTest, PumpingOffTheUiThreadDoesNothing)
{
    int result = -1;
    MSG message;
    int got = 0;
    std::thread other([&] {
        result = ProcessPendingMessages();
        got = GetMessage(&message);
    });
    other.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(got, -1);
}

}  // namespace
