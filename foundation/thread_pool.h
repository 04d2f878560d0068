// rg_KorvelXianChengChiLei: worker threads that take queued jobs and hand each to a task event.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/event_slot.h"
#include "base/mutex.h"
#include "base/text_array.h"
#include "base/value_arrays.h"
#include "platform/system/thread.h"

namespace rg_Korvel_MingLingJi {

// A job is three integers and three texts, kept in parallel lists in job order. Each worker
// looks for a job every 10 ms under the process-wide job lock, which guards the counts and the
// job lists of every pool; it takes the first job and fires the task event with it on its own
// thread. Workers are started by the owner (SetTargetCount, then StartWorkers); lowering the
// target makes the surplus workers leave at their next pass. Destroying the pool lowers the
// target to 0 and returns once every worker has left (a task handler in progress is waited
// for). A task may destroy its own pool: its worker then leaves when the task returns, and the
// other workers are waited for as usual. Equality holds only between a pool and itself.
class rg_KorvelXianChengChiLei : public CTesObject {
    TES_CLASS(rg_KorvelXianChengChiLei, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelXianChengChiLei")

    rg_KorvelXianChengChiLei() = default;
    // A copy takes the target count, the busy count and the waiting jobs, not the workers: it
    // starts with none running (its owner may start them), so its destructor has none to wait for.
    rg_KorvelXianChengChiLei(const rg_KorvelXianChengChiLei& other);
    // Takes the target count, the busy count and the waiting jobs; this pool's own workers stay
    // (with a lower target the surplus leave).
    rg_KorvelXianChengChiLei& operator=(const rg_KorvelXianChengChiLei& other);
    ~rg_KorvelXianChengChiLei() override;

    void CopyFrom(const rg_KorvelXianChengChiLei& source) { *this = source; }

    // The lock shared by every pool, made on first use.
    static rg_tessur_base::rg_HuChiSuoLei& JobLock();

    // Sets how many workers should run; starts none by itself.
    void SetTargetCount(int32_t target);
    // Starts workers until the running count reaches the target. A worker that the system
    // cannot start is not counted. Returns true when the target is reached, false when a start
    // failed.
    bool StartWorkers();

    int32_t GetTargetCount() const;
    int32_t GetRunningCount() const;
    int32_t GetBusyCount() const;

    // Queues a job at the end of the lists.
    void AddJob(intptr_t number1, intptr_t number2, intptr_t number3, std::u16string_view text1,
                std::u16string_view text2, std::u16string_view text3);
    int64_t GetWaitingJobCount() const;

    // The procedure of each worker thread; the argument is the pool. Returns 0 when the worker
    // leaves.
    static uint32_t WorkerThreadProc(void* pool);

    // Fired on the worker thread for each job with (receiver, the pool, pass-through integer,
    // the three integers, the three texts); the result is ignored. Copies are not bound.
    CTesEventSlot<intptr_t, intptr_t, intptr_t, const CWString&, const CWString&, const CWString&> EventTask;

    bool Equals(const CTesObject& other) const override { return this == &other; }
    // Stream form: target, running, the four integer lists, the three text lists, busy. Loading
    // keeps the pool's own running count, which counts its own workers. Job lists of different
    // lengths are refused like a short form (-3), and the pool is then unchanged.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

private:
    struct Job {
        intptr_t numbers[3];
        CWString texts[3];
    };
    // Under the job lock: takes the first waiting job into `job`; false when there is none.
    bool TakeJob(Job& job);
    // Lowers the target to 0 and waits for every worker to leave.
    void StopWorkers();

    int32_t m_Busy = 0;
    int32_t m_Target = 0;
    int32_t m_Running = 0;
    // The first integer list has no user; the others hold a job's three integers.
    rg_tessur_base::rg_ChangZhengShuShuZuLei m_Numbers[4];
    rg_tessur_base::rg_WenBenShuZuLei m_Texts[3];
    std::vector<plat::Thread> m_Workers;
};

}  // namespace rg_Korvel_MingLingJi
