#include "platform/system/thread.h"

#include <gtest/gtest.h>

#include <atomic>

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

TEST(Thread, TestHookMakesStartsFail)
{
    std::atomic<uint64_t> id{0};
    plat::FailThreadStartsForTesting(1);
    plat::Thread failed = plat::CreateThread(RecordThreadId, &id);
    EXPECT_FALSE(failed.IsStarted());
    plat::Thread started = plat::CreateThread(RecordThreadId, &id);
    EXPECT_TRUE(started.IsStarted());
}
