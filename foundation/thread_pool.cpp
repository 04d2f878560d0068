#include "foundation/thread_pool.h"

#include <ctime>
#include <mutex>

#include "base/stream.h"
#include "foundation/random_seed.h"
#include "platform/system/clock.h"

namespace rg_Korvel_MingLingJi {

using rg_tessur_base::rg_HuChiSuoLei;

namespace {

// The pool whose task the calling worker runs, and whether the task destroyed that pool: the
// worker then leaves without touching it again.
thread_local const rg_KorvelXianChengChiLei* t_TaskPool = nullptr;
thread_local bool t_TaskPoolGone = false;

}  // namespace

rg_HuChiSuoLei& rg_KorvelXianChengChiLei::JobLock()
{
    // Never destroyed: a worker may still release it while the process ends.
    static rg_HuChiSuoLei* lock = new rg_HuChiSuoLei();
    return *lock;
}

rg_KorvelXianChengChiLei::rg_KorvelXianChengChiLei(const rg_KorvelXianChengChiLei& other)
    : CTesObject(other)
{
    *this = other;
}

rg_KorvelXianChengChiLei& rg_KorvelXianChengChiLei::operator=(const rg_KorvelXianChengChiLei& other)
{
    if (this == &other)
        return *this;
    CTesObject::operator=(other);
    std::lock_guard guard(JobLock());
    m_Target = other.m_Target;
    m_Busy = other.m_Busy;
    for (int i = 0; i < 4; ++i)
        m_Numbers[i] = other.m_Numbers[i];
    for (int i = 0; i < 3; ++i)
        m_Texts[i] = other.m_Texts[i];
    return *this;
}

rg_KorvelXianChengChiLei::~rg_KorvelXianChengChiLei()
{
    StopWorkers();
}

void rg_KorvelXianChengChiLei::StopWorkers()
{
    // Destroyed by one of its own tasks: that worker cannot be waited for here (its handle lets
    // it run on), so it is told to leave once the task returns.
    if (t_TaskPool == this)
        t_TaskPoolGone = true;
    {
        std::lock_guard guard(JobLock());
        m_Target = 0;
    }
    // Each idle worker sees the lowered target at its next pass, within about 10 ms.
    for (plat::Thread& worker : m_Workers)
        worker.Join();
    m_Workers.clear();
}

void rg_KorvelXianChengChiLei::SetTargetCount(int32_t target)
{
    std::lock_guard guard(JobLock());
    m_Target = target;
}

bool rg_KorvelXianChengChiLei::StartWorkers()
{
    for (;;) {
        {
            std::lock_guard guard(JobLock());
            if (m_Running >= m_Target)
                return true;
            ++m_Running;
        }
        plat::Thread worker = plat::CreateThread(WorkerThreadProc, this);
        if (!worker.IsStarted()) {
            std::lock_guard guard(JobLock());
            --m_Running;
            return false;
        }
        // Workers that have left are joined here (their handles' destructors join, at once), so
        // the list and the stacks kept for unjoined threads stay as few as the workers.
        std::erase_if(m_Workers, [](const plat::Thread& t) { return t.HasEnded(); });
        m_Workers.push_back(std::move(worker));
    }
}

int32_t rg_KorvelXianChengChiLei::GetTargetCount() const
{
    std::lock_guard guard(JobLock());
    return m_Target;
}

int32_t rg_KorvelXianChengChiLei::GetRunningCount() const
{
    std::lock_guard guard(JobLock());
    return m_Running;
}

int32_t rg_KorvelXianChengChiLei::GetBusyCount() const
{
    std::lock_guard guard(JobLock());
    return m_Busy;
}

void rg_KorvelXianChengChiLei::AddJob(intptr_t number1, intptr_t number2, intptr_t number3,
                                      std::u16string_view text1, std::u16string_view text2,
                                      std::u16string_view text3)
{
    std::lock_guard guard(JobLock());
    m_Numbers[1].Append(number1);
    m_Numbers[2].Append(number2);
    m_Numbers[3].Append(number3);
    m_Texts[0].Append(text1);
    m_Texts[1].Append(text2);
    m_Texts[2].Append(text3);
}

int64_t rg_KorvelXianChengChiLei::GetWaitingJobCount() const
{
    std::lock_guard guard(JobLock());
    return m_Numbers[1].GetCount();
}

bool rg_KorvelXianChengChiLei::TakeJob(Job& job)
{
    if (m_Numbers[1].GetCount() == 0)
        return false;
    for (int i = 0; i < 3; ++i) {
        job.numbers[i] = static_cast<intptr_t>(m_Numbers[i + 1].Get(0));
        m_Numbers[i + 1].GetBytes().Remove(0, sizeof(int64_t));
        job.texts[i] = m_Texts[i].GetAt(0);
        m_Texts[i].RemoveRange(0, 1);
    }
    return true;
}

uint32_t rg_KorvelXianChengChiLei::WorkerThreadProc(void* argument)
{
    auto* pool = static_cast<rg_KorvelXianChengChiLei*>(argument);
    unsigned seed = static_cast<unsigned>(std::time(nullptr) + plat::GetCurrentThreadId());
    SeedRandom(seed ? seed : plat::GetTickCount());
    // A worker thread has no message queue of the UI framework, so there is nothing to pump.
    for (;;) {
        Job job;
        bool haveJob;
        {
            std::lock_guard guard(JobLock());
            if (pool->m_Running > pool->m_Target) {
                --pool->m_Running;
                return 0;  // the pool is not touched after this
            }
            haveJob = pool->TakeJob(job);
            if (haveJob)
                ++pool->m_Busy;
        }
        if (!haveJob) {
            plat::Sleep(10);
            continue;
        }
        t_TaskPool = pool;
        pool->EventTask.Fire(pool, 0, job.numbers[0], job.numbers[1], job.numbers[2], job.texts[0], job.texts[1],
                             job.texts[2]);
        t_TaskPool = nullptr;
        if (t_TaskPoolGone)
            return 0;  // the task destroyed the pool
        std::lock_guard guard(JobLock());
        --pool->m_Busy;
    }
}

bool rg_KorvelXianChengChiLei::Load(InStream& stream)
{
    int32_t target = 0;
    int32_t busy = 0;
    rg_tessur_base::rg_ChangZhengShuShuZuLei numbers[4];
    rg_tessur_base::rg_WenBenShuZuLei texts[3];
    stream.ReadValue(target);
    // The running count read is not taken over: it counts this pool's own workers.
    int32_t running = 0;
    stream.ReadValue(running);
    for (auto& list : numbers)
        list.Load(stream);
    for (auto& list : texts)
        list.Load(stream);
    stream.ReadValue(busy);
    if (!stream.IsGood())
        return false;
    // A worker takes one entry of each of the six job lists at once: lists of other lengths (or
    // an integer list that ends inside an entry) are no jobs.
    const int64_t jobs = numbers[1].GetCount();
    bool whole = true;
    for (int i = 1; i < 4; ++i)
        whole = whole && numbers[i].GetCount() == jobs &&
                numbers[i].GetBytes().GetSize() == jobs * static_cast<int64_t>(sizeof(int64_t));
    for (const auto& list : texts)
        whole = whole && list.GetCount() == jobs;
    if (!whole) {
        stream.Fail(kStreamShortRead);
        return false;
    }
    std::lock_guard guard(JobLock());
    m_Target = target;
    for (int i = 0; i < 4; ++i)
        m_Numbers[i] = std::move(numbers[i]);
    for (int i = 0; i < 3; ++i)
        m_Texts[i] = std::move(texts[i]);
    m_Busy = busy;
    return true;
}

bool rg_KorvelXianChengChiLei::Save(OutStream& stream) const
{
    std::lock_guard guard(JobLock());
    stream.WriteValue(m_Target);
    stream.WriteValue(m_Running);
    for (const auto& numbers : m_Numbers)
        numbers.Save(stream);
    for (const auto& texts : m_Texts)
        texts.Save(stream);
    stream.WriteValue(m_Busy);
    return stream.IsGood();
}

}  // namespace rg_Korvel_MingLingJi
