#include "foundation/thread_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <mutex>
#include <vector>

#include "base/stream.h"
#include "platform/system/clock.h"

using namespace rg_Korvel_MingLingJi;

namespace {

// Polls the condition every millisecond for up to two seconds.
bool WaitFor(const std::function<bool()>& condition)
{
    uint64_t end = plat::GetTickCount64() + 2000;
    while (!condition()) {
        if (plat::GetTickCount64() > end)
            return false;
        plat::Sleep(1);
    }
    return true;
}

// Records the jobs handed to it, from whichever thread.
class JobRecorder : public CTesObject, public CTesEventReceiver {
public:
    ~JobRecorder() override { UnbindEvents(); }

    int32_t OnTask(CTesObject*, intptr_t a, intptr_t b, intptr_t c, const CWString& x, const CWString& y,
                   const CWString& z)
    {
        std::lock_guard guard(lock);
        jobs.push_back(CWString::Formatted(u"%d %d %d %s|%s|%s", a, b, c, x, y, z));
        return 0;
    }
    std::vector<CWString> Jobs()
    {
        std::lock_guard guard(lock);
        return jobs;
    }

private:
    std::mutex lock;
    std::vector<CWString> jobs;
};

// A task that takes a while; says when it began and when it ended.
class SlowTask : public CTesObject, public CTesEventReceiver {
public:
    ~SlowTask() override { UnbindEvents(); }

    int32_t OnTask(CTesObject*, intptr_t, intptr_t, intptr_t, const CWString&, const CWString&, const CWString&)
    {
        started = true;
        plat::Sleep(100);
        finished = true;
        return 0;
    }
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
};

}  // namespace

TEST(ThreadPool, NewPoolStartsNoThread)
{
    rg_KorvelXianChengChiLei pool;
    EXPECT_EQ(pool.GetTargetCount(), 0);
    EXPECT_EQ(pool.GetRunningCount(), 0);
    EXPECT_EQ(pool.GetBusyCount(), 0);
    pool.SetTargetCount(2);  // raising the target starts nothing by itself
    plat::Sleep(20);
    EXPECT_EQ(pool.GetRunningCount(), 0);
}

TEST(ThreadPool, DestroyingThePoolWaitsForTheTaskInProgress)
{
    SlowTask task;
    {
        rg_KorvelXianChengChiLei pool;
        pool.EventTask.Bind<&SlowTask::OnTask>(task);
        pool.AddJob(1, 2, 3, u"", u"", u"");
        pool.SetTargetCount(1);
        ASSERT_TRUE(pool.StartWorkers());
        ASSERT_TRUE(WaitFor([&] { return task.started.load(); }));
        EXPECT_FALSE(task.finished.load());
    }
    // The worker left only after its handler had returned, and the destructor waited for that.
    EXPECT_TRUE(task.finished.load());
}

namespace {

// Destroys the pool it serves from inside its first task.
class PoolDestroyer : public CTesObject, public CTesEventReceiver {
public:
    ~PoolDestroyer() override { UnbindEvents(); }

    int32_t OnTask(CTesObject*, intptr_t, intptr_t, intptr_t, const CWString&, const CWString&, const CWString&)
    {
        pool.reset();
        destroyed = true;
        return 0;
    }
    std::unique_ptr<rg_KorvelXianChengChiLei> pool;
    std::atomic<bool> destroyed{false};
};

}  // namespace

// A task may destroy its own pool: the other workers are waited for, and the task's own worker
// leaves once the task returns, without touching the pool again.
TEST(ThreadPool, TaskMayDestroyItsOwnPool)
{
    PoolDestroyer destroyer;
    destroyer.pool = std::make_unique<rg_KorvelXianChengChiLei>();
    destroyer.pool->EventTask.Bind<&PoolDestroyer::OnTask>(destroyer);
    destroyer.pool->SetTargetCount(3);
    ASSERT_TRUE(destroyer.pool->StartWorkers());
    // The job comes once every worker runs: the owner is done with the pool by then.
    destroyer.pool->AddJob(1, 2, 3, u"", u"", u"");
    EXPECT_TRUE(WaitFor([&] { return destroyer.destroyed.load(); }));
    // The worker that ran the task ends on its own; give it a moment to do so.
    plat::Sleep(50);
}

// Virtual memory of the process, in bytes (0 when the system does not say).
uint64_t VirtualMemorySize()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoull(line.substr(7)) * 1024;
    }
    return 0;
}

// Workers that left are joined when new ones start: a thread left unjoined keeps its stack.
TEST(ThreadPool, WorkersThatComeAndGoLeaveNoStacksBehind)
{
    rg_KorvelXianChengChiLei pool;
    auto cycle = [&pool] {
        pool.SetTargetCount(1);
        ASSERT_TRUE(pool.StartWorkers());
        pool.SetTargetCount(0);
        ASSERT_TRUE(WaitFor([&] { return pool.GetRunningCount() == 0; }));
    };
    for (int i = 0; i < 3; ++i)
        cycle();
    uint64_t before = VirtualMemorySize();
    if (before == 0)
        GTEST_SKIP() << "no /proc/self/status to read the process's memory from";
    constexpr int kCycles = 40;
    for (int i = 0; i < kCycles; ++i)
        cycle();
    // Each thread's stack is megabytes; joined ones are freed or reused.
    EXPECT_LT(VirtualMemorySize() - std::min(before, VirtualMemorySize()), 64u << 20);
}

TEST(ThreadPool, LoweringTheTargetMakesSurplusWorkersLeave)
{
    rg_KorvelXianChengChiLei pool;
    pool.SetTargetCount(3);
    ASSERT_TRUE(pool.StartWorkers());
    EXPECT_EQ(pool.GetRunningCount(), 3);
    pool.SetTargetCount(1);
    EXPECT_TRUE(WaitFor([&] { return pool.GetRunningCount() == 1; }));
    plat::Sleep(30);
    EXPECT_EQ(pool.GetRunningCount(), 1);
    pool.SetTargetCount(2);
    EXPECT_TRUE(pool.StartWorkers());
    EXPECT_EQ(pool.GetRunningCount(), 2);
}

TEST(ThreadPool, WorkerThatCannotStartIsNotCountedAndDestructionDoesNotHang)
{
    uint64_t start = plat::GetTickCount64();
    {
        rg_KorvelXianChengChiLei pool;
        pool.SetTargetCount(2);
        plat::FailThreadStartsForTesting(1);
        EXPECT_FALSE(pool.StartWorkers());
        EXPECT_EQ(pool.GetRunningCount(), 0);
        EXPECT_TRUE(pool.StartWorkers());  // trying again later works
        EXPECT_EQ(pool.GetRunningCount(), 2);
    }
    EXPECT_LT(plat::GetTickCount64() - start, 1000u);
}

TEST(ThreadPool, WorkerHandsEachJobToTheTaskEventInOrder)
{
    JobRecorder recorder;
    rg_KorvelXianChengChiLei pool;
    pool.EventTask.Bind<&JobRecorder::OnTask>(recorder);
    pool.AddJob(1, 2, 3, u"a", u"b", u"c");
    pool.AddJob(4, 5, 6, u"d", u"", u"任务");
    EXPECT_EQ(pool.GetWaitingJobCount(), 2);
    pool.SetTargetCount(1);
    ASSERT_TRUE(pool.StartWorkers());
    EXPECT_TRUE(WaitFor([&] { return pool.GetWaitingJobCount() == 0 && pool.GetBusyCount() == 0; }));
    std::vector<CWString> jobs = recorder.Jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].View(), u"1 2 3 a|b|c");
    EXPECT_EQ(jobs[1].View(), u"4 5 6 d||任务");
}

TEST(ThreadPool, JobsWithoutAHandlerAreTakenAndDropped)
{
    rg_KorvelXianChengChiLei pool;
    pool.AddJob(1, 2, 3, u"a", u"b", u"c");
    pool.SetTargetCount(1);
    ASSERT_TRUE(pool.StartWorkers());
    EXPECT_TRUE(WaitFor([&] { return pool.GetWaitingJobCount() == 0 && pool.GetBusyCount() == 0; }));
}

TEST(ThreadPool, CopyTakesJobsButNoWorkers)
{
    rg_KorvelXianChengChiLei pool;
    pool.AddJob(1, 2, 3, u"a", u"b", u"c");
    pool.SetTargetCount(1);
    TesPtr<CTesObject> copy(pool.Clone());
    auto* typed = TesCast<rg_KorvelXianChengChiLei>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->GetTargetCount(), 1);
    EXPECT_EQ(typed->GetRunningCount(), 0);
    EXPECT_EQ(typed->GetWaitingJobCount(), 1);
    EXPECT_FALSE(pool.Equals(*copy));
    EXPECT_TRUE(pool.Equals(pool));
}

TEST(ThreadPool, StreamFormRoundTrips)
{
    rg_KorvelXianChengChiLei pool;
    pool.AddJob(7, 8, 9, u"x", u"y", u"z");
    pool.SetTargetCount(4);
    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        EXPECT_TRUE(pool.Save(out));
    }
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    rg_KorvelXianChengChiLei loaded;
    EXPECT_TRUE(loaded.Load(in));
    EXPECT_EQ(loaded.GetTargetCount(), 4);
    EXPECT_EQ(loaded.GetRunningCount(), 0);
    EXPECT_EQ(loaded.GetWaitingJobCount(), 1);
}
