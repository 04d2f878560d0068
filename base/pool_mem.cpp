#include "base/pool_mem.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "base/spin_word.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace CPoolMem {
namespace {

#if defined(__SANITIZE_THREAD__)
// The thread sanitizer follows the life of heap blocks only: a mutex made in a recycled pool
// block would be taken for the mutex that lived there before, and lock orders of unrelated
// objects would be joined into false deadlock reports.
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

// The pool is made on first use, which is before any object of the program exists, and is
// never released: blocks may still be returned by destructors of static objects at exit.
struct Pool {
    Pool()
    {
        base = static_cast<unsigned char*>(std::malloc(kBlockSize * kBlockCount));
        if (!base)
            std::_Exit(-1);
        end = base + kBlockSize * kBlockCount;
        // Thread the list from the front so that the first blocks handed out are the lowest.
        for (size_t i = kBlockCount; i-- > 0;) {
            auto* block = reinterpret_cast<FreeBlock*>(base + i * kBlockSize);
            block->next = head;
            head = block;
        }
        freeCount = kBlockCount;
        // With the address sanitizer, a free block's bytes beyond its link are off limits, so
        // a use after free of a pool block is caught as it would be on the heap.
        for (size_t i = 0; i < kBlockCount; ++i)
            POOL_POISON(base + i * kBlockSize + sizeof(FreeBlock), kBlockSize - sizeof(FreeBlock));
    }

    void* Pop()
    {
        std::lock_guard guard(spin);
        FreeBlock* block = head;
        if (block) {
            head = block->next;
            --freeCount;
        }
        if (block)
            POOL_UNPOISON(block, kBlockSize);
        return block;
    }

    void Push(void* p)
    {
        POOL_POISON(static_cast<unsigned char*>(p) + sizeof(FreeBlock),
                    kBlockSize - sizeof(FreeBlock));
        auto* block = static_cast<FreeBlock*>(p);
        std::lock_guard guard(spin);
        block->next = head;
        head = block;
        ++freeCount;
    }

    unsigned char* base = nullptr;
    unsigned char* end = nullptr;
    FreeBlock* head = nullptr;
    size_t freeCount = 0;
    SpinWord spin;
};

Pool& ThePool()
{
    static Pool* pool = new Pool();  // deliberately never destroyed
    return *pool;
}

// Builds the pool during static initialisation, before the program's own code runs.
[[maybe_unused]] const bool g_PoolBuilt = (ThePool(), true);

void* HeapAllocate(size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p)
        std::_Exit(-1);
    return p;
}

}  // namespace

bool IsPoolBlock(const void* block)
{
    Pool& pool = ThePool();
    auto* p = static_cast<const unsigned char*>(block);
    return p >= pool.base && p < pool.end;
}

void* Allocate(size_t size)
{
    if (kPooling && size <= kBlockSize) {
        if (void* block = ThePool().Pop())
            return block;
    }
    return HeapAllocate(size);
}

void* Reallocate(void* block, size_t size)
{
    if (!block)
        return Allocate(size);
    if (IsPoolBlock(block)) {
        if (size <= kBlockSize)
            return block;
        void* moved = HeapAllocate(size);
        std::memcpy(moved, block, kBlockSize);
        ThePool().Push(block);
        return moved;
    }
    void* p = std::realloc(block, size ? size : 1);
    if (!p)
        std::_Exit(-1);
    return p;
}

void Free(void* block)
{
    if (!block)
        return;
    if (IsPoolBlock(block))
        ThePool().Push(block);
    else
        std::free(block);
}

size_t FreeBlockCount()
{
    Pool& pool = ThePool();
    std::lock_guard guard(pool.spin);
    return pool.freeCount;
}

}  // namespace CPoolMem
