#include "platform/system/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

uint32_t RecordThreadId(void* argument)
{
    static_cast<std::atomic<uint64_t>*>(argument)->store(plat::GetCurrentThreadId());
    return 0;
}

}  // namespace

TEST(Thread, RunsTheProcedureOnAnotherThreadAndJoins)
{
    std::atomic<uint64_t> id{0};
    plat::Thread thread = plat::CreateThread(RecordThreadId, &id);
    ASSERT_TRUE(thread.IsStarted());
    thread.Join();
    EXPECT_FALSE(thread.IsStarted());
    EXPECT_NE(id.load(), 0u);
    EXPECT_NE(id.load(), plat::GetCurrentThreadId());
}

TEST(Thread, DestroyingAnUnjoinedHandleWaitsForTheThread)
{
    std::atomic<uint64_t> id{0};
    {
        plat::Thread thread = plat::CreateThread(RecordThreadId, &id);
    }
    EXPECT_NE(id.load(), 0u);
}

TEST(Thread, SaysWhenItsProcedureHasReturned)
{
    std::atomic<bool> release{false};
    plat::Thread thread = plat::CreateThread(
        [](void* argument) -> uint32_t {
            while (!static_cast<std::atomic<bool>*>(argument)->load())
                std::this_thread::yield();
            return 0;
        },
        &release);
    ASSERT_TRUE(thread.IsStarted());
    EXPECT_FALSE(thread.HasEnded());
    release = true;
    for (int i = 0; i < 2000 && !thread.HasEnded(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(thread.HasEnded());
    EXPECT_TRUE(thread.IsStarted());  // not joined yet
    thread.Join();
    EXPECT_FALSE(plat::Thread().HasEnded());
}

TEST(Thread, TestHookMakesStartsFail)
{
    std::atomic<uint64_t> id{0};
    plat::FailThreadStartsForTesting(1);
    plat::Thread failed = plat::CreateThread(RecordThreadId, &id);
    EXPECT_FALSE(failed.IsStarted());
    plat::Thread started = plat::CreateThread(RecordThreadId, &id);
    EXPECT_TRUE(started.IsStarted());
}
