// Throughput of the 64-bit hash keys that the statistics compute for every URL and IP cell.
#include <string>

#include <benchmark/benchmark.h>

#include "foundation/hash_keys.h"

namespace {

void BM_TextHashUrl(benchmark::State& state)
{
    const std::u16string url(static_cast<size_t>(state.range(0)), u'a');
    for (auto _ : state)
        benchmark::DoNotOptimize(rg_Korvel_MingLingJi::TextHash(url));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0) * 2);
}
BENCHMARK(BM_TextHashUrl)->Arg(15)->Arg(60)->Arg(400);

}  // namespace

BENCHMARK_MAIN();
