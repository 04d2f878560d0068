// The owner-drawn scroll bar on real windows of the offscreen platform: mouse, wheel and timer
// messages go to its face, and the events it raises and the pixels it shows are checked.
#include "drawing/scroll_bar.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/application.h"
#include "base/stream.h"
#include "base/ui_fixture.h"
#include "drawing/dpi_scale.h"
#include "platform/gdi_canvas.h"
#include "platform/system/clock.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"
#include "support/test_input.h"
#include "platform/window/tooltip.h"
#include "platform/window/window.h"

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelGunDongTiao1;
using rg_tessur_MFCJieMian_base::rg_timer;

namespace {

// Colours compared against captured pixels: the track's background, the box fill, the normal
// outline, and the outline of a pressed box or a held thumb.
constexpr plat::COLORREF kTrack = 0xECECEC;
constexpr plat::COLORREF kFill = 0xEEF5FF;
constexpr plat::COLORREF kPen = 0xB99D7F;
constexpr plat::COLORREF kHotPen = 0x8050FF;

// Labels the recorder writes before each event's arguments, so log entries read like position:18
// or down:26,8,0.
inline constexpr char kPosition[] = "position";
inline constexpr char kDown[] = "down";
inline constexpr char kUp[] = "up";
inline constexpr char kDragEnded[] = "dragEnded";

// A horizontal bar 300 × 17 (a vertical one 17 × 300) in the fixture's form: boxes of 17, a
// track of 264, 100 positions and a thumb of 17 moving 247 / 99 = 2.49 pixels per position.
class ScrollBarTest : public uitest::UiFixture {
protected:
    static constexpr int kLength = 300;
    static constexpr int kThickness = 17;

    // The scale is fixed at 1 before any bar exists, so every measure is in plain pixels; the bar
    // is bound to the recorder before creation, so its first-size report is caught.
    void SetUp() override
    {
        UiFixture::SetUp();
        UseScale(1.0);
        bar_ = std::make_unique<rg_KorvelGunDongTiao1>();
        Bind(*bar_);
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the bar first, then the scale, then the
        // fixture.
        bar_.reset();
        UseScale(0);
        UiFixture::TearDown();
    }
    // 0 goes back to the screen's factor.
    static void UseScale(double factor)
    {
        // ResetDpiScaleForTesting has to follow the factor change, or cached measures would keep
        // the previous scale.
        SetTesUiScaleFactorForTesting(factor);
        rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
    }

    void Bind(rg_KorvelGunDongTiao1& bar)
    {
        // Binds all four events the bar raises to the shared recorder, so a single log shows their
        // order across kinds.
        bar.PositionChanged.Bind<&uitest::Recorder::One<kPosition>>(recorder_);
        bar.MouseDown.Bind<&uitest::Recorder::Mouse<kDown>>(recorder_);
        bar.MouseUp.Bind<&uitest::Recorder::Mouse<kUp>>(recorder_);
        bar.DragEnded.Bind<&uitest::Recorder::Notify<kDragEnded>>(recorder_);
    }
    void Create(bool vertical = false)
    {
        // Vertical must be set before CreateIn, because the first size measures along the height
        // for a vertical bar; the log is cleared after the pump, so tests see only what their own
        // actions raise.
        bar_->Vertical = vertical ? 1 : 0;
        ASSERT_TRUE(bar_->CreateIn(*form_, 10, 10, vertical ? kThickness : kLength, vertical ? kLength : kThickness));
        Pump();
        recorder_.log.clear();
    }

    // The face is the child window that receives mouse input and paints the bar; all input and
    // capture go through it.
    plat::HWND Face() const { return bar_->Face.GetWindow(); }
    // Face coordinates of a point `along` the bar, in the middle of its thickness.
    int X(int along) const { return bar_->Vertical ? kThickness / 2 : along; }
    // Only the coordinate along the bar varies; the one across stays at 17 / 2 = 8.
    int Y(int along) const { return bar_->Vertical ? along : kThickness / 2; }

    // The left button goes down on the face and stays down for the repeat timer to see.
    void Press(int along)
    {
        // The simulated press alone does not change the key state, so the button is marked down as
        // well, for the repeat timer's check of whether it is still held.
        plat::SimulateMouse(Face(), plat::MouseAction::Press, X(along), Y(along), plat::VK_LBUTTON);
        plat::SetKeyStateForTesting(plat::VK_LBUTTON, true);
    }
    void MoveTo(int along) { plat::SimulateMouse(Face(), plat::MouseAction::Move, X(along), Y(along), 0); }
    void Release(int along)
    {
        // The key state goes up before the release message, so the handler and the next tick both
        // see the button released.
        plat::SetKeyStateForTesting(plat::VK_LBUTTON, false);
        plat::SimulateMouse(Face(), plat::MouseAction::Release, X(along), Y(along), plat::VK_LBUTTON);
    }
    // One tick of the repeat timer, as its window timer delivers it.
    void Tick() { plat::SendMessage(bar_->RepeatTimer.GetWindow(), plat::WM_TIMER, rg_timer::kTimerId, 0); }

    // Returns the log and leaves it empty, so each check sees only the entries since the last one.
    std::vector<std::string> TakeLog() { return std::exchange(recorder_.log, {}); }

    // What the face shows now.
    std::unique_ptr<testgdi::Canvas> Shown() const
    {
        // PrintWindow draws the face into an offscreen canvas of the face's size, giving the
        // pixels it currently shows.
        auto canvas = std::make_unique<testgdi::Canvas>(bar_->Face.GetWidth(), bar_->Face.GetHeight(), 0);
        plat::PrintWindow(Face(), canvas->dc());
        return canvas;
    }
    plat::COLORREF ShownAt(const testgdi::Canvas& canvas, int along, int across) const
    {
        // Swaps the axes for a vertical bar, so callers can always speak of along and across.
        return bar_->Vertical ? canvas.At(across, along) : canvas.At(along, across);
    }
    // The first and last pixel along the track, in the middle of the thickness, that is not track.
    std::pair<int, int> ShownThumb() const
    {
        // Scans from 17 up to 282 along the middle row. The thumb is taken as the first and last
        // pixel that is not track colour; if every pixel is track, the result is -1, -1.
        auto canvas = Shown();
        int first = -1;
        int last = -1;
        for (int along = kThickness; along < kLength - kThickness; ++along) {
            if (ShownAt(*canvas, along, kThickness / 2) == kTrack)
                continue;
            if (first < 0)
                first = along;
            last = along;
        }
        return {first, last};
    }

    std::unique_ptr<rg_KorvelGunDongTiao1> bar_;
    uitest::Recorder recorder_;
};

TEST_F(ScrollBarTest, FirstSizeMeasuresAndPaintsAndReportsPositionOne)
{
    rg_KorvelGunDongTiao1& bar = *bar_;
    ASSERT_TRUE(bar.CreateIn(*form_, 10, 10, kLength, kThickness));
    // CreateIn is called directly here rather than through Create, so the position:1 report from
    // the first size is still in the log.
    EXPECT_EQ(recorder_.log, (std::vector<std::string>{"position:1"}));
    EXPECT_EQ(bar.Length, kLength);
    EXPECT_EQ(bar.BoxSize, kThickness);
    EXPECT_EQ(bar.ThumbLength, kThickness);
    EXPECT_EQ(bar.ThumbStart, kThickness + 1);
    EXPECT_DOUBLE_EQ(bar.PixelsPerStep, 247.0 / 99);
    // Only the face is shown and the board stays hidden, and each carries its own fixed control
    // id.
    EXPECT_FALSE(bar.Board.IsVisible());
    EXPECT_TRUE(bar.Face.IsVisible());
    EXPECT_EQ(bar.Face.GetWidth(), kLength);
    EXPECT_EQ(plat::GetDlgCtrlID(bar.Board.GetWindow()), rg_KorvelGunDongTiao1::kBoardId);
    EXPECT_EQ(plat::GetDlgCtrlID(bar.Face.GetWindow()), rg_KorvelGunDongTiao1::kFaceId);

    // The pump lets the pending paint run before the pixels are read.
    Pump();
    auto shown = Shown();
    EXPECT_EQ(shown->At(0, 8), kPen);                  // first box's border
    // The inner square is inset 17 / 5.33 ≈ 3 pixels, so pixel 3 is outline while pixel 1 between
    // the two squares is fill.
    EXPECT_EQ(shown->At(3, 8), kPen);                  // its inner square, inset 17 / 5.33
    EXPECT_EQ(shown->At(1, 8), kFill);
    EXPECT_EQ(shown->At(kLength - 1, 8), kPen);        // second box's border
    EXPECT_EQ(shown->At(kThickness, 8), kTrack);       // the gap before the thumb
    // At position 1 the thumb covers pixels 18 to 34, its 17 pixels starting just past the first
    // box.
    EXPECT_EQ(ShownThumb(), std::make_pair(18, 34));
}

TEST_F(ScrollBarTest, TipOnBothPaintersAndTheFormsTipColour)
{
    Create();
    plat::HWND tooltip = form_->GetFormTooltip();
    EXPECT_EQ(plat::GetToolText(tooltip, Face()), u"单击空白处可以定位该位置，右击方框可以定位到开头或末尾");
    // The board and the face carry the same tip text, so hovering either shows it.
    EXPECT_EQ(plat::GetToolText(tooltip, bar_->Board.GetWindow()), plat::GetToolText(tooltip, Face()));
    EXPECT_EQ(plat::GetTooltipTextColor(tooltip), 0x008000u);
}

TEST_F(ScrollBarTest, DefaultSizeIsFiveHundredByThreeHundredFifty)
{
    // kTesDefault in both sizes gives the default client size of 500 × 350 at scale 1.
    ASSERT_TRUE(bar_->CreateIn(*form_, 0, 0, kTesDefault, kTesDefault));
    EXPECT_EQ(bar_->GetClientWidth(), 500);
    EXPECT_EQ(bar_->GetClientHeight(), 350);
}

TEST_F(ScrollBarTest, ScaleWidensTheDefaultSizeAndTheShareOfAPosition)
{
    UseScale(1.5);
    // At 1.5 the default grows to 750 × 525.
    ASSERT_TRUE(bar_->CreateIn(*form_, 0, 0, kTesDefault, kTesDefault));
    EXPECT_EQ(bar_->GetClientWidth(), 750);
    EXPECT_EQ(bar_->GetClientHeight(), 525);
    bar_->Maximum = 10;
    bar_->Move(kTesDefault, kTesDefault, kLength, kThickness);
    // The share per position is 5 × 1.5 = 7.5, truncated to 7, so ten positions leave a thumb of
    // 264 - 70 = 194.
    EXPECT_EQ(bar_->ThumbLength, 264 - 10 * 7);  // 5 × 1.5 truncated
}

TEST_F(ScrollBarTest, DraggedThumbFollowsTheCursorAndReportsEachChangeOnce)
{
    Create();
    // Pixel 26 lies on the thumb at 18 to 34, so the press marks the thumb hot, starts a drag and
    // starts the repeat timer.
    Press(26);  // on the thumb
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"down:26,8,0"}));
    EXPECT_EQ(bar_->HotPart, rg_KorvelGunDongTiao1::kHotThumb);
    EXPECT_EQ(bar_->Dragging, 1);
    EXPECT_TRUE(bar_->RepeatTimer.IsRunning());

    // 40 pixels are 16.03 positions, so 17 further.
    MoveTo(66);
    // Positions are worked out only on a tick, not on the move itself; the target is 1 + 17 = 18.
    Tick();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"position:18"}));
    Pump();
    EXPECT_EQ(ShownThumb(), std::make_pair(18 + 42, 34 + 42));  // 17 × 2.49 = 42.4
    EXPECT_EQ(Shown()->At(62, 0), kHotPen);                       // the held thumb is highlighted
    Tick();
    Tick();
    EXPECT_TRUE(TakeLog().empty());  // no move, no paint and no report

    // The drag target is counted from the press point and the position at the press, not from the
    // last tick, so moving back before the press lands below 1 and is held at 1.
    MoveTo(16);  // 10 pixels back before the press: 5 positions below its start
    Tick();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"position:1"}));
    // 774 pixels past the press is far more than 99 positions, so the target is held at 100.
    MoveTo(kLength + 500);  // far beyond the bar: the last position
    Tick();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"position:100"}));
    Pump();
    // The last position puts the thumb at 18 + 247 = 265, ending at 281 where the track ends.
    EXPECT_EQ(ShownThumb(), std::make_pair(265, 281));

    // The release logs at once, but the drag only ends on the next tick, when the timer sees the
    // button up.
    Release(kLength + 500);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"up:800,8,0"}));
    Tick();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"dragEnded"}));
    EXPECT_FALSE(bar_->RepeatTimer.IsRunning());
    EXPECT_EQ(bar_->Dragging, 0);
    EXPECT_EQ(bar_->ButtonHeld, 0);
    Pump();
    // Row 0 is the thumb's outline, now drawn in the normal colour instead of the hot one.
    EXPECT_EQ(Shown()->At(267, 0), kPen);  // back to the plain thumb
}

TEST_F(ScrollBarTest, TheRepeatTimerItselfFollowsTheDrag)
{
    Create();
    Press(26);
    // The repeat timer runs every 30 ms while the button is held on the thumb.
    EXPECT_EQ(bar_->RepeatTimer.GetPeriod(), 30);
    MoveTo(66);
    const uint32_t start = plat::GetTickCount();
    // Waits up to two seconds of real time for the timer's own ticks to move the position; no tick
    // is sent by hand.
    while (bar_->Position == 1 && plat::GetTickCount() - start < 2000) {
        Pump();
        plat::Sleep(2);
    }
    EXPECT_EQ(bar_->Position, 18);
    Release(66);
    // Waits, bounded from the same start, for a real tick to see the release and stop the timer.
    while (bar_->RepeatTimer.IsRunning() && plat::GetTickCount() - start < 4000) {
        Pump();
        plat::Sleep(2);
    }
    // The real timer yields the same sequence as hand-sent ticks, each event appearing once.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"down:26,8,0", "position:18", "up:66,8,0", "dragEnded"}));
}

TEST_F(ScrollBarTest, VerticalBarDragsAlongItsHeight)
{
    // Length is measured along the height and BoxSize across the width for a vertical bar.
    Create(true);
    EXPECT_EQ(bar_->Length, kLength);
    EXPECT_EQ(bar_->BoxSize, kThickness);
    Press(26);
    MoveTo(66);
    Tick();
    Release(66);
    Tick();
    // The logged coordinates are x, y of the face, so across comes first for a vertical bar.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"down:8,26,0", "position:18", "up:8,66,0", "dragEnded"}));
    Pump();
    // The thumb lands at 60 to 76 along the height, the same as on a horizontal bar after this
    // drag.
    EXPECT_EQ(ShownThumb(), std::make_pair(60, 76));
    auto shown = Shown();
    EXPECT_EQ(shown->At(8, 0), kPen);             // the top box's border
    EXPECT_EQ(shown->At(8, kLength - 1), kPen);   // the bottom box's border
}

TEST_F(ScrollBarTest, BoxPressesStepAndAHeldBoxDoesNotRepeat)
{
    Create();
    // Step sets how far a box press moves the position; starting from 10 shows the step in both
    // directions.
    bar_->Step = 3;
    bar_->SetPosition(10);
    TakeLog();

    Press(5);  // first box
    // The first box steps at once, 10 - 3 = 7, and the position report comes before the MouseDown
    // event.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"position:7", "down:5,8,0"}));
    Pump();
    auto pressed = Shown();
    EXPECT_EQ(pressed->At(0, 8), kHotPen);
    EXPECT_EQ(pressed->At(2, 8), kHotPen);   // squares inset 17 / 8, 17 / 4 and 17 / 2.66
    EXPECT_EQ(pressed->At(4, 8), kHotPen);
    EXPECT_EQ(pressed->At(6, 8), kHotPen);
    EXPECT_EQ(pressed->At(kLength - 1, 8), kPen);
    // Ticks while a box is held change nothing, so a box steps once per press.
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(bar_->Position, 7);
    Release(5);
    Tick();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"up:5,8,0"}));  // a box hold ends without DragEnded
    EXPECT_EQ(bar_->HotPart, 0);
    Pump();
    EXPECT_EQ(Shown()->At(2, 8), kFill);  // the pressed look is gone

    // The second box steps 7 + 3 = 10, again reported before the down event.
    Press(kLength - 5);  // second box
    Release(kLength - 5);
    Tick();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"position:10", "down:295,8,0", "up:295,8,0"}));
}

TEST_F(ScrollBarTest, SecondBoxAtTheMaximumStepsBeyondAndIsPulledBackSilently)
{
    Create();
    bar_->SetPosition(100);
    TakeLog();
    Press(kLength - 5);
    // Only the down event is logged: the step to 103 is held back at 100, equal to the last
    // report, so no position event is raised.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"down:295,8,0"}));
    EXPECT_EQ(bar_->Position, 100);
    Release(kLength - 5);
    Tick();
}

TEST_F(ScrollBarTest, TrackPressesJumpThere)
{
    Create();
    // TrackJumpPosition gives 67 for a press at 200, and the click ends with the timer not
    // running, as a track press does not repeat.
    plat::SimulateClick(Face(), 200, 8);  // after the thumb
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"position:67", "down:200,8,0", "up:200,8,0"}));
    EXPECT_FALSE(bar_->RepeatTimer.IsRunning());
    plat::SimulateClick(Face(), 50, 8);  // before it
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"position:13", "down:50,8,0", "up:50,8,0"}));
    Pump();
    // Position 13 puts the thumb 12 × 2.49 = 29.9, rounded to 30, pixels further on.
    EXPECT_EQ(ShownThumb(), std::make_pair(18 + 30, 34 + 30));  // 12 × 2.49 = 29.9
}

TEST_F(ScrollBarTest, RightPressOnABoxJumpsToAnEnd)
{
    Create();
    // A right press on the second box jumps straight to the maximum; no MouseDown or MouseUp is
    // logged for the right button.
    plat::SimulateMouse(Face(), plat::MouseAction::Press, kLength - 5, 8, plat::VK_RBUTTON);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"position:100"}));
    Pump();
    EXPECT_EQ(Shown()->At(kLength - 3, 8), kHotPen);  // the second box drawn pressed
    plat::SimulateMouse(Face(), plat::MouseAction::Release, kLength - 5, 8, plat::VK_RBUTTON);
    // The right release clears the pressed look of the box.
    EXPECT_EQ(bar_->HotPart, 0);
    // A right press on the track changes nothing, since only the boxes have ends to jump to.
    plat::SimulateMouse(Face(), plat::MouseAction::Press, 150, 8, plat::VK_RBUTTON);  // the track
    plat::SimulateMouse(Face(), plat::MouseAction::Release, 150, 8, plat::VK_RBUTTON);
    EXPECT_TRUE(TakeLog().empty());
    plat::SimulateMouse(Face(), plat::MouseAction::Press, 5, 8, plat::VK_RBUTTON);
    plat::SimulateMouse(Face(), plat::MouseAction::Release, 5, 8, plat::VK_RBUTTON);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"position:1"}));
}

TEST_F(ScrollBarTest, WheelStepsOnePositionPerNotch)
{
    Create();
    bar_->SetPosition(10);
    TakeLog();
    // One notch is 120; wheeling 360 away from the user moves back three positions, 10 to 7.
    plat::SimulateWheel(Face(), 100, 8, 360);  // three notches away from the user
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"position:7"}));
    plat::SimulateWheel(Face(), 100, 8, -120);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"position:8"}));
    // Twenty notches would give 8 - 20 = -12, which is held at 1.
    plat::SimulateWheel(Face(), 100, 8, 120 * 20);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"position:1"}));
}

TEST_F(ScrollBarTest, PositionsOutsideTheRangeAreDrawnAndReportedAtItsEnds)
{
    Create();
    // 0 is held at 1, which equals the last report, so nothing is raised.
    bar_->SetPosition(0);
    EXPECT_TRUE(TakeLog().empty());  // still 1
    EXPECT_EQ(bar_->Position, 1);
    {
        // The field is written under PositionLock, the same lock the bar takes, so the next paint
        // reads a consistent value.
        std::lock_guard guard(bar_->PositionLock);
        bar_->Position = 5000;
    }
    // Refresh holds the out-of-range 5000 at 100, then reports it and writes it back.
    bar_->Refresh(0, 0, 0);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"position:100"}));
    EXPECT_EQ(bar_->Position, 100);
    bar_->SetPosition(-7);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"position:1"}));
}

TEST_F(ScrollBarTest, RedrawDisabledRefreshesNothing)
{
    Create();
    // While redraw is disabled, SetPosition stores the value but paints and reports nothing; the
    // next Refresh after enabling reports 40.
    bar_->RedrawEnabled = 0;
    bar_->SetPosition(40);
    EXPECT_TRUE(TakeLog().empty());
    bar_->RedrawEnabled = 1;
    bar_->Refresh(0, 0, 0);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"position:40"}));
}

// Degenerate fields written by a user: every press, drag and wheel turn still gives a defined
// position and a thumb inside the bar.
TEST_F(ScrollBarTest, DegenerateRangesAndBarsStayDefined)
{
    Create();
    const struct {
        const char* name;
        int32_t maximum;
        int32_t total;
        int width;
    } cases[] = {
        {"maximum 1", 1, 0, kLength},
        {"maximum 0", 0, 0, kLength},
        {"negative maximum", -3, 0, kLength},
        {"page larger than the range", 5, 100000, kLength},
        {"track shorter than the thumb", 100, 0, 40},
        {"no track", 100, 0, 20},
        {"huge range", INT32_MAX, INT32_MAX, kLength},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar_->Maximum = c.maximum;
        bar_->Total = c.total;
        bar_->Move(kTesDefault, kTesDefault, c.width, kThickness);
        bar_->SetPosition(2);
        // A maximum below 1 still leaves position 1 valid, so the allowed top is at least 1.
        const int32_t top = std::max(c.maximum, 1);
        auto inRange = [&] { return bar_->Position >= 1 && bar_->Position <= top; };
        EXPECT_TRUE(inRange());
        // After SetPosition the last reported value follows the possibly clamped position, so no
        // report is left pending.
        EXPECT_EQ(bar_->LastReported, bar_->Position);
        // Presses go on the first box, the start of the track, just inside the thumb, the end of
        // the track and the second box; each drags forward 30 and back 60 across ticks.
        for (int along : {5, kThickness, bar_->ThumbStart + 1, c.width - kThickness - 1, c.width - 5}) {
            Press(along);
            MoveTo(along + 30);
            Tick();
            MoveTo(along - 60);
            Tick();
            Release(along);
            Tick();
            EXPECT_TRUE(inRange()) << along;
        }
        // Three notches toward the user at pixel 5 move forward three positions, and the result
        // must stay in range for every case.
        plat::SimulateWheel(Face(), 5, 8, -120 * 3);
        EXPECT_TRUE(inRange());
        EXPECT_GE(bar_->ThumbLength, 0);
        // The thumb ends within the track or, when there is no track, no further than just past
        // the first box.
        EXPECT_LE(bar_->ThumbStart + bar_->ThumbLength, std::max(c.width - kThickness - 1, kThickness + 1));
    }
}

// Requests made while a replay runs wait for it; equal ones waiting together paint once. Each
// paint here reports a new position, because the handler moves the position every time.
TEST_F(ScrollBarTest, QueuedRequestsCollapse)
{
    Create();
    struct Requester : uitest::Recorder {
        int32_t OnPosition(CTesObject*, int32_t position)
        {
            Note("position:" + std::to_string(position), "position");
            // Records how many requests wait at each report, so the test can see how the queue
            // drains.
            queuedDuringReplay.push_back(bar->RequestQueue.GetCount());
            {
                std::lock_guard guard(bar->PositionLock);
                // Moving the position on every report gives each paint a new value to report, so
                // each paint shows in the log.
                bar->Position = position + 1;
            }
            // Requests are queued only from inside the first report, while its replay is running.
            if (log.size() == 1) {
                bar->Refresh(0, 0, 0);
                bar->Refresh(0, 0, 0);
                // Its arguments differ from the two before it, so it paints on its own; it runs
                // last, and the final pixel check sees the pressed first box it draws.
                bar->Refresh(1, 1, 0);
            }
            return 0;
        }
        rg_KorvelGunDongTiao1* bar = nullptr;
        std::vector<int64_t> queuedDuringReplay;
    } requester;
    requester.bar = bar_.get();
    bar_->PositionChanged.Bind<&Requester::OnPosition>(requester);

    bar_->SetPosition(20);
    // One paint for the first request, one for the two equal ones, one for the last.
    EXPECT_EQ(requester.log, (std::vector<std::string>{"position:20", "position:21", "position:22"}));
    // Once the replay ends the queue is empty and the bar is no longer draining.
    EXPECT_EQ(requester.queuedDuringReplay, (std::vector<int64_t>{1, 2, 1}));
    EXPECT_EQ(bar_->RequestQueue.GetCount(), 0);
    EXPECT_EQ(bar_->Draining, 0);
    Pump();
    EXPECT_EQ(Shown()->At(2, 8), kHotPen);  // the last paint was the pressed first box
}

TEST_F(ScrollBarTest, RefreshesFromAnotherThreadAreAllPainted)
{
    Create();
    std::atomic<bool> done{false};
    // The worker calls SetPosition 200 times while this thread keeps refreshing and pumping.
    std::thread worker([&] {
        for (int32_t i = 1; i <= 200; ++i)
            bar_->SetPosition(i % 100 + 1);
        done = true;
    });
    while (!done) {
        bar_->Refresh(0, 0, 0);
        Pump();
    }
    worker.join();
    // A last SetPosition on this thread, after the worker has joined, runs through to the end: the
    // queue is empty, draining is off and 77 is the last report.
    bar_->SetPosition(77);
    EXPECT_EQ(bar_->RequestQueue.GetCount(), 0);
    EXPECT_EQ(bar_->Draining, 0);
    EXPECT_EQ(bar_->LastReported, 77);
}

TEST_F(ScrollBarTest, CopiesShareTheLocksAndTakeTheFields)
{
    Create();
    bar_->SetPosition(33);
    bar_->Step = 4;
    {
        std::lock_guard guard(bar_->QueueLock);
        // The entry is appended under QueueLock, the lock the bar's own queue work uses.
        bar_->RequestQueue.Append(TesPtr<CTesObject>(new CTesMem("12345678", 8)));
    }
    // The copy takes the field values and the queued entry, but shares both lock objects with its
    // source.
    rg_KorvelGunDongTiao1 copy(*bar_);
    EXPECT_EQ(copy.Position, 33);
    EXPECT_EQ(copy.Step, 4);
    EXPECT_EQ(copy.RequestQueue.GetCount(), 1);
    EXPECT_TRUE(copy.PositionLock.Equals(bar_->PositionLock));
    EXPECT_TRUE(copy.QueueLock.Equals(bar_->QueueLock));
    EXPECT_FALSE(copy.PositionLock.Equals(copy.QueueLock));
    // A copy and its source compare unequal even with equal fields, while a bar equals itself.
    EXPECT_FALSE(copy.Equals(*bar_));
    EXPECT_TRUE(copy.Equals(copy));

    rg_KorvelGunDongTiao1 assigned;
    // Assign returns 1 and copies from another scroll bar, and returns 0 for a painter that is not
    // one.
    EXPECT_EQ(assigned.Assign(*bar_), 1);
    EXPECT_EQ(assigned.Position, 33);
    rg_tessur_MFCJieMian_base::rg_painter painter;
    EXPECT_EQ(assigned.Assign(painter), 0);
    // Reset brings back position 1, maximum 100 and an empty queue.
    assigned.Reset();
    EXPECT_EQ(assigned.Position, 1);
    EXPECT_EQ(assigned.Maximum, 100);
    EXPECT_EQ(assigned.RequestQueue.GetCount(), 0);
    bar_->RequestQueue.Clear();
}

// A shown bar assigned from another keeps its windows and still hears the mouse; its measures
// come from its own window, and it shows what a new bar with the same settings and size shows.
// A copy of a shown bar has no window of its own.
TEST_F(ScrollBarTest, AShownBarAssignedToKeepsItsWindowsAndDrawsAsANewOne)
{
    struct Source {
        const char* name;
        bool shown;
        int32_t vertical;
    };
    // The source is either a bar that never had windows (vertical) or a shown horizontal bar of a
    // different size.
    for (const Source& s : {Source{"never created", false, 1}, Source{"shown and shorter", true, 0}}) {
        SCOPED_TRACE(s.name);
        // Each round gets a fresh bar, bound and created, shown at position 40.
        bar_ = std::make_unique<rg_KorvelGunDongTiao1>();
        Bind(*bar_);
        Create();
        bar_->SetPosition(40);
        const plat::HWND face = Face();

        rg_KorvelGunDongTiao1 source;
        source.Vertical = s.vertical;
        source.Maximum = 20;
        source.Position = 5;
        if (s.shown) {
            ASSERT_TRUE(source.CreateIn(*form_, 10, 40, 120, kThickness + 4));
            Pump();
        }
        rg_KorvelGunDongTiao1 copy(s.shown ? source : *bar_);
        // A copy never takes its source's windows, whether the source was shown or not.
        EXPECT_FALSE(copy.HasWindow());
        EXPECT_FALSE(copy.Face.HasWindow());

        // Assigning replaces the settings but keeps this bar's face window.
        ASSERT_EQ(bar_->Assign(source), 1);
        EXPECT_EQ(Face(), face);
        // Measured along and across this bar's own window, as Vertical now has it.
        EXPECT_EQ(bar_->Length, s.vertical ? kThickness : kLength);
        EXPECT_EQ(bar_->BoxSize, s.vertical ? kLength : kThickness);
        Pump();

        rg_KorvelGunDongTiao1 fresh;
        fresh.Vertical = s.vertical;
        fresh.Maximum = 20;
        fresh.Position = 5;
        // A new bar with the same settings and size is the reference for the thumb and the shown
        // pixels.
        ASSERT_TRUE(fresh.CreateIn(*form_, 10, 180, kLength, kThickness));
        Pump();
        EXPECT_EQ(bar_->ThumbLength, fresh.ThumbLength);
        EXPECT_EQ(bar_->ThumbStart, fresh.ThumbStart);
        // Both faces show what was last painted once the pending paints have run.
        const plat::HWND freshFace = fresh.Face.GetWindow();
        EXPECT_GT(plat::GetShownPixels(face).width, 0);
        EXPECT_TRUE(uitest::PumpUntil(
            [&] { return plat::GetShownPixels(face) == plat::GetShownPixels(freshFace); }, 2000))
            << "the face differs from a new bar's";

        recorder_.log.clear();
        // A press and release on the kept face must still reach the assigned bar's handlers.
        plat::SimulateMouse(face, plat::MouseAction::Press, 100, kThickness / 2, plat::VK_LBUTTON);
        plat::SimulateMouse(face, plat::MouseAction::Release, 100, kThickness / 2, plat::VK_LBUTTON);
        EXPECT_FALSE(recorder_.log.empty()) << "the assigned bar no longer hears its face";
        // The bar goes and the pump runs before the next round builds a new one.
        bar_.reset();
        Pump();
    }
}

TEST(ScrollBarStreamTest, TheFieldsComeBackFromTheStreamForm)
{
    rg_KorvelGunDongTiao1 bar;
    bar.Step = 3;
    bar.Vertical = 1;
    bar.Maximum = 990;
    bar.Position = 45;
    bar.LastReported = 44;
    bar.PixelsPerStep = 0.25;
    bar.ButtonHeld = 1;
    bar.DragStartCursor = -12;
    bar.DragStartPosition = 40;
    bar.ThumbLength = 17;
    bar.ThumbStart = 30;
    bar.HotPart = rg_KorvelGunDongTiao1::kHotThumb;
    bar.BoxSize = 17;
    bar.Length = 300;
    bar.Dragging = 1;
    bar.PixelsPerPosition = 6;
    bar.Total = 1000;
    bar.RedrawEnabled = 0;
    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        // Save writes every stored field, including drag and hot-part state, not only the
        // settings.
        ASSERT_TRUE(bar.Save(out));
    }
    // Twenty 32-bit integers and one double; the window bases, the locks and the queue write
    // nothing of their own.
    EXPECT_EQ(bytes.GetSize(), 20 * 4 + 8);

    rg_KorvelGunDongTiao1 loaded;
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    // Loading and saving again gives byte-identical output, so each field is read back in the
    // order it was written.
    ASSERT_TRUE(loaded.Load(in));
    CTesMem again;
    {
        MemorySink sink(again);
        OutStream out(sink);
        loaded.Save(out);
    }
    EXPECT_TRUE(again.Equals(bytes));
    EXPECT_EQ(loaded.Maximum, 990);
    EXPECT_EQ(loaded.PixelsPerStep, 0.25);
    EXPECT_EQ(loaded.RedrawEnabled, 0);

    // One byte short of the double makes Load fail.
    MemorySource cut(bytes.GetData(), bytes.GetSize() - 1);
    InStream shortStream(cut);
    EXPECT_FALSE(rg_KorvelGunDongTiao1().Load(shortStream));
}

// A handler may destroy the scroll bar from inside any of its events or its timer.
TEST_F(ScrollBarTest, HandlersMayDestroyTheBar)
{
    struct Destroyer : CTesObject, CTesEventReceiver {
        // Unbinding on destruction detaches the receiver from any bar that still exists when it
        // goes.
        ~Destroyer() override { UnbindEvents(); }
        int32_t Destroy(CTesObject*)
        {
            // The bar is destroyed from inside its own event by resetting the owning pointer.
            ++calls;
            owner->reset();
            return 0;
        }
        // Adapters that match the signatures of the position and mouse events.
        int32_t DestroyOn(CTesObject* source, int32_t) { return Destroy(source); }
        int32_t DestroyOnMouse(CTesObject* source, int32_t, int32_t, int32_t) { return Destroy(source); }
        std::unique_ptr<rg_KorvelGunDongTiao1>* owner = nullptr;
        int calls = 0;
    };
    enum class Trigger { Wheel, BoxPress, TrackPress, ThumbPress, Release, DragPosition, DragEnd };
    const struct {
        const char* name;
        Trigger trigger;
    } cases[] = {
        {"position changed by the wheel", Trigger::Wheel},
        {"mouse down on a box", Trigger::BoxPress},
        {"position changed by a track press", Trigger::TrackPress},
        {"mouse down on the thumb", Trigger::ThumbPress},
        {"mouse up", Trigger::Release},
        {"position changed by the drag timer", Trigger::DragPosition},
        {"drag ended by the timer", Trigger::DragEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar_ = std::make_unique<rg_KorvelGunDongTiao1>();
        Create();
        Destroyer destroyer;
        destroyer.owner = &bar_;
        // Binds exactly one event per case, so the count shows the handler ran once.
        switch (c.trigger) {
        case Trigger::Wheel:
        case Trigger::TrackPress:
        case Trigger::DragPosition: bar_->PositionChanged.Bind<&Destroyer::DestroyOn>(destroyer); break;
        case Trigger::BoxPress:
        case Trigger::ThumbPress: bar_->MouseDown.Bind<&Destroyer::DestroyOnMouse>(destroyer); break;
        case Trigger::Release: bar_->MouseUp.Bind<&Destroyer::DestroyOnMouse>(destroyer); break;
        case Trigger::DragEnd: bar_->DragEnded.Bind<&Destroyer::Destroy>(destroyer); break;
        }
        // Both windows are taken before the trigger, because bar_ is null once the handler has
        // run.
        const plat::HWND face = Face();
        const plat::HWND timer = bar_->RepeatTimer.GetWindow();
        switch (c.trigger) {
        case Trigger::Wheel: plat::SimulateWheel(face, 100, 8, -120); break;
        case Trigger::BoxPress: plat::SimulateMouse(face, plat::MouseAction::Press, 5, 8, plat::VK_LBUTTON); break;
        case Trigger::TrackPress: plat::SimulateMouse(face, plat::MouseAction::Press, 200, 8, plat::VK_LBUTTON); break;
        case Trigger::ThumbPress: plat::SimulateMouse(face, plat::MouseAction::Press, 26, 8, plat::VK_LBUTTON); break;
        case Trigger::Release: plat::SimulateClick(face, 5, 8); break;
        case Trigger::DragPosition:
        case Trigger::DragEnd:
            // The drag is set up by hand; for DragEnd the button is released first, so the tick
            // ends the drag instead of moving it.
            Press(26);
            MoveTo(100);
            if (c.trigger == Trigger::DragEnd)
                Release(100);
            // The tick is sent to the saved timer window rather than through Tick, which reads
            // bar_.
            plat::SendMessage(timer, plat::WM_TIMER, rg_timer::kTimerId, 0);
            break;
        }
        // The handler ran once and the bar is gone, with no event raised after its destruction.
        EXPECT_EQ(destroyer.calls, 1);
        EXPECT_EQ(bar_, nullptr);
        // Pumping lets any message already queued for the destroyed windows be handled.
        Pump();
        plat::ResetInputStateForTesting();  // a button the destroyed bar saw go down stays down
    }
}

}  // namespace
