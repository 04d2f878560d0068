#include "platform/window/message_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/system/clock.h"
#include "platform/window/application.h"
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
