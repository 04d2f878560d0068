/*
 * Tests plat::Thread. CreateThread runs a procedure with a void* argument on another thread. Join
 * waits for it and leaves the handle unstarted, and destroying an unjoined handle waits as well.
 * The exception is the thread itself: dropping or overwriting its own handle lets it run on.
 * HasEnded reports a returned procedure before the join, and FailThreadStartsForTesting(1) makes
 * only the next start fail.
 */
#include "platform/system/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Stores the id of the thread it runs on into the std::atomic<uint64_t> passed as its argument.
// The tests compare that id with 0 and with the caller's id.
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
    // A nonzero id that differs from the test's own id shows the procedure ran, and ran elsewhere.
    EXPECT_NE(id.load(), 0u);
    EXPECT_NE(id.load(), plat::GetCurrentThreadId());
}

TEST(Thread, DestroyingAnUnjoinedHandleWaitsForTheThread)
{
    std::atomic<uint64_t> id{0};
    {
        plat::Thread thread = plat::CreateThread(RecordThreadId, &id);
    }
    // Reading a nonzero id right after the scope shows the handle's destructor waited for the
    // procedure.
    EXPECT_NE(id.load(), 0u);
}

namespace {

// A handle that its own thread destroys, or overwrites with an empty one.
struct SelfOwnedThread {
    // Owned through a pointer so the thread can reset it, or assign an empty Thread over it, from
    // inside itself.
    std::unique_ptr<plat::Thread> handle;
    // Set by the test once make_unique has stored the handle. Until then the thread must not touch
    // handle.
    std::atomic<bool> handleSet{false};
    // Set by the thread after it has dropped its handle; the test polls it.
    std::atomic<bool> done{false};
    bool overwrite = false;
};

uint32_t DropOwnHandle(void* argument)
{
    auto* owner = static_cast<SelfOwnedThread*>(argument);
    while (!owner->handleSet.load())
        std::this_thread::yield();
    // Runs both paths: assigning a default Thread over the handle, or destroying it.
    if (owner->overwrite)
        *owner->handle = plat::Thread();
    else
        owner->handle.reset();
    owner->done.store(true);
    return 0;
}

}  // namespace

// A thread cannot wait for itself: its handle destroyed or overwritten on it lets it run on to
// its end.
TEST(Thread, HandleDroppedOnItsOwnThreadLetsItRunOn)
{
    for (bool overwrite : {false, true}) {
        SelfOwnedThread owner;
        owner.overwrite = overwrite;
        owner.handle = std::make_unique<plat::Thread>(plat::CreateThread(DropOwnHandle, &owner));
        ASSERT_TRUE(owner.handle->IsStarted());
        // Released only after the ASSERT, so the thread never sees an empty unique_ptr.
        owner.handleSet.store(true);
        // Polls for up to about two seconds before judging.
        for (int i = 0; i < 2000 && !owner.done.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(owner.done.load()) << overwrite;
        // The detached thread ends on its own; give it a moment before `owner` goes.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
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
    // The procedure spins until release is set, so it cannot have ended yet.
    EXPECT_FALSE(thread.HasEnded());
    release = true;
    for (int i = 0; i < 2000 && !thread.HasEnded(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(thread.HasEnded());
    EXPECT_TRUE(thread.IsStarted());  // not joined yet
    thread.Join();
    // A default-constructed Thread never reports that it has ended.
    EXPECT_FALSE(plat::Thread().HasEnded());
}

TEST(Thread, TestHookMakesStartsFail)
{
    std::atomic<uint64_t> id{0};
    // With a count of 1, only the next start fails and the one after it starts normally.
    plat::FailThreadStartsForTesting(1);
    plat::Thread failed = plat::CreateThread(RecordThreadId, &id);
    EXPECT_FALSE(failed.IsStarted());
    plat::Thread started = plat::CreateThread(RecordThreadId, &id);
    EXPECT_TRUE(started.IsStarted());
}
