// The standard controls the layer makes itself: edit boxes, labels and tooltips.
#include <gtest/gtest.h>

#include "gdi_canvas.h"
#include "platform/gdi/system_colors.h"
#include "platform/system/clipboard.h"
#include "platform/window/keys.h"
#include "platform/window/paint.h"
#include "support/test_input.h"
#include "platform/window/tooltip.h"
#include "window_fixture.h"

namespace {

using namespace plat;
using testgdi::Canvas;
using testwin::TheJournal;

// The fixture gives each test a visible 300×200 popup form to act as parent. Its helpers create an
// edit box, type characters as key presses, and collect from the journal the WM_COMMAND
// notifications that one control sent to the form.
class ControlsTest : public testwin::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Child controls need a parent, and their notifications go to it, so the form is where the
        // journal finds them.
        form = CreateTop(WS_POPUP | WS_VISIBLE, 300, 200);
    }
    HWND CreateEdit(uint32_t style = 0, std::u16string_view text = u"")
    {
        // Every edit box gets control id 101 at (10,10), 150×24 in the form. The id is what comes
        // back in the low word of wParam of each WM_COMMAND.
        return CreateWindowEx(0, u"EDIT", text, WS_CHILD | WS_VISIBLE | style, 10, 10, 150, 24, form, 101, nullptr);
    }
    void Type(HWND window, std::u16string_view text)
    {
        for (char16_t c : text) {
            // Virtual-key codes for letters are the uppercase ASCII codes, so 'c' (0x63) gives key
            // 'C' (0x43). Other characters use their own value as the key.
            int key = (c >= u'a' && c <= u'z') ? c - u'a' + 'A' : c;
            // Only the key-down event carries the character, so each character is typed exactly
            // once.
            SimulateKey(window, key, true, std::u16string(1, c));
            SimulateKey(window, key, false, u"");
        }
    }
    std::vector<int> NotificationsFrom(HWND control) const
    {
        std::vector<int> codes;
        // lParam of WM_COMMAND is the sending control and the high word of wParam is the
        // notification code. Filtering on lParam keeps the codes of other controls out.
        for (const testwin::Entry& entry : TheJournal().Find(form, WM_COMMAND)) {
            if (reinterpret_cast<HWND>(entry.lParam) == control)
                codes.push_back(HIWORD(entry.wParam));
        }
        return codes;
    }
    // Set by SetUp before any test body runs, and used by every helper as the parent.
    HWND form = nullptr;
};

TEST_F(ControlsTest, EditTakesTypedTextAndTellsItsParent)
{
    HWND edit = CreateEdit(0, u"ab");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetWindowText(edit), u"ab");
    EXPECT_TRUE(NotificationsFrom(edit).empty());  // creation is no change
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 2, 2);
    Type(edit, u"cd");
    EXPECT_EQ(GetWindowText(edit), u"abcd");
    SimulateKeyStroke(edit, VK_BACK);
    EXPECT_EQ(GetWindowText(edit), u"abc");
    SimulateKeyStroke(edit, VK_TAB);  // Tab types nothing into a single-line box
    EXPECT_EQ(GetWindowText(edit), u"abc");
    std::vector<int> codes = NotificationsFrom(edit);
    // Three changes: one for each typed 'c' and 'd' and one for Backspace. Tab adds none.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 3);
    // SetFocus comes before any typing, so EN_SETFOCUS is the first notification.
    EXPECT_EQ(codes.front(), EN_SETFOCUS);
    EXPECT_EQ(LOWORD(TheJournal().Find(form, WM_COMMAND).back().wParam), 101);
}

TEST_F(ControlsTest, KeysAndWheelThatTheEditIgnoresDoNotReachItsParentTwice)
{
    HWND edit = CreateEdit(0, u"x");
    SetFocus(edit);
    // Clearing the journal makes the checks below count only what the following keystrokes and
    // wheel event cause.
    TheJournal().entries.clear();
    SimulateKeyStroke(edit, VK_ESCAPE);
    SimulateKeyStroke(edit, VK_RETURN);
    // Escape and Return change nothing in a single-line box and are not handed on to the form as
    // key messages.
    EXPECT_TRUE(TheJournal().Find(form, WM_KEYDOWN).empty());
    SimulateWheel(edit, 5, 5, 120);
    EXPECT_EQ(TheJournal().Find(form, WM_MOUSEWHEEL).size(), 1u);  // once, through DefWindowProc
    EXPECT_EQ(GetWindowText(edit), u"x");
}

// A window procedure for subclassing: it reads the edit's previous procedure back from
// GWLP_USERDATA, drops 'x', turns 'q' into 'A', and hands every other message on unchanged.
LRESULT ReplaceOrSwallow(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtr(window, GWLP_USERDATA));
    if (message == WM_CHAR && wParam == 'x')
        return 0;  // swallowed
    if (message == WM_CHAR && wParam == 'q')
        wParam = 'A';  // replaced
    return CallWindowProc(original, window, message, wParam, lParam);
}

TEST_F(ControlsTest, SubclassedEditSeesCharactersFirst)
{
    HWND edit = CreateEdit();
    // The inner call installs ReplaceOrSwallow and returns the old procedure, and the outer call
    // stores it in user data, where ReplaceOrSwallow reads it back.
    SetWindowLongPtr(edit, GWLP_USERDATA,
                     SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<intptr_t>(&ReplaceOrSwallow)));
    SetFocus(edit);
    Type(edit, u"qxz");
    // "qxz" gives "Az": 'q' is replaced by 'A', 'x' never reaches the edit, and 'z' passes
    // through.
    EXPECT_EQ(GetWindowText(edit), u"Az");
}

TEST_F(ControlsTest, EditSelectionAndReplacement)
{
    HWND edit = CreateEdit(0, u"hello world");
    SendMessage(edit, EM_SETSEL, 0, -1);
    // Both values start at 99 so that the checks prove EM_GETSEL writes through both pointers.
    uint32_t start = 99;
    uint32_t end = 99;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    // -1 as the end selects up to the text's length, which is 11 for "hello world".
    EXPECT_EQ(end, 11u);
    SendMessage(edit, EM_SETSEL, 6, 11);
    std::u16string replacement = u"日志";
    // wParam 1 asks for the replacement to be undoable, which EM_CANUNDO then confirms.
    SendMessage(edit, EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(replacement.c_str()));
    EXPECT_EQ(GetWindowText(edit), u"hello 日志");
    EXPECT_EQ(SendMessage(edit, EM_CANUNDO, 0, 0), 1);
    SendMessage(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(GetWindowText(edit), u"hello world");
    EXPECT_EQ(SendMessage(edit, EM_SCROLLCARET, 0, 0), 1);
    SendMessage(edit, EM_SETSEL, 0, 5);
    SendMessage(edit, WM_COPY, 0, 0);
    EXPECT_EQ(GetClipboardText(), u"hello");
    SetClipboardText(u"bye");
    SendMessage(edit, EM_SETSEL, 0, 5);
    SendMessage(edit, WM_PASTE, 0, 0);
    // The paste replaces the selected "hello" (0–5) with the clipboard's "bye".
    EXPECT_EQ(GetWindowText(edit), u"bye world");
    SetWindowText(edit, u"new");
    EXPECT_EQ(GetWindowTextLength(edit), 3);
    std::vector<int> codes = NotificationsFrom(edit);
    EXPECT_FALSE(codes.empty());
}

// The parent destroys the edit box when told of a change that a message to the box made: the
// box's widget, still in the middle of that change, is freed only once the message returns.
TEST_F(ControlsTest, ParentMayDestroyTheEditWhenToldOfAChange)
{
    const std::u16string text = u"日志";
    // The four ways the text can change. For every one of them lParam points at the text; WM_PASTE
    // reads the same text from the clipboard, and WM_CHAR types 'x'.
    struct Change {
        UINT message;
        WPARAM wParam;
    };
    const Change changes[] = {{WM_SETTEXT, 0}, {EM_REPLACESEL, 0}, {WM_PASTE, 0}, {WM_CHAR, 'x'}};
    for (const Change& change : changes) {
        HWND edit = CreateEdit();
        SetClipboardText(text);
        // The form's answer destroys the control named in lParam as soon as it hears EN_CHANGE,
        // and gives no answer of its own, so the message otherwise runs as usual.
        TheJournal().answer = [](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE)
                DestroyWindow(reinterpret_cast<HWND>(lParam));
            return std::nullopt;
        };
        SendMessage(edit, change.message, change.wParam, reinterpret_cast<LPARAM>(text.c_str()));
        // Cleared right after the message, so the answer affects only the change above.
        TheJournal().answer = nullptr;
        // The handle is invalid at once, even though the edit's widget is freed later.
        EXPECT_FALSE(IsWindow(edit)) << change.message;
        ProcessPendingMessages();
        // Once pending messages have run, no destroyed window is left waiting to be freed.
        EXPECT_EQ(PendingDestroyedWindowsForTesting(), 0u) << change.message;
    }
}

TEST_F(ControlsTest, EditFiltersDigitsAndLimitsLength)
{
    // ES_NUMBER lets digits through and drops other characters, so the typed 'a' is lost.
    HWND edit = CreateEdit(ES_NUMBER);
    SetFocus(edit);
    Type(edit, u"1a2");
    EXPECT_EQ(GetWindowText(edit), u"12");
    // With a limit of 3 and "12" already in the box, only '3' fits; '4' and '5' are rejected.
    SendMessage(edit, EM_LIMITTEXT, 3, 0);
    Type(edit, u"345");
    EXPECT_EQ(GetWindowText(edit), u"123");
}

TEST_F(ControlsTest, EditTakesInputMethodText)
{
    HWND edit = CreateEdit();
    SetFocus(edit);
    SimulateInputMethodText(edit, u"蜘蛛");
    EXPECT_EQ(GetWindowText(edit), u"蜘蛛");
    // Text from the input method notifies the form in the same way that typed text does.
    EXPECT_EQ(TheJournal().Find(form, WM_COMMAND).empty(), false);
}

TEST_F(ControlsTest, EditTakesItsColoursFromItsParent)
{
    HWND edit = CreateEdit(0, u"");
    TheJournal().answer = [](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_CTLCOLOREDIT)
            return std::nullopt;
        // The brush is static, so it is created once and outlives the lambda, since the edit
        // paints with the returned handle after the answer has returned.
        static HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 0, 0));
        return reinterpret_cast<LRESULT>(yellow);
    };
    Canvas snapshot(300, 200);
    PrintWindow(form, snapshot.dc());
    // (100,20) lies inside the edit, which spans 10–160 across and 10–34 down in the form's
    // coordinates.
    EXPECT_EQ(snapshot.At(100, 20), RGB(255, 255, 0));
    EXPECT_FALSE(TheJournal().Find(form, WM_CTLCOLOREDIT).empty());
    // lParam of WM_CTLCOLOREDIT names the control being painted.
    EXPECT_EQ(TheJournal().Find(form, WM_CTLCOLOREDIT)[0].lParam, reinterpret_cast<LPARAM>(edit));
}

TEST_F(ControlsTest, LabelPaintsItsTextInItsParentsColours)
{
    HWND label = CreateWindowEx(0, u"Static", u"标签", WS_CHILD | WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE, 20, 20, 100,
                                30, form, 7, nullptr);
    ASSERT_NE(label, nullptr);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    TheJournal().answer = [blue](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_CTLCOLORSTATIC)
            return std::nullopt;
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(blue);
    };
    Canvas snapshot(300, 200);
    PrintWindow(form, snapshot.dc());
    // (21,21) and (118,48) are just inside the corners of the label, which spans 20–120 across and
    // 20–50 down. Both show the form's blue brush.
    EXPECT_EQ(snapshot.At(21, 21), RGB(0, 0, 255));
    EXPECT_EQ(snapshot.At(118, 48), RGB(0, 0, 255));
    RECT ink = snapshot.Ink(RGB(0, 0, 255), RECT{20, 20, 120, 50});
    ASSERT_FALSE(ink.IsEmpty());
    // SS_CENTER and SS_CENTERIMAGE centre the text in the label, whose centre is ((20+120)/2,
    // (20+50)/2) = (70, 35).
    EXPECT_NEAR((ink.left + ink.right) / 2, 70, 3);  // centred
    EXPECT_NEAR((ink.top + ink.bottom) / 2, 35, 4);
    // The brush is deleted only after the last paint that uses it.
    DeleteObject(blue);

    // Without an answer from the parent: window text on the button face.
    TheJournal().answer = nullptr;
    Canvas plain(300, 200);
    PrintWindow(form, plain.dc());
    EXPECT_EQ(plain.At(21, 21), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ControlsTest, OnlyNotifyingLabelsTakeClicks)
{
    HWND passive = CreateWindowEx(0, u"Static", u"a", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, form, 1, nullptr);
    HWND active = CreateWindowEx(0, u"Static", u"b", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0, 50, 50, 20, form, 2, nullptr);
    // A click on the label with SS_NOTIFY sends exactly one STN_CLICKED to the form.
    SimulateClick(active, 5, 5);
    EXPECT_EQ(NotificationsFrom(active), (std::vector<int>{STN_CLICKED}));
    // A label without SS_NOTIFY is passed over by hit testing, so the point over it finds the
    // form.
    EXPECT_EQ(WindowFromPoint([&] { POINT p{5, 5}; ClientToScreen(passive, &p); return p; }()), form);
    POINT p{5, 5};
    ClientToScreen(active, &p);
    EXPECT_EQ(WindowFromPoint(p), active);
}

TEST_F(ControlsTest, TooltipShowsTheToolsTextInItsColour)
{
    HWND tool = CreateChild(form, 10, 10, 80, 40);
    HWND other = CreateChild(form, 100, 10, 80, 40);
    HWND tooltip = CreateTooltip(form);
    ASSERT_NE(tooltip, nullptr);
    EXPECT_FALSE(IsWindowVisible(tooltip));
    // The colour is a COLORREF, 0x008000 being green, and it is read back unchanged.
    EXPECT_TRUE(SetTooltipTextColor(tooltip, 0x008000));
    EXPECT_EQ(GetTooltipTextColor(tooltip), 0x008000u);
    ASSERT_TRUE(SetToolText(tooltip, tool, u"单击空白处可以定位"));
    EXPECT_EQ(GetToolText(tooltip, tool), u"单击空白处可以定位");

    ShownTooltip shown = SimulateTooltipRequest(tool, 5, 5);
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(shown.text, u"单击空白处可以定位");
    EXPECT_EQ(shown.textColor, 0x008000u);
    EXPECT_TRUE(shown.plainText);
    SetToolText(tooltip, tool, u"<a href=\"file:///etc\">x</a>");
    // Markup is shown as literal text, not turned into a link.
    EXPECT_EQ(SimulateTooltipRequest(tool, 5, 5).text, u"<a href=\"file:///etc\">x</a>");

    // A window that never got tool text shows no tooltip.
    EXPECT_FALSE(SimulateTooltipRequest(other, 5, 5).visible);
    SetToolText(tooltip, tool, u"");
    // Setting empty text removes the tip, so the tooltip no longer shows for this tool.
    EXPECT_FALSE(SimulateTooltipRequest(tool, 5, 5).visible);
    EXPECT_EQ(GetToolText(tooltip, tool), u"");

    RECT margin{4, 4, 4, 4};
    EXPECT_TRUE(SetTooltipMargin(tooltip, margin));
    EXPECT_EQ(GetTooltipMargin(tooltip), margin);
    DestroyWindow(form);
    // Destroying the form that owns the tooltip destroys the tooltip along with it.
    EXPECT_FALSE(IsWindow(tooltip));
}

TEST_F(ControlsTest, TooltipForgetsADestroyedTool)
{
    HWND tool = CreateChild(form, 10, 10, 80, 40);
    HWND tooltip = CreateTooltip(form);
    ASSERT_TRUE(SetToolText(tooltip, tool, u"提示"));
    EXPECT_TRUE(SimulateTooltipRequest(tool, 5, 5).visible);
    DestroyWindow(tool);
    // Once the tool is destroyed, the tooltip has no text for it.
    EXPECT_EQ(GetToolText(tooltip, tool), u"");
    EXPECT_FALSE(RemoveTool(tooltip, tool));  // nothing left to remove
}

}  // namespace
