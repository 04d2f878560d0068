// The super edit box of the window bases: its styles, read-only state, colour and selection,
// set before and after its window exists.
#include "base/rich_edit_box.h"

#include <gtest/gtest.h>

#include "platform/gdi_canvas.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"
#include "platform/window/styles.h"
#include "support/test_input.h"
#include "ui_fixture.h"

namespace {

using rg_tessur_MFCJieMian_base::rg_ChaoJiBianJiKuang;

using RichEditBoxTest = uitest::UiFixture;

// Reads the style bits of the box's window, so it only has meaning after CreateIn has succeeded.
uint32_t StyleOf(const rg_ChaoJiBianJiKuang& box)
{
    return static_cast<uint32_t>(plat::GetWindowLongPtr(box.GetWindow(), plat::GWL_STYLE));
}

TEST_F(RichEditBoxTest, LineStylesBecomeWindowStyles)
{
    struct Case {
        const char* what;
        bool multiLine, wrap;
        uint32_t present, absent;
    };
    // Each case lists the style bits that must be set and the bits that must be clear. A 0 for
    // absent bits puts no limit on them.
    const Case cases[] = {
        {"one line", false, true, plat::ES_AUTOHSCROLL, plat::ES_MULTILINE | plat::WS_VSCROLL | plat::WS_HSCROLL},
        {"multi-line, wrapped", true, true, plat::ES_MULTILINE | plat::ES_WANTRETURN | plat::WS_VSCROLL,
         plat::ES_AUTOHSCROLL | plat::WS_HSCROLL},
        {"multi-line, not wrapped", true, false, plat::ES_MULTILINE | plat::ES_AUTOHSCROLL | plat::WS_HSCROLL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rg_ChaoJiBianJiKuang box;
        box.SetWordWrap(c.wrap);  // before or after the line mode: the same result
        box.SetMultiLine(c.multiLine);
        ASSERT_TRUE(box.CreateIn(*form_, 5, 5, 200, 80));
        // The box is created as a RichEdit50W control.
        EXPECT_EQ(plat::GetClassName(box.GetWindow()), u"RichEdit50W");
        EXPECT_EQ(StyleOf(box) & c.present, c.present);
        EXPECT_EQ(StyleOf(box) & c.absent, 0u);
        EXPECT_EQ(box.IsWordWrap(), c.wrap);
    }
}

TEST_F(RichEditBoxTest, ReadOnlyAndColourBeforeAndAfterTheWindow)
{
    rg_ChaoJiBianJiKuang box;
    box.SetMultiLine(true);
    // Settings made before the window exists have to be applied when CreateIn creates it.
    box.SetReadOnly(true);
    box.SetBackColor(plat::RGB(0xEC, 0xEC, 0xEC));
    box.SetText(u"只读");
    ASSERT_TRUE(box.CreateIn(*form_, 5, 5, 200, 80));
    EXPECT_TRUE(box.IsReadOnly());
    testgdi::Canvas shown(200, 80, 0);
    plat::PrintWindow(box.GetWindow(), shown.dc());
    // (150, 60) lies away from the text, so the pixel there shows the background colour.
    EXPECT_EQ(shown.At(150, 60), plat::RGB(0xEC, 0xEC, 0xEC));
    plat::SetFocus(box.GetWindow());
    // A read-only box ignores the keystroke, so the text stays as it was.
    plat::SimulateKeyStroke(box.GetWindow(), 'X');
    EXPECT_EQ(box.GetText(), u"只读");

    box.SetReadOnly(false);
    box.SetBackColor(plat::RGB(255, 255, 255));
    EXPECT_FALSE(box.IsReadOnly());
    // Selection 2 to 2 puts the caret after the two characters, so the key is typed at the end,
    // where it appears as a lowercase "x".
    box.SetSelection(2, 2);
    plat::SimulateKeyStroke(box.GetWindow(), 'X');
    EXPECT_EQ(box.GetText(), u"只读x");
    plat::PrintWindow(box.GetWindow(), shown.dc());
    EXPECT_EQ(shown.At(150, 60), plat::RGB(255, 255, 255));
}

TEST_F(RichEditBoxTest, SelectionInCharacterPositions)
{
    rg_ChaoJiBianJiKuang box;
    // Starting at 9 shows that GetSelection writes 0 to both values when there is no window.
    int32_t start = 9;
    int32_t end = 9;
    box.SetSelection(0, -1);  // no window: nothing to select
    box.GetSelection(&start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);

    box.SetMultiLine(true);
    box.SetText(u"一二\r\nab");
    ASSERT_TRUE(box.CreateIn(*form_, 5, 5, 200, 80));
    box.SetSelection(0, -1);
    box.GetSelection(&start, &end);
    EXPECT_EQ(start, 0);
    // The text is six UTF-16 units long, yet the selection ends at 5, so the line break counts as
    // a single position.
    EXPECT_EQ(end, 5);
    // With the break counted as one position, 3 to 4 selects only the "a".
    box.SetSelection(3, 4);
    box.GetSelection(&start, &end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 4);
}

}  // namespace
