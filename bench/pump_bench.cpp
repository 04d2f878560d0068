// How much ProcessPendingMessages costs a long loop that pumps for every line: a million calls
// on the UI thread with an idle queue, with a window open, timed as a whole: the layer's call and
// the run time's, with the application object's pre-translation installed as in the program.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "base/application.h"
#include "base/message_pump.h"
#include "platform/window/application.h"
#include "platform/window/message_loop.h"
#include "platform/window/window.h"

namespace {

plat::LRESULT Procedure(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    return plat::DefWindowProc(window, message, wParam, lParam);
}

// Never started: the bench needs only the application object's pre-translation.
class NoStartup : public CTesUserApp {
    TES_CLASS(NoStartup, CTesUserApp, "bench::NoStartup")
    int32_t RunStartup() override { return 0; }
};

int PlatPump()
{
    return plat::ProcessPendingMessages();
}

template <int (*Pump)()>
double SecondsFor(long calls)
{
    auto start = std::chrono::steady_clock::now();
    long quits = 0;
    for (long i = 0; i < calls; ++i)
        quits += Pump();
    auto end = std::chrono::steady_clock::now();
    if (quits != 0)
        std::printf("unexpected quit mark\n");
    return std::chrono::duration<double>(end - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::InitApplication(argc, argv);
    plat::WindowClass windowClass;
    windowClass.name = u"PumpBench";
    windowClass.procedure = Procedure;
    plat::RegisterClass(windowClass);
    plat::HWND window = plat::CreateWindowEx(0, u"PumpBench", u"bench", plat::WS_OVERLAPPEDWINDOW | plat::WS_VISIBLE,
                                             0, 0, 400, 300, nullptr, 0, nullptr);

    CTesMFCApp application(NoStartup::ClassInfo());
    constexpr long kCalls = 1'000'000;
    double worst = 0;
    auto measure = [&](const char* name, double (*seconds)(long)) {
        seconds(kCalls / 10);  // warm-up
        double best = 1e9;
        for (int run = 0; run < 5; ++run) {
            double taken = seconds(kCalls);
            best = std::min(best, taken);
            std::printf("%s run %d: %ld calls in %.3f s (%.1f ns per call)\n", name, run + 1, kCalls, taken,
                        taken * 1e9 / kCalls);
        }
        std::printf("%s best: %.3f s per million calls\n", name, best);
        worst = std::max(worst, best);
    };
    measure("plat::ProcessPendingMessages", &SecondsFor<&PlatPump>);
    measure("ProcessPendingMessages", &SecondsFor<&::ProcessPendingMessages>);
    measure("ProcessPendingMessagesHoldingInput", &SecondsFor<&::ProcessPendingMessagesHoldingInput>);

    // For comparison: looking at the system's events on every call, as PeekMessage does.
    constexpr long kPeeks = 100'000;
    plat::MSG message;
    auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < kPeeks; ++i)
        plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_NOREMOVE);
    double peekSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("PeekMessage: %ld calls in %.3f s (%.1f ns per call)\n", kPeeks, peekSeconds, peekSeconds * 1e9 / kPeeks);

    plat::DestroyWindow(window);
    plat::ShutdownApplication();
    return worst < 0.5 ? 0 : 1;
}
