#include "platform/system/thread.h"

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
        Join();
        m_Thread = std::move(other.m_Thread);
    }
    return *this;
}

void Thread::Join()
{
    if (m_Thread.joinable() && m_Thread.get_id() != std::this_thread::get_id())
        m_Thread.join();
}

Thread CreateThread(ThreadProc proc, void* argument)
{
    Thread thread;
    int failing = g_FailingStarts.load();
    while (failing > 0) {
        if (g_FailingStarts.compare_exchange_weak(failing, failing - 1))
            return thread;
    }
    try {
        thread.m_Thread = std::thread([proc, argument] { proc(argument); });
    } catch (const std::system_error&) {
        // The system refused the thread: the handle stays empty.
    }
    return thread;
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
