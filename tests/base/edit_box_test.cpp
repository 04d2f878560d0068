/*
 * Tests the edit box and label controls placed on the shared fixture's form. They check creation
 * as native windows with their text, selection and focus, and focus-loss events delivered through
 * the control. They also check how label colours and border styles map onto window styles, and how
 * a multi-line box takes simulated mouse, keyboard and input-method input. Painting is checked by
 * printing a window into a test canvas and sampling its pixels. Each test creates its controls as
 * locals, so they go away when the test ends.
 */
#include "base/edit_box.h"

#include <gtest/gtest.h>

#include "platform/gdi/system_colors.h"
#include "platform/system/clipboard.h"
#include "platform/window/keys.h"
#include "support/test_input.h"
#include "platform/gdi_canvas.h"
#include "platform/window/input.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"
#include "platform/window/styles.h"
#include "ui_fixture.h"

namespace {

using rg_tessur_MFCJieMian_base::rg_edit_box;
using rg_tessur_MFCJieMian_base::rg_label;

using EditBoxTest = uitest::UiFixture;

// A char array used as a template argument needs static storage, hence this namespace-scope
// constant.
inline constexpr char kBlur[] = "blur";

TEST_F(EditBoxTest, SelectAllAndFocus)
{
    rg_edit_box edit;
    edit.SetText(u"hello");
    // Text set before creation is carried into the window.
    ASSERT_TRUE(edit.CreateIn(*form_, 5, 5, 120, 24));
    EXPECT_EQ(plat::GetClassName(edit.GetWindow()), u"Edit");
    EXPECT_TRUE(IsTesWindow(edit.GetWindow()));
    EXPECT_EQ(edit.GetText(), u"hello");
    edit.SelectAll();
    // The low word holds the selection start and the high word its end. 0 and 5 cover all of
    // "hello".
    plat::LRESULT selection = plat::SendMessage(edit.GetWindow(), plat::EM_GETSEL, 0, 0);
    EXPECT_EQ(plat::LOWORD(static_cast<uintptr_t>(selection)), 0);
    EXPECT_EQ(plat::HIWORD(static_cast<uintptr_t>(selection)), 5);
    edit.Focus();
    EXPECT_EQ(plat::GetFocus(), edit.GetWindow());
    // Focus events come through the control table of a taken-over system control too.
    uitest::Recorder recorder;
    edit.EventFocusLost.Bind<&uitest::Recorder::Notify<kBlur>>(recorder);
    // Events are switched on after the handler is bound. Moving focus to the form then records
    // exactly one focus-lost call.
    edit.ListenToWindow();
    plat::SetFocus(form_->GetWindow());
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"blur"}));
}

TEST_F(EditBoxTest, LabelPaintsInItsOwnColours)
{
    rg_label label;
    label.SetText(u"标签");
    label.SetBackColor(plat::RGB(0, 160, 0));
    label.SetTextColor(plat::RGB(255, 255, 255));
    ASSERT_TRUE(label.CreateIn(*form_, 10, 10, 80, 30));
    testgdi::Canvas shown(80, 30, 0);
    plat::PrintWindow(label.GetWindow(), shown.dc());
    // The pixel at 78,28 lies away from the text, so it shows the background. At least one white
    // pixel shows the text colour was used.
    EXPECT_EQ(shown.At(78, 28), plat::RGB(0, 160, 0));
    EXPECT_GT(shown.Count(plat::RGB(255, 255, 255), plat::RECT{0, 0, 80, 30}), 0);

    // With 0xFF000000 the label paints the system button-face colour instead of a colour of its
    // own.
    label.SetBackColor(0xFF000000);
    plat::PrintWindow(label.GetWindow(), shown.dc());
    EXPECT_EQ(shown.At(78, 28), plat::GetSysColor(plat::COLOR_BTNFACE));
}

TEST_F(EditBoxTest, LabelBorderStyles)
{
    rg_label label;
    // Style 1 sets WS_BORDER, 2 swaps it for WS_EX_STATICEDGE, and 0 clears both. The later calls
    // change the live window.
    label.SetBorderStyle(1);
    // Hiding before creation leaves the window hidden once it is created.
    label.Hide();
    ASSERT_TRUE(label.CreateIn(*form_, 10, 10, 80, 30));
    EXPECT_FALSE(label.IsVisible());
    auto style = [&] { return static_cast<uint32_t>(plat::GetWindowLongPtr(label.GetWindow(), plat::GWL_STYLE)); };
    auto exStyle = [&] {
        return static_cast<uint32_t>(plat::GetWindowLongPtr(label.GetWindow(), plat::GWL_EXSTYLE));
    };
    EXPECT_TRUE(style() & plat::WS_BORDER);
    label.SetBorderStyle(2);
    EXPECT_FALSE(style() & plat::WS_BORDER);
    EXPECT_TRUE(exStyle() & plat::WS_EX_STATICEDGE);
    label.SetBorderStyle(0);
    EXPECT_FALSE(style() & plat::WS_BORDER);
    EXPECT_FALSE(exStyle() & plat::WS_EX_STATICEDGE);
}

// A multi-line box keeps every line, and the user selects and copies them with the mouse and the
// keyboard.
TEST_F(EditBoxTest, MultiLineBoxKeepsLinesAndItsTextCanBeSelectedAndCopied)
{
    rg_edit_box edit;
    edit.SetMultiLine(true);
    edit.RemoveFrame();
    edit.SetText(u"第一行\r\n第二行");
    ASSERT_TRUE(edit.CreateIn(*form_, 5, 5, 200, 60));
    EXPECT_TRUE(edit.IsMultiLine());
    EXPECT_EQ(plat::GetClassName(edit.GetWindow()), u"Edit");
    EXPECT_EQ(std::u16string(edit.GetText().View()), u"第一行\r\n第二行");
    const auto exStyle = static_cast<uint32_t>(plat::GetWindowLongPtr(edit.GetWindow(), plat::GWL_EXSTYLE));
    // After RemoveFrame none of the three edge styles is set.
    EXPECT_EQ(exStyle & (plat::WS_EX_CLIENTEDGE | plat::WS_EX_STATICEDGE | plat::WS_EX_DLGMODALFRAME), 0u);

    // A drag over the first line selects a part of it.
    plat::HWND window = edit.GetWindow();
    // Pressing at x=3 and dragging to x=60 along the first line gives a selection that starts at 0
    // and ends past it. The press also moves focus into the box.
    plat::SimulateMouse(window, plat::MouseAction::Press, 3, 8, plat::VK_LBUTTON);
    plat::SimulateMouse(window, plat::MouseAction::Move, 60, 8, plat::VK_LBUTTON);
    plat::SimulateMouse(window, plat::MouseAction::Release, 60, 8, plat::VK_LBUTTON);
    uint32_t start = 0;
    uint32_t end = 0;
    plat::SendMessage(window, plat::EM_GETSEL, reinterpret_cast<plat::WPARAM>(&start), reinterpret_cast<plat::LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_GT(end, 0u);
    EXPECT_EQ(plat::GetFocus(), window);

    // Ctrl+A, Ctrl+C copies both lines.
    plat::SetClipboardText(u"");
    plat::SimulateKeyStroke(window, 'A', false, true);
    plat::SimulateKeyStroke(window, 'C', false, true);
    // The clipboard receives LF line endings, although the box holds CR LF.
    EXPECT_EQ(plat::GetClipboardText(), u"第一行\n第二行");

    // Collapsing the selection to 0 makes the input-method text go in at the start.
    plat::SendMessage(window, plat::EM_SETSEL, 0, 0);
    plat::SimulateInputMethodText(window, u"新");
    EXPECT_EQ(std::u16string(edit.GetText().View()), u"新第一行\r\n第二行");
}

TEST_F(EditBoxTest, EditBoxPaintsInItsOwnColoursOnlyWhenGiven)
{
    for (bool multiLine : {false, true}) {
        SCOPED_TRACE(multiLine);
        rg_edit_box edit;
        edit.SetMultiLine(multiLine);
        edit.RemoveFrame();
        ASSERT_TRUE(edit.CreateIn(*form_, 10, 10, 80, 30));
        testgdi::Canvas shown(80, 30, 0);
        plat::PrintWindow(edit.GetWindow(), shown.dc());
        // Until colours are given, the background is the system window colour.
        EXPECT_EQ(shown.At(78, 28), plat::GetSysColor(plat::COLOR_WINDOW));

        edit.SetText(u"提示文字");
        edit.SetBackColor(0xFF000000);
        edit.SetTextColor(0x008000);
        // Pumping messages lets the new text and colours reach the window before it is printed.
        uitest::PumpMessages();
        plat::PrintWindow(edit.GetWindow(), shown.dc());
        // As with the label, 0xFF000000 gives the button-face colour, and the given text colour
        // 0x008000 appears in the painted text.
        EXPECT_EQ(shown.At(78, 28), plat::GetSysColor(plat::COLOR_BTNFACE));
        EXPECT_GT(shown.Count(0x008000, plat::RECT{0, 0, 80, 30}), 0);
    }
}

}  // namespace
