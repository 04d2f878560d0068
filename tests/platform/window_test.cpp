/*
 * Tests the plat window layer through the journal windows of the fixture. Most tests make windows,
 * clear the journal, act, and then compare either the recorded messages or the queried geometry
 * and state. Covered are creation, showing, destruction, data slots, subclassing, text, placement,
 * borders, z-order, reparenting, class registration, frames built from styles, and size limits.
 * Two procedures that destroy their window and then throw check that no destroyed window is left
 * pending.
 */
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "support/test_input.h"
#include "platform/system/clock.h"
#include "platform/window/timers.h"
#include "window_fixture.h"

namespace {

using namespace plat;
using testwin::TheJournal;

class WindowTest : public testwin::WindowFixture {};

// A procedure that destroys its window and then throws.
LRESULT DestroyAndThrow(HWND window, UINT, WPARAM, LPARAM)
{
    DestroyWindow(window);
    throw std::runtime_error("procedure failed");
}

// The same as DestroyAndThrow, but entered as a timer procedure.
void DestroyAndThrowOnTimer(HWND window, UINT, uintptr_t, uint32_t)
{
    DestroyWindow(window);
    throw std::runtime_error("timer failed");
}

TEST_F(WindowTest, AProcedureThatThrowsLeavesNoDestroyedWindowBehind)
{
    // Two ways into a procedure: a direct CallWindowProc, and dispatching a WM_TIMER that names a
    // timer set with that procedure.
    const std::function<void(HWND)> calls[] = {
        [](HWND window) { CallWindowProc(&DestroyAndThrow, window, WM_USER, 0, 0); },
        [](HWND window) {
            // The 10 s period keeps a real tick away; the tick below is built by hand and
            // dispatched at once, matching the id and procedure given to SetTimer.
            SetTimer(window, 5, 10000, &DestroyAndThrowOnTimer);
            MSG tick;
            tick.hwnd = window;
            tick.message = WM_TIMER;
            tick.wParam = 5;
            tick.lParam = reinterpret_cast<LPARAM>(&DestroyAndThrowOnTimer);
            DispatchMessage(tick);
        },
    };
    HWND top = CreateTop();
    for (const auto& call : calls) {
        HWND child = CreateChild(top, 0, 0, 50, 50);
        EXPECT_THROW(call(child), std::runtime_error);
        EXPECT_FALSE(IsWindow(child));
        // A count of 0 means the window torn down inside the throwing call was fully released.
        EXPECT_EQ(PendingDestroyedWindowsForTesting(), 0u);
    }
}

TEST_F(WindowTest, CreationSendsCreateThenSizeAndMove)
{
    HWND top = CreateTop();
    ASSERT_NE(top, nullptr);
    // Cleared so that the top's own creation messages are not counted.
    TheJournal().entries.clear();
    HWND child = CreateChild(top, 5, 6, 70, 30, 0);
    ASSERT_NE(child, nullptr);
    // Style 0 leaves the child hidden, so no WM_SHOWWINDOW follows WM_MOVE.
    EXPECT_EQ(TheJournal().MessagesOf(child), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
    // MAKELPARAM packs the client size 70x30 into WM_SIZE and the position 5,6 into WM_MOVE.
    EXPECT_EQ(TheJournal().Find(child, WM_SIZE)[0].lParam, MAKELPARAM(70, 30));
    EXPECT_EQ(TheJournal().Find(child, WM_MOVE)[0].lParam, MAKELPARAM(5, 6));
    EXPECT_EQ(GetWindowText(child), u"child");
    EXPECT_EQ(GetParent(child), top);
}

TEST_F(WindowTest, CreateRecordCarriesParametersAndId)
{
    HWND top = CreateTop();
    int cookie = 7;
    void* seen = nullptr;
    intptr_t seenId = 0;
    TheJournal().answer = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_CREATE) {
            auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
            seen = create->createParams;
            seenId = create->id;
        }
        return std::nullopt;
    };
    // The last two arguments are the control id and the pointer that WM_CREATE sees as
    // createParams.
    HWND child = CreateWindowEx(0, u"Journal", u"", WS_CHILD, 0, 0, 10, 10, top, 1234, &cookie);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(seen, &cookie);
    EXPECT_EQ(seenId, 1234);
    // The same id serves as the dialog control id, so GetDlgItem finds the child from its parent.
    EXPECT_EQ(GetDlgCtrlID(child), 1234);
    EXPECT_EQ(GetDlgItem(top, 1234), child);
}

TEST_F(WindowTest, RefusedCreationGivesNoWindow)
{
    HWND top = CreateTop();
    HWND refused = nullptr;
    TheJournal().answer = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CREATE) {
            refused = window;
            // Returning -1 from WM_CREATE makes CreateWindowEx give nullptr. The half-made window
            // still gets WM_NCDESTROY last, and its handle stops being valid.
            return -1;
        }
        return std::nullopt;
    };
    EXPECT_EQ(CreateChild(top, 0, 0, 10, 10), nullptr);
    EXPECT_FALSE(IsWindow(refused));
    EXPECT_EQ(TheJournal().MessagesOf(refused).back(), static_cast<UINT>(WM_NCDESTROY));

    TheJournal().answer = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_NCCREATE)
            return 0;
        return std::nullopt;
    };
    EXPECT_EQ(CreateChild(top, 0, 0, 10, 10), nullptr);
    // An unknown class is refused, and so is a WS_CHILD window with no parent.
    EXPECT_EQ(CreateWindowEx(0, u"NoSuchClass", u"", WS_CHILD, 0, 0, 1, 1, top, 0, nullptr), nullptr);
    EXPECT_EQ(CreateWindowEx(0, u"Journal", u"", WS_CHILD, 0, 0, 1, 1, nullptr, 0, nullptr), nullptr);
}

TEST_F(WindowTest, VisibleChildIsShownAfterCreation)
{
    HWND top = CreateTop();
    TheJournal().entries.clear();
    HWND child = CreateChild(top, 0, 0, 20, 20, WS_VISIBLE);
    EXPECT_EQ(TheJournal().MessagesOf(child),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
    EXPECT_TRUE(GetWindowLongPtr(child, GWL_STYLE) & WS_VISIBLE);
    // The style bit is the child's own, but IsWindowVisible also depends on the parent being
    // shown.
    EXPECT_FALSE(IsWindowVisible(child));  // its parent is still hidden
    ShowWindow(top, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(child));
}

// A child made without WS_VISIBLE stays hidden when its parent is shown later, whether it was
// made under that parent or moved there: it neither paints nor is found under the mouse until it
// is shown itself.
TEST_F(WindowTest, HiddenChildStaysHiddenWhenItsParentIsShown)
{
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved under the parent" : "made under the parent");
        HWND top = CreateTop();
        HWND child = nullptr;
        if (moved) {
            HWND other = CreateTop();
            // The other top is shown so that the child is made under a visible parent before it
            // moves.
            ShowWindow(other, SW_SHOW);
            child = CreateChild(other, 10, 10, 60, 40, 0);
            SetParent(child, top);
        } else {
            child = CreateChild(top, 10, 10, 60, 40, 0);
        }
        ShowWindow(top, SW_SHOW);
        TheJournal().entries.clear();
        uint32_t start = GetTickCount();
        // Pumps for 50 ms so that any paint the child would get is delivered and recorded.
        while (GetTickCount() - start < 50) {
            ProcessPendingMessages();
            Sleep(1);
        }
        EXPECT_FALSE(IsWindowVisible(child));
        EXPECT_TRUE(TheJournal().Find(child, WM_PAINT).empty());
        POINT inside{20, 20};
        ClientToScreen(top, &inside);
        // While hidden, the child is skipped when hit testing, so the top is found at a point
        // inside the child.
        EXPECT_EQ(WindowFromPoint(inside), top);
        ShowWindow(child, SW_SHOW);
        EXPECT_TRUE(IsWindowVisible(child));
        EXPECT_EQ(WindowFromPoint(inside), child);
    }
}

// Minimising does not change the widget's size, yet the window hears of it (and of the restore).
TEST_F(WindowTest, MinimisingAndRestoringAreReportedBySize)
{
    HWND top = CreateTop(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    auto sizeKinds = [&] {
        std::vector<WPARAM> kinds;
        for (const testwin::Entry& entry : TheJournal().Find(top, WM_SIZE))
            kinds.push_back(entry.wParam);
        return kinds;
    };
    TheJournal().entries.clear();
    ShowWindow(top, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(top));
    // The kind of size change arrives in wParam of WM_SIZE.
    EXPECT_EQ(sizeKinds(), (std::vector<WPARAM>{SIZE_MINIMIZED}));
    TheJournal().entries.clear();
    ShowWindow(top, SW_RESTORE);
    EXPECT_FALSE(IsIconic(top));
    EXPECT_EQ(sizeKinds(), (std::vector<WPARAM>{SIZE_RESTORED}));
}

TEST_F(WindowTest, ShowWindowReportsOnlyChanges)
{
    HWND top = CreateTop();
    HWND child = CreateChild(top, 0, 0, 20, 20, 0);
    TheJournal().entries.clear();
    // ShowWindow returns whether the window was visible before the call. WM_SHOWWINDOW is sent
    // only on the two real changes: wParam 1 to show, 0 to hide.
    EXPECT_FALSE(ShowWindow(child, SW_SHOW));
    EXPECT_TRUE(ShowWindow(child, SW_SHOW));
    EXPECT_TRUE(ShowWindow(child, SW_HIDE));
    EXPECT_FALSE(ShowWindow(child, SW_HIDE));
    auto shows = TheJournal().Find(child, WM_SHOWWINDOW);
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].wParam, 1u);
    EXPECT_EQ(shows[1].wParam, 0u);
}

TEST_F(WindowTest, DestroySendsDestroyDownwardsAndNcDestroyUpwards)
{
    HWND top = CreateTop();
    HWND child = CreateChild(top, 0, 0, 50, 50);
    HWND grandchild = CreateChild(child, 0, 0, 10, 10);
    HWND second = CreateChild(top, 60, 0, 50, 50);
    TheJournal().entries.clear();
    ASSERT_TRUE(DestroyWindow(top));
    // Only the two destruction messages are kept, in order. WM_DESTROY runs from parent to
    // children, WM_NCDESTROY from children to parent, and each child's subtree comes before the
    // next sibling.
    std::vector<std::pair<HWND, UINT>> order;
    for (const testwin::Entry& entry : TheJournal().entries) {
        if (entry.message == WM_DESTROY || entry.message == WM_NCDESTROY)
            order.emplace_back(entry.window, entry.message);
    }
    // Children come top of the z-order first: the later child lies below the earlier one.
    std::vector<std::pair<HWND, UINT>> expected{
        {top, WM_DESTROY},        {child, WM_DESTROY},     {grandchild, WM_DESTROY},
        {second, WM_DESTROY},     {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY},
        {second, WM_NCDESTROY},   {top, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    for (HWND window : {top, child, grandchild, second})
        EXPECT_FALSE(IsWindow(window));
    // A second DestroyWindow on the dead handle fails, and SendMessage to it returns 0.
    EXPECT_FALSE(DestroyWindow(top));
    EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 0);
}

TEST_F(WindowTest, OwnedWindowsAreDestroyedBeforeTheirOwner)
{
    HWND owner = CreateTop();
    // A WS_POPUP given a parent handle takes it as its owner rather than as its parent.
    HWND owned = CreateWindowEx(0, u"Journal", u"", WS_POPUP, 0, 0, 10, 10, owner, 0, nullptr);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    TheJournal().entries.clear();
    DestroyWindow(owner);
    ASSERT_GE(TheJournal().entries.size(), 2u);
    // The owned window's messages come before any message of the owner's.
    EXPECT_EQ(TheJournal().entries.front().window, owned);
    EXPECT_FALSE(IsWindow(owned));
}

// A window made (or moved) under a window whose destruction has begun would lose its widget with
// the dying tree while its handle stayed live; the creation and the move are refused instead.
TEST_F(WindowTest, NoWindowIsMadeOrMovedUnderAWindowBeingDestroyed)
{
    HWND top = CreateTop();
    HWND child = CreateChild(top, 0, 0, 50, 50);
    HWND elsewhere = CreateTop();
    HWND wanderer = CreateChild(elsewhere, 0, 0, 10, 10);
    HWND owned = CreateWindowEx(0, u"Journal", u"", WS_POPUP, 0, 0, 10, 10, top, 0, nullptr);
    ASSERT_NE(owned, nullptr);
    std::vector<HWND> made;
    HWND movedFrom = nullptr;
    // During each WM_DESTROY the answer tries to make a child and an owned popup under the dying
    // window. During the child's WM_DESTROY it also tries to move wanderer under it. Three windows
    // times two creations make the six entries checked below.
    TheJournal().answer = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_DESTROY)
            return std::nullopt;
        // The owned window goes first; its owner already counts as being destroyed.
        HWND under = window == owned ? top : window;
        if (window == top || window == child || window == owned) {
            made.push_back(CreateChild(under, 0, 0, 5, 5));
            made.push_back(CreateWindowEx(0, u"Journal", u"", WS_POPUP, 0, 0, 10, 10, under, 0, nullptr));
        }
        if (window == child)
            movedFrom = SetParent(wanderer, child);
        return std::nullopt;
    };
    ASSERT_TRUE(DestroyWindow(top));
    TheJournal().answer = nullptr;
    EXPECT_FALSE(IsWindow(owned));
    ASSERT_EQ(made.size(), 6u);
    for (HWND window : made) {
        EXPECT_EQ(window, nullptr);
        // Anything made after all is destroyed so that it does not outlive the test.
        if (window)
            DestroyWindow(window);
    }
    EXPECT_EQ(movedFrom, nullptr);
    ASSERT_TRUE(IsWindow(wanderer));
    EXPECT_EQ(GetParent(wanderer), elsewhere);
    // Delivers whatever was posted during the destruction before TearDown runs.
    ProcessPendingMessages();
}

TEST_F(WindowTest, ProcedureMayDestroyItsOwnWindow)
{
    HWND top = CreateTop();
    HWND child = CreateChild(top, 0, 0, 20, 20);
    TheJournal().answer = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER) {
            // The window is destroyed and messages are pumped while SendMessage is still inside
            // the procedure; the 5 still reaches the caller.
            DestroyWindow(window);
            ProcessPendingMessages();
            return 5;
        }
        return std::nullopt;
    };
    EXPECT_EQ(SendMessage(child, WM_USER, 0, 0), 5);
    EXPECT_FALSE(IsWindow(child));
    ShowWindow(top, SW_SHOW);
    // The click lands where the child was, and the top is expected to survive handling it.
    SimulateClick(top, 5, 5);  // where the child was
    ProcessPendingMessages();
    EXPECT_TRUE(IsWindow(top));
}

TEST_F(WindowTest, WindowDataByIndex)
{
    HWND top = CreateTop();
    // SetWindowLongPtr returns the previous value of the slot, which is 0 for an unused slot.
    EXPECT_EQ(SetWindowLongPtr(top, GWLP_USERDATA, 0x1234), 0);
    EXPECT_EQ(GetWindowLongPtr(top, GWLP_USERDATA), 0x1234);
    EXPECT_EQ(SetWindowLongPtr(top, 8, -77), 0);
    EXPECT_EQ(GetWindowLongPtr(top, 8), -77);
    // With 16 extra bytes the slots are at 0 and 8. Offset 16 reads 0, and setting it returns 0.
    EXPECT_EQ(GetWindowLongPtr(top, 16), 0);  // past the class's 16 extra bytes
    EXPECT_EQ(SetWindowLongPtr(top, 16, 1), 0);
    EXPECT_EQ(GetWindowLongPtr(top, 3), 0);  // not a slot boundary
    // A null window reads 0.
    EXPECT_EQ(GetWindowLongPtr(nullptr, GWLP_USERDATA), 0);
}

LRESULT Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER)
        return 99;
    // The previous procedure was saved in GWLP_USERDATA. Every message other than WM_USER is
    // forwarded to it with wParam raised by one.
    auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtr(window, GWLP_USERDATA));
    return CallWindowProc(original, window, message, wParam + 1, lParam);
}

TEST_F(WindowTest, SubclassingReplacesTheProcedure)
{
    HWND top = CreateTop();
    // Swapping in the procedure returns the old one, JournalProcedure, which is saved right away
    // in the user slot.
    intptr_t original = SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<intptr_t>(&Subclass));
    SetWindowLongPtr(top, GWLP_USERDATA, original);
    // WM_USER is answered by Subclass itself and never reaches the journal.
    EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 99);
    TheJournal().entries.clear();
    SendMessage(top, WM_USER + 1, 10, 0);
    ASSERT_EQ(TheJournal().Find(top, WM_USER + 1).size(), 1u);
    // A wParam of 10 arrives in the journal as 11, after passing through Subclass.
    EXPECT_EQ(TheJournal().Find(top, WM_USER + 1)[0].wParam, 11u);
}

TEST_F(WindowTest, WindowTextRoundTripsAndTruncates)
{
    HWND top = CreateTop();
    EXPECT_TRUE(SetWindowText(top, u"日志分析"));
    EXPECT_EQ(GetWindowText(top), u"日志分析");
    EXPECT_EQ(GetWindowTextLength(top), 4);
    char16_t buffer[3];
    // A buffer of 3 holds 2 characters plus the terminator, and the call returns 2. The length
    // counts UTF-16 units, 4 for these four characters.
    EXPECT_EQ(SendMessage(top, WM_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer)), 2);
    EXPECT_EQ(std::u16string(buffer), u"日志");
    EXPECT_TRUE(SetWindowText(top, u""));
    EXPECT_EQ(GetWindowText(top), u"");
}

TEST_F(WindowTest, MovingReportsSizeAndMoveOnlyWhenTheyChange)
{
    HWND top = CreateTop();
    HWND child = CreateChild(top, 0, 0, 20, 20);
    TheJournal().entries.clear();
    // Moving to the same place and size sends nothing.
    MoveWindow(child, 0, 0, 20, 20, true);
    EXPECT_TRUE(TheJournal().MessagesOf(child).empty());
    SetWindowPos(child, nullptr, 7, 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(TheJournal().MessagesOf(child), (std::vector<UINT>{WM_MOVE}));
    TheJournal().entries.clear();
    SetWindowPos(child, nullptr, 0, 0, 30, 40, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(TheJournal().MessagesOf(child), (std::vector<UINT>{WM_SIZE}));
    // Only the child's WM_SIZE is in the journal after clearing, so entries[0] is that message.
    EXPECT_EQ(TheJournal().entries[0].lParam, MAKELPARAM(30, 40));
    RECT rect;
    ASSERT_TRUE(GetClientRect(child, &rect));
    EXPECT_EQ(rect, (RECT{0, 0, 30, 40}));
}

// Places and sizes near the ends of int are kept within what the layer's sums hold: a window
// moved there stays far inside int on the screen, and points mapped from it do too.
TEST_F(WindowTest, PlacesAndSizesNearTheEndsOfIntAreClamped)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min() + 1;  // the least is CW_USEDEFAULT
    HWND top = CreateTop();
    const HWND bordered = CreateWindowEx(WS_EX_CLIENTEDGE, u"Journal", u"", WS_CHILD | WS_VISIBLE | WS_BORDER,
                                         kMax, kMax, kMax, kMax, top, 0, nullptr);
    ASSERT_NE(bordered, nullptr);
    HWND child = CreateChild(bordered, kMin, kMin, kMax, kMax);
    ASSERT_NE(child, nullptr);
    // The places mix extremes: everything at INT_MAX, positions at the least allowed value, a
    // negative width, and a huge height. Each place is applied to both the bordered window and its
    // child.
    const struct {
        int x, y, width, height;
    } places[] = {{kMax, kMax, kMax, kMax}, {kMin, kMin, kMax, kMax}, {kMax - 1, 0, kMin, 10}, {0, kMax, 10, kMax}};
    for (const auto& place : places) {
        for (HWND window : {bordered, child}) {
            ASSERT_TRUE(SetWindowPos(window, nullptr, place.x, place.y, place.width, place.height, SWP_NOZORDER));
            RECT rect;
            ASSERT_TRUE(GetWindowRect(window, &rect));
            // Edges are expected to stay within a quarter of int's range on each side.
            EXPECT_LE(rect.right, kMax / 4);
            EXPECT_GE(rect.left, kMin / 4);
            EXPECT_GE(rect.Width(), 0);
            for (POINT point : {POINT{kMax, kMax}, POINT{kMin, kMin}}) {
                ASSERT_TRUE(ClientToScreen(window, &point));
                EXPECT_LE(point.x, kMax / 4);
                EXPECT_GE(point.y, kMin / 4);
                // Mapping the clamped point back to client coordinates must succeed as well.
                ASSERT_TRUE(ScreenToClient(window, &point));
            }
        }
    }
    // A top-level window placed at the extremes still keeps a positive client width within the
    // same bound.
    ASSERT_TRUE(SetWindowPos(top, nullptr, kMax, kMin, kMax, kMax, SWP_NOZORDER));
    RECT client;
    ASSERT_TRUE(GetClientRect(top, &client));
    EXPECT_GT(client.right, 0);
    EXPECT_LE(client.right, kMax / 4);
}

TEST_F(WindowTest, BordersAndEdgesShrinkTheClientArea)
{
    HWND top = CreateTop();
    HWND child = CreateWindowEx(WS_EX_CLIENTEDGE, u"Journal", u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 50,
                                40, top, 0, nullptr);
    RECT client;
    GetClientRect(child, &client);
    // Border and client edge together take 3 pixels from each side: 50 - 2 * 3 = 44 and 40 - 2 * 3
    // = 34.
    EXPECT_EQ(client, (RECT{0, 0, 44, 34}));
    RECT window;
    GetWindowRect(child, &window);
    EXPECT_EQ(window.Width(), 50);
    POINT origin{0, 0};
    ClientToScreen(child, &origin);
    EXPECT_EQ(origin.x, window.left + 3);
    EXPECT_EQ(origin.y, window.top + 3);
    ScreenToClient(child, &origin);
    EXPECT_EQ(origin, (POINT{0, 0}));
    POINT mapped{1, 2};
    MapWindowPoints(child, top, &mapped, 1);
    // Client point (1, 2) of the child lies in the top's client at (1 + 10 + 3, 2 + 10 + 3) = (14,
    // 15).
    EXPECT_EQ(mapped, (POINT{14, 15}));
    RECT needed{0, 0, 44, 34};
    AdjustWindowRectEx(&needed, WS_CHILD | WS_BORDER, false, WS_EX_CLIENTEDGE);
    // AdjustWindowRectEx works the other way, growing the client rectangle by 3 on each side.
    EXPECT_EQ(needed, (RECT{-3, -3, 47, 37}));
}

TEST_F(WindowTest, NewChildrenGoBelowAndBringToTopRaises)
{
    HWND top = CreateTop();
    HWND first = CreateChild(top, 0, 0, 10, 10);
    HWND second = CreateChild(top, 0, 0, 10, 10);
    HWND third = CreateChild(top, 0, 0, 10, 10);
    // Each new child goes below its siblings, so GW_CHILD, the topmost, is the first one created.
    EXPECT_EQ(GetWindow(top, GW_CHILD), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(GetWindow(third, GW_HWNDPREV), second);
    EXPECT_EQ(GetWindow(first, GW_HWNDLAST), third);
    // HWND_TOP raises third above the others, and HWND_BOTTOM puts it back at the bottom, leaving
    // first on top again.
    SetWindowPos(third, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), third);
    SetWindowPos(third, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), first);
}

TEST_F(WindowTest, EnableWindowTogglesDisabledStyle)
{
    HWND top = CreateTop();
    HWND child = CreateChild(top, 0, 0, 10, 10);
    TheJournal().entries.clear();
    // EnableWindow returns whether the window was disabled before the call. Each change sends
    // WM_ENABLE with the new state in wParam.
    EXPECT_FALSE(EnableWindow(child, false));
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_TRUE(GetWindowLongPtr(child, GWL_STYLE) & WS_DISABLED);
    EXPECT_TRUE(EnableWindow(child, true));
    EXPECT_TRUE(IsWindowEnabled(child));
    auto enables = TheJournal().Find(child, WM_ENABLE);
    ASSERT_EQ(enables.size(), 2u);
    EXPECT_EQ(enables[0].wParam, 0u);
    EXPECT_EQ(enables[1].wParam, 1u);
}

TEST_F(WindowTest, SetParentMovesTheWindowKeepingItsClientPosition)
{
    HWND top = CreateTop();
    HWND a = CreateChild(top, 0, 0, 80, 80);
    HWND b = CreateChild(top, 90, 0, 80, 80);
    HWND moving = CreateChild(a, 5, 6, 10, 10);
    // SetParent returns the old parent.
    EXPECT_EQ(SetParent(moving, b), a);
    EXPECT_EQ(GetParent(moving), b);
    EXPECT_TRUE(IsChild(top, moving));
    EXPECT_TRUE(IsChild(b, moving));
    EXPECT_FALSE(IsChild(a, moving));
    EXPECT_EQ(GetAncestor(moving, GA_ROOT), top);
    // Making b a child of its own descendant is refused with nullptr, and b stays under top.
    EXPECT_EQ(SetParent(b, moving), nullptr);  // no cycles
    EXPECT_EQ(GetParent(b), top);
}

TEST_F(WindowTest, ClassesAreRegisteredOncePerNameIgnoringCase)
{
    WindowClass again;
    again.name = u"JOURNAL";
    again.procedure = testwin::JournalProcedure;
    // Names are compared without case, so JOURNAL collides with the fixture's Journal. A class
    // with no name is refused.
    EXPECT_FALSE(RegisterClass(again));
    WindowClass nameless;
    nameless.procedure = testwin::JournalProcedure;
    EXPECT_FALSE(RegisterClass(nameless));
    WindowClass fresh;
    fresh.name = u"WindowTestFresh";
    fresh.procedure = testwin::JournalProcedure;
    EXPECT_TRUE(RegisterClass(fresh));
    HWND top = CreateTop(WS_OVERLAPPEDWINDOW, 100, 100, u"windowtestfresh");
    ASSERT_NE(top, nullptr);
    // Lookup ignores case, but GetClassName returns the name as it was registered.
    EXPECT_EQ(GetClassName(top), u"WindowTestFresh");
    // Unregistering fails while a window of the class exists and succeeds once that window is
    // destroyed. It fails for Edit.
    EXPECT_FALSE(UnregisterClass(u"WindowTestFresh"));  // a window of it exists
    DestroyWindow(top);
    EXPECT_TRUE(UnregisterClass(u"WindowTestFresh"));
    EXPECT_FALSE(UnregisterClass(u"Edit"));
}

// One row: the styles a top-level window is made with, and the frame expected back from
// GetWindowFrameForTesting.
struct BorderCase {
    uint32_t style;
    uint32_t exStyle;
    WindowFrame frame;
};

TEST_F(WindowTest, FormBorderStylesBecomeFrames)
{
    constexpr uint32_t kCaptionBoxes = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // Each expected frame lists, in the order checked below, titleBar, resizable, toolWindow,
    // topmost, minimizeButton, maximizeButton and closeButton.
    const BorderCase cases[] = {
        {WS_POPUP, 0, {false, false, false, false, false, false, false}},                      // 0: no frame
        {0x440000 | kCaptionBoxes, 0, {true, true, false, false, true, false, true}},           // 1: sizable
        {0x400000 | kCaptionBoxes, 0, {true, false, false, false, true, false, true}},          // 2: fixed
        {0x440000 | kCaptionBoxes, WS_EX_TOOLWINDOW, {true, true, true, false, true, false, true}},   // 3
        {0x400000 | kCaptionBoxes, WS_EX_TOOLWINDOW, {true, false, true, false, true, false, true}},  // 4
        {0x440000 | WS_CAPTION | WS_MAXIMIZEBOX, WS_EX_CLIENTEDGE, {true, true, false, false, false, true, false}},
        {0x400000, WS_EX_CLIENTEDGE | WS_EX_TOPMOST, {false, false, false, true, false, false, false}},
    };
    for (const BorderCase& test : cases) {
        HWND form = CreateWindowEx(test.exStyle, u"Journal", u"form", test.style, 0, 0, 120, 90, nullptr, 0, nullptr);
        ASSERT_NE(form, nullptr);
        WindowFrame frame = GetWindowFrameForTesting(form);
        EXPECT_EQ(frame.titleBar, test.frame.titleBar) << std::hex << test.style;
        EXPECT_EQ(frame.resizable, test.frame.resizable) << std::hex << test.style;
        EXPECT_EQ(frame.toolWindow, test.frame.toolWindow) << std::hex << test.style;
        EXPECT_EQ(frame.topmost, test.frame.topmost) << std::hex << test.style;
        EXPECT_EQ(frame.minimizeButton, test.frame.minimizeButton) << std::hex << test.style;
        EXPECT_EQ(frame.maximizeButton, test.frame.maximizeButton) << std::hex << test.style;
        EXPECT_EQ(frame.closeButton, test.frame.closeButton) << std::hex << test.style;
        // These forms are not made through CreateTop, so TearDown would not destroy them; each is
        // destroyed in the loop.
        DestroyWindow(form);
    }
}

TEST_F(WindowTest, StyleChangesApplyAtOnce)
{
    HWND form = CreateTop(WS_OVERLAPPEDWINDOW);
    EXPECT_TRUE(GetWindowFrameForTesting(form).resizable);
    // The frame follows the new style right after SetWindowLongPtr, with no further call needed.
    SetWindowLongPtr(form, GWL_STYLE, WS_CAPTION | WS_SYSMENU);
    EXPECT_FALSE(GetWindowFrameForTesting(form).resizable);
    // HWND_TOPMOST sets both the frame's topmost flag and the WS_EX_TOPMOST extended style.
    SetWindowPos(form, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(GetWindowFrameForTesting(form).topmost);
    EXPECT_TRUE(GetWindowLongPtr(form, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // A fixed frame still takes sizes and positions given by the program.
    SetWindowPos(form, nullptr, 30, 40, 300, 200, SWP_NOZORDER);
    RECT client;
    GetClientRect(form, &client);
    EXPECT_EQ(client.Width(), 300);
    RECT window;
    GetWindowRect(form, &window);
    // Here the window and client rectangles coincide: the client is 300 wide and starts at the
    // window's corner, (30, 40).
    EXPECT_EQ(window, (RECT{30, 40, 330, 240}));
    POINT origin{0, 0};
    ClientToScreen(form, &origin);
    EXPECT_EQ(origin, (POINT{30, 40}));
}

}  // namespace

namespace {

using namespace plat;
using testwin::TheJournal;

class SizeLimitTest : public testwin::WindowFixture {};

TEST_F(SizeLimitTest, SizableWindowsKeepToTheirLimits)
{
    // Every WM_GETMINMAXINFO gets a minimum of 150x120 and a maximum of 400x300, which apply to
    // the window rectangle.
    TheJournal().answer = [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_GETMINMAXINFO)
            return std::nullopt;
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->minTrackSize = POINT{150, 120};
        limits->maxTrackSize = POINT{400, 300};
        return 0;
    };
    HWND form = CreateTop(WS_OVERLAPPEDWINDOW, 200, 200);
    // The limits are already asked for during creation.
    EXPECT_FALSE(TheJournal().Find(form, WM_GETMINMAXINFO).empty());
    // 50x50 is raised to the minimum, and 1000x1000 below is cut to the maximum.
    SetWindowPos(form, nullptr, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER);
    RECT rect;
    GetWindowRect(form, &rect);
    EXPECT_EQ(rect.Width(), 150);
    EXPECT_EQ(rect.Height(), 120);
    SetWindowPos(form, nullptr, 0, 0, 1000, 1000, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(form, &rect);
    EXPECT_EQ(rect.Width(), 400);
    EXPECT_EQ(rect.Height(), 300);
}

}  // namespace
