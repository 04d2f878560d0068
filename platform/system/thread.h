// Threads started with a procedure and an argument, as the program's workers expect them.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

namespace plat {

// The procedure of a thread; its result is the thread's exit code.
using ThreadProc = uint32_t (*)(void* argument);

// A started thread, or none. The holder waits for the thread with Join; destroying a handle
// whose thread was not joined joins it first, so a thread never outlives what started it. A
// thread cannot wait for itself: a handle destroyed or overwritten on its own thread lets the
// thread run on to its end unjoined.
class Thread {
public:
    Thread() = default;
    Thread(Thread&&) noexcept = default;
    Thread& operator=(Thread&& other) noexcept;
    ~Thread() { Release(); }

    bool IsStarted() const { return m_Thread.joinable(); }
    // Whether the thread's procedure has returned (so that Join returns at once); false for an
    // empty handle.
    bool HasEnded() const { return m_Ended && m_Ended->load(); }
    // Waits until the thread has ended; nothing for an empty handle or an already joined one.
    void Join();

private:
    friend Thread CreateThread(ThreadProc proc, void* argument);
    // Joins the thread, or detaches it when called on the thread itself.
    void Release();
    std::thread m_Thread;
    std::shared_ptr<std::atomic<bool>> m_Ended;  // shared with the thread, which sets it last
};

// Starts proc(argument) on a new thread. Returns an empty handle when the system cannot start
// one (too many threads, no memory).
Thread CreateThread(ThreadProc proc, void* argument);

// The system's id of the calling thread.
uint64_t GetCurrentThreadId();

// The number of processors this process may run on (its affinity mask: a program started under
// taskset counts only the processors it was given); at least 1.
int AvailableProcessorCount();

// Test hook: the next `count` CreateThread calls fail as if the system had refused them.
void FailThreadStartsForTesting(int count);

}  // namespace plat
