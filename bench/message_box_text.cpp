// Showing a message box with a text that would not fit any screen: a log line of a few hundred
// thousand characters, and a text of a million lines. The box shortens once per size it tries,
// so each pass should cost what it shows, not what the text holds; and the whole box, laid out
// on the offscreen screen and answered, should cost what the screen shows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/system/message_box.h"
#include "platform/system/message_box_fit.h"
#include "platform/window/application.h"
#include "platform/window/message_loop.h"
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

// Answers the box as soon as it shows; posted messages flow while it is open.
plat::LRESULT Answerer(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (message == plat::WM_USER && !plat::AnswerOpenMessageBox(plat::IDOK))
        plat::PostMessage(window, plat::WM_USER, 0, 0);
    return plat::DefWindowProc(window, message, wParam, lParam);
}

void ShowBox(benchmark::State& state, const std::u16string& text)
{
    plat::WindowClass windowClass;
    windowClass.name = u"MessageBoxBench";
    windowClass.procedure = Answerer;
    plat::RegisterClass(windowClass);
    plat::HWND answerer = plat::CreateWindowEx(0, u"MessageBoxBench", u"", 0, 0, 0, 10, 10, nullptr, 0, nullptr);
    for (auto _ : state) {
        plat::PostMessage(answerer, plat::WM_USER, 0, 0);
        benchmark::DoNotOptimize(plat::MessageBox(nullptr, text, u"信息:", plat::MB_ICONINFORMATION));
    }
    plat::DestroyWindow(answerer);
}

void ShowABoxOfOneVeryLongLine(benchmark::State& state)
{
    ShowBox(state, OneVeryLongLine());
}
BENCHMARK(ShowABoxOfOneVeryLongLine)->Unit(benchmark::kMillisecond);

void ShowABoxOfAMillionLines(benchmark::State& state)
{
    ShowBox(state, AMillionLines());
}
BENCHMARK(ShowABoxOfAMillionLines)->Unit(benchmark::kMillisecond);

// Sixty lines of four thousand of the narrowest characters: far more than a screen shows, in
// the characters of which the most reaches the box's layout.
void ShowABoxOfLongLines(benchmark::State& state)
{
    std::u16string text;
    for (int i = 0; i < 60; ++i)
        text += std::u16string(4000, u'i') + u"\r\n";
    ShowBox(state, text);
}
BENCHMARK(ShowABoxOfLongLines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::InitApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    plat::ShutdownApplication();
    return 0;
}
