/*
 * Unit tests of shared low-level pieces: reference-counted holders, a recursive lock whose copies
 * share one critical section, a spin word, a block pool and an exception type. Tracked keeps a
 * count of live instances in an int the test owns, so the reference tests can see exactly when
 * shared data is destroyed. The lock and pool tests each start four threads and check, after all
 * are joined, that totals and free-block counts come out as expected. The pool test relies on
 * 200-byte requests coming from the pool and 300-byte ones from the heap, and skips itself under
 * the thread sanitizer.
 */
#include "base/exception.h"
#include "base/mutex.h"
#include "base/pool_mem.h"
#include "base/ref_object.h"
#include "base/spin_word.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using rg_tessur_base::rg_HuChiSuoLei;

namespace {

// Raises the pointed-to counter when built and lowers it when destroyed, so the counter equals the
// number of live instances; the counter must outlive every instance.
struct Tracked {
    explicit Tracked(int* counter) : counter(counter) { ++*counter; }
    ~Tracked() { --*counter; }
    int* counter;
};

}  // namespace

TEST(RefObject, CopiesShareAndTheLastHolderReleases)
{
    int alive = 0;
    {
        CTesRefObject first(new CRefObjectWithData<Tracked>(&alive));
        EXPECT_EQ(alive, 1);
        {
            CTesRefObject second = first;
            EXPECT_EQ(second.GetData(), first.GetData());
            // The copy adds a reference rather than new data: the count is 2 while alive stays 1.
            EXPECT_EQ(first.GetData()->GetCount(), 2);
            EXPECT_TRUE(second.Equals(first));
            // Clone shares the data too, raising the count to 3; the clone and second are both
            // released at the closing brace, which brings the count back to 1.
            TesPtr<CTesObject> clone(first.Clone());
            EXPECT_EQ(first.GetData()->GetCount(), 3);
        }
        EXPECT_EQ(first.GetData()->GetCount(), 1);
        CTesRefObject other(new CRefObjectWithData<Tracked>(&alive));
        EXPECT_EQ(alive, 2);
        EXPECT_FALSE(other.Equals(first));
        // Assigning drops other's only reference, so its Tracked is destroyed (alive 2 → 1), and
        // first's data gains a second holder.
        other = first;  // the old data goes
        EXPECT_EQ(alive, 1);
        // Self-assignment must leave the count at 2 rather than release the data and lose it.
        other = other;
        EXPECT_EQ(first.GetData()->GetCount(), 2);
    }
    // Both holders left scope, so the last reference released the remaining Tracked.
    EXPECT_EQ(alive, 0);
}

TEST(Mutex, RecursiveSharedByCopiesAndNewOnReset)
{
    rg_HuChiSuoLei lock;
    lock.Lock();
    lock.Lock();  // recursive on one thread
    rg_HuChiSuoLei copy = lock;
    EXPECT_TRUE(copy.Equals(lock));
    std::atomic<bool> got{true};
    // got starts true, so the check below passes only if the other thread really ran TryLock and
    // it failed while this thread held the lock twice.
    std::thread([&] { got = copy.TryLock(); }).join();
    EXPECT_FALSE(got);  // the copy is the same critical section
    // Two unlocks match the two recursive locks; with only one, the section would stay held.
    lock.Unlock();
    lock.Unlock();

    // Reset gives the copy a new critical section, so it no longer equals lock, and another
    // thread's TryLock succeeds even while lock is held.
    copy.Reset();
    EXPECT_FALSE(copy.Equals(lock));
    lock.Lock();
    std::thread([&] {
        got = copy.TryLock();
        // Unlocks on the thread that took the lock, so the new section is free again before that
        // thread ends.
        if (got)
            copy.Unlock();
    }).join();
    EXPECT_TRUE(got);
    lock.Unlock();
}

TEST(Mutex, GuardsACounterAcrossThreads)
{
    rg_HuChiSuoLei lock;
    SpinWord spin;
    int64_t counted = 0, spun = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Each thread captures its own copy of lock by value; copies share one critical section,
        // so the copies still serialize the increments of counted.
        threads.emplace_back([&, copy = lock]() mutable {
            for (int i = 0; i < 20000; ++i) {
                {
                    std::lock_guard guard(copy);
                    ++counted;
                }
                // The shared SpinWord guards spun on its own; both totals must reach 4 × 20000 =
                // 80000, and any lost increment shows as a lower count.
                std::lock_guard guard(spin);
                ++spun;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(counted, 80000);
    EXPECT_EQ(spun, 80000);
}

TEST(Pool, SmallBlocksComeFromThePoolLargeOnesFromTheHeap)
{
#if defined(__SANITIZE_THREAD__)
    // In that build the pool is bypassed, so the pool-block checks below could not hold.
    GTEST_SKIP() << "the thread sanitizer build takes every block from the heap";
#endif
    size_t before = CPoolMem::FreeBlockCount();
    void* small = CPoolMem::Allocate(200);
    void* large = CPoolMem::Allocate(300);
    EXPECT_TRUE(CPoolMem::IsPoolBlock(small));
    EXPECT_FALSE(CPoolMem::IsPoolBlock(large));
    // Only the 200-byte request took a pool block; the 300-byte one came from the heap.
    EXPECT_EQ(CPoolMem::FreeBlockCount(), before - 1);

    // Fills the first 256 bytes of the pool block, the size the next Reallocate keeps in place.
    std::memset(small, 'x', 256);
    EXPECT_EQ(CPoolMem::Reallocate(small, 256), small);  // stays in its block
    // Growing to 1000 bytes moves the bytes to the heap and gives the pool block back, so byte 255
    // still reads 'x' and the free count is back to the snapshot.
    void* moved = CPoolMem::Reallocate(small, 1000);   // leaves the pool with its bytes
    EXPECT_FALSE(CPoolMem::IsPoolBlock(moved));
    EXPECT_EQ(static_cast<unsigned char*>(moved)[255], 'x');
    EXPECT_EQ(CPoolMem::FreeBlockCount(), before);

    CPoolMem::Free(moved);
    CPoolMem::Free(large);
    // Freeing null must leave the free-block count unchanged.
    CPoolMem::Free(nullptr);
    EXPECT_EQ(CPoolMem::FreeBlockCount(), before);

    // Objects come from the pool too.
    TesPtr<CTesObject> object(new CTesObject());
    // The object's address is checked, so CTesObject allocations are expected to come from the
    // pool.
    EXPECT_TRUE(CPoolMem::IsPoolBlock(object.get()));
}

TEST(Pool, ManyThreadsTakeAndReturnBlocks)
{
    size_t before = CPoolMem::FreeBlockCount();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Each thread tags its blocks with its index t and checks the tag before freeing, so a
        // block handed to two threads at once would show another thread's tag.
        threads.emplace_back([t] {
            std::vector<unsigned char*> blocks;
            // 50 rounds of 100 blocks of 64 bytes per thread; after the joins every block must be
            // back, so the free count equals the snapshot.
            for (int round = 0; round < 50; ++round) {
                for (int i = 0; i < 100; ++i) {
                    auto* p = static_cast<unsigned char*>(CPoolMem::Allocate(64));
                    p[0] = static_cast<unsigned char>(t);
                    blocks.push_back(p);
                }
                for (unsigned char* p : blocks) {
                    EXPECT_EQ(p[0], t);
                    CPoolMem::Free(p);
                }
                blocks.clear();
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(CPoolMem::FreeBlockCount(), before);
}

TEST(Exception, CarriesCodeAndDescription)
{
    try {
        // The code and the wide description travel with the exception; what() must give the same
        // text as a narrow string, compared byte for byte with the literal.
        throw CTesException(7, CWString(u"载入失败"));
    } catch (const CTesException& e) {
        EXPECT_EQ(e.GetCode(), 7);
        EXPECT_EQ(e.GetDescription(), u"载入失败");
        EXPECT_STREQ(e.what(), "载入失败");
    }
}
