// The main road of an import over a 350 MB log: detecting and decoding its charset, rewriting
// it with a line pattern, and walking it line by line. The log is an access log of the test data
// repeated in memory, with a line of Chinese and emoji every hundred lines so that it is UTF-8.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "base/mem.h"
#include "base/wstring.h"
#include "foundation/charset.h"
#include "foundation/line_reader.h"
#include "foundation/regex.h"

using namespace rg_Korvel_MingLingJi;

namespace {

constexpr size_t kLogBytes = 350u * 1000 * 1000;

std::string TestDataFolder()
{
    if (const char* folder = std::getenv("LOGANALYSER_TESTDATA"))
        return folder;
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../../shared/testdata";
}

// The log repeated to 350 MB; `extra` (when not empty) is added after every hundredth line.
std::string RepeatedLog(const std::string& extra)
{
    // The whole test log is read into memory once per call, and that copy is the unit that gets
    // repeated.
    std::ifstream in(TestDataFolder() + "/nginx-combined/nginx_logs", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string one = s.str();
    // An empty or unreadable file would make the inner loop append nothing, so the outer loop
    // would never reach kLogBytes; aborting ends the run instead.
    if (one.empty())
        std::abort();
    std::string log;
    log.reserve(kLogBytes + one.size());
    size_t lines = 0;
    while (log.size() < kLogBytes) {
        // Each step appends one whole line with its '\n'. A last line without '\n' ends at
        // one.size(). For one = "a\nb", the first step appends "a\n" (end 1, next 2) and the
        // second appends "b" (end npos, next 3). The size check stops mid-copy once the target is
        // reached, so the log ends at most one line (plus extra) past kLogBytes.
        for (size_t start = 0; start < one.size() && log.size() < kLogBytes;) {
            const size_t end = one.find('\n', start);
            const size_t next = end == std::string::npos ? one.size() : end + 1;
            log.append(one, start, next - start);
            if (!extra.empty() && ++lines % 100 == 0)
                log += extra;
            start = next;
        }
    }
    return log;
}

const std::string kUtf8Line = "203.0.113.9 - - [17/May/2015:08:05:32 +0000] \"GET /搜索/日志分析 HTTP/1.1\" 200 "
                              "490 \"-\" \"Mozilla/5.0 (浏览器; 😀)\"\n";
// The same line in GBK, without the emoji.
const std::string kGbkLine = "203.0.113.9 - - [17/May/2015:08:05:32 +0000] \"GET /\xCB\xD1\xCB\xF7 HTTP/1.1\" 200 "
                             "490 \"-\" \"Mozilla/5.0 (\xE4\xAF\xC0\xC0\xC6\xF7)\"\n";

const CTesMem& Utf8Log()
{
    // Built on the first call only and kept for the process, so the 350 MB string is made once and
    // shared by every benchmark that uses it.
    static const CTesMem bytes = [] {
        const std::string log = RepeatedLog(kUtf8Line);
        return CTesMem(log.data(), static_cast<int64_t>(log.size()));
    }();
    return bytes;
}

const CTesMem& AsciiLog()
{
    static const CTesMem bytes = [] {
        const std::string log = RepeatedLog({});
        return CTesMem(log.data(), static_cast<int64_t>(log.size()));
    }();
    return bytes;
}

const CWString& DecodedLog()
{
    static const CWString text = [] {
        // The charset is detected rather than assumed, so the decoded text is whatever the
        // import's own detection yields for this log.
        CWString charset(DetectTextCharset(Utf8Log(), 0, nullptr, {}));
        CWString decoded;
        DecodeBytesToText(Utf8Log(), 0, charset, {}, decoded);
        return decoded;
    }();
    return text;
}

// The import's pattern for combined logs (nine fields, referrer and user agent).
constexpr std::u16string_view kCombinedPattern =
    u"([0-9\\.\\-]{1,15}) ([^ ]+) ([^ ]+) \\[([^\\]]+)\\] \"([A-Z]{3,8}) ([^ ]+) (HTTP/\\d\\.\\d)\" (\\d{1,3}) "
    u"(\\d{1,15}|-) \"([^ ]+)\" \"([^\\r\\n]+)\"";
// The pattern has eleven capture groups, and the record joins all of them with '|'.
constexpr std::u16string_view kCombinedRecord = u"$1|$2|$3|$4|$5|$6|$7|$8|$9|$10|$11";
// The day, month name, year and time are captured but the zone offset is not. With u"$3-$2-$1 $4",
// "17/May/2015:08:05:32 +0000" becomes "2015-May-17 08:05:32".
constexpr std::u16string_view kDatePattern = u"(\\d{2})/([a-zA-Z]{2,6})/(\\d{4}):(\\d{2}:\\d{2}:\\d{2}) \\+\\d{4}";

void DetectAndDecode(benchmark::State& state, const CTesMem& log, const char16_t* expected)
{
    for (auto _ : state) {
        CWString charset = DetectTextCharset(log, 0, nullptr, {});
        // A wrong charset is reported as an error, so the timing is not read as that of the
        // intended decode path.
        if (charset != expected)
            state.SkipWithError("unexpected charset");
        CWString text;
        DecodeBytesToText(log, 0, charset, {}, text);
        benchmark::DoNotOptimize(text.GetText());
    }
    // Throughput is the input byte count times the number of passes, e.g. 5 passes of about 350
    // MB.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * log.GetSize());
}

void DetectAndDecodeUtf8Log(benchmark::State& state) { DetectAndDecode(state, Utf8Log(), u"UTF-8"); }
BENCHMARK(DetectAndDecodeUtf8Log)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A log without any non-ASCII byte is read through the system charset (GBK).
void DetectAndDecodeAsciiLog(benchmark::State& state) { DetectAndDecode(state, AsciiLog(), u"GBK"); }
BENCHMARK(DetectAndDecodeAsciiLog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A GBK log: the lines with Chinese go through the code-page converter, the rest is copied.
void DetectAndDecodeGbkLog(benchmark::State& state)
{
    static const CTesMem log = [] {
        const std::string text = RepeatedLog(kGbkLine);
        return CTesMem(text.data(), static_cast<int64_t>(text.size()));
    }();
    DetectAndDecode(state, log, u"GBK");
}
BENCHMARK(DetectAndDecodeGbkLog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same through the byte form that ReadTextFileWithCharset gives.
void ConvertUtf8LogToUtf16Bytes(benchmark::State& state)
{
    for (auto _ : state) {
        // The copy of the log is made outside the timing, so each conversion starts from the
        // original UTF-8 bytes.
        state.PauseTiming();
        CTesMem bytes = Utf8Log();
        state.ResumeTiming();
        ConvertBytesCharset(bytes, u"UTF-8", u"UTF-16", 0, {});
        benchmark::DoNotOptimize(bytes.GetData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Utf8Log().GetSize());
}
BENCHMARK(ConvertUtf8LogToUtf16Bytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void RewriteWithPattern(benchmark::State& state, std::u16string_view pattern, int ignoreCase,
                        std::u16string_view replacement)
{
    const CWString& log = DecodedLog();
    rg_KorvelZhengZeBiaoDaShiLei expression;
    // The pattern is compiled once, outside the timed loop, so only replacement is measured.
    expression.Compile(pattern, ignoreCase);
    for (auto _ : state) {
        state.PauseTiming();
        // ReplaceInPlace changes text, so each pass copies the decoded log afresh; the copy is not
        // timed.
        CWString text = log;
        state.ResumeTiming();
        if (!expression.ReplaceInPlace(text, replacement))
            state.SkipWithError("replace failed");
        benchmark::DoNotOptimize(text.GetText());
    }
    // Measured against the log's size in bytes, as it was read.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Utf8Log().GetSize());
}

void RewriteLogWithLinePattern(benchmark::State& state)
{
    RewriteWithPattern(state, kCombinedPattern, 0, kCombinedRecord);
}
BENCHMARK(RewriteLogWithLinePattern)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// ignoreCase is 1 here, so the month name matches in any case.
void RewriteLogDates(benchmark::State& state) { RewriteWithPattern(state, kDatePattern, 1, u"$3-$2-$1 $4"); }
BENCHMARK(RewriteLogDates)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void WalkLogLinesAsViews(benchmark::State& state)
{
    rg_KorvelDouRuYiHangLei reader;
    // The decoded text is given to the reader once. SetText() is called before each pass, and the
    // count restarts with it.
    reader.Text = DecodedLog();
    int64_t lines = 0;
    for (auto _ : state) {
        reader.SetText();
        lines = 0;
        size_t units = 0;
        while (!reader.IsAtEnd()) {
            // The view lengths are summed so that the reads cannot be optimized away.
            units += reader.ReadLineView().size();
            ++lines;
        }
        benchmark::DoNotOptimize(units);
    }
    // lines is reset each pass, so this counter and the items processed come from the last pass's
    // count.
    state.counters["lines"] = static_cast<double>(lines);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * lines);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Utf8Log().GetSize());
}
BENCHMARK(WalkLogLinesAsViews)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void WalkLogLinesIntoOneText(benchmark::State& state)
{
    rg_KorvelDouRuYiHangLei reader;
    reader.Text = DecodedLog();
    int64_t lines = 0;
    for (auto _ : state) {
        reader.SetText();
        lines = 0;
        // A single CWString is reused for every line of a pass. Only the final line is passed to
        // DoNotOptimize.
        CWString line;
        while (!reader.IsAtEnd()) {
            reader.ReadLine(line);
            ++lines;
        }
        benchmark::DoNotOptimize(line.GetText());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * lines);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Utf8Log().GetSize());
}
BENCHMARK(WalkLogLinesIntoOneText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

// Defines main, which runs every benchmark registered above.
BENCHMARK_MAIN();
