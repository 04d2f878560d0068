/*
 * Drives the colour chooser pop-up on real windows with simulated keys, mouse, wheel and
 * clipboard, and reads painted pixels back through PrintWindow. Each test opens a chooser below an
 * anchor form made in SetUp. TearDown destroys the chooser before the anchor and pumps once more.
 * ShowPopupTest covers the blocking ShowPopup: a thread timer set before the call runs the test's
 * actions from inside ShowPopup's own wait. The spectrum cache is static and shared by all
 * choosers, so the cache tests read its size before and after opening and destroying pop-ups.
 */
#include "controls/colour_chooser.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/convert.h"
#include "base/message_pump.h"
#include "base/win_form.h"
#include "drawing/color_helpers.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/system/clipboard.h"
#include "platform/system/key_state.h"
#include "platform/gdi/system_colors.h"
#include "platform/window/application.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"
#include "platform/window/message_loop.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"
#include "platform/window/timers.h"
#include "platform/window/window.h"
#include "support/test_input.h"

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::EslTriple;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelYanSeXuanZeChuangKouLei;
using Chooser = rg_KorvelYanSeXuanZeChuangKouLei;

// In the colour value, red sits in the low byte. The hex and decimal fields show the other order,
// so this colour appears as #996633 and as the decimal of 0x996633.
constexpr int32_t kInitial = 0x336699;  // red 0x99, green 0x66, blue 0x33

std::u16string Text(const CTesWinControl& control)
{
    return std::u16string(control.GetText().View());
}

void Pump()
{
    // PeekMessage with PM_NOREMOVE only looks at the queue. ProcessPendingMessages then handles
    // whatever is waiting.
    plat::MSG message;
    plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_NOREMOVE);
    ProcessPendingMessages();
}

using Texts = std::vector<std::u16string>;

// The colour in every form the chooser shows: hex, decimal, R, G, B, E, S, L.
Texts Forms(const Chooser& chooser)
{
    // The order of the expected vectors in the tests.
    return {Text(chooser.HexField), Text(chooser.DecimalField), Text(chooser.RField), Text(chooser.GField),
            Text(chooser.BField),   Text(chooser.EField),       Text(chooser.SField), Text(chooser.LField)};
}

// Replaces a field's text as a user does: select all, then type.
void Type(CTesWinControl& field, std::u16string_view text)
{
    // EM_SETSEL with 0 and -1 selects the whole text, so the typed text replaces it instead of
    // being inserted at the caret.
    plat::SendMessage(field.GetWindow(), plat::EM_SETSEL, 0, -1);
    plat::SimulateInputMethodText(field.GetWindow(), text);
    Pump();
}

// A colour text on the clipboard, then a click on the label that pastes it.
void PasteOn(CTesWinControl& label, std::u16string_view text)
{
    plat::SetClipboardText(text);
    plat::SimulateClick(label.GetWindow(), 3, 3);
    Pump();
}

// One pixel of a window as it paints itself.
plat::COLORREF PixelOf(const CTesWinControl& control, int x, int y)
{
    // Paints the control into an off-screen bitmap through PrintWindow and reads one pixel. The
    // result is a COLORREF with red in the low byte, which is why a red preview reads as 0x0000FF.
    plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    plat::HBITMAP bitmap = plat::CreateCompatibleBitmap(dc, control.GetWidth(), control.GetHeight());
    plat::HBITMAP previous = plat::SelectObject(dc, bitmap);
    plat::PrintWindow(control.GetWindow(), dc);
    const plat::COLORREF pixel = plat::GetPixel(dc, x, y);
    // The earlier bitmap is selected back before the new one is deleted, so the bitmap is never
    // deleted while it is still selected.
    plat::SelectObject(dc, previous);
    plat::DeleteObject(bitmap);
    plat::DeleteDC(dc);
    return pixel;
}

bool IsGrey(plat::COLORREF colour)
{
    // Grey means the three low bytes are equal. The top byte is not looked at.
    return (colour & 0xFF) == ((colour >> 8) & 0xFF) && (colour & 0xFF) == ((colour >> 16) & 0xFF);
}

// The slider is the program's scroll bar: a right press on its second box jumps to the end.
void SlideToEnd(const Chooser& chooser)
{
    plat::HWND slider = chooser.Slider.Face.GetWindow();
    // Three pixels in from the right edge lands on the slider's second box.
    const int end = chooser.Slider.GetClientWidth() - 3;
    plat::SimulateMouse(slider, plat::MouseAction::Press, end, 5, plat::VK_RBUTTON);
    plat::SimulateMouse(slider, plat::MouseAction::Release, end, 5, plat::VK_RBUTTON);
    Pump();
}

class ColourChooserTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Clears simulated input state left by an earlier test. The anchor is a 200 × 60 form at
        // (40, 40) that every pop-up is placed against.
        plat::ResetInputStateForTesting();
        anchor_ = std::make_unique<CTesWinForm>();
        ASSERT_TRUE(anchor_->Create(nullptr, 40, 40, 200, 60));
        Pump();
    }
    void TearDown() override
    {
        // Releases any Ctrl held by the test's key state, and destroys the chooser before the
        // anchor it was placed against.
        plat::ResetKeyStateForTesting();
        chooser_.reset();
        anchor_.reset();
        Pump();
    }
    Chooser& Open(int32_t colour = kInitial)
    {
        chooser_ = std::make_unique<Chooser>();
        // OpenPopup returns once the pop-up is shown, unlike ShowPopup, so the test can drive it
        // after pumping.
        EXPECT_TRUE(chooser_->OpenPopup(anchor_->GetWindow(), colour));
        Pump();
        return *chooser_;
    }
    // The centre of a spectrum cell on the spectrum board.
    static std::pair<int, int> CellCentre(const Chooser& chooser, int row, int column)
    {
        // Integer halving. A cell with an odd width has its centre rounded toward the left.
        const Chooser::Cell cell = chooser.CellRect(row, column);
        return {cell.left + cell.width / 2, cell.top + cell.height / 2};
    }

    std::unique_ptr<CTesWinForm> anchor_;
    std::unique_ptr<Chooser> chooser_;
};

TEST_F(ColourChooserTest, OpensWithTheColourInEveryField)
{
    Chooser& chooser = Open();
    // E, S and L are computed from the same value by ColorToHsl, so the three fields must show its
    // three parts unchanged.
    const EslTriple esl{rg_Korvel_MingLingJi::ColorToHsl(kInitial).Get(0),
                        rg_Korvel_MingLingJi::ColorToHsl(kInitial).Get(1),
                        rg_Korvel_MingLingJi::ColorToHsl(kInitial).Get(2)};
    EXPECT_EQ(Text(chooser.RField), u"153");
    EXPECT_EQ(Text(chooser.GField), u"102");
    EXPECT_EQ(Text(chooser.BField), u"51");
    EXPECT_EQ(Text(chooser.HexField), u"#996633");
    // The decimal field shows 0x996633, the number in the hex field's order, and not kInitial.
    EXPECT_EQ(Text(chooser.DecimalField), std::u16string(CWString(0x996633).View()));
    EXPECT_EQ(Text(chooser.EField), std::u16string(CWString(esl[0]).View()));
    EXPECT_EQ(Text(chooser.SField), std::u16string(CWString(esl[1]).View()));
    EXPECT_EQ(Text(chooser.LField), std::u16string(CWString(esl[2]).View()));
    EXPECT_EQ(Text(chooser.Bar), u"当前颜色 (右击下面色格可钉住数值不动)");
    // -1 until a colour has been chosen.
    EXPECT_EQ(chooser.GetResultColour(), -1);
    // The pop-up is a fixed 797 × 490. The placement test relies on the same size.
    EXPECT_EQ(chooser.GetWidth(), 797);
    EXPECT_EQ(chooser.GetHeight(), 490);
}

TEST_F(ColourChooserTest, SpecialInitialColoursAreWhiteAndTheButtonFace)
{
    // An initial -1 opens as white. 0xFF000000 opens as the system's button face colour.
    EXPECT_EQ(Text(Open(-1).HexField), u"#FFFFFF");
    const int32_t face = static_cast<int32_t>(plat::GetSysColor(plat::COLOR_BTNFACE));
    EXPECT_EQ(Text(Open(static_cast<int32_t>(0xFF000000u)).HexField), std::u16string(rg_Korvel_MingLingJi::ColorToHexText(face).View()));
}

TEST_F(ColourChooserTest, TypingOneFormRewritesTheOthersAndThePreview)
{
    Chooser& chooser = Open();
    Type(chooser.RField, u"255");
    Type(chooser.GField, u"0");
    Type(chooser.BField, u"0");
    // Pure red: hue 0, saturation 240, lightness 120 on the 0–240 scale. The bar's pixel reads
    // 0x0000FF because red is in the low byte.
    EXPECT_EQ(Forms(chooser), Texts({u"#FF0000", u"16711680", u"255", u"0", u"0", u"0", u"240", u"120"}));
    EXPECT_EQ(PixelOf(chooser.Bar, chooser.Bar.GetWidth() - 3, 2), 0x0000FFu);

    Type(chooser.HexField, u"#102030");
    // #102030 gives R 16, G 32, B 48 and 1056816 = 0x102030. The preview reads 0x302010.
    EXPECT_EQ(Forms(chooser), Texts({u"#102030", u"1056816", u"16", u"32", u"48", u"140", u"120", u"30"}));
    EXPECT_EQ(PixelOf(chooser.Bar, chooser.Bar.GetWidth() - 3, 2), 0x302010u);

    Type(chooser.DecimalField, u"65280");  // 0x00FF00
    EXPECT_EQ(Text(chooser.HexField), u"#00FF00");
    EXPECT_EQ(Text(chooser.GField), u"255");

    // Hue 160 at full saturation and lightness 120 is pure blue, #0000FF, which paints as
    // 0xFF0000.
    Type(chooser.EField, u"160");
    Type(chooser.SField, u"240");
    Type(chooser.LField, u"120");
    EXPECT_EQ(Text(chooser.HexField), u"#0000FF");
    EXPECT_EQ(Text(chooser.BField), u"255");
    EXPECT_EQ(PixelOf(chooser.Bar, chooser.Bar.GetWidth() - 3, 2), 0xFF0000u);
}

TEST_F(ColourChooserTest, TypedComponentsAreClampedToTheirRange)
{
    struct Case {
        const char16_t* typed;
        const char16_t* red;    // the hex field's red pair once typed into R
        int32_t hue;            // E once typed into E (S 240, L 120)
    };
    // R is clamped to 0–255 and E to 0–240. For example, "300" gives FF and hue 240. A negative
    // number or text with no digits gives 0. Only the leading digits count ("12abc" gives 12,
    // which is 0C), a leading space is accepted, and a number too large for an int still clamps to
    // the top.
    const Case cases[] = {
        {u"300", u"FF", 240}, {u"256", u"FF", 240}, {u"255", u"FF", 240}, {u"-5", u"00", 0},
        {u"abc", u"00", 0},   {u"12abc", u"0C", 12}, {u" 7", u"07", 7},   {u"99999999999", u"FF", 240},
    };
    Chooser& chooser = Open(0);
    for (const Case& item : cases) {
        SCOPED_TRACE(std::string(TextToUtf8(item.typed).View()));
        Type(chooser.RField, item.typed);
        EXPECT_EQ(Text(chooser.HexField).substr(1, 2), item.red);
        // S and L are reset to 240 and 120 before each E, so the expected colour depends on the
        // hue alone.
        Type(chooser.SField, u"240");
        Type(chooser.LField, u"120");
        Type(chooser.EField, item.typed);
        const uint32_t expected = rg_Korvel_MingLingJi::HslToColor(item.hue, 240, 120);
        EXPECT_EQ(Text(chooser.HexField), std::u16string(rg_Korvel_MingLingJi::ColorToHexText(static_cast<int32_t>(expected)).View()));
    }
}

TEST_F(ColourChooserTest, ArrowsStepAComponentWithinItsRange)
{
    Chooser& chooser = Open();
    auto click = [&](int index, bool up) {
        CTesWinControl& arrows = chooser.Arrows[index];
        // Two pixels below the top edge of an arrows control hits its up arrow, and two above the
        // bottom edge hits its down arrow.
        plat::SimulateClick(arrows.GetWindow(), arrows.GetClientWidth() / 2, up ? 2 : arrows.GetClientHeight() - 2);
        Pump();
    };
    // Up on R takes 153 to 154 (0x9A). Down on B then takes 51 to 50 (0x32).
    click(0, true);
    EXPECT_EQ(Text(chooser.RField), u"154");
    EXPECT_EQ(Text(chooser.HexField), u"#9A6633");
    click(2, false);
    EXPECT_EQ(Text(chooser.BField), u"50");
    EXPECT_EQ(Text(chooser.HexField), u"#9A6632");
    // At the top of the range the up arrow leaves 255, and at the bottom the down arrow leaves 0.
    Type(chooser.GField, u"255");
    click(1, true);
    EXPECT_EQ(Text(chooser.GField), u"255");
    Type(chooser.GField, u"0");
    click(1, false);
    EXPECT_EQ(Text(chooser.GField), u"0");
    // A wheel delta of 240 is two notches of 120, and each notch is one step, so R goes from 154
    // to 156.
    plat::SimulateWheel(chooser.Arrows[0].GetWindow(), 3, 3, 240);
    Pump();
    EXPECT_EQ(Text(chooser.RField), u"156");
}

TEST_F(ColourChooserTest, SpectrumRunsFromBlackThroughTheHueToWhite)
{
    Chooser& chooser = Open();
    auto at = [&](int row, int column) {
        auto [x, y] = CellCentre(chooser, row, column);
        return PixelOf(chooser.Spectrum, x, y);
    };
    // Row 0 runs from black in column 0 to white in column 29. The other cells are checked against
    // HslToColor of the triple each one is expected to show.
    EXPECT_EQ(at(0, 0), 0x000000u);
    EXPECT_EQ(at(0, 29), 0xFFFFFFu);
    EXPECT_EQ(at(0, 14), rg_Korvel_MingLingJi::HslToColor(0, 240, 115));
    EXPECT_EQ(at(29, 29), rg_Korvel_MingLingJi::HslToColor(240, 240, 0));
    EXPECT_EQ(at(10, 5), rg_Korvel_MingLingJi::HslToColor(82, 240, 124));
    // The gap between two cells keeps the board's background.
    const Chooser::Cell first = chooser.CellRect(0, 0);
    // One pixel past the first cell's right edge lies in the gap, which is painted in the button
    // face colour.
    EXPECT_EQ(PixelOf(chooser.Spectrum, first.left + first.width + 1, first.top + 2),
              plat::GetSysColor(plat::COLOR_BTNFACE));
}

TEST_F(ColourChooserTest, HoverPreviewsACellAndAClickChoosesIt)
{
    Chooser& chooser = Open();
    auto [x, y] = CellCentre(chooser, 4, 10);
    const Chooser::Cell before = chooser.CellRect(4, 10);
    // Before the hover, the pixel just above the cell is still background.
    EXPECT_EQ(PixelOf(chooser.Spectrum, before.left + 2, before.top - 1), plat::GetSysColor(plat::COLOR_BTNFACE));
    plat::SimulateMouse(chooser.Spectrum.GetWindow(), plat::MouseAction::Move, x, y, 0);
    Pump();
    const EslTriple esl = chooser.CellEsl(4, 10);
    const uint32_t colour = rg_Korvel_MingLingJi::HslToColor(esl[0], esl[1], esl[2]);
    EXPECT_EQ(Text(chooser.HexField), std::u16string(rg_Korvel_MingLingJi::ColorToHexText(static_cast<int32_t>(colour)).View()));
    EXPECT_EQ(Text(chooser.EField), std::u16string(CWString(esl[0]).View()));
    // The hovered cell is drawn enlarged into the gap around it.
    const Chooser::Cell cell = chooser.CellRect(4, 10);
    // After the hover, the cell's colour reaches its top row. The pixel just above it, which was
    // background before, now reads 0x999999.
    EXPECT_EQ(PixelOf(chooser.Spectrum, cell.left + 2, cell.top), colour);
    EXPECT_EQ(PixelOf(chooser.Spectrum, cell.left + 2, cell.top - 1), 0x999999u);

    plat::SimulateClick(chooser.Spectrum.GetWindow(), x, y);
    Pump();
    // A left click chooses the cell's colour and closes the pop-up.
    EXPECT_EQ(chooser.GetResultColour(), static_cast<int32_t>(colour));
    EXPECT_FALSE(chooser.HasWindow());
}

TEST_F(ColourChooserTest, RightClickPinsTheValuesWhileTheMouseMovesOn)
{
    Chooser& chooser = Open();
    auto [x1, y1] = CellCentre(chooser, 3, 3);
    auto [x2, y2] = CellCentre(chooser, 20, 8);
    plat::HWND board = chooser.Spectrum.GetWindow();
    plat::SimulateMouse(board, plat::MouseAction::Move, x1, y1, 0);
    // A right press and release on the hovered cell pins its values. Moving on to another cell
    // then leaves the hex field as it was.
    plat::SimulateMouse(board, plat::MouseAction::Press, x1, y1, plat::VK_RBUTTON);
    plat::SimulateMouse(board, plat::MouseAction::Release, x1, y1, plat::VK_RBUTTON);
    Pump();
    EXPECT_TRUE(chooser.IsPinned());
    EXPECT_EQ(Text(chooser.Bar), u"当前颜色 (已钉.同色右击解钉.不同色右击再钉)");
    const std::u16string pinned = Text(chooser.HexField);
    plat::SimulateMouse(board, plat::MouseAction::Move, x2, y2, 0);
    Pump();
    EXPECT_EQ(Text(chooser.HexField), pinned);
}

TEST_F(ColourChooserTest, LabelsPasteComponentsFromTheClipboard)
{
    struct Case {
        const char16_t* clipboard;
        const char16_t* hex;  // "" : refused, nothing changes
    };
    // The "RGB" prefix is optional and spaces are tolerated. Each part is clamped (300 gives FF),
    // and text with no digits gives 0. Two or four parts are refused: the bar shows the error and
    // the colour stays #996633.
    const Case cases[] = {
        {u"RGB (128,128,128)", u"#808080"}, {u"128,128,128", u"#808080"}, {u"RGB(10, 20, 30)", u"#0A141E"},
        {u" 1 , 2 , 51 ", u"#010233"},      {u"RGB (300,0,0)", u"#FF0000"}, {u"x,y,z", u"#000000"},
        {u"RGB (1,2)", u""},                 {u"1,2,3,4", u""},
        // Blue is 51 already: its field does not change, and the colour still does.
        {u"RGB (1,2,51)", u"#010233"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(std::string(TextToUtf8(item.clipboard).View()));
        Chooser& chooser = Open();
        PasteOn(chooser.RgbLabel, item.clipboard);
        // An empty expected hex marks a case that must be refused.
        if (*item.hex) {
            EXPECT_EQ(Text(chooser.HexField), item.hex);
        } else {
            EXPECT_EQ(Text(chooser.HexField), u"#996633");
            EXPECT_EQ(Text(chooser.Bar), u"你粘贴的RGB不合规，格式为 RGB (128,128,128)");
        }
    }
}

TEST_F(ColourChooserTest, PasteOnEslHexAndDecimalLabels)
{
    Chooser& chooser = Open();
    // ESL (160,240,120) is blue. Red AB is 171. Decimal 255 is 0x0000FF in the fields' order,
    // which is blue again.
    PasteOn(chooser.EslLabel, u"ESL (160,240,120)");
    EXPECT_EQ(Text(chooser.HexField), u"#0000FF");
    PasteOn(chooser.HexLabel, u"#ABCDEF");
    EXPECT_EQ(Text(chooser.RField), u"171");
    PasteOn(chooser.DecimalLabel, u"255");
    EXPECT_EQ(Text(chooser.HexField), u"#0000FF");
}

TEST_F(ColourChooserTest, RightClickOnALabelCopiesItsForm)
{
    Chooser& chooser = Open();
    // A right press and release on a label copies that label's form to the clipboard.
    auto copyFrom = [&](CTesWinControl& label) {
        plat::SimulateMouse(label.GetWindow(), plat::MouseAction::Press, 3, 3, plat::VK_RBUTTON);
        plat::SimulateMouse(label.GetWindow(), plat::MouseAction::Release, 3, 3, plat::VK_RBUTTON);
        Pump();
        return plat::GetClipboardText();
    };
    EXPECT_EQ(copyFrom(chooser.RgbLabel), u"RGB (153,102,51)");
    EXPECT_EQ(Text(chooser.Bar), u"已复制");
    EXPECT_EQ(copyFrom(chooser.HexLabel), u"#996633");
    EXPECT_EQ(copyFrom(chooser.DecimalLabel), std::u16string(CWString(0x996633).View()));
    // The hint's tick brings back the bar's text from before the hints.
    plat::SendMessage(chooser.HintTimer.GetWindow(), plat::WM_TIMER, rg_tessur_MFCJieMian_base::rg_timer::kTimerId, 0);
    EXPECT_EQ(Text(chooser.Bar), u"当前颜色 (右击下面色格可钉住数值不动)");
    EXPECT_FALSE(chooser.HintTimer.IsRunning());
}

TEST_F(ColourChooserTest, DoubleClickCopiesTheColourAsAColourValue)
{
    Chooser& chooser = Open();
    auto doubleClick = [&](CTesWinControl& field) {
        plat::SimulateMouse(field.GetWindow(), plat::MouseAction::Press, 5, 5, plat::VK_LBUTTON);
        plat::SimulateMouse(field.GetWindow(), plat::MouseAction::Release, 5, 5, plat::VK_LBUTTON);
        plat::SimulateMouse(field.GetWindow(), plat::MouseAction::DoubleClick, 5, 5, plat::VK_LBUTTON);
        plat::SimulateMouse(field.GetWindow(), plat::MouseAction::Release, 5, 5, plat::VK_LBUTTON);
        Pump();
        return plat::GetClipboardText();
    };
    // The decimal field copies kInitial itself, the colour value with red in the low byte. The hex
    // field copies "0x336699", also the colour value, and not the #996633 that it shows.
    EXPECT_EQ(doubleClick(chooser.DecimalField), std::u16string(CWString(kInitial).View()));
    EXPECT_EQ(Text(chooser.Bar), u"已复制Tessur颜色:" + std::u16string(CWString(kInitial).View()));
    EXPECT_EQ(doubleClick(chooser.HexField), u"0x336699");
}

TEST_F(ColourChooserTest, CtrlHoldsTheHighlightedCell)
{
    Chooser& chooser = Open();
    plat::HWND board = chooser.Spectrum.GetWindow();
    auto [x1, y1] = CellCentre(chooser, 5, 5);
    auto [x2, y2] = CellCentre(chooser, 15, 20);
    plat::SimulateMouse(board, plat::MouseAction::Move, x1, y1, 0);
    Pump();
    const std::u16string held = Text(chooser.HexField);
    // Ctrl is held both in the test key state and in the move's MK_CONTROL flag. The highlighted
    // cell then stays, so the move changes nothing.
    plat::SetKeyStateForTesting(plat::VK_CONTROL, true);
    plat::SimulateMouse(board, plat::MouseAction::Move, x2, y2, 0, plat::MK_CONTROL);
    Pump();
    EXPECT_EQ(Text(chooser.HexField), held);
    // With Ctrl released, the same move does change the colour.
    plat::SetKeyStateForTesting(plat::VK_CONTROL, false);
    plat::SimulateMouse(board, plat::MouseAction::Move, x2, y2, 0);
    Pump();
    EXPECT_NE(Text(chooser.HexField), held);
}

TEST_F(ColourChooserTest, MovingTheSliderToItsEndGivesAGreySpectrum)
{
    Chooser& chooser = Open();
    SlideToEnd(chooser);
    // Saturation is 241 minus the position: position 1 gives 240, 11 gives 230, and 241, the end,
    // gives 0.
    EXPECT_EQ(chooser.Slider.Position, 241);
    EXPECT_EQ(chooser.GetSaturation(), 0);
    // When the saturation is not full, the bar adds it to its text.
    EXPECT_EQ(Text(chooser.Bar), u"当前颜色 (右击下面色格可钉住数值不动) 饱和度0");
    auto [x, y] = CellCentre(chooser, 12, 3);
    EXPECT_TRUE(IsGrey(PixelOf(chooser.Spectrum, x, y)));
    // A pop-up of another saturation leaves no spectrum of its own in the cache.
    chooser.DestroyWindow();
    EXPECT_EQ(Chooser::SpectrumCacheSize(), 0u);
}

// A copy of a chooser whose slider is at its end opens grey, even while the cache holds the
// spectrum of full saturation for its size.
TEST_F(ColourChooserTest, ACopyOpensWithTheSaturationItTook)
{
    Chooser& chooser = Open();
    SlideToEnd(chooser);
    ASSERT_EQ(chooser.GetSaturation(), 0);
    // The copy is made while the slider is at its end. Open() then replaces chooser_ with a pop-up
    // of full saturation, which puts one spectrum in the cache.
    Chooser copy(chooser);
    Open();
    ASSERT_EQ(Chooser::SpectrumCacheSize(), 1u);

    // The copy must open grey even though the cache holds a full-saturation spectrum of the same
    // size.
    ASSERT_TRUE(copy.OpenPopup(anchor_->GetWindow(), kInitial));
    Pump();
    EXPECT_EQ(copy.GetSaturation(), 0);
    EXPECT_EQ(copy.Slider.Position, 241);
    EXPECT_EQ(Text(copy.Bar), u"当前颜色 (右击下面色格可钉住数值不动) 饱和度0");
    auto [x, y] = CellCentre(copy, 12, 3);
    EXPECT_TRUE(IsGrey(PixelOf(copy.Spectrum, x, y)));
    // The full saturation's spectrum stays for the other pop-ups of this size.
    copy.DestroyWindow();
    // After the copy is destroyed, a new pop-up of full saturation still draws colour.
    Chooser& again = Open(0xFFFFFF);
    std::tie(x, y) = CellCentre(again, 12, 3);
    EXPECT_FALSE(IsGrey(PixelOf(again.Spectrum, x, y)));
}

TEST_F(ColourChooserTest, SpectrumIsCachedByWindowSize)
{
    // The cache starts empty here. A second pop-up of the same size reuses the first one's entry
    // instead of adding another.
    Chooser::ClearSpectrumCache();
    Open();
    EXPECT_EQ(Chooser::SpectrumCacheSize(), 1u);
    Chooser& again = Open(0xFFFFFF);
    EXPECT_EQ(Chooser::SpectrumCacheSize(), 1u);
    auto [x, y] = CellCentre(again, 0, 29);
    EXPECT_EQ(PixelOf(again.Spectrum, x, y), 0xFFFFFFu);
}

// --- ShowPopup and its wait ------------------------------------------------------------------

// What a thread timer does while ShowPopup waits, until it says it is done.
std::function<bool()> g_during;

void RunWhileWaiting(plat::HWND, plat::UINT, uintptr_t id, uint32_t)
{
    // The timer is killed when no action is set or when the action reports that it is done.
    // Otherwise it fires again 30 ms later. The null check also covers a tick that arrives after
    // g_during has been cleared.
    if (!g_during || g_during())
        plat::KillTimer(nullptr, id);
}

class ShowPopupTest : public ColourChooserTest {
protected:
    int32_t ShowWhile(std::function<void(Chooser&)> action)
    {
        // Turns a one-shot action into one that reports it is done after its first run.
        return ShowUntil([action](Chooser& chooser) {
            action(chooser);
            return true;
        });
    }
    int32_t ShowUntil(std::function<bool(Chooser&)> action)
    {
        chooser_ = std::make_unique<Chooser>();
        // Reads chooser_ at each tick, so the action acts on the pop-up that ShowPopup is showing.
        g_during = [this, action] { return action(*chooser_); };
        // A thread timer (no window) every 30 ms. It is set before ShowPopup because ShowPopup
        // blocks, and its wait dispatches the timer.
        plat::SetTimer(nullptr, 0, 30, &RunWhileWaiting);
        const int32_t result = chooser_->ShowPopup(anchor_->GetWindow(), kInitial);
        g_during = nullptr;
        // Whichever way the wait ended, ShowPopup must leave no window behind.
        EXPECT_FALSE(chooser_->HasWindow());
        return result;
    }
};

TEST_F(ShowPopupTest, EnterInAFieldChoosesTheEditedColour)
{
    // Enter in a field other than the edited one still chooses the colour typed into hex: #102030,
    // returned as 0x302010.
    EXPECT_EQ(ShowWhile([](Chooser& chooser) {
                  Type(chooser.HexField, u"#102030");
                  plat::SimulateKeyStroke(chooser.GField.GetWindow(), plat::VK_RETURN);
              }),
              0x302010);
}

TEST_F(ShowPopupTest, ClickOnTheBarChoosesTheCurrentColour)
{
    EXPECT_EQ(ShowWhile([](Chooser& chooser) { plat::SimulateClick(chooser.Bar.GetWindow(), 5, 5); }), kInitial);
}

// While the message pump is paused nothing could choose: the chooser is refused at once and
// never opens.
TEST_F(ShowPopupTest, AShowingWhileThePumpIsPausedIsRefusedAtOnce)
{
    chooser_ = std::make_unique<Chooser>();
    // The pump stays paused for the rest of the test. ShowPopup must return -1 without opening
    // anything.
    const MessagePumpPause pause;
    EXPECT_EQ(chooser_->ShowPopup(anchor_->GetWindow(), kInitial), -1);
    EXPECT_FALSE(chooser_->HasWindow());
}

TEST_F(ShowPopupTest, ClosingWithoutAChoiceGivesMinusOne)
{
    EXPECT_EQ(ShowWhile([](Chooser& chooser) { chooser.DestroyWindow(); }), -1);
}

TEST_F(ShowPopupTest, AnotherWindowActivatedCancels)
{
    // What the desktop tells the pop-up when a click elsewhere takes the activation away.
    EXPECT_EQ(ShowWhile([](Chooser& chooser) {
                  // Activation followed by deactivation is what cancels the pop-up.
                  plat::SendMessage(chooser.GetWindow(), plat::WM_ACTIVATE, plat::WA_ACTIVE, 0);
                  plat::SendMessage(chooser.GetWindow(), plat::WM_ACTIVATE, plat::WA_INACTIVE, 0);
              }),
              -1);
}

TEST_F(ShowPopupTest, TheAnchorDestroyedEndsTheWait)
{
    EXPECT_EQ(ShowWhile([this](Chooser&) { anchor_->DestroyWindow(); }), -1);
}

TEST_F(ShowPopupTest, AQuitEndsTheWaitAndStaysForTheMainLoop)
{
    // The wait ends with -1 and the quit message stays in the queue, so GetMessage then returns 0
    // with the quit code 5.
    EXPECT_EQ(ShowWhile([](Chooser&) { plat::PostQuitMessage(5); }), -1);
    plat::MSG message;
    EXPECT_EQ(plat::GetMessage(&message), 0);
    EXPECT_EQ(message.wParam, 5u);
}

TEST_F(ShowPopupTest, PlacementFollowsTheRoomAroundTheAnchor)
{
    const int screenWidth = plat::GetSystemMetrics(plat::SM_CXSCREEN);
    const int screenHeight = plat::GetSystemMetrics(plat::SM_CYSCREEN);
    // Upper left: below the anchor, left edges aligned.
    Chooser& below = Open();
    plat::RECT anchor{};
    plat::GetWindowRect(anchor_->GetWindow(), &anchor);
    plat::RECT popup{};
    plat::GetWindowRect(below.GetWindow(), &popup);
    // Below the anchor, pushed back so that the whole 797 × 490 fits on the screen.
    EXPECT_EQ(popup.left, std::min<int>(anchor.left, screenWidth - 797));
    EXPECT_EQ(popup.top, std::min<int>(anchor.bottom, screenHeight - 490));
    // Lower right: above it, right edges aligned, pushed back onto the screen.
    anchor_->Move(screenWidth - 220, screenHeight - 80, -1, -1);
    Pump();
    plat::GetWindowRect(anchor_->GetWindow(), &anchor);
    Chooser& above = Open();
    plat::GetWindowRect(above.GetWindow(), &popup);
    // Above the anchor, with right edges aligned. The right edge is at least 797 and the top at
    // least 0, so the pop-up stays on the screen.
    EXPECT_EQ(popup.right, std::max<int>(anchor.right, 797));
    EXPECT_EQ(popup.top, std::max<int>(0, anchor.top - 490));
}

// The slider steps by ten positions a press on its first or second box; each step lowers the
// saturation by ten, and the spectrum is drawn again at the new one.
TEST_F(ColourChooserTest, SliderBoxesStepTheSaturationByTen)
{
    Chooser& chooser = Open();
    // The range runs up to 241. Position 1 is full saturation, 240.
    EXPECT_EQ(chooser.Slider.Maximum, 241);
    EXPECT_EQ(chooser.Slider.Position, 1);
    EXPECT_EQ(chooser.GetSaturation(), 240);
    plat::HWND slider = chooser.Slider.Face.GetWindow();
    const int second = chooser.Slider.GetClientWidth() - 3;
    // A left press on the second box moves ten positions: 1 to 11, which gives saturation 230. The
    // current ESL's S follows.
    plat::SimulateMouse(slider, plat::MouseAction::Press, second, 5, plat::VK_LBUTTON);
    plat::SimulateMouse(slider, plat::MouseAction::Release, second, 5, plat::VK_LBUTTON);
    Pump();
    EXPECT_EQ(chooser.Slider.Position, 11);
    EXPECT_EQ(chooser.GetSaturation(), 230);
    ASSERT_TRUE(chooser.GetCurrentEsl().has_value());
    EXPECT_EQ((*chooser.GetCurrentEsl())[1], 230);
    EXPECT_EQ(Text(chooser.Bar), u"当前颜色 (右击下面色格可钉住数值不动) 饱和度230");
    // A left press on the first box moves back ten positions to 1. At full saturation the bar
    // drops its saturation text.
    plat::SimulateMouse(slider, plat::MouseAction::Press, 3, 5, plat::VK_LBUTTON);
    plat::SimulateMouse(slider, plat::MouseAction::Release, 3, 5, plat::VK_LBUTTON);
    Pump();
    EXPECT_EQ(chooser.GetSaturation(), 240);
    EXPECT_EQ(Text(chooser.Bar), u"当前颜色 (右击下面色格可钉住数值不动)");
}

}  // namespace
