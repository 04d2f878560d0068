// The rich edit box "RichEdit50W": multi-line text, selection ranges, undo, the clipboard
// messages, read-only state, its background colour and typed keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gdi_canvas.h"
#include "platform/gdi/system_colors.h"
#include "platform/system/clipboard.h"
#include "platform/window/keys.h"
#include "platform/window/paint.h"
#include "support/test_input.h"
#include "window_fixture.h"

namespace {

using namespace plat;
using testgdi::Canvas;

// ES_NOHIDESEL keeps the selection painted without focus;
// SelectionStaysVisibleWithoutFocusOnlyWhenAskedTo removes it to check the opposite.
constexpr uint32_t kMultiLine = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL | WS_VSCROLL;

// Each box is child 7 of a visible 300 x 200 form, placed at (10, 10) with size 200 x 120.
class RichEditTest : public testwin::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        form = CreateTop(WS_POPUP | WS_VISIBLE, 300, 200);
    }
    HWND CreateBox(std::u16string_view text, uint32_t style = kMultiLine)
    {
        // WS_EX_CLIENTEDGE draws the frame that ClientEdgeFramesTheText checks.
        return CreateWindowEx(WS_EX_CLIENTEDGE, u"RichEdit50W", text, WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 120,
                              form, 7, nullptr);
    }
    static CHARRANGE Selection(HWND box)
    {
        // The -5 values are a sentinel that shows when the reply did not fill in the range.
        CHARRANGE range{-5, -5};
        SendMessage(box, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        return range;
    }
    static void Select(HWND box, int32_t start, int32_t end)
    {
        CHARRANGE range{start, end};
        SendMessage(box, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    }
    HWND form = nullptr;
};

TEST_F(RichEditTest, LinesCountOnePositionPerBreakAndReadBackWithCrLf)
{
    HWND box = CreateBox(u"第一行\r\nline 2\nthree");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetClassName(box), u"RichEdit50W");
    // The input mixes CRLF and a bare LF, and every break reads back as CRLF.
    EXPECT_EQ(GetWindowText(box), u"第一行\r\nline 2\r\nthree");
    Select(box, 0, -1);
    CHARRANGE all = Selection(box);
    EXPECT_EQ(all.cpMin, 0);
    // This totals 16 positions, even though the text read back is 18 code units, because each CRLF
    // counts as a single position.
    EXPECT_EQ(all.cpMax, 3 + 1 + 6 + 1 + 5);  // each break is one position
    Select(box, 4, 10);
    EXPECT_EQ(Selection(box).cpMin, 4);
    EXPECT_EQ(Selection(box).cpMax, 10);
    Select(box, -1, 0);  // no selection: the caret stays where it ended
    EXPECT_EQ(Selection(box).cpMin, 10);
    EXPECT_EQ(Selection(box).cpMax, 10);
}

TEST_F(RichEditTest, OneLineBoxKeepsTheFirstLine)
{
    // Style 0 makes a single-line box. The text after the first break is dropped, and Return
    // inserts nothing.
    HWND box = CreateBox(u"a\r\nb", 0);
    EXPECT_EQ(GetWindowText(box), u"a");
    SetFocus(box);
    SimulateKeyStroke(box, VK_RETURN);
    EXPECT_EQ(GetWindowText(box), u"a");
}

TEST_F(RichEditTest, ClipboardMessagesAndUndo)
{
    HWND box = CreateBox(u"复制 this text");
    // With empty clipboard text EM_CANPASTE gives 0; after the copy below it gives 1.
    SetClipboardText(u"");
    EXPECT_EQ(SendMessage(box, EM_CANPASTE, 0, 0), 0);
    EXPECT_EQ(SendMessage(box, EM_CANUNDO, 0, 0), 0);  // new text has no history

    Select(box, 0, 2);
    SendMessage(box, WM_COPY, 0, 0);
    EXPECT_EQ(GetClipboardText(), u"复制");
    EXPECT_EQ(GetWindowText(box), u"复制 this text");
    EXPECT_EQ(SendMessage(box, EM_CANPASTE, 0, 0), 1);

    // Positions 3 to 8 are "this ", because "复制 " takes three positions.
    Select(box, 3, 8);
    SendMessage(box, WM_CUT, 0, 0);
    EXPECT_EQ(GetClipboardText(), u"this ");
    EXPECT_EQ(GetWindowText(box), u"复制 text");
    EXPECT_EQ(SendMessage(box, EM_CANUNDO, 0, 0), 1);
    EXPECT_EQ(SendMessage(box, EM_UNDO, 0, 0), 1);
    EXPECT_EQ(GetWindowText(box), u"复制 this text");

    SetClipboardText(u"x\ny");
    Select(box, 0, 2);
    SendMessage(box, WM_PASTE, 0, 0);
    // The pasted LF replaces the two selected characters and reads back as CRLF.
    EXPECT_EQ(GetWindowText(box), u"x\r\ny this text");

    Select(box, 0, -1);
    SendMessage(box, WM_CLEAR, 0, 0);
    EXPECT_EQ(GetWindowText(box), u"");
}

TEST_F(RichEditTest, ReadOnlyBoxCopiesButNeverChanges)
{
    HWND box = CreateBox(u"只读 text", kMultiLine | ES_READONLY);
    SetClipboardText(u"pasted");
    Select(box, 0, 2);
    // Read-only makes EM_CANPASTE 0 even with text on the clipboard. Cut, clear and paste change
    // neither the box nor the clipboard, but copy still works.
    EXPECT_EQ(SendMessage(box, EM_CANPASTE, 0, 0), 0);
    for (UINT message : {WM_CUT, WM_CLEAR, WM_PASTE})
        SendMessage(box, message, 0, 0);
    EXPECT_EQ(GetWindowText(box), u"只读 text");
    EXPECT_EQ(GetClipboardText(), u"pasted");
    SendMessage(box, WM_COPY, 0, 0);
    EXPECT_EQ(GetClipboardText(), u"只读");

    SetFocus(box);
    SimulateKeyStroke(box, 'A');
    EXPECT_EQ(GetWindowText(box), u"只读 text");

    // Clearing the style bit lets WM_CLEAR delete the still-selected "只读".
    SendMessage(box, EM_SETREADONLY, 0, 0);
    EXPECT_EQ(GetWindowLongPtr(box, GWL_STYLE) & ES_READONLY, 0);
    SendMessage(box, WM_CLEAR, 0, 0);
    EXPECT_EQ(GetWindowText(box), u" text");
    SendMessage(box, EM_SETREADONLY, 1, 0);
    EXPECT_NE(GetWindowLongPtr(box, GWL_STYLE) & ES_READONLY, 0);
    EXPECT_EQ(SendMessage(box, EM_CANUNDO, 0, 0), 0);  // history kept, but nothing may change
}

TEST_F(RichEditTest, TypedKeysEditTheText)
{
    HWND box = CreateBox(u"ab");
    SetFocus(box);
    Select(box, 2, 2);
    // The caret is at the end, so Return and then an unshifted 'C' give "ab\r\nc".
    SimulateKeyStroke(box, VK_RETURN);
    SimulateKeyStroke(box, 'C');
    EXPECT_EQ(GetWindowText(box), u"ab\r\nc");
    SimulateKeyStroke(box, 'A', false, true);  // Ctrl+A selects everything
    EXPECT_EQ(Selection(box).cpMin, 0);
    // The 4 positions are a, b, the break and c.
    EXPECT_EQ(Selection(box).cpMax, 4);
    SimulateKeyStroke(box, 'C', false, true);
    // The clipboard receives a bare LF, unlike GetWindowText, which gives CRLF.
    EXPECT_EQ(GetClipboardText(), u"ab\nc");
    // Backspace over the full selection empties the box, and Ctrl+Z then restores it.
    SimulateKeyStroke(box, VK_BACK);
    EXPECT_EQ(GetWindowText(box), u"");
    SimulateKeyStroke(box, 'Z', false, true);
    EXPECT_EQ(GetWindowText(box), u"ab\r\nc");
}

TEST_F(RichEditTest, BackgroundColourIsTheBoxsOwn)
{
    HWND box = CreateBox(u"");
    // The black fill makes any unpainted point fail the colour checks.
    Canvas shown(200, 120, 0);
    PrintWindow(box, shown.dc());
    EXPECT_EQ(shown.At(100, 60), GetSysColor(COLOR_WINDOW));
    // With wParam 0 the colour in lParam is set and the previous colour is returned. With wParam 1
    // the system window colour comes back and the colour set before is returned.
    EXPECT_EQ(SendMessage(box, EM_SETBKGNDCOLOR, 0, RGB(0xEC, 0xEC, 0xEC)), static_cast<LRESULT>(GetSysColor(COLOR_WINDOW)));
    PrintWindow(box, shown.dc());
    EXPECT_EQ(shown.At(100, 60), RGB(0xEC, 0xEC, 0xEC));
    // Read-only does not grey it: the colour stays the one set.
    SendMessage(box, EM_SETREADONLY, 1, 0);
    PrintWindow(box, shown.dc());
    EXPECT_EQ(shown.At(100, 60), RGB(0xEC, 0xEC, 0xEC));
    EXPECT_EQ(SendMessage(box, EM_SETBKGNDCOLOR, 1, 0), static_cast<LRESULT>(RGB(0xEC, 0xEC, 0xEC)));
    PrintWindow(box, shown.dc());
    EXPECT_EQ(shown.At(100, 60), GetSysColor(COLOR_WINDOW));
}

TEST_F(RichEditTest, SelectionStaysVisibleWithoutFocusOnlyWhenAskedTo)
{
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "ES_NOHIDESEL" : "hidden");
        HWND box = CreateBox(u"选中的文字 selected", keep ? kMultiLine : kMultiLine & ~ES_NOHIDESEL);
        Select(box, 0, -1);
        Canvas shown(200, 120, 0);
        SetFocus(box);
        PrintWindow(box, shown.dc());
        // More than 100 highlight pixels counts as a visible selection.
        EXPECT_GT(shown.Count(highlight, RECT{0, 0, 200, 120}), 100);
        SetFocus(form);
        PrintWindow(box, shown.dc());
        EXPECT_EQ(shown.Count(highlight, RECT{0, 0, 200, 120}) > 100, keep);
        // Each box is destroyed so that the next iteration's box is alone on the form.
        DestroyWindow(box);
    }
}

TEST_F(RichEditTest, ClientEdgeFramesTheText)
{
    HWND box = CreateBox(u"");
    SendMessage(box, EM_SETBKGNDCOLOR, 0, RGB(0, 200, 0));
    Canvas shown(200, 120, 0);
    PrintWindow(box, shown.dc());
    // The edge draws a shadow at the corner, a dark shadow at x = 1 and a highlight at the right
    // column, x = 199. The background starts inside the edge, so it shows at (2, 2).
    EXPECT_EQ(shown.At(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(shown.At(1, 60), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(shown.At(199, 60), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(shown.At(2, 2), RGB(0, 200, 0));
}

// These are globals because a window procedure is a plain function and cannot capture state.
std::vector<UINT> seenByBox;
WNDPROC boxProcedure = nullptr;

LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    seenByBox.push_back(message);
    // Forwarding to the saved procedure lets the box still act on every message it records.
    return CallWindowProc(boxProcedure, window, message, wParam, lParam);
}

TEST_F(RichEditTest, MouseInputReachesTheBoxAsMessages)
{
    HWND box = CreateBox(u"click");
    seenByBox.clear();
    // SetWindowLongPtr returns the previous procedure, which is kept here for forwarding.
    boxProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(box, GWLP_WNDPROC, reinterpret_cast<intptr_t>(&RecordingProcedure)));
    SimulateMouse(box, MouseAction::Press, 5, 5, VK_RBUTTON);
    SimulateMouse(box, MouseAction::Release, 5, 5, VK_RBUTTON);
    EXPECT_NE(std::find(seenByBox.begin(), seenByBox.end(), WM_RBUTTONDOWN), seenByBox.end());
    EXPECT_NE(std::find(seenByBox.begin(), seenByBox.end(), WM_RBUTTONUP), seenByBox.end());
    // The parent hears nothing of a click the box took.
    EXPECT_TRUE(testwin::TheJournal().Find(form, WM_RBUTTONDOWN).empty());
    SimulateClick(box, 150, 100);  // after the text: the caret goes to its end
    EXPECT_EQ(GetFocus(), box);
    // Position 5 is the length of "click", so the caret sits at the end of the text.
    EXPECT_EQ(Selection(box).cpMin, 5);
}

}  // namespace
