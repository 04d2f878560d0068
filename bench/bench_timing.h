// Elapsed and processor time of a bench program's work. The processor time does not grow while
// other work shares the machine, so on a busy machine it is the fairer figure.
#pragma once

#include <sys/resource.h>

#include <chrono>

// Processor milliseconds (user and system) so far: of this thread, or with RUSAGE_SELF of the
// whole process.
inline double CpuMs(int who = RUSAGE_THREAD)
{
    rusage usage {};
    getrusage(who, &usage);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Elapsed and processor milliseconds of one piece of work.
struct BenchTiming {
    double ms = 0;
    double cpuMs = 0;
};

// Runs the work once and times it; `who` as for CpuMs.
template <class Work>
BenchTiming TimeMs(Work work, int who = RUSAGE_THREAD)
{
    const double cpuStart = CpuMs(who);
    const auto start = std::chrono::steady_clock::now();
    work();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            CpuMs(who) - cpuStart};
}
