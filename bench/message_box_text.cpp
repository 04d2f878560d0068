// Showing a message box with a text that would not fit any screen: a log line of a few hundred
// thousand characters, and a text of a million lines. The box shortens once per size it tries,
// so each pass should cost what it shows, not what the text holds; and the whole box, laid out
// and answered, should cost what its screen shows.
//
// The boxes show on three screens side by side on Qt's offscreen platform: 800x600 (the
// platform's own size), 1920x1080 and 3840x2160. The program writes their configuration file
// and points QT_QPA_PLATFORM at it; each box is owned by a window on its screen, so it shows
// there. A box on the largest screen shows about twice the rows of one on 1920x1080 and should
// cost no more than about twice as much.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/system/message_box.h"
#include "platform/system/message_box_fit.h"
#include "platform/window/application.h"
#include "platform/window/message_loop.h"
#include "platform/window/styles.h"
#include "platform/window/window.h"
#include "support/test_input.h"

namespace {

std::u16string OneVeryLongLine()
{
    std::u16string text = u"打开失败：http://www.site.test/";
    text.append(200000, u'a');
    return text + u"\r\n\r\n已将该地址复制，请手动到浏览器粘贴打开！";
}

std::u16string AMillionLines()
{
    std::u16string text;
    for (int i = 0; i < 1000000; ++i)
        text += u"GET /index.html 200\r\n";
    return text + u"已将该地址复制，请手动到浏览器粘贴打开！";
}

// What a full-HD screen holds in rows of 17 pixels of characters 3 pixels wide.
const plat::BoxTextLimits kScreenful = plat::ScreenfulBoxTextLimits(1920, 1040, 17, 3);

void ShortenOneVeryLongLine(benchmark::State& state)
{
    const std::u16string text = OneVeryLongLine();
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::ShortenedBoxText(text, kScreenful));
}
BENCHMARK(ShortenOneVeryLongLine);

void ShortenAMillionLines(benchmark::State& state)
{
    const std::u16string text = AMillionLines();
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::ShortenedBoxText(text, kScreenful));
}
BENCHMARK(ShortenAMillionLines);

struct Screen {
    int32_t left;
    int32_t width;
    int32_t height;
};
const Screen kScreens[] = {{0, 800, 600}, {800, 1920, 1080}, {2720, 3840, 2160}};

// The screens above as the offscreen platform's configuration file.
std::string ScreensConfig()
{
    std::string screens;
    for (const Screen& screen : kScreens) {
        screens += screens.empty() ? "" : ", ";
        screens += "{\"name\": \"screen" + std::to_string(screen.width) + "\", \"x\": " + std::to_string(screen.left) +
                   ", \"y\": 0, \"width\": " + std::to_string(screen.width) +
                   ", \"height\": " + std::to_string(screen.height) +
                   ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}";
    }
    return "{\"screens\": [" + screens + "]}\n";
}

// The screen area of the box last answered.
plat::RECT answeredScreen;

// Answers the box as soon as it shows; posted messages flow while it is open.
plat::LRESULT Answerer(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (message == plat::WM_USER) {
        plat::RECT box;
        if (plat::GetOpenMessageBoxPlacement(&box, &answeredScreen) && plat::AnswerOpenMessageBox(plat::IDOK))
            return 0;
        plat::PostMessage(window, plat::WM_USER, 0, 0);
    }
    return plat::DefWindowProc(window, message, wParam, lParam);
}

// Shows boxes of `text` owned by a window on `screen`, the window answering each.
void ShowBox(benchmark::State& state, const std::u16string& text, const Screen& screen)
{
    plat::HWND answerer = plat::CreateWindowEx(0, u"MessageBoxBench", u"", plat::WS_OVERLAPPEDWINDOW | plat::WS_VISIBLE,
                                               screen.left + 100, 100, 300, 200, nullptr, 0, nullptr);
    answeredScreen = {};
    for (auto _ : state) {
        plat::PostMessage(answerer, plat::WM_USER, 0, 0);
        benchmark::DoNotOptimize(plat::MessageBox(answerer, text, u"信息:", plat::MB_ICONINFORMATION));
    }
    plat::DestroyWindow(answerer);
    if (answeredScreen.Width() != screen.width)
        state.SkipWithError("the box showed on another screen");
}

// Sixty lines of four thousand of the narrowest characters: far more than a screen shows, in
// the characters of which the most reaches the box's layout.
std::u16string LongLines()
{
    std::u16string text;
    for (int i = 0; i < 60; ++i)
        text += std::u16string(4000, u'i') + u"\r\n";
    return text;
}

void RegisterBoxBenches()
{
    plat::WindowClass windowClass;
    windowClass.name = u"MessageBoxBench";
    windowClass.procedure = Answerer;
    plat::RegisterClass(windowClass);
    const struct {
        const char* name;
        std::u16string text;
    } cases[] = {
        {"ShowABoxOfOneVeryLongLine", OneVeryLongLine()},
        {"ShowABoxOfAMillionLines", AMillionLines()},
        {"ShowABoxOfLongLines", LongLines()},
    };
    for (const auto& c : cases) {
        for (const Screen& screen : kScreens) {
            const std::string name =
                std::string(c.name) + "/" + std::to_string(screen.width) + "x" + std::to_string(screen.height);
            benchmark::RegisterBenchmark(name.c_str(), [text = c.text, screen](benchmark::State& state) {
                ShowBox(state, text, screen);
            })->Unit(benchmark::kMillisecond);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string config =
        (std::filesystem::temp_directory_path() / ("message_box_screens_" + std::to_string(::getpid()) + ".json"))
            .string();
    FILE* out = std::fopen(config.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", config.c_str());
        return 1;
    }
    std::fputs(ScreensConfig().c_str(), out);
    std::fclose(out);
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    plat::InitApplication(argc, argv);
    std::filesystem::remove(config);
    RegisterBoxBenches();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    plat::ShutdownApplication();
    return 0;
}
