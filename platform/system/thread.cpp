/*
 * Wraps std::thread in a handle that joins when destroyed or overwritten, but detaches when this
 * happens on the thread itself. Each thread is paired with a shared atomic flag that the lambda
 * sets after the procedure returns. CreateThread first uses up any forced failures counted by the
 * test hook before it tries to start a real thread.
 */
#include "platform/system/thread.h"

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <system_error>

namespace plat {

namespace {
std::atomic<int> g_FailingStarts{0};
}

Thread& Thread::operator=(Thread&& other) noexcept
{
    if (this != &other) {
        Release();
        m_Thread = std::move(other.m_Thread);
        m_Ended = std::move(other.m_Ended);
    }
    return *this;
}

void Thread::Join()
{
    if (m_Thread.joinable() && m_Thread.get_id() != std::this_thread::get_id())
        m_Thread.join();
}

void Thread::Release()
{
    if (!m_Thread.joinable())
        return;
    if (m_Thread.get_id() == std::this_thread::get_id())
        m_Thread.detach();
    else
        m_Thread.join();
}

Thread CreateThread(ThreadProc proc, void* argument)
{
    Thread thread;
    int failing = g_FailingStarts.load();
    // On a lost race, compare_exchange_weak reloads `failing`, so each forced failure is consumed
    // by exactly one call; once the count is 0 the loop ends and a real thread is started.
    while (failing > 0) {
        if (g_FailingStarts.compare_exchange_weak(failing, failing - 1))
            return thread;
    }
    auto ended = std::make_shared<std::atomic<bool>>(false);
    try {
        thread.m_Thread = std::thread([proc, argument, ended] {
            proc(argument);
            ended->store(true);
        });
        thread.m_Ended = std::move(ended);
    } catch (const std::system_error&) {
        // The system refused the thread: the handle stays empty.
    }
    return thread;
}

int AvailableProcessorCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

uint64_t GetCurrentThreadId()
{
    return static_cast<uint64_t>(::gettid());
}

void FailThreadStartsForTesting(int count)
{
    g_FailingStarts.store(count > 0 ? count : 0);
}

}  // namespace plat
