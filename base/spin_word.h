// A spin word: the tiny lock that guards a few instructions (the pool's free list, event slots).
#pragma once

#include <atomic>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

// A 64-bit word that is 1 when free. Acquiring decrements it; whoever saw 1 before the
// decrement holds it, the others spin until it is free again and retry. Releasing stores 1.
// Hold it only for a few instructions and never across a call that may block.
class SpinWord {
public:
    void Acquire()
    {
        for (;;) {
            if (m_Word.fetch_sub(1, std::memory_order_acquire) == 1)
                return;
            while (m_Word.load(std::memory_order_relaxed) < 1)
                Pause();
        }
    }

    void Release() { m_Word.store(1, std::memory_order_release); }

    // Lets std::lock_guard and std::scoped_lock hold a spin word.
    void lock() { Acquire(); }
    void unlock() { Release(); }

private:
    static void Pause()
    {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#elif defined(__aarch64__)
        asm volatile("yield");
#endif
    }

    std::atomic<int64_t> m_Word{1};
};
