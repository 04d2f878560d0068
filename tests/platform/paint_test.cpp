/*
 * Tests of painting in the window layer. The fixture registers a white-background class and a
 * hollow-background class, then makes a 120 by 100 popup of the white class. Each test installs a
 * handler through TheJournal().answer, which sees every message of the journal procedure. It then
 * either renders the top window into a Canvas with PrintWindow and checks single pixels, or pumps
 * messages and counts the WM_PAINT entries the journal recorded. The handler lambdas capture test
 * locals by reference, so the loops that rebuild them reset answer to nullptr before those locals
 * go.
 */
#include "platform/window/paint.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "gdi_canvas.h"
#include "platform/gdi/system_colors.h"
#include "platform/system/clock.h"
#include "platform/system/message_box.h"
#include "support/test_input.h"
#include "platform/window/timers.h"
#include "window_fixture.h"

namespace {

using namespace plat;
using testgdi::Canvas;
using testwin::TheJournal;

// The fill colour of PaintGreen and the handlers that copy it; pixel checks compare against it.
constexpr COLORREF kGreen = RGB(0, 200, 0);

class PaintTest : public testwin::WindowFixture {
protected:
    // Both classes must be registered before CreateTop names "PaintWhite". Copying white into
    // hollow keeps the same procedure, so the two classes differ only in their background brush.
    void SetUp() override
    {
        WindowFixture::SetUp();
        WindowClass white;
        white.name = u"PaintWhite";
        white.procedure = testwin::JournalProcedure;
        white.background = GetStockBrush(WHITE_BRUSH);
        RegisterClass(white);
        WindowClass hollow = white;
        hollow.name = u"PaintHollow";
        hollow.background = GetStockBrush(HOLLOW_BRUSH);
        RegisterClass(hollow);
        top = CreateTop(WS_POPUP | WS_VISIBLE, 120, 100, u"PaintWhite");
    }
    HWND top = nullptr;
};

// A WM_PAINT handler that fills its client area with green and frames it in black.
std::optional<LRESULT> PaintGreen(HWND window, UINT message, WPARAM, LPARAM)
{
    // Returning nullopt leaves every other message unanswered by this handler.
    if (message != WM_PAINT)
        return std::nullopt;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    HBRUSH green = CreateSolidBrush(kGreen);
    // The 2-pixel inset leaves a margin of erased background. For the 50 by 40 child at (10,10),
    // green covers local pixels 2..47 and 2..37, which are screen pixels 12..57 and 12..47.
    FillRect(dc, RECT{2, 2, client.right - 2, client.bottom - 2}, green);
    DeleteObject(green);
    EndPaint(window, &paint);
    return 0;
}

TEST_F(PaintTest, PaintMessageDrawsTheClientAreaAfterTheBackgroundIsErased)
{
    HWND child = CreateChild(top, 10, 10, 50, 40, WS_VISIBLE, u"PaintWhite");
    TheJournal().answer = [child](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        return window == child ? PaintGreen(window, message, wParam, lParam) : std::nullopt;
    };
    // The canvas starts in a colour nobody paints, so a pixel that was never drawn fails every
    // check.
    Canvas snapshot(120, 100, 0x123456);
    ASSERT_TRUE(PrintWindow(top, snapshot.dc()));
    EXPECT_EQ(snapshot.At(5, 5), RGB(255, 255, 255));  // the parent's white background
    EXPECT_EQ(snapshot.At(11, 11), RGB(255, 255, 255));  // the child's erased margin
    EXPECT_EQ(snapshot.At(12, 12), kGreen);
    EXPECT_EQ(snapshot.At(57, 47), kGreen);
    EXPECT_EQ(snapshot.At(58, 48), RGB(255, 255, 255));
    auto paints = TheJournal().MessagesOf(child);
    // The journal lists the child's messages in the order they arrived.
    auto erase = std::find(paints.begin(), paints.end(), static_cast<UINT>(WM_ERASEBKGND));
    auto paint = std::find(paints.begin(), paints.end(), static_cast<UINT>(WM_PAINT));
    ASSERT_NE(erase, paints.end());
    // The paint comes before the erase because the erase is sent from inside BeginPaint, while the
    // WM_PAINT handler is already running.
    EXPECT_LT(paint, erase);  // erasing happens inside BeginPaint of WM_PAINT
}

TEST_F(PaintTest, HollowWindowsLetTheParentShowThrough)
{
    // The hollow child erases nothing, so pixel (30,30) inside it keeps the green the top window
    // painted.
    CreateChild(top, 10, 10, 50, 40, WS_VISIBLE, u"PaintHollow");
    TheJournal().answer = [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (window == top)
            return PaintGreen(window, message, wParam, lParam);
        return std::nullopt;
    };
    Canvas snapshot(120, 100);
    PrintWindow(top, snapshot.dc());
    EXPECT_EQ(snapshot.At(30, 30), kGreen);
}

TEST_F(PaintTest, EdgesAreDrawnOutsideTheClientArea)
{
    // A client edge takes 2 pixels on each side, so the 40 by 30 window has a 36 by 26 client
    // area, which is the paint rectangle checked below.
    HWND framed = CreateWindowEx(WS_EX_CLIENTEDGE, u"PaintWhite", u"", WS_CHILD | WS_VISIBLE, 10, 10, 40, 30, top, 0,
                                 nullptr);
    TheJournal().answer = [framed](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (window != framed || message != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        EXPECT_EQ(paint.paint, (RECT{0, 0, 36, 26}));
        HBRUSH green = CreateSolidBrush(kGreen);
        // Filling past the client area shows the clipping: the edge pixels at 10..11 and 48..49
        // keep their system colours.
        FillRect(dc, RECT{-5, -5, 100, 100}, green);  // clipped to the client area
        DeleteObject(green);
        EndPaint(window, &paint);
        (void)wParam;
        (void)lParam;
        return 0;
    };
    Canvas snapshot(120, 100);
    PrintWindow(top, snapshot.dc());
    EXPECT_EQ(snapshot.At(10, 10), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(snapshot.At(11, 11), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(snapshot.At(49, 39), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(snapshot.At(12, 12), kGreen);
    EXPECT_EQ(snapshot.At(47, 37), kGreen);
    EXPECT_EQ(snapshot.At(48, 38), GetSysColor(COLOR_3DLIGHT));
}

struct BlitCase {
    uint32_t rop;
    COLORREF expected;
};

TEST_F(PaintTest, BitBltOntoTheWindowUsesTheRasterOperation)
{
    // Each expected value is the bitwise result of the raster operation on the two colours.
    // NOTSRCCOPY is masked to 0xFFFFFF because ~ also sets the top byte of the COLORREF.
    constexpr COLORREF kSource = 0x0F33CC;
    constexpr COLORREF kBackground = 0x5A5AF0;
    const BlitCase cases[] = {
        {SRCCOPY, kSource},
        {NOTSRCCOPY, ~kSource & 0xFFFFFF},
        {SRCINVERT, kSource ^ kBackground},
        {SRCPAINT, kSource | kBackground},
        {SRCAND, kSource & kBackground},
    };
    Canvas picture(20, 20, kSource);
    for (const BlitCase& test : cases) {
        // The handler captures the current case by reference, and PrintWindow renders with it
        // before the next iteration replaces it.
        TheJournal().answer = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (window != top || message != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            HBRUSH background = CreateSolidBrush(kBackground);
            FillRect(dc, RECT{0, 0, 120, 100}, background);
            DeleteObject(background);
            BitBlt(dc, 30, 30, 20, 20, picture.dc(), 0, 0, test.rop);
            EndPaint(window, &paint);
            return 0;
        };
        Canvas snapshot(120, 100);
        PrintWindow(top, snapshot.dc());
        EXPECT_EQ(snapshot.At(40, 40), test.expected) << std::hex << test.rop;
        // Pixel (20,20) lies outside the 30..49 square the blit covers, so it keeps the background
        // fill.
        EXPECT_EQ(snapshot.At(20, 20), kBackground) << std::hex << test.rop;
    }
}

// A copy whose area no image can hold (wider than 2^26 pixels of 32 bits: the image of its size
// cannot be made) is refused, onto a window and onto a bitmap alike, and the drawing goes on.
TEST_F(PaintTest, BlitsRefuseAnAreaNoImageCanHold)
{
    // 100,000,000 pixels is wider than 2^26 (67,108,864), the limit the comment above names.
    constexpr int kNoImageWidth = 100'000'000;
    constexpr COLORREF kSource = 0x0F33CC;
    Canvas picture(20, 20, kSource);
    bool huge = true;
    bool usual = false;
    TheJournal().answer = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (window != top || message != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        // The refused blit returns false and writes nothing, so pixel (2,2) still shows the white
        // background. The blit after it must still succeed.
        huge = BitBlt(dc, 0, 0, kNoImageWidth, 4, picture.dc(), 0, 0, SRCCOPY);
        usual = BitBlt(dc, 30, 30, 20, 20, picture.dc(), 0, 0, SRCCOPY);
        EndPaint(window, &paint);
        return 0;
    };
    Canvas snapshot(120, 100);
    PrintWindow(top, snapshot.dc());
    EXPECT_FALSE(huge);
    EXPECT_TRUE(usual);
    EXPECT_EQ(snapshot.At(40, 40), kSource);
    EXPECT_EQ(snapshot.At(2, 2), RGB(255, 255, 255));

    // Onto a bitmap: stretched to that width.
    const uint32_t pixels[] = {0xFF0000, 0x0000FF};
    HBITMAP two = CreateBitmapFromPixels(2, 1, pixels, 2);
    HDC sourceDc = CreateCompatibleDC(nullptr);
    HBITMAP old = SelectObject(sourceDc, two);
    Canvas target(8, 4, 0x123456);
    // A 2 by 1 source stretched to the refused width fails as well. All 32 pixels of the 8 by 4
    // target keep the colour they started with.
    EXPECT_FALSE(StretchBlt(target.dc(), 0, 0, kNoImageWidth, 4, sourceDc, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(target.Count(0x123456, RECT{0, 0, 8, 4}), 32);
    // The old bitmap goes back into the DC before the DC and the bitmap are deleted.
    SelectObject(sourceDc, old);
    DeleteDC(sourceDc);
    DeleteObject(two);
}

TEST_F(PaintTest, InvalidatedWindowsArePaintedWhenMessagesArePumped)
{
    HWND child = CreateChild(top, 0, 0, 30, 30, WS_VISIBLE, u"PaintWhite");
    // Draining the queue and clearing the journal leaves only the paint caused by this
    // invalidation to count.
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    TheJournal().entries.clear();
    InvalidateRect(child, nullptr, true);
    // Invalidating only marks the window; no WM_PAINT arrives until messages are pumped.
    EXPECT_TRUE(TheJournal().Find(child, WM_PAINT).empty());
    uint32_t start = GetTickCount();
    while (TheJournal().Find(child, WM_PAINT).empty() && GetTickCount() - start < 1000) {
        ProcessPendingMessages();
        Sleep(1);
    }
    EXPECT_EQ(TheJournal().Find(child, WM_PAINT).size(), 1u);
    TheJournal().entries.clear();
    // UpdateWindow paints at once, without a pump, and exactly once.
    InvalidateRect(child, nullptr, false);
    UpdateWindow(child);
    EXPECT_EQ(TheJournal().Find(child, WM_PAINT).size(), 1u);
}

// What a paint handler does while its paint runs, with another window of the same top-level
// window waiting to be painted.
struct InsidePaintCase {
    // One way a paint handler can pump or ask for updates. act runs inside the paint of painting,
    // after waiting has been invalidated.
    const char* name;
    void (*act)(HWND painting, HWND waiting);
};

void PumpInsidePaint(HWND painting, HWND)
{
    // Each variant posts WM_USER to painting so the test can tell whether posted messages were
    // still dispatched while act ran.
    PostMessage(painting, WM_USER, 0, 0);
    ProcessPendingMessages();
}

void PeekInsidePaint(HWND painting, HWND)
{
    PostMessage(painting, WM_USER, 0, 0);
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(message);
}

void WaitInsidePaint(HWND painting, HWND)
{
    // Posting 20 ms later makes GetMessage really block before a message arrives. The join keeps
    // the thread from outliving the call.
    std::thread poster([painting] {
        Sleep(20);
        PostMessage(painting, WM_USER, 0, 0);
    });
    MSG message;
    if (GetMessage(&message) > 0)
        DispatchMessage(message);
    poster.join();
}

// The timer keeps firing until a box is open to answer, and only then kills itself.
void AnswerOk(HWND, UINT, uintptr_t id, uint32_t)
{
    if (AnswerOpenMessageBox(IDOK))
        KillTimer(nullptr, id);
}

// A box runs Qt's own loop, which pumps everything.
void BoxInsidePaint(HWND painting, HWND)
{
    PostMessage(painting, WM_USER, 0, 0);
    SetTimer(nullptr, 0, 20, &AnswerOk);
    EXPECT_EQ(MessageBox(painting, u"inside a paint", u"", MB_OK), IDOK);
}

// Qt exposes a resized top-level window again, all of it.
void ResizeAndBoxInsidePaint(HWND painting, HWND waiting)
{
    // The top window grows to 160 by 120 before the box opens.
    MoveWindow(GetParent(painting), 0, 0, 160, 120, true);
    BoxInsidePaint(painting, waiting);
}

void UpdateWaitingInsidePaint(HWND painting, HWND waiting)
{
    // UpdateWindow asks for immediate paints; the case passes only if none of them runs inside the
    // current paint.
    PostMessage(painting, WM_USER, 0, 0);  // for the check below: nothing pumps here
    UpdateWindow(waiting);
    UpdateWindow(painting);
    UpdateWindow(GetParent(painting));
    ProcessPendingMessages();
}

// Pumping, boxes and immediate updates inside a paint must not make Qt paint again inside it: the
// other window's paint comes after it, and posted messages still arrive.
TEST_F(PaintTest, PaintsWaitWhileAPaintPumpsOrAsksForUpdates)
{
    const InsidePaintCase cases[] = {
        {"ProcessPendingMessages", &PumpInsidePaint},
        {"PeekMessage", &PeekInsidePaint},
        {"GetMessage", &WaitInsidePaint},
        {"UpdateWindow", &UpdateWaitingInsidePaint},
        {"MessageBox", &BoxInsidePaint},
        {"MessageBox after a resize", &ResizeAndBoxInsidePaint},
    };
    HWND painting = CreateChild(top, 0, 0, 40, 40, WS_VISIBLE, u"PaintWhite");
    HWND waiting = CreateChild(top, 50, 0, 40, 40, WS_VISIBLE, u"PaintWhite");
    for (const InsidePaintCase& test : cases) {
        int depth = 0;
        int deepest = 0;
        bool acting = false;
        bool postedArrived = false;
        // depth counts nested paints, and deepest above 1 means one paint ran inside another.
        // acting makes act run once per case, and postedArrived counts WM_USER only when it
        // arrives while act runs.
        TheJournal().answer = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_USER)
                postedArrived = postedArrived || acting;
            if (message != WM_PAINT)
                return std::nullopt;
            ++depth;
            deepest = std::max(deepest, depth);
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            if (window == painting && !acting) {
                acting = true;
                InvalidateRect(waiting, nullptr, true);
                test.act(painting, waiting);
                acting = false;
                // Drawing after act checks that this paint's DC is still usable.
                Rectangle(dc, 0, 0, 10, 10);  // still with the painter of this paint
            }
            EndPaint(window, &paint);
            --depth;
            return 0;
        };
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        TheJournal().entries.clear();
        InvalidateRect(painting, nullptr, true);
        uint32_t start = GetTickCount();
        // Pump until both windows have painted, giving up after one second.
        while ((TheJournal().Find(painting, WM_PAINT).empty() || TheJournal().Find(waiting, WM_PAINT).empty()) &&
               GetTickCount() - start < 1000) {
            ProcessPendingMessages();
            Sleep(1);
        }
        EXPECT_EQ(deepest, 1) << test.name;
        EXPECT_TRUE(postedArrived) << test.name;
        EXPECT_FALSE(TheJournal().Find(waiting, WM_PAINT).empty()) << test.name;
        // The handler captures this iteration's locals by reference, so it must not outlive them.
        TheJournal().answer = nullptr;
    }
}

// A paint handler that pumps (or waits for a message) while another thread sends to a window
// answers the send: the sender would otherwise wait for the paint, and a handler waiting for
// that thread would never end.
TEST_F(PaintTest, SendsFromOtherThreadsAreAnsweredWhileAPaintPumps)
{
    // The paint handler keeps pumping until the other thread's SendMessage has returned. The send
    // can only return if the pump answers it.
    HWND painting = CreateChild(top, 0, 0, 40, 40, WS_VISIBLE, u"PaintWhite");
    const struct {
        const char* name;
        bool wait;  // GetMessage rather than ProcessPendingMessages
    } cases[] = {{"ProcessPendingMessages", false}, {"GetMessage", true}};
    for (const auto& test : cases) {
        std::atomic<bool> answered{false};
        bool painted = false;
        bool answeredInPaint = false;
        std::thread sender;
        TheJournal().answer = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // painted lets only the first paint act; later paints fall through.
            if (message != WM_PAINT || window != painting || painted)
                return std::nullopt;
            painted = true;
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            sender = std::thread([&] {
                SendMessage(painting, WM_USER, 0, 0);
                answered = true;
                // Without this post, GetMessage would block forever once the send was answered.
                PostMessage(painting, WM_USER + 1, 0, 0);  // ends the wait of GetMessage
            });
            const uint32_t start = GetTickCount();
            while (!answered && GetTickCount() - start < 1000) {
                MSG posted;
                if (!test.wait)
                    ProcessPendingMessages();
                else if (GetMessage(&posted) > 0)
                    DispatchMessage(posted);
                Sleep(1);
            }
            // Records whether the send was answered before the paint ended, which is what the test
            // checks.
            answeredInPaint = answered;
            EndPaint(window, &paint);
            return 0;
        };
        InvalidateRect(painting, nullptr, true);
        const uint32_t start = GetTickCount();
        while ((!painted || !answered) && GetTickCount() - start < 2000) {
            ProcessPendingMessages();
            Sleep(1);
        }
        // The thread is made inside the handler, so it is joined here, before the next case
        // replaces sender.
        if (sender.joinable())
            sender.join();
        TheJournal().answer = nullptr;
        EXPECT_TRUE(painted) << test.name;
        EXPECT_TRUE(answeredInPaint) << test.name;
    }
}

// The first child that Qt paints destroys its siblings while Qt paints them all in one pass:
// their widgets must outlast the pass.
TEST_F(PaintTest, PaintHandlerMayDestroyWindowsPaintedInTheSamePass)
{
    std::vector<HWND> children;
    // Three overlapping children at offsets of 20 pixels, so one pass over the top window paints
    // all of them.
    for (int i = 0; i < 3; ++i)
        children.push_back(CreateChild(top, i * 20, i * 20, 40, 40, WS_VISIBLE, u"PaintWhite"));
    HWND first = nullptr;
    TheJournal().answer = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Once first is set, paints of any other child fall through, though by then they are
        // destroyed.
        if (message != WM_PAINT || window == top || (first && window != first))
            return std::nullopt;
        first = window;
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        for (HWND child : children) {
            if (child != window)
                DestroyWindow(child);
        }
        Rectangle(dc, 0, 0, 10, 10);
        EndPaint(window, &paint);
        return 0;
    };
    // Invalidating the top window makes Qt paint the children in a single pass.
    InvalidateRect(top, nullptr, true);
    uint32_t start = GetTickCount();
    while (!first && GetTickCount() - start < 1000) {
        ProcessPendingMessages();
        Sleep(1);
    }
    TheJournal().answer = nullptr;
    for (HWND child : children)
        EXPECT_EQ(IsWindow(child), child == first);
    // A further pass checks that painting still works after the siblings were destroyed.
    InvalidateRect(top, nullptr, true);
    ProcessPendingMessages();
}

TEST_F(PaintTest, BeginPaintOutsidePaintingDrawsNowhere)
{
    PAINTSTRUCT paint;
    // Outside WM_PAINT, BeginPaint still returns a usable DC, but with an empty paint rectangle,
    // so drawing succeeds and shows nowhere.
    HDC dc = BeginPaint(top, &paint);
    ASSERT_NE(dc, nullptr);
    EXPECT_TRUE(paint.paint.IsEmpty());
    EXPECT_TRUE(Rectangle(dc, 0, 0, 10, 10));
    EXPECT_TRUE(EndPaint(top, &paint));
    // A null window gets no DC.
    EXPECT_EQ(BeginPaint(nullptr, &paint), nullptr);
}

// Switching redrawing off and on again stops and resumes painting and leaves a hidden window
// hidden and a shown one shown.
TEST_F(PaintTest, RedrawSwitchedOffAndOnKeepsTheVisibility)
{
    // Reports whether an invalidation brings a WM_PAINT within 100 ms of pumping.
    auto paintsWhenPumped = [](HWND window) {
        TheJournal().entries.clear();
        InvalidateRect(window, nullptr, true);
        uint32_t start = GetTickCount();
        while (GetTickCount() - start < 100 && TheJournal().Find(window, WM_PAINT).empty()) {
            ProcessPendingMessages();
            Sleep(1);
        }
        return !TheJournal().Find(window, WM_PAINT).empty();
    };
    for (uint32_t style : {0u, static_cast<uint32_t>(WS_VISIBLE)}) {
        bool visible = style != 0;
        SCOPED_TRACE(visible ? "shown" : "hidden");
        HWND child = CreateChild(top, 0, 0, 30, 30, style, u"PaintWhite");
        // A wParam of 0 switches redrawing off, and visibility must not change.
        SendMessage(child, WM_SETREDRAW, 0, 0);
        EXPECT_EQ(IsWindowVisible(child), visible);
        EXPECT_FALSE(paintsWhenPumped(child));
        SendMessage(child, WM_SETREDRAW, 1, 0);
        EXPECT_EQ(IsWindowVisible(child), visible);
        EXPECT_EQ((GetWindowLongPtr(child, GWL_STYLE) & WS_VISIBLE) != 0, visible);
        // Once redrawing is back on, only the shown window paints.
        EXPECT_EQ(paintsWhenPumped(child), visible);
        DestroyWindow(child);
    }
}

}  // namespace
