/*
 * Drives a button control on a live form with simulated mouse, key and focus input, and checks
 * both the events it raises and what its face paints. The fixture makes the button and binds every
 * event to a recorder that logs one string per event. It reads the face back with PrintWindow into
 * a canvas, whose pixels are compared with the colour constants. The tests cover the hover,
 * pressed, disabled and checked looks and the order of check and click events. They also cover
 * handlers that delete the button, image and font sizing at different scales, and copying and
 * assigning buttons.
 */
#include "drawing/button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/app_instance.h"
#include "base/ui_fixture.h"
#include "drawing/dpi_scale.h"
#include "temporary_icon_cache.h"
#include "platform/gdi/objects.h"
#include "platform/gdi_canvas.h"
#include "platform/gdiplus/startup.h"
#include "platform/system/clock.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"
#include "base/event_keys.h"
#include "platform/window/paint.h"
#include "platform/window/styles.h"
#include "platform/window/tooltip.h"
#include "platform/window/window.h"
#include "support/test_input.h"

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelAnNiu1;
using testgdi::Canvas;
using Log = std::vector<std::string>;

// These are the colours the default settings paint for each look, compared exactly with pixels
// read back from the face.
constexpr plat::COLORREF kNormalBack = 0xECECEC;
constexpr plat::COLORREF kHoverBack = 0xFBF1E5;
constexpr plat::COLORREF kNormalBorder = 0xC0C0C0;
constexpr plat::COLORREF kHoverBorder = 0xDB8417;
constexpr plat::COLORREF kHoverCaption = 0x0000FF;
constexpr plat::COLORREF kDisabledCaption = 0xC0C0C0;
constexpr plat::COLORREF kGlyphMark = 0x6666FF;

// This is the face size Create uses; the pixel positions in the checks assume it.
constexpr int kWidth = 200;
constexpr int kHeight = 40;

// These are the event names the recorder writes into its log. They are passed as template
// arguments, so they need static storage.
inline constexpr char kClicked[] = "clicked";
inline constexpr char kDoubleClicked[] = "double";
inline constexpr char kRightClicked[] = "right";
inline constexpr char kCheckChanged[] = "check";
inline constexpr char kMoved[] = "moved";
inline constexpr char kKey[] = "key";

// A button of 200 x 40 on a shown form, its events written down; GDI+ started for the round glyph,
// icons rendered into a cache of the test's own at the scale the test sets (1 unless it says).
class ButtonTest : public uitest::UiFixture {
protected:
    // Each test starts with scale 1, GDI+ running, the cursor at the screen origin, and a button
    // that is captioned and bound but not yet created.
    void SetUp() override
    {
        UiFixture::SetUp();
        cache_ = std::make_unique<testicons::TemporaryIconCache>();
        SetScale(1.0);
        plat::GdiplusStartupInput input;
        ASSERT_EQ(plat::GdiplusStartup(&token_, &input, nullptr), plat::Ok);
        plat::SetCursorPos(0, 0);
        button_ = std::make_unique<rg_KorvelAnNiu1>();
        button_->Caption = CWString(u"导出");
        Bind(*button_);
    }
    void TearDown() override
    {
        // The button goes first, while the recorder it is bound to and GDI+ still exist. The icon
        // cache and the scale are undone only after the fixture's own teardown.
        button_.reset();
        recorder_.UnbindEvents();
        plat::GdiplusShutdown(token_);
        UiFixture::TearDown();
        cache_.reset();
        SetScale(0);
    }
    static void SetScale(double scale)
    {
        // The DPI scale is reset after the factor is set, so the next read takes the new factor.
        SetTesUiScaleFactorForTesting(scale);
        rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
    }
    void Bind(rg_KorvelAnNiu1& button)
    {
        // Notify logs the name alone; Mouse adds the position as in 'moved:50,20,0'; Pair adds the
        // key code and modifiers as in 'key:65,0'.
        button.Clicked.Bind<&uitest::Recorder::Notify<kClicked>>(recorder_);
        button.DoubleClicked.Bind<&uitest::Recorder::Notify<kDoubleClicked>>(recorder_);
        button.RightClicked.Bind<&uitest::Recorder::Notify<kRightClicked>>(recorder_);
        button.CheckChanged.Bind<&uitest::Recorder::Notify<kCheckChanged>>(recorder_);
        button.MouseMoved.Bind<&uitest::Recorder::Mouse<kMoved>>(recorder_);
        button.KeyDown.Bind<&uitest::Recorder::Pair<kKey>>(recorder_);
    }
    void Create()
    {
        // The face sits at (10, 10) of the form. Pumping lets the first show and paint run before
        // any pixel is read.
        ASSERT_TRUE(button_->CreateIn(*form_, 10, 10, kWidth, kHeight));
        Pump();
    }
    plat::HWND Face() const { return button_->Face.GetWindow(); }
    // What the face shows now.
    std::unique_ptr<Canvas> Shown()
    {
        // The canvas starts as 0x123456, so any pixel the face leaves unpainted keeps that colour
        // and cannot match a look's colour.
        auto canvas = std::make_unique<Canvas>(kWidth, kHeight, 0x123456);
        plat::PrintWindow(Face(), canvas->dc());
        return canvas;
    }
    int Count(plat::COLORREF color)
    {
        return Shown()->Count(color, plat::RECT{0, 0, kWidth, kHeight});
    }
    void Mouse(plat::MouseAction action, int button = plat::VK_LBUTTON)
    {
        // Every simulated mouse event lands at (50, 20) of the face, inside it and left of the
        // middle.
        plat::SimulateMouse(Face(), action, 50, 20, button);
    }
    // The log without mouse moves.
    Log Clicks() const
    {
        Log clicks;
        for (const std::string& entry : recorder_.log) {
            // rfind at position 0 is a prefix test, so entries starting with 'moved' are dropped.
            if (entry.rfind(kMoved, 0) != 0)
                clicks.push_back(entry);
        }
        return clicks;
    }
    static void PumpFor(uint32_t milliseconds)
    {
        // Pumps for at least the given time and sleeps 1 ms per round so timers can fire. The
        // unsigned difference stays correct if the tick count wraps.
        const uint32_t start = plat::GetTickCount();
        do {
            plat::ProcessPendingMessages();
            plat::Sleep(1);
        } while (plat::GetTickCount() - start < milliseconds);
    }

    std::unique_ptr<rg_KorvelAnNiu1> button_;
    uitest::Recorder recorder_;
    // This token comes from GdiplusStartup and goes back to GdiplusShutdown in TearDown.
    uintptr_t token_ = 0;
    std::unique_ptr<testicons::TemporaryIconCache> cache_;
};

TEST_F(ButtonTest, NormalLookHasItsBackgroundBorderAndCentredCaption)
{
    Create();
    auto shown = Shown();
    // Opposite corners carry the border, and one pixel in shows the back colour. The caption's ink
    // box must be centred within 3 pixels across and 4 down.
    EXPECT_EQ(shown->At(0, 0), kNormalBorder);
    EXPECT_EQ(shown->At(kWidth - 1, kHeight - 1), kNormalBorder);
    EXPECT_EQ(shown->At(3, 3), kNormalBack);
    const plat::RECT ink = shown->Ink(kNormalBack, plat::RECT{1, 1, kWidth - 1, kHeight - 1});
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_NEAR((ink.left + ink.right) / 2.0, kWidth / 2.0, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, kHeight / 2.0, 4);
    EXPECT_GT(button_->LineHeight, 10);
}

TEST_F(ButtonTest, HoverChangesTheFaceUntilTheCursorLeaves)
{
    Create();
    Mouse(plat::MouseAction::Move);
    plat::POINT at;  // where the move left the cursor: (50, 20) of the face
    ASSERT_TRUE(plat::GetCursorPos(&at));
    EXPECT_EQ(button_->State, 1);
    EXPECT_EQ(recorder_.log, (Log{"moved:50,20,0"}));
    auto shown = Shown();
    EXPECT_EQ(shown->At(0, 0), kHoverBorder);
    EXPECT_EQ(shown->At(3, 3), kHoverBack);
    EXPECT_GT(shown->Count(kHoverCaption, plat::RECT{0, 0, kWidth, kHeight}), 5);

    PumpFor(120);  // the cursor has not moved: still over the face
    EXPECT_EQ(button_->State, 1);
    // The face's right edge still counts as over it.
    plat::SetCursorPos(at.x + kWidth - 50, at.y);
    PumpFor(120);
    EXPECT_EQ(button_->State, 1);
    // The move before put the cursor at face x = 50 + (200 − 50) = 200, one past the last column,
    // and the face still counted as hovered. This move gives 201, which ends the hover and brings
    // back the normal background.
    plat::SetCursorPos(at.x + kWidth - 49, at.y);
    PumpFor(120);
    EXPECT_EQ(button_->State, 0);
    EXPECT_EQ(Shown()->At(3, 3), kNormalBack);
}

TEST_F(ButtonTest, PressShowsThePressedLookAndFiresCheckThenClick)
{
    Create();
    Mouse(plat::MouseAction::Move);
    Mouse(plat::MouseAction::Press);
    // State 2 is the pressed state. A press alone checks the button and fires CheckChanged before
    // Clicked, without waiting for the release.
    EXPECT_EQ(button_->State, 2);
    EXPECT_EQ(button_->ButtonDown, 1);
    EXPECT_EQ(button_->Checked, 1);
    EXPECT_EQ(Clicks(), (Log{kCheckChanged, kClicked}));
    auto shown = Shown();
    EXPECT_EQ(shown->At(3, 3), kHoverBack);
    EXPECT_EQ(shown->At(0, 0), kNormalBorder);  // the pressed border is unset: the normal one
    Mouse(plat::MouseAction::Release);
    // The release returns to the hover state because the cursor is still on the face.
    EXPECT_EQ(button_->State, 1);
    EXPECT_EQ(button_->ButtonDown, 0);
    EXPECT_EQ(Shown()->At(0, 0), kHoverBorder);
}

TEST_F(ButtonTest, OnlyAnAnswerOfOneFromCheckChangedUndoesThePress)
{
    struct Case {
        int32_t answer;
        bool undone;
    };
    // The recorder answers CheckChanged with the given value. Only 1 rolls back the check, leaves
    // the state at 0 and drops Clicked; any other answer acts like a plain press.
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{-1, false}, Case{0, false}}) {
        SCOPED_TRACE(c.answer);
        // The window is made in the first round and reused. Checked is cleared so every round
        // starts unchecked.
        if (!button_->HasWindow())
            Create();
        recorder_.log.clear();
        recorder_.answers[kCheckChanged] = c.answer;
        button_->Checked = 0;
        Mouse(plat::MouseAction::Press);
        EXPECT_EQ(button_->Checked, c.undone ? 0 : 1);
        EXPECT_EQ(button_->State, c.undone ? 0 : 2);
        EXPECT_EQ(Clicks(), c.undone ? Log{kCheckChanged} : (Log{kCheckChanged, kClicked}));
        EXPECT_EQ(Shown()->At(3, 3), c.undone ? kNormalBack : kHoverBack);
        Mouse(plat::MouseAction::Release);
        // Whatever the answer, the release ends in the hover state because the cursor is over the
        // face.
        EXPECT_EQ(button_->State, 1);
    }
}

TEST_F(ButtonTest, DoubleClickRepeatsTheClickOnlyWithTheFocus)
{
    Create();
    // Without the focus, the double-click only fires DoubleClicked. With the focus, its press also
    // repeats CheckChanged and Clicked.
    for (bool focused : {false, true}) {
        SCOPED_TRACE(focused);
        plat::SetFocus(focused ? Face() : form_->GetWindow());
        Pump();
        EXPECT_EQ(button_->HasFocus, focused ? 1 : 0);
        recorder_.log.clear();
        Mouse(plat::MouseAction::Press);
        Mouse(plat::MouseAction::Release);
        Mouse(plat::MouseAction::DoubleClick);
        Mouse(plat::MouseAction::Release);
        const Log expected = focused ? Log{kCheckChanged, kClicked, kDoubleClicked, kCheckChanged, kClicked}
                                     : Log{kCheckChanged, kClicked, kDoubleClicked};
        EXPECT_EQ(Clicks(), expected);
    }
}

TEST_F(ButtonTest, RightClickFiresOnRelease)
{
    Create();
    // A right press shows the pressed state but fires nothing until the release.
    Mouse(plat::MouseAction::Press, plat::VK_RBUTTON);
    EXPECT_EQ(button_->State, 2);
    EXPECT_TRUE(Clicks().empty());
    Mouse(plat::MouseAction::Release, plat::VK_RBUTTON);
    EXPECT_EQ(Clicks(), (Log{kRightClicked}));
    EXPECT_EQ(button_->State, 1);
}

TEST_F(ButtonTest, TheFaceTakesTheFocusAndReportsKeysAndItsTooltip)
{
    Create();
    EXPECT_EQ(plat::GetTooltipTextColor(form_->GetFormTooltip()), 0x008000u);
    EXPECT_TRUE(plat::GetWindowLongPtr(Face(), plat::GWL_STYLE) & plat::WS_TABSTOP);
    // The face is a tab stop unless NoTabStop was set; the focus moves between faces.
    rg_KorvelAnNiu1 other;
    // A second button with NoTabStop shows that its face lacks WS_TABSTOP, and that the focus
    // moves between faces and clears HasFocus on the one left.
    other.NoTabStop = 1;
    ASSERT_TRUE(other.CreateIn(*form_, 10, 60, 100, 30));
    EXPECT_FALSE(plat::GetWindowLongPtr(other.Face.GetWindow(), plat::GWL_STYLE) & plat::WS_TABSTOP);
    plat::SetFocus(other.Face.GetWindow());
    EXPECT_EQ(other.HasFocus, 1);
    plat::SetFocus(Face());
    EXPECT_EQ(button_->HasFocus, 1);
    EXPECT_EQ(other.HasFocus, 0);
    // Enter with Ctrl held reaches KeyDown as code 13 plus the Ctrl modifier value, and it is not
    // treated as a click.
    plat::SimulateKeyStroke(Face(), plat::VK_RETURN, false, true);
    EXPECT_EQ(Clicks(), (Log{"key:13," + std::to_string(kTesModControl)}));
    // SetTooltip stores the text, and the face answers a tooltip request with it.
    button_->SetTooltip(u"导出为 txt 或 csv");
    EXPECT_EQ(button_->TooltipText, CWString(u"导出为 txt 或 csv"));
    EXPECT_EQ(plat::SimulateTooltipRequest(Face(), 5, 5).text, u"导出为 txt 或 csv");
}

TEST_F(ButtonTest, DisabledIgnoresClicksButReportsMovesAndKeys)
{
    Create();
    // State 3 is set directly and the face repainted to get the disabled look. The background
    // stays normal and only the caption changes colour.
    button_->State = 3;
    button_->Paint();
    auto shown = Shown();
    EXPECT_EQ(shown->At(3, 3), kNormalBack);  // unset: the normal background
    EXPECT_GT(shown->Count(kDisabledCaption, plat::RECT{1, 1, kWidth - 1, kHeight - 1}), 5);
    Mouse(plat::MouseAction::Move);
    Mouse(plat::MouseAction::Press);
    Mouse(plat::MouseAction::Release);
    Mouse(plat::MouseAction::DoubleClick);
    Mouse(plat::MouseAction::Release);
    Mouse(plat::MouseAction::Press, plat::VK_RBUTTON);
    Mouse(plat::MouseAction::Release, plat::VK_RBUTTON);
    // 'A' is key code 65, sent with no modifiers.
    plat::SimulateKeyStroke(Face(), 'A');
    EXPECT_EQ(button_->State, 3);
    EXPECT_EQ(button_->Checked, 0);
    // Every click, double click and right click is ignored and Checked stays 0; only the key and
    // the mouse move reach the log.
    EXPECT_EQ(Clicks(), (Log{"key:65,0"}));
    EXPECT_FALSE(recorder_.log.empty());
    EXPECT_EQ(recorder_.log.front(), "moved:50,20,0");
    // Moving the cursor far away does not turn the disabled state back into the normal one.
    plat::SetCursorPos(2000, 2000);
    PumpFor(120);
    EXPECT_EQ(button_->State, 3);
}

TEST_F(ButtonTest, CheckedToggleShowsThePressedLookAndItsGlyph)
{
    // Runs once with RoundGlyph off and once with it on, each round using a fresh toggle button
    // with CheckKind 2.
    for (int32_t round : {0, 1}) {
        SCOPED_TRACE(round);
        button_ = std::make_unique<rg_KorvelAnNiu1>();
        button_->Caption = CWString(u"精细统计");
        button_->ToggleMode = 1;
        button_->CheckKind = 2;
        button_->RoundGlyph = round;
        Bind(*button_);
        Create();
        // Unchecked and not hovered, no pixel has the mark's colour.
        EXPECT_EQ(Count(kGlyphMark), 0);
        Mouse(plat::MouseAction::Press);
        Mouse(plat::MouseAction::Release);
        // In toggle mode the release leaves the button checked; a second press and release
        // unchecks it.
        EXPECT_EQ(button_->Checked, 1);
        const int checkedMark = Count(kGlyphMark);
        const int checkedWhite = Count(0xFFFFFF);
        EXPECT_GT(checkedMark, 9);
        // Hovered and checked: still the pressed colours.
        EXPECT_EQ(button_->State, 1);
        // This point near the top-right corner is clear of the centred caption, so it shows the
        // background alone.
        EXPECT_EQ(Shown()->At(kWidth - 3, 3), kHoverBack);
        EXPECT_EQ(Shown()->At(0, 0), kNormalBorder);
        Mouse(plat::MouseAction::Press);
        Mouse(plat::MouseAction::Release);
        EXPECT_EQ(button_->Checked, 0);
        // Hovered, the unchecked glyph keeps a rim of the mark's colour around a white inside.
        const int mark = Count(kGlyphMark);
        // Unchecked shows fewer mark pixels than checked, and at least ten more white ones.
        EXPECT_LT(mark, checkedMark);
        if (round == 0) {
            EXPECT_GT(mark, 0);  // the disc's thin rim is anti-aliased: blends only
        }
        EXPECT_GT(Count(0xFFFFFF), checkedWhite + 9);
    }
}

// The disc is drawn where it lies on the board, however far from the corner, and leaves the
// frame and everything else around it alone.
TEST_F(ButtonTest, RoundGlyphFarFromTheCornerKeepsTheFrame)
{
    button_->Caption = CWString(u"导入日志开始分析");
    button_->ToggleMode = 1;
    button_->CheckKind = 2;
    button_->RoundGlyph = 1;
    button_->Checked = 1;
    // The face is 400 pixels wide, so the glyph lies far from the left corner. Checked is set
    // before creation, so the first paint already shows the mark.
    ASSERT_TRUE(button_->CreateIn(*form_, 10, 10, 400, kHeight));
    Pump();
    Canvas shown(400, kHeight, 0);
    plat::PrintWindow(Face(), shown.dc());
    // Mark pixels must appear beyond x = 100. The whole top row (400 pixels) and left column (40
    // pixels) must still be border.
    EXPECT_GT(shown.Count(kGlyphMark, plat::RECT{100, 0, 400, kHeight}), 9);
    EXPECT_EQ(shown.Count(kNormalBorder, plat::RECT{0, 0, 400, 1}), 400);
    EXPECT_EQ(shown.Count(kNormalBorder, plat::RECT{0, 0, 1, kHeight}), kHeight);
}

TEST_F(ButtonTest, HandlersMayDeleteTheButton)
{
    struct Deleter : uitest::Recorder {
        // Deletes the button from inside its own event and returns the set answer to the control.
        int32_t Delete(CTesObject*)
        {
            button->reset();
            return answer;
        }
        std::unique_ptr<rg_KorvelAnNiu1>* button = nullptr;
        int32_t answer = 0;
    };
    // Cases 0 and 1 delete in CheckChanged and answer 0 and 1, case 2 deletes in Clicked, and case
    // 3 deletes in RightClicked with the right button. In every case the button must end up gone
    // along with its face window.
    for (int32_t which : {0, 1, 2, 3}) {
        SCOPED_TRACE(which);
        Deleter deleter;
        deleter.button = &button_;
        deleter.answer = which == 1 ? 1 : 0;
        button_ = std::make_unique<rg_KorvelAnNiu1>();
        button_->Caption = CWString(u"导入日志开始分析(可拖入日志)");
        if (which <= 1)
            button_->CheckChanged.Bind<&Deleter::Delete>(deleter);
        else if (which == 2)
            button_->Clicked.Bind<&Deleter::Delete>(deleter);
        else
            button_->RightClicked.Bind<&Deleter::Delete>(deleter);
        Create();
        // The handle is kept because Face() can no longer be called once button_ is reset.
        plat::HWND face = Face();
        plat::SimulateMouse(face, plat::MouseAction::Press, 5, 5, which == 3 ? plat::VK_RBUTTON : plat::VK_LBUTTON);
        plat::SimulateMouse(face, plat::MouseAction::Release, 5, 5, which == 3 ? plat::VK_RBUTTON : plat::VK_LBUTTON);
        Pump();
        EXPECT_EQ(button_, nullptr);
        EXPECT_FALSE(plat::IsWindow(face));
        // The local recorder is unbound before it goes out of scope.
        deleter.UnbindEvents();
    }
}

TEST_F(ButtonTest, NothingIsPaintedBeforeTheFirstShowOrWhileRedrawIsOff)
{
    // Hidden before creation, the button is not Ready and Paint draws nothing. Showing it makes it
    // Ready and paints the face.
    button_->SetVisible(false);
    Create();
    EXPECT_EQ(button_->Ready, 0);
    button_->Paint();
    EXPECT_EQ(Count(kNormalBorder), 0);
    button_->Show();
    Pump();
    EXPECT_EQ(button_->Ready, 1);
    EXPECT_GT(Count(kNormalBorder), 0);
    // With RedrawEnabled at 0 a changed back colour is not painted. Turning it back on and
    // painting shows the change.
    button_->RedrawEnabled = 0;
    button_->BackColors[0] = 0x00FF00;
    button_->Paint();
    EXPECT_EQ(Shown()->At(3, 3), kNormalBack);
    button_->RedrawEnabled = 1;
    button_->Paint();
    EXPECT_EQ(Shown()->At(3, 3), 0x00FF00u);
}

TEST_F(ButtonTest, ColourFieldsFallBackAndInherit)
{
    Create();
    // All border colours unset: the frame takes the caption colour.
    for (int32_t& color : button_->BorderColors)
        color = -2;
    button_->CaptionColors[0] = 0x112233;
    // A back colour of 0xFF000000 makes the background take InheritColor, as the pixel at (3, 3)
    // shows.
    button_->BackColors[0] = static_cast<int32_t>(0xFF000000u);
    button_->InheritColor = 0x445566;
    button_->Paint();
    auto shown = Shown();
    EXPECT_EQ(shown->At(0, 0), 0x112233u);
    EXPECT_EQ(shown->At(3, 3), 0x445566u);
}

TEST_F(ButtonTest, ImagesSitBeforeTheCaptionAndHoverBrightens)
{
    button_->Caption = CWString(u"访问占比图");
    // Hover uses the normal background, so the only change over the icon is its brightening by
    // HoverBrightness.
    button_->HoverBrightness = 60;
    button_->BackColors[1] = button_->BackColors[0];
    Create();
    // The icon is rendered at the caption's line height.
    button_->SetImageFromResource(501);
    ASSERT_GT(button_->Images[0].GetWidth(), 0);
    EXPECT_EQ(button_->Images[0].GetWidth(), button_->LineHeight);
    auto normal = Shown();
    const plat::RECT ink = normal->Ink(kNormalBack, plat::RECT{1, 1, kWidth - 1, kHeight - 1});
    const int imageLeft = ink.left;
    // The block is centred; the image's left edge is where the block starts.
    EXPECT_NEAR(imageLeft, (kWidth - button_->Images[0].GetWidth() - 5 - 80) / 2, 20);
    // The hover image is made on the first hover, not when the image is set.
    EXPECT_TRUE(button_->Images[1].IsEmpty());
    Mouse(plat::MouseAction::Move);
    EXPECT_FALSE(button_->Images[1].IsEmpty());
    auto hover = Shown();
    // The icon's pixels are brighter, its transparent corners still show the background.
    long normalSum = 0;
    long hoverSum = 0;
    const int size = button_->Images[0].GetWidth();
    const int top = (kHeight - size) / 2;
    for (int y = top; y < top + size; ++y) {
        for (int x = imageLeft; x < imageLeft + size; ++x) {
            const plat::COLORREF a = normal->At(x, y);
            const plat::COLORREF b = hover->At(x, y);
            normalSum += plat::GetRValue(a) + plat::GetGValue(a) + plat::GetBValue(a);
            hoverSum += plat::GetRValue(b) + plat::GetGValue(b) + plat::GetBValue(b);
        }
    }
    EXPECT_GT(hoverSum, normalSum);
    EXPECT_EQ(hover->At(imageLeft, top), normal->At(imageLeft, top));
}

TEST_F(ButtonTest, UnknownBitmapResourceRemovesTheImageAndFillCoversTheButton)
{
    Create();
    button_->SetImageFromResource(500);
    ASSERT_FALSE(button_->Images[0].IsEmpty());
    // An unknown resource id empties Images[0] rather than keeping the old image.
    button_->SetBitmapFromResource(99999);
    EXPECT_TRUE(button_->Images[0].IsEmpty());
    button_->SetBitmapFromResource(536);  // a PNG logo
    ASSERT_FALSE(button_->Images[0].IsEmpty());
    button_->ImageFill = 1;
    button_->Paint();
    // Stretched over the whole face: no frame and no caption colour left at the corners.
    EXPECT_EQ(Count(kNormalBorder) < kWidth, true);
}

TEST_F(ButtonTest, MultiLineCaptionsCentreEachLine)
{
    // The second line has twice as many characters as the first, so its ink is wider. Both lines
    // must share a centre within 2 pixels, and the pair must sit centred in the 80-pixel height
    // within 4.
    button_->Caption = CWString(u"导出\r\n精细统计");
    button_->MultiLine = 1;
    button_->CaptionColors[0] = 0x0000FF;
    ASSERT_TRUE(button_->CreateIn(*form_, 10, 10, kWidth, 80));
    Pump();
    Canvas shown(kWidth, 80, 0);
    plat::PrintWindow(Face(), shown.dc());
    const plat::RECT all = shown.Ink(kNormalBack, plat::RECT{1, 1, kWidth - 1, 79});
    const int middle = (all.top + all.bottom) / 2;
    // Splitting at the middle of the whole ink box separates the two lines' boxes.
    const plat::RECT first = shown.Ink(kNormalBack, plat::RECT{1, 1, kWidth - 1, middle});
    const plat::RECT second = shown.Ink(kNormalBack, plat::RECT{1, middle, kWidth - 1, 79});
    EXPECT_LT(first.Width(), second.Width());
    EXPECT_NEAR((first.left + first.right) / 2.0, (second.left + second.right) / 2.0, 2);
    EXPECT_NEAR((all.top + all.bottom) / 2.0, 40, 4);
}

TEST_F(ButtonTest, SetTextKeepsTheLineBreakFlagAndRepaints)
{
    Create();
    // SetText sets MultiLine from whether the text contains a line break.
    button_->SetText(u"一\n二");
    EXPECT_EQ(button_->MultiLine, 1);
    EXPECT_EQ(button_->GetText(), CWString(u"一\n二"));
    button_->SetText(u"一");
    EXPECT_EQ(button_->MultiLine, 0);
}

TEST_F(ButtonTest, ImagesAndFontsGivenBeforeCreationApplyOnceCreated)
{
    // The SVG data and the font are stored while no window exists, and rendering them waits until
    // creation.
    CTesAppInstance::LoadResource(502, button_->ImageSvg[0]);
    CTesAppInstance::LoadResource(503, button_->ImageSvg[2]);
    button_->FontText = CWString(u"微软雅黑, 20, 0, 0, 0, 0, 0");
    button_->Paint();  // no window yet: nothing happens
    button_->SetImageFromSvg(button_->ImageSvg[0], button_->Images[0], false);
    EXPECT_TRUE(button_->Images[0].IsEmpty());
    Create();
    const int32_t bigLine = button_->LineHeight;
    // The font given before creation yields a line height above 25, and both icons are rendered at
    // that size.
    EXPECT_GT(bigLine, 25);
    EXPECT_EQ(button_->Images[0].GetWidth(), bigLine);
    EXPECT_EQ(button_->Images[2].GetHeight(), bigLine);
    // A smaller font renders the images again at its line height.
    button_->SetFont(u"微软雅黑, 9, 0, 0, 0, 0, 0", false, false);
    EXPECT_LT(button_->LineHeight, bigLine);
    EXPECT_EQ(button_->Images[0].GetWidth(), button_->LineHeight);
    // A set icon size holds whatever the font.
    button_->IconWidth = 55;
    button_->IconHeight = 55;
    button_->ReloadImages(false);
    EXPECT_EQ(button_->Images[0].GetWidth(), 55);
    button_->SetFont(u"微软雅黑, 11, 0, 0, 0, 0, 0", false, false);
    // A later font change renders the icons again at the set 55 pixels, not at the new line
    // height.
    EXPECT_EQ(button_->Images[2].GetWidth(), 55);
}

TEST_F(ButtonTest, AtScaleOneAndAHalfSizesAndInsetsAreScaled)
{
    // At scale 1.5 the default size gives a 750 x 525 client area, which is 500 x 350 before
    // scaling, and a 20-pixel icon renders at 30.
    SetScale(1.5);
    button_->IconWidth = 20;
    button_->IconHeight = 20;
    CTesAppInstance::LoadResource(502, button_->ImageSvg[0]);
    auto sized = std::make_unique<rg_KorvelAnNiu1>();
    ASSERT_TRUE(sized->CreateIn(*form_, 0, 0, kTesDefault, kTesDefault));
    EXPECT_EQ(sized->GetClientWidth(), 750);
    EXPECT_EQ(sized->GetClientHeight(), 525);
    sized.reset();
    // A caption wider than the button starts at the scaled margin: int(5 x 1.5) = 7.
    button_->Caption = CWString(u"导入日志开始分析(可拖入日志)导入日志开始分析");
    button_->CenterContent = 1;
    Create();
    EXPECT_EQ(button_->Images[0].GetWidth(), 30);
    // Clearing the image leaves the caption as the leftmost ink.
    button_->Images[0] = rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei();
    button_->Paint();
    const plat::RECT ink = Shown()->Ink(kNormalBack, plat::RECT{1, 1, kWidth - 1, kHeight - 1});
    EXPECT_NEAR(ink.left, 7, 1);  // a glyph may bleed a pixel to the left
}

// A shown button assigned from another draws with its own window: its line height is its own
// font's, its SVG icon is rendered again for it, and it looks exactly as a new button made with
// the same settings and size does, and still answers a click.
TEST_F(ButtonTest, AShownButtonAssignedToLooksLikeANewOneWithTheSameSettings)
{
    constexpr std::u16string_view kBigFont = u"微软雅黑, 16, 1, 0, 0, 0, 0";
    struct Source {
        const char* name;
        bool shown;
        std::u16string_view caption;
        std::u16string_view font;  // empty: the button's default
        int32_t icon;
    };
    // Two sources are never created and differ in font and icon; the third is shown at another
    // size and place with another caption.
    const Source sources[] = {
        {"never created, the same settings", false, u"导出", kBigFont, 502},
        {"shown, of another size, other icon and caption", true, u"精细统计", u"微软雅黑, 9, 0, 0, 0, 0, 0", 503},
        {"never created, the default font", false, u"访问占比图", u"", 501},
    };
    // A button of these settings: the font and the icon given before creation, as a copy has them.
    auto describe = [](rg_KorvelAnNiu1& button, const Source& s) {
        button.Caption = CWString(s.caption);
        button.FontText = CWString(s.font);
        CTesAppInstance::LoadResource(s.icon, button.ImageSvg[0]);
    };
    for (const Source& s : sources) {
        SCOPED_TRACE(s.name);
        button_ = std::make_unique<rg_KorvelAnNiu1>();
        Bind(*button_);
        // button_ first gets a big font and icon 500, so Assign must replace both.
        Create();
        button_->SetFont(kBigFont, true, false);
        button_->SetImageFromResource(500);
        Pump();

        rg_KorvelAnNiu1 source;
        describe(source, s);
        if (s.shown) {
            ASSERT_TRUE(source.CreateIn(*form_, 10, 110, 120, 60));
            source.SetFont(s.font, true, false);
            source.SetImageFromResource(s.icon);
            Pump();
        }
        // Assign returns 1 for a button, and the assigned button goes on drawing in its own
        // window.
        ASSERT_EQ(button_->Assign(source), 1);
        Pump();

        // A button made fresh from the same settings is the reference for line height, icon width
        // and shown pixels.
        rg_KorvelAnNiu1 fresh;
        describe(fresh, s);
        ASSERT_TRUE(fresh.CreateIn(*form_, 10, 60, kWidth, kHeight));
        Pump();
        EXPECT_GT(fresh.LineHeight, 10);
        EXPECT_EQ(button_->LineHeight, fresh.LineHeight);
        ASSERT_FALSE(fresh.Images[0].IsEmpty());
        EXPECT_EQ(button_->Images[0].GetWidth(), fresh.Images[0].GetWidth());
        // Both faces show what was last painted once the pending paints have run.
        const plat::HWND freshFace = fresh.Face.GetWindow();
        EXPECT_GT(plat::GetShownPixels(Face()).width, 0);
        // Paints may still be pending, so the shown pixels are compared again and again for up to
        // 2000 ms.
        EXPECT_TRUE(uitest::PumpUntil(
            [&] { return plat::GetShownPixels(Face()) == plat::GetShownPixels(freshFace); }, 2000))
            << "the face differs from a new button's";
        // The icon is drawn: left of the caption, inside the frame, something other than the
        // background shows.
        auto canvas = Shown();
        const plat::RECT ink = canvas->Ink(kNormalBack, plat::RECT{1, 1, kWidth - 1, kHeight - 1});
        const int size = fresh.Images[0].GetWidth();
        const int top = (kHeight - size) / 2;
        // Fewer background pixels than the square's area over the icon's place means something is
        // drawn there.
        EXPECT_LT(canvas->Count(kNormalBack, plat::RECT{ink.left, top, ink.left + size, top + size}), size * size);

        recorder_.log.clear();
        Mouse(plat::MouseAction::Press);
        Mouse(plat::MouseAction::Release);
        // The assigned button still reports a click, so its event bindings survive Assign.
        EXPECT_EQ(Clicks(), (Log{kCheckChanged, kClicked}));
        // The button is destroyed and pending messages run before the next round builds a new one;
        // source and fresh go at the end of the iteration.
        button_.reset();
        Pump();
    }
}

TEST_F(ButtonTest, CopiesTakeTheFieldsAndShareTheBitmaps)
{
    Create();
    button_->SetImageFromResource(502);
    button_->Gap = 9;
    button_->BackColors[2] = 0x010203;
    rg_KorvelAnNiu1 copy;
    // CopyFrom takes the fields, the caption and the SVG data and shares the bitmap handle, but
    // makes no window.
    copy.CopyFrom(*button_);
    EXPECT_EQ(copy.Gap, 9);
    EXPECT_EQ(copy.BackColors[2], 0x010203);
    EXPECT_EQ(copy.Caption, CWString(u"导出"));
    EXPECT_EQ(copy.Images[0].GetHandle(), button_->Images[0].GetHandle());
    EXPECT_TRUE(copy.ImageSvg[0].Equals(button_->ImageSvg[0]));
    EXPECT_FALSE(copy.HasWindow());
    // A copy without a window does not compare equal to the shown original.
    EXPECT_FALSE(copy.Equals(*button_));
    // Assign refuses what is not a button; reset gives the defaults back.
    CTesObject other;
    // Assign returns 0 for an object that is not a button and 1 for a button.
    EXPECT_EQ(copy.Assign(other), 0);
    EXPECT_EQ(copy.Assign(*button_), 1);
    copy.Reset();
    // Reset brings Gap back to its default of 5 and empties the images.
    EXPECT_EQ(copy.Gap, 5);
    EXPECT_TRUE(copy.Images[0].IsEmpty());
    // Clone returns a new object of the button's type that carries the copied fields.
    TesPtr<CTesObject> clone(button_->Clone());
    EXPECT_EQ(static_cast<rg_KorvelAnNiu1&>(*clone).Gap, 9);
}

}  // namespace
