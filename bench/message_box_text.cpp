// Shortening the text of a message box that would not fit any screen: a log line of a few
// hundred thousand characters, and a text of a million lines. The box shortens once per size it
// tries, so each pass should cost what it shows, not what the text holds.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/system/message_box_fit.h"

static void ShortenOneVeryLongLine(benchmark::State& state)
{
    std::u16string text = u"打开失败：http://www.site.test/";
    text.append(200000, u'a');
    text += u"\r\n\r\n已将该地址复制，请手动到浏览器粘贴打开！";
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::ShortenedBoxText(text, {300, 30}));
}
BENCHMARK(ShortenOneVeryLongLine);

static void ShortenAMillionLines(benchmark::State& state)
{
    std::u16string text;
    for (int i = 0; i < 1000000; ++i)
        text += u"GET /index.html 200\r\n";
    text += u"已将该地址复制，请手动到浏览器粘贴打开！";
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::ShortenedBoxText(text, {300, 30}));
}
BENCHMARK(ShortenAMillionLines);

BENCHMARK_MAIN();
