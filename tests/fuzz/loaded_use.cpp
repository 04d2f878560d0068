#include "loaded_use.h"

#include <atomic>
#include <vector>

#include "base/container.h"
#include "base/mem.h"
#include "base/stream.h"
#include "base/win_control.h"
#include "base/win_form.h"
#include "controls/drop_down_box.h"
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
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelZuGeKuang1;
using rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi;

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

// --- a drop-down box, used as a user uses it ------------------------------------------------

constexpr int kBoxWidth = 200;
constexpr int kBoxHeight = 30;

// Where the box sits in its parent: left, top and height.
struct BoxPlace {
    int left;
    int top;
    int height;
    bool operator==(const BoxPlace&) const = default;
};

BoxPlace PlaceOf(const rg_KorvelZuGeKuang1& box)
{
    return BoxPlace{box.GetLeft(), box.GetTop(), box.GetHeight()};
}

// Mouse messages go to the face, the child that handles the mouse; the face hands the wheel on
// to the box.
void SendToFace(rg_KorvelZuGeKuang1& box, plat::UINT message, plat::WPARAM wParam, int x, int y)
{
    if (box.HasWindow())
        plat::SendMessage(box.Face.GetWindow(), message, wParam, plat::MAKELPARAM(x, y));
}

void ClickFace(rg_KorvelZuGeKuang1& box, int x, int y)
{
    SendToFace(box, plat::WM_MOUSEMOVE, 0, x, y);
    SendToFace(box, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, x, y);
    SendToFace(box, plat::WM_LBUTTONUP, 0, x, y);
    Pump();
}

// The y of the face's middle, below or above an open list.
int FaceMiddle(const rg_KorvelZuGeKuang1& box)
{
    const bool faceBelowList = box.ListOpen != 0 && box.OpensUpward != 0;
    return (faceBelowList ? box.GetHeight() - box.ClosedHeight : 0) + box.ClosedHeight / 2;
}

// A click on the handle: opens a closed list, closes an open one without choosing a row.
void ClickHandle(rg_KorvelZuGeKuang1& box)
{
    ClickFace(box, box.GetWidth() - 4, FaceMiddle(box));
}

// An open list lies inside the window the box is in now: the box grows no taller than that
// window shows.
void ExpectListInsideWindow(const rg_KorvelZuGeKuang1& box)
{
    if (!box.HasWindow() || box.AppliedOpenState == 0)
        return;
    plat::RECT room{};
    plat::GetClientRect(plat::GetParent(box.GetWindow()), &room);
    if (box.GetTop() < 0 || box.GetTop() + box.GetHeight() > room.bottom)
        FuzzFail("an open drop-down list reaches outside its window");
}

// After the list has closed the face is back where it was, as high as it was.
void ExpectFaceAt(const rg_KorvelZuGeKuang1& box, const BoxPlace& place, plat::HWND parent)
{
    if (!box.HasWindow())
        return;
    if (box.ListOpen != 0 || box.AppliedOpenState != 0)
        FuzzFail("a drop-down list stays open after it was closed");
    if (PlaceOf(box) != place || plat::GetParent(box.GetWindow()) != parent)
        FuzzFail("a drop-down box's face is not where it was before its list opened");
}

// The list opened from the handle, moved over, wheeled, a row picked; opened again and closed
// from the handle; opened again and closed by the focus going away. A colour box's first row asks
// the colour chooser, a modal window no one answers here: it is never picked.
void DriveList(rg_KorvelZuGeKuang1& box)
{
    const plat::HWND parent = plat::GetParent(box.GetWindow());
    const BoxPlace place = PlaceOf(box);
    for (int round = 0; round < 3 && box.HasWindow(); ++round) {
        ClickHandle(box);
        ExpectListInsideWindow(box);
        if (!box.HasWindow() || box.ListOpen == 0)
            return;
        PaintAll(plat::GetAncestor(box.GetWindow(), plat::GA_ROOT));
        MoveMouseOver(box.Face.GetWindow());
        for (int delta : {-120, -120, -120, 120})
            SendToFace(box, plat::WM_MOUSEWHEEL, plat::MAKEWPARAM(0, delta), 4, FaceMiddle(box));
        Pump();
        ExpectListInsideWindow(box);
        if (round == 0) {
            // The pointer on the list's second row, then a click there picks the row under it.
            const int listTop = box.OpensUpward != 0 ? 0 : box.ClosedHeight;
            const int y = listTop + box.RowHeight() * 3 / 2;
            SendToFace(box, plat::WM_MOUSEMOVE, 0, 8, y);
            if (box.ColourMode > 0 && box.HoverIndex == 0)
                ClickHandle(box);
            else
                ClickFace(box, 8, y);
        } else if (round == 1) {
            ClickHandle(box);
        } else {
            SendToFace(box, plat::WM_KILLFOCUS, 0, 0, 0);
        }
        Pump();
        if (box.ListOpen != 0)
            ClickHandle(box);
        ExpectFaceAt(box, place, parent);
    }
}

// Saved and loaded again: a box loaded from the form of an open list starts closed.
void ExpectReloadedClosed(const rg_KorvelZuGeKuang1& box)
{
    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        box.Save(out);
        out.Flush();
    }
    rg_KorvelZuGeKuang1 reloaded;
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    if (!reloaded.Load(in))
        FuzzFail("a used drop-down box's form does not load");
    if (reloaded.ListOpen != 0 || reloaded.AppliedOpenState != 0 || reloaded.ListHeight != 0)
        FuzzFail("a drop-down box loads with its list open");
}

// The loaded box in the form, and a copy of it in a panel inside the form: opened there, its list
// is lifted into the form.
void UseDropDownBox(rg_KorvelZuGeKuang1& box)
{
    StartGdiplus();
    rg_KorvelZuGeKuang1 nested(box);
    CTesWinForm host;
    if (!host.Create(nullptr, 0, 0, kFormWidth, kFormHeight))
        FuzzFail("the host form was not created");
    host.Show();
    if (box.CreateIn(host, 8, 8, kBoxWidth, kBoxHeight, 1000)) {
        box.Show();
        Pump();
        DriveList(box);
        ExpectReloadedClosed(box);
        box.DestroyWindow();
    }
    rg_ZuJianBuJuQi panel;
    if (!panel.CreateIn(host, 20, kFormHeight / 2, kFormWidth - 40, 60, 1001))
        FuzzFail("the panel was not created");
    panel.Show();
    if (nested.CreateIn(panel, 10, 5, kBoxWidth, kBoxHeight, 1002)) {
        nested.Show();
        Pump();
        DriveList(nested);
        nested.DestroyWindow();
    }
    panel.DestroyWindow();
    host.DestroyWindow();
    Pump();
    // Then as any control: painted, resized and moved over.
    UseControl(box);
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
    if (auto* box = dynamic_cast<rg_KorvelZuGeKuang1*>(&object))
        UseDropDownBox(*box);
    else if (auto* control = dynamic_cast<CTesWinControl*>(&object))
        UseControl(*control);
    else if (auto* pool = dynamic_cast<rg_KorvelXianChengChiLei*>(&object))
        RunJobs(*pool);
    else if (auto* reader = dynamic_cast<rg_KorvelDouRuYiHangLei*>(&object))
        ReadToEnd(*reader);
}
