/*
 * Drives the simulated input layer (mouse, wheel, keys, file drops, the close button and the
 * end-of-session query) and checks which messages the journal records for each window. It also
 * reads the key, cursor, capture, focus and activation state left behind. InputTest opens a
 * visible overlapped top window. Each test adds children and, where a handler must act, sets
 * TheJournal().answer; a returned value stands in for default processing, while nullopt lets it
 * run. Most tests clear the journal entries just before the step under test, so earlier creation
 * and focus traffic is not counted.
 */
#include "platform/window/input.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/window/cursor.h"
#include "platform/window/drop_files.h"
#include "platform/window/keys.h"
#include "support/test_input.h"
#include "window_fixture.h"

namespace {

using namespace plat;
using testwin::TheJournal;

class InputTest : public testwin::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        top = CreateTop(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 200);
    }
    // Keeps only the keyboard range WM_KEYDOWN..WM_SYSCHAR and the mouse range
    // WM_MOUSEMOVE..WM_MOUSEWHEEL, in journal order. Cursor, focus and paint messages drop out, so
    // tests can compare exact input sequences.
    std::vector<UINT> InputMessagesOf(HWND window) const
    {
        std::vector<UINT> result;
        for (UINT message : TheJournal().MessagesOf(window)) {
            if ((message >= WM_KEYDOWN && message <= WM_SYSCHAR) ||
                (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL))
                result.push_back(message);
        }
        return result;
    }
    HWND top = nullptr;
};

// doubleClicks picks the JournalDbl window instead of the plain child. The cases expect only that
// class to turn a DoubleClick into a DBLCLK message.
struct ButtonCase {
    MouseAction action;
    int button;
    bool doubleClicks;
    UINT expected;
};

TEST_F(InputTest, MouseButtonsBecomeButtonMessages)
{
    const ButtonCase cases[] = {
        {MouseAction::Press, VK_LBUTTON, false, WM_LBUTTONDOWN},
        {MouseAction::Release, VK_LBUTTON, false, WM_LBUTTONUP},
        {MouseAction::DoubleClick, VK_LBUTTON, true, WM_LBUTTONDBLCLK},
        {MouseAction::DoubleClick, VK_LBUTTON, false, WM_LBUTTONDOWN},  // class without double-clicks
        {MouseAction::Press, VK_RBUTTON, false, WM_RBUTTONDOWN},
        {MouseAction::Release, VK_RBUTTON, false, WM_RBUTTONUP},
        {MouseAction::DoubleClick, VK_RBUTTON, true, WM_RBUTTONDBLCLK},
        {MouseAction::Press, VK_MBUTTON, false, WM_MBUTTONDOWN},
        {MouseAction::Release, VK_MBUTTON, false, WM_MBUTTONUP},
    };
    HWND plain = CreateChild(top, 10, 10, 100, 100);
    HWND doubles = CreateChild(top, 150, 10, 100, 100, WS_VISIBLE, u"JournalDbl");
    for (const ButtonCase& test : cases) {
        HWND target = test.doubleClicks ? doubles : plain;
        TheJournal().entries.clear();
        SimulateMouse(target, test.action, 12, 34, test.button);
        std::vector<UINT> got = InputMessagesOf(target);
        // Each action must yield exactly one input message. On the plain child a DoubleClick gives
        // one WM_LBUTTONDOWN, not a down and a double-click.
        ASSERT_EQ(got.size(), 1u) << test.expected;
        EXPECT_EQ(got[0], test.expected);
        // Button messages carry client coordinates, x in the low word and y in the high word.
        EXPECT_EQ(TheJournal().Find(target, got[0])[0].lParam, MAKELPARAM(12, 34));
    }
}

TEST_F(InputTest, MouseMessagesCarryKeysAndHeldButtons)
{
    HWND child = CreateChild(top, 0, 0, 100, 100);
    SimulateMouse(child, MouseAction::Press, 5, 5, VK_LBUTTON, MK_CONTROL);
    SimulateMouse(child, MouseAction::Move, 7, -3, 0, MK_SHIFT);
    auto down = TheJournal().Find(child, WM_LBUTTONDOWN);
    ASSERT_EQ(down.size(), 1u);
    // The modifier passed with the press is combined with the button being pressed.
    EXPECT_EQ(down[0].wParam, MK_LBUTTON | MK_CONTROL);
    auto move = TheJournal().Find(child, WM_MOUSEMOVE);
    ASSERT_EQ(move.size(), 1u);
    // No button is named with the move, yet MK_LBUTTON appears: the button held since the press is
    // reported, along with the move's own MK_SHIFT.
    EXPECT_EQ(move[0].wParam, MK_LBUTTON | MK_SHIFT);
    // -3 is stored as a 16-bit word and must come back negative through the signed GET_Y_LPARAM.
    EXPECT_EQ(GET_Y_LPARAM(move[0].lParam), -3);
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
    SimulateMouse(child, MouseAction::Release, 7, 7, VK_LBUTTON);
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
    // By the time WM_LBUTTONUP is sent the button already counts as released, so wParam holds no
    // MK_LBUTTON.
    EXPECT_EQ(TheJournal().Find(child, WM_LBUTTONUP)[0].wParam, 0u);
}

// Controls poll the buttons (held scroll arrows, drag scrolling): the asynchronous state follows
// the mouse events, on any thread, and tests may still hold a button down themselves.
TEST_F(InputTest, AsyncKeyStateFollowsTheMouseButtons)
{
    HWND child = CreateChild(top, 0, 0, 100, 100);
    // Reads the asynchronous state on a fresh thread. The join finishes the write before state is
    // read, and a negative value means the high bit, "down", is set.
    auto downElsewhere = [](int button) {
        int16_t state = 0;
        std::thread other([&] { state = GetAsyncKeyState(button); });
        other.join();
        return state < 0;
    };
    for (int button : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON}) {
        SCOPED_TRACE(button);
        EXPECT_EQ(GetAsyncKeyState(button), 0);
        SimulateMouse(child, MouseAction::Press, 5, 5, button);
        EXPECT_LT(GetAsyncKeyState(button), 0);
        EXPECT_TRUE(downElsewhere(button));
        SimulateMouse(child, MouseAction::Move, 9, 9, 0);
        EXPECT_LT(GetAsyncKeyState(button), 0);
        SimulateMouse(child, MouseAction::Release, 9, 9, button);
        EXPECT_EQ(GetAsyncKeyState(button), 0);
        EXPECT_FALSE(downElsewhere(button));
    }
    // A button held through SetKeyStateForTesting counts as down, with no mouse event at all.
    SetKeyStateForTesting(VK_LBUTTON, true);
    EXPECT_LT(GetAsyncKeyState(VK_LBUTTON), 0);
}

TEST_F(InputTest, MouseCoordinatesAreClientCoordinates)
{
    // The client edge puts a border between the window and client origins. The expected lParam
    // (0,0) therefore shows the coordinates were taken as client ones, not window ones.
    HWND framed = CreateWindowEx(WS_EX_CLIENTEDGE, u"Journal", u"", WS_CHILD | WS_VISIBLE, 10, 10, 80, 80, top, 0,
                                 nullptr);
    SimulateMouse(framed, MouseAction::Press, 0, 0, VK_LBUTTON);
    SimulateMouse(framed, MouseAction::Release, 0, 0, VK_LBUTTON);
    EXPECT_EQ(TheJournal().Find(framed, WM_LBUTTONDOWN)[0].lParam, MAKELPARAM(0, 0));
    POINT screen{0, 0};
    ClientToScreen(framed, &screen);
    POINT cursor;
    GetCursorPos(&cursor);
    // The simulated press also moves the system cursor to the screen point of the client position
    // it names.
    EXPECT_EQ(cursor, screen);
}

TEST_F(InputTest, MouseMoveSetsTheClassCursorFirst)
{
    WindowClass handCursor;
    handCursor.name = u"InputHand";
    handCursor.procedure = testwin::JournalProcedure;
    handCursor.cursor = LoadCursor(IDC_HAND);
    RegisterClass(handCursor);
    HWND child = CreateChild(top, 0, 0, 50, 50, WS_VISIBLE, u"InputHand");
    TheJournal().entries.clear();
    SimulateMouse(child, MouseAction::Move, 3, 3, 0);
    std::vector<UINT> got = TheJournal().MessagesOf(child);
    // At least WM_SETCURSOR and WM_MOUSEMOVE; other messages may come between them, so only the
    // first and last are checked.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], static_cast<UINT>(WM_SETCURSOR));
    EXPECT_EQ(got.back(), static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(TheJournal().Find(top, WM_SETCURSOR).size(), 1u);  // the parent was asked first
    EXPECT_EQ(GetWindowCursor(child), LoadCursor(IDC_HAND));
    // With no handler answering, the class cursor of the window under the mouse becomes the
    // current cursor.
    EXPECT_EQ(GetCursor(), LoadCursor(IDC_HAND));

    // A parent that answers WM_SETCURSOR decides the cursor.
    TheJournal().answer = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (window == top && message == WM_SETCURSOR) {
            SetCursor(LoadCursor(IDC_SIZEWE));
            // A non-zero result stops the default handling, so the class cursor is not applied
            // over the one just set.
            return 1;
        }
        return std::nullopt;
    };
    SimulateMouse(child, MouseAction::Move, 4, 4, 0);
    EXPECT_EQ(GetWindowCursor(child), LoadCursor(IDC_SIZEWE));
}

TEST_F(InputTest, WheelGoesToTheWindowAndThenItsParent)
{
    HWND child = CreateChild(top, 20, 20, 50, 50);
    // -240 is two wheel notches of 120 each, toward the user.
    SimulateWheel(child, 10, 10, -240, MK_CONTROL);
    auto wheel = TheJournal().Find(child, WM_MOUSEWHEEL);
    ASSERT_EQ(wheel.size(), 1u);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel[0].wParam), -240);
    EXPECT_EQ(GET_KEYSTATE_WPARAM(wheel[0].wParam), static_cast<int>(MK_CONTROL));
    POINT screen{10, 10};
    ClientToScreen(child, &screen);
    // Unlike button messages, the wheel's lParam holds screen coordinates, so the expected value
    // is the client point (10,10) converted with ClientToScreen.
    EXPECT_EQ(wheel[0].lParam, MAKELPARAM(screen.x, screen.y));  // screen coordinates
    EXPECT_EQ(TheJournal().Find(top, WM_MOUSEWHEEL).size(), 1u);  // DefWindowProc passed it up
}

TEST_F(InputTest, TypedKeysGiveKeyDownCharacterKeyUp)
{
    HWND child = CreateChild(top, 0, 0, 50, 50);
    SetFocus(child);
    TheJournal().entries.clear();
    SimulateKeyStroke(child, 'A', true);
    EXPECT_EQ(InputMessagesOf(child), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    EXPECT_EQ(TheJournal().Find(child, WM_KEYDOWN)[0].wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(TheJournal().Find(child, WM_CHAR)[0].wParam, static_cast<WPARAM>('A'));
    // Bit 31 of a key-up lParam is the transition state, set when the key is being released.
    EXPECT_TRUE(TheJournal().Find(child, WM_KEYUP)[0].lParam & (1u << 31));

    TheJournal().entries.clear();
    SimulateKeyStroke(child, VK_LEFT);
    // An arrow key types no character, so no WM_CHAR appears between down and up.
    EXPECT_EQ(InputMessagesOf(child), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));

    TheJournal().entries.clear();
    SimulateKeyStroke(child, VK_NUMPAD0 + 7);
    EXPECT_EQ(TheJournal().Find(child, WM_KEYDOWN)[0].wParam, static_cast<WPARAM>(VK_NUMPAD0 + 7));
    // The keypad digit keeps its virtual key in WM_KEYDOWN but types the plain digit character.
    EXPECT_EQ(TheJournal().Find(child, WM_CHAR)[0].wParam, static_cast<WPARAM>('7'));

    TheJournal().entries.clear();
    SimulateKeyStroke(child, 'C', false, true);
    EXPECT_EQ(TheJournal().Find(child, WM_CHAR)[0].wParam, 3u);  // Ctrl+C types ETX

    TheJournal().entries.clear();
    SimulateKeyStroke(child, 'X', false, false, true);
    // This flag turns the whole stroke into the WM_SYS* family, as Alt does.
    EXPECT_EQ(InputMessagesOf(child), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP}));
}

// Off a real display no keyboard is held: a Ctrl+C stroke, whose events carry Ctrl, leaves no
// Ctrl down for the asynchronous state (a colour chooser would hold its highlighted cell).
TEST_F(InputTest, AStrokeWithModifiersLeavesNoModifierHeld)
{
    HWND child = CreateChild(top, 0, 0, 50, 50);
    SimulateKeyStroke(child, 'C', true, true, true);
    for (int key : {VK_CONTROL, VK_SHIFT, VK_MENU}) {
        SCOPED_TRACE(key);
        // Zero means neither the down bit nor any other bit is set for the modifier once the
        // stroke is over.
        EXPECT_EQ(GetAsyncKeyState(key), 0);
    }
}

TEST_F(InputTest, KeyStateFollowsTheKeys)
{
    HWND child = CreateChild(top, 0, 0, 50, 50);
    SimulateKey(child, VK_CONTROL, true, u"");
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    // The text argument is the character this key types while Ctrl is held.
    SimulateKey(child, 'S', true, u"\x13", false, true);
    // Ctrl stays down across the other key's press because no event has released it yet.
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_LT(GetKeyState('S'), 0);
    SimulateKey(child, 'S', false, u"", false, true);
    SimulateKey(child, VK_CONTROL, false, u"");
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    EXPECT_GE(GetKeyState('S'), 0);

    // Keys that tests hold down count for both states.
    SetKeyStateForTesting('Q', true);
    EXPECT_LT(GetAsyncKeyState('Q'), 0);
    EXPECT_LT(GetKeyState('Q'), 0);
    SetKeyStateForTesting('Q', false);
    // Only the high, "down" bit is checked. The low toggle bit may have flipped from the hold and
    // release.
    EXPECT_EQ(GetKeyState('Q') & 0x8000, 0);

    // Caps Lock must start untoggled; one full stroke flips the low bit to on.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
    SimulateKeyStroke(child, VK_CAPITAL);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);  // toggled on
}

// Returning true tells the pre-translate hook the message is consumed. The Tab key-down is then
// neither dispatched nor translated into a character.
bool TakeTab(MSG& message)
{
    return message.message == WM_KEYDOWN && message.wParam == static_cast<WPARAM>(VK_TAB);
}

TEST_F(InputTest, PreTranslateSeesInputFirstAndItsCharacterIsNotTyped)
{
    HWND child = CreateChild(top, 0, 0, 50, 50);
    SetPreTranslateHook(&TakeTab);
    SimulateKeyStroke(child, VK_TAB);
    // Only the key-up arrives: the consumed key-down was never translated, so no WM_CHAR follows
    // it.
    EXPECT_EQ(InputMessagesOf(child), (std::vector<UINT>{WM_KEYUP}));
}

TEST_F(InputTest, CaptureGetsTheMouseEverywhere)
{
    HWND a = CreateChild(top, 0, 0, 50, 50);
    HWND b = CreateChild(top, 100, 0, 50, 50);
    // SetCapture returns the previous capture, none here.
    EXPECT_EQ(SetCapture(a), nullptr);
    EXPECT_EQ(GetCapture(), a);
    SimulateMouse(b, MouseAction::Move, 5, 5, 0);
    auto moves = TheJournal().Find(a, WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    // The move over b at its client (5,5) goes to the capturing window a instead, in a's client
    // coordinates. b lies 100 pixels to the right of a, so x becomes 105.
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(105, 5));
    EXPECT_TRUE(TheJournal().Find(b, WM_MOUSEMOVE).empty());
    EXPECT_EQ(SetCapture(b), a);
    // Taking capture for b returns a and tells a with WM_CAPTURECHANGED; ReleaseCapture then tells
    // b the same way.
    EXPECT_EQ(TheJournal().Find(a, WM_CAPTURECHANGED).size(), 1u);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(TheJournal().Find(b, WM_CAPTURECHANGED).size(), 1u);
}

TEST_F(InputTest, FocusMovesWithKillAndSetFocus)
{
    HWND a = CreateChild(top, 0, 0, 50, 50);
    HWND b = CreateChild(top, 100, 0, 50, 50);
    TheJournal().entries.clear();
    SetFocus(a);
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(SetFocus(b), a);
    std::vector<std::pair<HWND, UINT>> focus;
    for (const testwin::Entry& entry : TheJournal().entries) {
        if (entry.message == WM_SETFOCUS || entry.message == WM_KILLFOCUS)
            focus.emplace_back(entry.window, entry.message);
    }
    EXPECT_EQ(focus, (std::vector<std::pair<HWND, UINT>>{{a, WM_SETFOCUS}, {a, WM_KILLFOCUS}, {b, WM_SETFOCUS}}));
    // Each focus message names the other window: the one gaining focus in WM_KILLFOCUS, the one
    // losing it in WM_SETFOCUS.
    EXPECT_EQ(TheJournal().Find(a, WM_KILLFOCUS)[0].wParam, reinterpret_cast<WPARAM>(b));
    EXPECT_EQ(TheJournal().Find(b, WM_SETFOCUS)[0].wParam, reinterpret_cast<WPARAM>(a));

    DestroyWindow(b);
    EXPECT_EQ(GetFocus(), nullptr);
    // Destroying the focused window clears the focus, and the window still hears WM_KILLFOCUS
    // before it goes.
    EXPECT_EQ(TheJournal().Find(b, WM_KILLFOCUS).size(), 1u);
}

// A window hears WM_KILLFOCUS only after it has heard WM_SETFOCUS, even when the handler of the
// window losing the focus destroys, or moves the focus away from, the one about to get it.
TEST_F(InputTest, NoKillFocusWithoutSetFocus)
{
    enum class Handler { Destroys, MovesTheFocus };
    for (Handler handler : {Handler::Destroys, Handler::MovesTheFocus}) {
        SCOPED_TRACE(handler == Handler::Destroys ? "destroys" : "moves the focus");
        HWND a = CreateChild(top, 0, 0, 50, 50);
        HWND b = CreateChild(top, 60, 0, 50, 50);
        HWND c = CreateChild(top, 120, 0, 50, 50);
        SetFocus(a);
        TheJournal().entries.clear();
        // Runs while SetFocus(b) is taking the focus from a. Destroying b or giving the focus to c
        // inside a's WM_KILLFOCUS must keep b from ever hearing WM_SETFOCUS.
        TheJournal().answer = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (window == a && message == WM_KILLFOCUS) {
                if (handler == Handler::Destroys)
                    DestroyWindow(b);
                else
                    SetFocus(c);
            }
            return std::nullopt;
        };
        SetFocus(b);
        // Cleared before the checks and cleanup, so the destroys below do not run the handler
        // again.
        TheJournal().answer = nullptr;
        EXPECT_TRUE(TheJournal().Find(b, WM_SETFOCUS).empty());
        EXPECT_TRUE(TheJournal().Find(b, WM_KILLFOCUS).empty());
        EXPECT_EQ(GetFocus(), handler == Handler::Destroys ? nullptr : c);
        EXPECT_EQ(TheJournal().Find(c, WM_SETFOCUS).size(), handler == Handler::Destroys ? 0u : 1u);
        // Releases the focus before the windows go, so the next iteration starts with no focused
        // window.
        SetFocus(nullptr);
        DestroyWindow(a);
        DestroyWindow(b);
        DestroyWindow(c);
    }
}

TEST_F(InputTest, AWindowBeingDestroyedTakesNeitherCaptureNorFocus)
{
    HWND child = CreateChild(top, 0, 0, 50, 50);
    TheJournal().answer = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (window == child && message == WM_DESTROY) {
            // Both calls report no previous holder. After the destroy neither state may be left
            // pointing at the dead window.
            EXPECT_EQ(SetCapture(child), nullptr);
            EXPECT_EQ(SetFocus(child), nullptr);
        }
        return std::nullopt;
    };
    DestroyWindow(child);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(InputTest, DroppedFilesArriveAsOneRecord)
{
    HWND child = CreateChild(top, 0, 0, 100, 100);
    // A window that has not called DragAcceptFiles refuses the drop, and SimulateFileDrop reports
    // false.
    EXPECT_FALSE(SimulateFileDrop(child, 5, 5, {u"/tmp/a.log"}));  // not accepting yet
    DragAcceptFiles(child, true);
    EXPECT_TRUE(GetWindowLongPtr(child, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    std::vector<std::u16string> paths{u"/var/log/日志 1.log", u"/tmp/b.log", u"/tmp/c.log"};
    HDROP drop = nullptr;
    std::vector<std::u16string> read;
    TheJournal().answer = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_DROPFILES)
            return std::nullopt;
        drop = reinterpret_cast<HDROP>(wParam);
        // 0xFFFFFFFF asks for the number of files instead of a name.
        uint32_t count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
        for (uint32_t i = 0; i < count; ++i) {
            char16_t buffer[260];
            // The returned length excludes the terminator, so it sizes the string exactly; the
            // non-ASCII path must round-trip unchanged.
            uint32_t length = DragQueryFile(drop, i, buffer, 260);
            read.emplace_back(buffer, length);
        }
        POINT point;
        EXPECT_TRUE(DragQueryPoint(drop, &point));
        EXPECT_EQ(point, (POINT{20, 30}));
        char16_t small[4];
        // A 4-unit buffer holds 3 characters plus the terminator. The name is cut to "/tm" and the
        // count of copied characters is returned.
        EXPECT_EQ(DragQueryFile(drop, 1, small, 4), 3u);
        EXPECT_EQ(std::u16string(small), u"/tm");
        // With no buffer the full length comes back: "/tmp/b.log" is 10 characters.
        EXPECT_EQ(DragQueryFile(drop, 1, nullptr, 0), 10u);
        // Index 3 is past the three files, so nothing is copied.
        EXPECT_EQ(DragQueryFile(drop, 3, small, 4), 0u);
        DragFinish(drop);
        return 0;
    };
    EXPECT_TRUE(SimulateFileDrop(child, 20, 30, paths));
    EXPECT_EQ(read, paths);
    // After DragFinish the record reports no files.
    EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 0u);  // finished
}

// A drop is taken as a copy whatever the source proposes: a source told "move" may delete the
// file once the drop is done. A source that allows no copy is refused, and nothing arrives.
TEST_F(InputTest, DropsAreTakenAsCopies)
{
    HWND child = CreateChild(top, 0, 0, 100, 100);
    DragAcceptFiles(child, true);
    int drops = 0;
    TheJournal().answer = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_DROPFILES)
            return std::nullopt;
        ++drops;
        DragFinish(reinterpret_cast<HDROP>(wParam));
        return 0;
    };
    const struct {
        DropOffer offer;
        DropAction taken;
    } cases[] = {
        {{.copy = true, .move = true, .link = true, .proposeMove = true}, DropAction::Copy},
        {{.copy = true, .move = true, .link = false, .proposeMove = true}, DropAction::Copy},
        {{.copy = true, .move = true, .link = false, .proposeMove = false}, DropAction::Copy},
        {{.copy = true, .move = false, .link = false, .proposeMove = false}, DropAction::Copy},
        {{.copy = false, .move = true, .link = false, .proposeMove = true}, DropAction::None},
        {{.copy = false, .move = false, .link = true, .proposeMove = false}, DropAction::None},
    };
    for (const auto& c : cases) {
        // The case's index, from the pointer difference, labels failures.
        SCOPED_TRACE(&c - cases);
        drops = 0;
        const DropOutcome outcome = SimulateFileDropOffer(child, 5, 5, {u"/tmp/a.log"}, c.offer);
        EXPECT_EQ(outcome.entered, c.taken);
        EXPECT_EQ(outcome.dropped, c.taken);
        // Checked only where a move was offered, to show that Copy won over a real move proposal
        // rather than over an offer lacking one.
        if (c.taken != DropAction::None && c.offer.proposeMove) {
            EXPECT_EQ(outcome.proposed, DropAction::Move);  // the offer really proposed a move
        }
        // A refused drop sends no WM_DROPFILES at all.
        EXPECT_EQ(drops, c.taken == DropAction::None ? 0 : 1);
    }
}

// A source that no longer gives its files once it has sent the drop (some X11 sources do, after
// telling the window its drop was taken) still delivers the files it showed while dragging;
// other data without files at the drop delivers nothing.
TEST_F(InputTest, ADropTakesTheFilesItsDragShowed)
{
    HWND child = CreateChild(top, 0, 0, 100, 100);
    DragAcceptFiles(child, true);
    std::vector<std::u16string> read;
    TheJournal().answer = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_DROPFILES)
            return std::nullopt;
        HDROP drop = reinterpret_cast<HDROP>(wParam);
        // The count is asked again on each pass, and each name is appended with the length
        // DragQueryFile returns.
        for (uint32_t i = 0; i < DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0); ++i) {
            char16_t buffer[260];
            read.emplace_back(buffer, DragQueryFile(drop, i, buffer, 260));
        }
        DragFinish(drop);
        return 0;
    };
    const std::vector<std::u16string> paths{u"/tmp/a.log", u"/tmp/b.log"};
    // Emptied means the source gives no files once the drop is sent. The files seen while dragging
    // must still arrive.
    const DropOutcome emptied = SimulateFileDropOffer(child, 5, 5, paths, {.atDrop = DataAtDrop::Emptied});
    EXPECT_EQ(emptied.dropped, DropAction::Copy);
    EXPECT_EQ(read, paths);
    read.clear();
    // Replaced means the data at the drop holds no files, so nothing is dropped even though files
    // were shown earlier.
    const DropOutcome replaced = SimulateFileDropOffer(child, 5, 5, paths, {.atDrop = DataAtDrop::Replaced});
    EXPECT_EQ(replaced.dropped, DropAction::None);
    EXPECT_TRUE(read.empty());
}

TEST_F(InputTest, AnUnfinishedDropRecordIsFreedAfterItsMessage)
{
    HWND child = CreateChild(top, 0, 0, 100, 100);
    DragAcceptFiles(child, true);
    HDROP drop = nullptr;
    TheJournal().answer = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_DROPFILES)
            drop = reinterpret_cast<HDROP>(wParam);
        return std::nullopt;  // left to the default processing
    };
    EXPECT_TRUE(SimulateFileDrop(child, 5, 5, {u"/tmp/a.log"}));
    ASSERT_NE(drop, nullptr);
    // The handler never called DragFinish; after default processing of the message the record
    // reports no files.
    EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 0u);
}

TEST_F(InputTest, AWindowMayDestroyItselfWhileHandlingAClick)
{
    HWND parent = CreateChild(top, 0, 0, 100, 100);
    HWND child = CreateChild(parent, 10, 10, 50, 50);
    TheJournal().answer = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (window == child && message == WM_LBUTTONDOWN) {
            // Removes the child while it is still inside its own button handling.
            DestroyWindow(parent);  // its parent, and so itself, from inside its own event
            return 0;
        }
        return std::nullopt;
    };
    SimulateMouse(child, MouseAction::Press, 5, 5, VK_LBUTTON);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(parent));
    // Drains whatever is still queued for the destroyed windows before input goes on.
    ProcessPendingMessages();
    SimulateMouse(top, MouseAction::Release, 15, 15, VK_LBUTTON);
    // Input to the surviving top window still arrives normally afterwards.
    EXPECT_EQ(TheJournal().Find(top, WM_LBUTTONUP).size(), 1u);
}

TEST_F(InputTest, CloseButtonAsksThroughWmClose)
{
    TheJournal().answer = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CLOSE)
            return 0;  // refuse: no DefWindowProc
        return std::nullopt;
    };
    SimulateCloseButton(top);
    EXPECT_EQ(TheJournal().Find(top, WM_CLOSE).size(), 1u);
    EXPECT_TRUE(IsWindow(top));
    TheJournal().answer = nullptr;
    // With no answer set, default handling of WM_CLOSE destroys the window.
    SimulateCloseButton(top);
    EXPECT_FALSE(IsWindow(top));
}

TEST_F(InputTest, EndOfSessionAsksEveryTopLevelWindow)
{
    // Reports true while no window refuses the query.
    EXPECT_TRUE(SimulateEndSessionQuery());
    TheJournal().answer = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_QUERYENDSESSION)
            return 0;
        return std::nullopt;
    };
    EXPECT_FALSE(SimulateEndSessionQuery());
    EXPECT_FALSE(TheJournal().Find(top, WM_QUERYENDSESSION).empty());
}

TEST_F(InputTest, ShownTopLevelWindowIsActivated)
{
    // Drains what is already queued before the second window is made, so the messages counted are
    // those from showing it.
    ProcessPendingMessages();
    HWND second = CreateTop(WS_OVERLAPPEDWINDOW, 100, 100);
    TheJournal().entries.clear();
    ShowWindow(second, SW_SHOW);
    MSG message;
    // Peeking without removing lets queued activation work run without taking messages off the
    // queue.
    for (int i = 0; i < 5; ++i)
        PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(GetActiveWindow(), second);
    auto activations = TheJournal().Find(second, WM_ACTIVATE);
    ASSERT_FALSE(activations.empty());
    // The latest WM_ACTIVATE must report WA_ACTIVE in its low word.
    EXPECT_EQ(LOWORD(activations.back().wParam), WA_ACTIVE);
}

}  // namespace
