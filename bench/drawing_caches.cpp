// What the drawing services' caches save: an icon served from the rendered-icon cache against
// parsing and rendering it, and grid-cell widths served from the measurement cache against
// measuring every cell. Cell texts are the fields of a real access log when ../shared/testdata is
// there (run from the repository or pass --testdata=DIR), else a synthetic set of the same kind.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/convert.h"
#include "base/win_control.h"
#include "base/win_form.h"
#include "drawing/icon_cache.h"
#include "drawing/svg_drawing.h"
#include "drawing/text_measure.h"
#include "platform/window/application.h"

using namespace rg_Korvel_MingLingJi;

namespace {

// A toolbar-like icon: a few shapes, as the program's own icons have.
constexpr std::string_view kIcon =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<rect x="2" y="3" width="20" height="16" rx="2" fill="none" stroke="#2a6fb0" stroke-width="2"/>)"
    R"(<path d="M6 15l4-5 3 3 3-4 3 6z" fill="#2a6fb0"/><circle cx="8" cy="8" r="2" fill="#e0a020"/></svg>)";

CTesWinControl* g_label = nullptr;
std::vector<std::u16string> g_cells;

CTesMem IconBytes()
{
    return CTesMem(kIcon.data(), static_cast<int64_t>(kIcon.size()));
}

void BM_IconRenderedEachTime(benchmark::State& state)
{
    const CTesMem svg = IconBytes();
    const auto size = static_cast<int32_t>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderSvgToPng(svg, size, size, 0, 0));
}
BENCHMARK(BM_IconRenderedEachTime)->Arg(16)->Arg(48)->Unit(benchmark::kMicrosecond);

// A hit among `records` other records: the lookup walks the records from the start.
void BM_IconCacheHit(benchmark::State& state)
{
    ResetIconCacheForTesting();
    const auto others = static_cast<int32_t>(state.range(1));
    for (int32_t i = 0; i < others; ++i) {
        CTesMem other = IconBytes();
        other.Append(std::to_string(i).data(), static_cast<int64_t>(std::to_string(i).size()));
        RenderCachedIcon(0, other, 16, 16, 0, 0, 0);
    }
    CTesMem svg = IconBytes();
    const auto size = static_cast<int32_t>(state.range(0));
    RenderCachedIcon(0, svg, size, size, 0, 0, 0);
    const CWString parsedBefore = SharedSvgDrawing().GetTemporaryPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderCachedIcon(0, svg, size, size, 0, 0, 0));
    if (SharedSvgDrawing().GetTemporaryPath().View() != parsedBefore.View())
        state.SkipWithError("a cache hit parsed the SVG");
    state.counters["cache_bytes"] = static_cast<double>(IconCacheContents().GetSize());
}
BENCHMARK(BM_IconCacheHit)->Args({16, 0})->Args({48, 0})->Args({16, 200})->Unit(benchmark::kMicrosecond);

// One pass over the cells, as a grid sizing its columns: each cell's width.
void BM_CellWidthsCached(benchmark::State& state)
{
    ClearTextMeasureCacheForTesting();
    CWString font(kDefaultMeasureFont);
    for (auto _ : state) {
        int64_t total = 0;
        for (const std::u16string& cell : g_cells)
            total += MeasureTextWidth(*g_label, cell, font);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(g_cells.size()));
}
BENCHMARK(BM_CellWidthsCached)->Unit(benchmark::kMillisecond);

void BM_CellWidthsMeasuredEachTime(benchmark::State& state)
{
    for (auto _ : state) {
        int64_t total = 0;
        for (const std::u16string& cell : g_cells)
            total += MeasureTextWidthOrEstimate(*g_label, cell, 11);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(g_cells.size()));
}
BENCHMARK(BM_CellWidthsMeasuredEachTime)->Unit(benchmark::kMillisecond);

// Fields of the first 2,000 lines of the Apache log, cut at blanks; a synthetic set otherwise.
std::vector<std::u16string> LoadCells(const std::string& testdata)
{
    std::vector<std::u16string> cells;
    std::ifstream log(testdata + "/apache-combined/apache_logs");
    std::string line;
    for (int n = 0; n < 2000 && std::getline(log, line); ++n) {
        size_t start = 0;
        while (start < line.size()) {
            size_t end = line.find(' ', start);
            if (end == std::string::npos)
                end = line.size();
            if (end > start) {
                const CWString text = Utf8BytesToText(std::string_view(line).substr(start, end - start));
                cells.emplace_back(text.View());
            }
            start = end + 1;
        }
    }
    if (!cells.empty())
        return cells;
    std::printf("no access log under %s: synthetic cells\n", testdata.c_str());
    const char16_t* kinds[] = {u"GET", u"POST", u"200", u"304", u"404", u"/index.html", u"/favicon.ico",
                               u"百度蜘蛛", u"谷歌蜘蛛", u"Mozilla/5.0"};
    for (int i = 0; i < 20000; ++i)
        cells.emplace_back(i % 3 == 0 ? u"10.0.0." + std::u16string(1, static_cast<char16_t>(u'0' + i % 10))
                                      : kinds[i % 10]);
    return cells;
}

std::string TestdataFolder(int& argc, char** argv)
{
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg(argv[i]);
        if (arg.rfind("--testdata=", 0) == 0) {
            folder = std::string(arg.substr(11));
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    }
    if (!folder.empty())
        return folder;
    // build/<flavour>/bench/ inside the repository, beside ../shared.
    CWString program;
    ProgramDirectory(program);
    return TextToNativePath(program.View()) + "../../../../shared/testdata";
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string testdata = TestdataFolder(argc, argv);
    plat::InitApplication(argc, argv);

    // The icon cache file goes to a folder of its own and is never written.
    std::string folder = (std::filesystem::temp_directory_path() / "iconbenchXXXXXX").string();
    if (!mkdtemp(folder.data()))
        return 1;
    SetIconCacheFolderForTesting(Utf8BytesToText(folder + "/"));

    {
        CTesWinForm form;
        form.Create(nullptr, 0, 0, 400, 300);
        CTesWinControl label;
        label.CreateIn(form, 0, 0, 200, 30);
        label.SetFont(kDefaultMeasureFont);
        g_label = &label;
        g_cells = LoadCells(testdata);
        std::set<std::u16string> distinct(g_cells.begin(), g_cells.end());
        std::printf("%zu cells, %zu distinct texts\n", g_cells.size(), distinct.size());

        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        g_label = nullptr;
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    plat::ShutdownApplication();
    return 0;
}
