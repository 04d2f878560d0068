// Appending many short pieces to texts, byte sets and text arrays, as the log import does.
#include <benchmark/benchmark.h>

#include "base/mem.h"
#include "base/split.h"
#include "base/text_array.h"
#include "base/wstring.h"

static void AppendShortPiecesToText(benchmark::State& state)
{
    for (auto _ : state) {
        CWString text;
        for (int i = 0; i < 100000; ++i)
            text.Append(u"GET /a.html", 11);
        // Using the text's pointer keeps the appends from being dropped as unused work.
        benchmark::DoNotOptimize(text.GetText());
    }
    // One item per append: 100000 for each iteration.
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(AppendShortPiecesToText);

static void AppendValuesToByteSet(benchmark::State& state)
{
    for (auto _ : state) {
        CTesMem bytes(4096);
        for (int i = 0; i < 100000; ++i)
            bytes.AppendValue<uint32_t>(static_cast<uint32_t>(i));
        benchmark::DoNotOptimize(bytes.GetData());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(AppendValuesToByteSet);

static void AppendToTextArray(benchmark::State& state)
{
    for (auto _ : state) {
        // Made inside the loop, so each iteration starts from an empty array.
        rg_tessur_base::rg_WenBenShuZuLei array;
        for (int i = 0; i < 100000; ++i)
            array.Append(u"192.168.0.1");
        benchmark::DoNotOptimize(array.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(AppendToTextArray);

static void SplitLogLineByBlanks(benchmark::State& state)
{
    const std::u16string line =
        u"2024-01-01 00:00:01 10.0.0.1 GET /index.html - 80 - 66.249.66.1 "
        u"Mozilla/5.0+(compatible;+Googlebot/2.1) 200 0 0 15";
    // Made once outside the loop and filled again on each split.
    rg_tessur_base::rg_WenBenShuZuLei fields;
    for (auto _ : state)
        benchmark::DoNotOptimize(SplitTextByChars(line, fields, u" "));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SplitLogLineByBlanks);

BENCHMARK_MAIN();
