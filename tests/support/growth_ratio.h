// How the cost of some work grows with its input, for tests that a routine stays linear on
// hostile input. CPU time of the calling thread is measured, so other processes on the
// machine count little, and the least of a few runs is taken.
//
// Not in sanitizer builds: their allocator maps every large block afresh and unmaps it when it
// is freed (AddressSanitizer also holds freed memory back in quarantine), and KeepFreedMemory
// cannot change that, so each run faults in new pages for its blocks and for their shadow.
// Small blocks are reused instead: under ThreadSanitizer a page with four times the meta tags
// faulted in 45 times as many pages, and as the faults cost what the load of the machine makes
// them cost, it took up to twelve times as long while the work stayed linear. There the work
// runs once, untimed, so that hostile inputs still meet the sanitizers' checks
// (GrowsLinearly); the other builds measure it.
#pragma once

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstddef>
#include <functional>

#include <gtest/gtest.h>

namespace testsupport {

// Whether the times of runs tell how the work grows in this build (see above).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kGrowthMeasurable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kGrowthMeasurable = false;
#else
inline constexpr bool kGrowthMeasurable = true;
#endif
#else
inline constexpr bool kGrowthMeasurable = true;
#endif

inline double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Makes the input of one size and returns the work on it; only the work is timed.
using SizedWork = std::function<std::function<void()>(size_t size)>;

// The least CPU time of `runs` runs of the work on an input of `size`.
inline double LeastCpuSeconds(const SizedWork& prepare, size_t size, int runs)
{
    const std::function<void()> work = prepare(size);
    double least = 1e9;
    for (int i = 0; i < runs; ++i) {
        const double start = ThreadCpuSeconds();
        work();
        least = std::min(least, ThreadCpuSeconds() - start);
    }
    return least;
}

// While it lives, memory freed by the work stays with the process and large blocks come from
// the heap: a run of the work then reuses the pages of the run before it instead of faulting
// in fresh ones, which would cost a large input more per byte than a small one.
class KeepFreedMemory {
public:
    KeepFreedMemory()
    {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
    }
    ~KeepFreedMemory()
    {
        mallopt(M_MMAP_THRESHOLD, 128 << 10);
        mallopt(M_TRIM_THRESHOLD, 256 << 10);
    }
    KeepFreedMemory(const KeepFreedMemory&) = delete;
    KeepFreedMemory& operator=(const KeepFreedMemory&) = delete;
};

inline constexpr double kLinearGrowthLimit = 8.0;

// The cost of the work on an input of 4 * size over that on `size`, the input doubled twice:
// about 4 for linear work, about 16 for quadratic. Tests allow up to kLinearGrowthLimit, slack
// for caches and a busy machine; a measure past it is taken again, up to three times in all,
// and the least is returned, as a busy spell seldom strikes three times while quadratic work
// always costs as much.
inline double GrowthOverTwoDoublings(const SizedWork& prepare, size_t size, int runs = 3)
{
    KeepFreedMemory keep;
    double least = 1e9;
    for (int attempt = 0; attempt < 3 && least >= kLinearGrowthLimit; ++attempt) {
        const double small = LeastCpuSeconds(prepare, size, runs);
        const double large = LeastCpuSeconds(prepare, 4 * size, runs);
        least = std::min(least, large / std::max(small, 1e-6));
    }
    return least;
}

// Whether the work stays linear: its growth over two doublings is under kLinearGrowthLimit.
// Where growth is not measurable, the work runs once on the input of `size`, untimed.
inline ::testing::AssertionResult GrowsLinearly(const SizedWork& prepare, size_t size)
{
    if (!kGrowthMeasurable) {
        prepare(size)();
        return ::testing::AssertionSuccess();
    }
    const double growth = GrowthOverTwoDoublings(prepare, size);
    if (growth < kLinearGrowthLimit)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "4 times the input cost " << growth << " times as much, limit "
                                         << kLinearGrowthLimit;
}

}  // namespace testsupport
