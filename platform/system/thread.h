// Threads started with a procedure and an argument, as the program's workers expect them.
#pragma once

#include <cstdint>
#include <thread>

namespace plat {

// The procedure of a thread; its result is the thread's exit code.
using ThreadProc = uint32_t (*)(void* argument);

// A started thread, or none. The holder waits for the thread with Join; destroying a handle
// whose thread was not joined joins it first, so a thread never outlives what started it.
class Thread {
public:
    Thread() = default;
    Thread(Thread&&) noexcept = default;
    Thread& operator=(Thread&& other) noexcept;
    ~Thread() { Join(); }

    bool IsStarted() const { return m_Thread.joinable(); }
    // Waits until the thread has ended; nothing for an empty handle or an already joined one.
    void Join();

private:
    friend Thread CreateThread(ThreadProc proc, void* argument);
    std::thread m_Thread;
};

// Starts proc(argument) on a new thread. Returns an empty handle when the system cannot start
// one (too many threads, no memory).
Thread CreateThread(ThreadProc proc, void* argument);

// The system's id of the calling thread.
uint64_t GetCurrentThreadId();

// Test hook: the next `count` CreateThread calls fail as if the system had refused them.
void FailThreadStartsForTesting(int count);

}  // namespace plat
