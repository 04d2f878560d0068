#include "loaded_use.h"

#include <atomic>
#include <vector>

#include "base/win_control.h"
#include "base/win_form.h"
#include "foundation/line_reader.h"
#include "foundation/thread_pool.h"
#include "fuzz_application.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/objects.h"
#include "platform/gdiplus/startup.h"
#include "platform/system/clock.h"
#include "platform/window/message_loop.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"
#include "platform/window/styles.h"
#include "platform/window/window.h"

namespace {

using rg_Korvel_MingLingJi::rg_KorvelDouRuYiHangLei;
using rg_Korvel_MingLingJi::rg_KorvelXianChengChiLei;

constexpr int kFormWidth = 640;
constexpr int kFormHeight = 480;
// The sizes a control is given in turn: the usual one, a small one, one larger than the form.
struct Size {
    int width;
    int height;
};
constexpr Size kSizes[] = {{600, 420}, {120, 60}, {900, 700}};
// How long the jobs of a loaded pool may take to be taken by its worker.
constexpr uint64_t kJobsMilliseconds = 10000;

void Pump()
{
    plat::MSG message;
    plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_NOREMOVE);
    plat::ProcessPendingMessages();
}

// The form with everything in it painted into a memory bitmap, as a snapshot of the screen.
void PaintAll(plat::HWND window)
{
    plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    plat::HBITMAP bitmap = plat::CreateCompatibleBitmap(dc, kFormWidth, kFormHeight);
    plat::HBITMAP original = plat::SelectObject(dc, bitmap);
    plat::PrintWindow(window, dc);
    plat::SelectObject(dc, original);
    plat::DeleteObject(bitmap);
    plat::DeleteDC(dc);
}

// The mouse moved across the window, corner to corner and along its middle, then across each of
// its children. A handler may destroy windows on the way.
void MoveMouseOver(plat::HWND window)
{
    if (!plat::IsWindow(window))
        return;
    plat::RECT client;
    plat::GetClientRect(window, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    constexpr int kSteps = 6;
    for (int i = 0; i <= kSteps && plat::IsWindow(window); ++i) {
        plat::SendMessage(window, plat::WM_MOUSEMOVE, 0, plat::MAKELPARAM(width * i / kSteps, height * i / kSteps));
        plat::SendMessage(window, plat::WM_MOUSEMOVE, 0, plat::MAKELPARAM(width * i / kSteps, height / 2));
    }
    std::vector<plat::HWND> children;
    for (plat::HWND child = plat::GetWindow(window, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT))
        children.push_back(child);
    for (plat::HWND child : children)
        MoveMouseOver(child);
}

// Painted, moved over by the mouse, then at every size of kSizes painted and moved over again.
void UseWindows(CTesWinControl& control, plat::HWND top)
{
    Pump();
    PaintAll(top);
    for (const Size& size : kSizes) {
        if (!control.HasWindow())
            return;
        control.Move(kTesDefault, kTesDefault, size.width, size.height);
        Pump();
        PaintAll(top);
        if (control.HasWindow())
            MoveMouseOver(control.GetWindow());
        Pump();
    }
}

// GDI+ for the controls that draw with it, started once as the main window starts it at its first
// activation, and left running to the end of the process.
void StartGdiplus()
{
    static const bool started = [] {
        uintptr_t token = 0;
        plat::GdiplusStartupInput input;
        return plat::GdiplusStartup(&token, &input, nullptr) == plat::Ok;
    }();
    if (!started)
        FuzzFail("GDI+ did not start");
}

void UseControl(CTesWinControl& control)
{
    StartGdiplus();
    if (auto* form = dynamic_cast<CTesWinForm*>(&control)) {
        if (!form->Create(nullptr, 0, 0, kFormWidth, kFormHeight))
            return;
        form->Show();
        UseWindows(*form, form->GetWindow());
        form->DestroyWindow();
        Pump();
        return;
    }
    CTesWinForm host;
    if (!host.Create(nullptr, 0, 0, kFormWidth, kFormHeight))
        FuzzFail("the host form was not created");
    if (control.CreateIn(host, 8, 8, kSizes[0].width, kSizes[0].height, 1000)) {
        control.Show();
        UseWindows(control, host.GetWindow());
        control.DestroyWindow();
    }
    host.DestroyWindow();
    Pump();
}

// The worker the program starts takes every waiting job and hands it to the task event.
class JobCounter : public CTesObject, public CTesEventReceiver {
public:
    ~JobCounter() override { UnbindEvents(); }
    int32_t OnTask(CTesObject*, intptr_t, intptr_t, intptr_t, const CWString&, const CWString&, const CWString&)
    {
        ++jobs;
        return 0;
    }
    std::atomic<int64_t> jobs{0};
};

void RunJobs(rg_KorvelXianChengChiLei& pool)
{
    JobCounter counter;
    pool.EventTask.Bind<&JobCounter::OnTask>(counter);
    const int64_t waiting = pool.GetWaitingJobCount();
    pool.SetTargetCount(1);
    if (!pool.StartWorkers())
        return;
    const uint64_t end = plat::GetTickCount64() + kJobsMilliseconds;
    while (counter.jobs.load() < waiting) {
        if (plat::GetTickCount64() > end)
            FuzzFail("a loaded pool's worker does not take its jobs");
        plat::Sleep(1);
    }
    if (pool.GetWaitingJobCount() != 0)
        FuzzFail("a loaded pool keeps jobs its worker took");
    // Stopped as the program stops it; the destructor waits for the worker.
    pool.SetTargetCount(0);
    while (pool.GetRunningCount() > 0)
        plat::Sleep(1);
    pool.EventTask.Unbind();
}

// Reads every line, as the import and the ini file do; each read moves on, so a reader ends
// within one read per code unit of its text (and one more for an empty last line).
void ReadToEnd(const rg_KorvelDouRuYiHangLei& loaded)
{
    for (int way = 0; way < 3; ++way) {
        rg_KorvelDouRuYiHangLei reader(loaded);
        const int64_t limit = reader.Text.GetLength() + 2;
        CWString line;
        int64_t reads = 0;
        while (!reader.IsAtEnd()) {
            if (++reads > limit)
                FuzzFail("a loaded line reader never reaches its end");
            if (way == 0)
                reader.ReadLine(line);
            else if (way == 1)
                reader.ReadLineView();
            else
                reader.ReadLineViewAtAnyBreak();
        }
    }
}

}  // namespace

void UseLoaded(CTesObject& object)
{
    if (auto* control = dynamic_cast<CTesWinControl*>(&object))
        UseControl(*control);
    else if (auto* pool = dynamic_cast<rg_KorvelXianChengChiLei*>(&object))
        RunJobs(*pool);
    else if (auto* reader = dynamic_cast<rg_KorvelDouRuYiHangLei*>(&object))
        ReadToEnd(*reader);
}
