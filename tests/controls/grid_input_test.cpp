// The grid under real mouse and key input on the offscreen platform: selection and what it
// repaints, drag selection, check boxes, double-clicks, the header's hot cell and column
// resizing, and the keys; and the hit-testing and selection lists beneath them.
#include <gtest/gtest.h>

#include <tuple>

#include "base/timer_component.h"
#include "controls/grid_hit_test.h"
#include "controls/grid_selection.h"
#include "controls/grid_input_fixture.h"

namespace {

using namespace gridinput;
using plat::MouseAction;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;

// Mark draws a 6 × 6 black square inside each of slots 2, 4 and 6 at x 250 (column c). Only a
// repaint of that row covers its square, so a square that survives shows its row was not
// repainted. The selection entries carry the row and a second value: 1 after this left click, 3
// after the right click at 398, 2 after the key at 848.
TEST_F(GridInputTest, AClickSelectsItsRowAndRepaintsOnlyTheRowsWhoseSelectionChanged)
{
    Create(20);
    for (int slot : {2, 4, 6})
        Mark(slot, 250);
    // With the top row at 0, slot 4 is row 4.
    ClickSlot(4);
    EXPECT_EQ(grid_->CurrentRow, 4);
    EXPECT_EQ(recorder_.log, (Log{"selection:4,1"}));
    EXPECT_TRUE(Marked(2, 250));
    EXPECT_FALSE(Marked(4, 250));
    EXPECT_TRUE(Marked(6, 250));
    // Two pixels below the top of row 4, in column b, the row's background shows through. It has
    // to be the selection colour.
    EXPECT_EQ(PixelOf(grid_->BodyPanel, 150, 4 * Pitch() + 2), grid_->SelectionBackColor);

    // Row 4 is marked again so the next click shows whether row 4, which now leaves the selection,
    // is repainted.
    Mark(4, 250);
    // Rows 4 and 6 change selection and lose their marks. Row 2 changes nothing and keeps its
    // mark.
    ClickSlot(6);
    EXPECT_EQ(grid_->CurrentRow, 6);
    EXPECT_TRUE(Marked(2, 250));
    EXPECT_FALSE(Marked(4, 250));
    EXPECT_FALSE(Marked(6, 250));
    // Row 4 is back on the plain white background that these tests expect for unselected rows.
    EXPECT_EQ(PixelOf(grid_->BodyPanel, 150, 4 * Pitch() + 2), 0xFFFFFFu);
    EXPECT_EQ(PixelOf(grid_->BodyPanel, 150, 6 * Pitch() + 2), grid_->SelectionBackColor);
}

// The steps run in order, and each one starts from the selection the step before left. A Shift
// range starts at the first entry of the selection list, not at the row clicked last. In step five
// the list is {9}, so Shift on 6 gives 6..9. In step six the list starts with 6, so Shift on 6
// gives just {6}.
TEST_F(GridInputTest, ShiftSelectsARangeCtrlTogglesAndAPlainClickSelectsOneRow)
{
    Create(20);
    // MultiSelect is switched on after Create and before any click, because only in this mode do
    // Shift and Ctrl change the selection.
    grid_->MultiSelect = 1;
    struct Step {
        const char* what;
        int32_t slot;
        bool shift;
        bool ctrl;
        std::vector<int32_t> selected;
    };
    // Select writes the list directly and repaints the whole body, so the first step starts from
    // {3, 5} with 3 first.
    Select({3, 5});
    const Step steps[] = {
        {"shift to 7 from the first selected row", 7, true, false, {3, 4, 5, 6, 7}},
        {"ctrl on a selected row removes it", 5, false, true, {3, 4, 6, 7}},
        {"ctrl on another row adds it", 9, false, true, {3, 4, 6, 7, 9}},
        {"a plain click", 9, false, false, {9}},
        {"shift upwards", 6, true, false, {6, 7, 8, 9}},
        {"shift on the first selected row selects only it", 6, true, false, {6}},
    };
    // Rows come out ascending for a Shift range, but a Ctrl toggle appends at the end. The
    // expected vectors hold that order, as in step three, where 9 follows 7.
    for (const Step& step : steps) {
        // The test key state is what the grid reads while it handles the click. TearDown also
        // releases both keys, in case an assertion ends the test early.
        Hold(plat::VK_SHIFT, step.shift);
        Hold(plat::VK_CONTROL, step.ctrl);
        ClickSlot(step.slot);
        EXPECT_EQ(Selected(), step.selected) << step.what;
    }
    // Both keys are released before the list is cleared, so that only Shift is held for the next
    // click.
    Hold(plat::VK_SHIFT, false);
    Hold(plat::VK_CONTROL, false);
    // With nothing selected, Shift selects from the first row.
    Select({});
    // With an empty list Shift has no anchor, so the range starts at row 0: clicking slot 4 gives
    // rows 0 to 4.
    Hold(plat::VK_SHIFT, true);
    ClickSlot(4);
    EXPECT_EQ(Selected(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // The selected rows are painted selected, the others not.
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(PixelOf(grid_->BodyPanel, 150, slot * Pitch() + 2),
                  slot <= 4 ? grid_->SelectionBackColor : 0xFFFFFFu)
            << slot;
}

// The default is EmptyClickClears 0. Both clicks below the three rows report row -1, yet only the
// second, made with EmptyClickClears set, changes CurrentRow.
TEST_F(GridInputTest, ClicksBelowTheRowsClearTheSelectionOnlyWhenAsked)
{
    Create(3);
    // Slot 6 lies past the last of the three rows, so this y hits no row.
    const int32_t below = SlotY(6);
    grid_->CurrentRow = 1;
    ClickBody(150, below);
    EXPECT_EQ(grid_->CurrentRow, 1);
    grid_->EmptyClickClears = 1;
    ClickBody(150, below);
    EXPECT_EQ(grid_->CurrentRow, -1);
    EXPECT_EQ(recorder_.log, (Log{"selection:-1,1", "selection:-1,1"}));

    // EmptyClickClears is still 1 here. With Ctrl held the selection list keeps {0, 2}; without
    // Ctrl the same click empties it.
    grid_->MultiSelect = 1;
    Select({0, 2});
    Hold(plat::VK_CONTROL, true);
    ClickBody(150, below);
    EXPECT_EQ(Selected(), (std::vector<int32_t>{0, 2}));
    Hold(plat::VK_CONTROL, false);
    ClickBody(150, below);
    EXPECT_TRUE(Selected().empty());
}

// The right press selects row 2, reported with the value 3. The right click then reports row 2,
// column 1, because x 150 lies in column b (100..199).
TEST_F(GridInputTest, ARightClickSelectsItsRowThenReportsTheHoverCell)
{
    Create(10);
    ClickBody(150, SlotY(2), plat::VK_RBUTTON);
    EXPECT_EQ(grid_->CurrentRow, 2);
    EXPECT_EQ(recorder_.log, (Log{"selection:2,3", "rightclick:2,1"}));
}

// The cursor rests on slot 1 while the wheel moves three notches down (-3 × 120), so TopRow
// becomes 3. HoverRow still names row 1 from before the scroll. The right press has to test its
// own position again: slot 1 now holds row 4 (3 + 1). Afterwards HoverStale must be clear.
TEST_F(GridInputTest, AfterTheRowsScrollUnderARestingCursorARightClickTakesTheRowNowThere)
{
    Create(100);
    plat::SimulateMouse(Body(), MouseAction::Move, 150, SlotY(1), 0);
    plat::SimulateWheel(Body(), 150, SlotY(1), -3 * 120);
    Pump();
    ASSERT_EQ(grid_->TopRow, 3);
    EXPECT_EQ(grid_->HoverRow, 1);
    plat::SimulateMouse(Body(), MouseAction::Press, 150, SlotY(1), plat::VK_RBUTTON);
    plat::SimulateMouse(Body(), MouseAction::Release, 150, SlotY(1), plat::VK_RBUTTON);
    Pump();
    EXPECT_EQ(recorder_.log, (Log{"selection:4,3", "rightclick:4,1"}));
    EXPECT_EQ(grid_->HoverStale, 0);
}

// HeaderRightClicked is bound before Create, next to the bindings the fixture made in SetUp.
TEST_F(GridInputTest, ARightClickOnTheHeaderReportsTheHotColumn)
{
    grid_->HeaderRightClicked.Bind<&uitest::Recorder::One<kHeader>>(recorder_);
    Create(5);
    plat::SimulateMouse(Header(), MouseAction::Move, 250, 8, 0);
    // The header sets HotColumn from its hover timer, not from the move message itself, so the
    // test pumps until a tick has seen x 250, which is column 2 (250 / 100).
    ASSERT_TRUE(WaitFor([&] { return grid_->HotColumn == 2; }));
    plat::SimulateMouse(Header(), MouseAction::Press, 250, 8, plat::VK_RBUTTON);
    plat::SimulateMouse(Header(), MouseAction::Release, 250, 8, plat::VK_RBUTTON);
    Pump();
    EXPECT_EQ(recorder_.log, (Log{"header:2"}));
}

// A left press on slot 1 and moves down to slot 4 select rows 1 to 4. The selection follows the
// drag on the timer's ticks, so the test waits for four rows instead of checking at once.
TEST_F(GridInputTest, DraggingSelectsTheRowsUnderTheCursorAndScrollsPastTheBody)
{
    Create(200);
    grid_->MultiSelect = 1;
    const int32_t x = 150;
    plat::SimulateMouse(Body(), MouseAction::Move, x, SlotY(1), 0);
    plat::SimulateMouse(Body(), MouseAction::Press, x, SlotY(1), plat::VK_LBUTTON);
    plat::SimulateMouse(Body(), MouseAction::Move, x, SlotY(2), 0);
    plat::SimulateMouse(Body(), MouseAction::Move, x, SlotY(4), 0);
    ASSERT_TRUE(WaitFor([&] { return Selected().size() == 4; }));
    EXPECT_EQ(Selected(), (std::vector<int32_t>{1, 2, 3, 4}));
    // Row 3 lies inside the dragged range and is painted in the selection colour.
    EXPECT_EQ(PixelOf(grid_->BodyPanel, 250, 3 * Pitch() + 2), grid_->SelectionBackColor);
    // Below the body each tick whose cursor moved scrolls one row.
    const int32_t below = grid_->BodyBoard.GetClientHeight() + 20;
    // Each move goes one pixel further right (x + i + 1), so every tick sees a cursor that moved
    // and scrolls one row. The test waits for TopRow to grow by exactly one each time.
    for (int i = 0; i < 3; ++i) {
        plat::SimulateMouse(Body(), MouseAction::Move, x + i + 1, below, 0);
        const int32_t top = grid_->TopRow;
        ASSERT_TRUE(WaitFor([&] { return grid_->TopRow == top + 1; })) << i;
    }
    // The bar's position runs one ahead of TopRow, as it does at 857.
    EXPECT_EQ(grid_->VerticalBar.Position, grid_->TopRow + 1);
    EXPECT_EQ(Selected().front(), 1);
    // The last selected row is the one under the cursor as if rows went on below the body: TopRow
    // + below / Pitch.
    EXPECT_EQ(Selected().back(), grid_->TopRow + below / Pitch());
    // Above the body it scrolls back, and the selection runs from the row scrolled in to the anchor.
    const int32_t top = grid_->TopRow;
    // Above the body (y -10) each moved tick scrolls one row back. The range runs between the
    // anchor, row 1, and the row scrolled in. At top - i = 0 that range is 0..1.
    for (int i = 1; i <= top; ++i) {
        plat::SimulateMouse(Body(), MouseAction::Move, x + i, -10, 0);
        ASSERT_TRUE(WaitFor([&] { return grid_->TopRow == top - i; })) << i;
        EXPECT_EQ(Selected().front(), std::min(1, top - i)) << i;
        EXPECT_EQ(Selected().back(), std::max(1, top - i)) << i;
    }
    // After the release the drag-scroll timer stops, but on a later tick, so the test pumps until
    // it is no longer running.
    plat::SimulateMouse(Body(), MouseAction::Release, x, -10, plat::VK_LBUTTON);
    ASSERT_TRUE(WaitFor([&] { return !grid_->DragScrollTimer.IsRunning(); }));
    // Only the press reported a selection.
    EXPECT_EQ(recorder_.log, (Log{"selection:1,1"}));
}

// The platform's order is press, release, double-click, release. The double-click takes the place
// of the second press. x 250 lies in column 2, so the cell is (2, 2).
TEST_F(GridInputTest, ADoubleClickReportsItsCellOnlySoonAfterThePress)
{
    Create(10);
    plat::SimulateMouse(Body(), MouseAction::Move, 250, SlotY(2), 0);
    plat::SimulateMouse(Body(), MouseAction::Press, 250, SlotY(2), plat::VK_LBUTTON);
    plat::SimulateMouse(Body(), MouseAction::Release, 250, SlotY(2), plat::VK_LBUTTON);
    plat::SimulateMouse(Body(), MouseAction::DoubleClick, 250, SlotY(2), plat::VK_LBUTTON);
    plat::SimulateMouse(Body(), MouseAction::Release, 250, SlotY(2), plat::VK_LBUTTON);
    Pump();
    EXPECT_EQ(recorder_.log, (Log{"selection:2,1", "doubleclick:2,2"}));
    // The header's double-click reports the body's hover cell too.
    recorder_.log.clear();
    // A double-click on the header reports the body's hover cell, which the earlier moves left at
    // (2, 2).
    plat::SimulateMouse(Header(), MouseAction::DoubleClick, 50, 5, plat::VK_LBUTTON);
    plat::SimulateMouse(Header(), MouseAction::Release, 50, 5, plat::VK_LBUTTON);
    Pump();
    EXPECT_EQ(recorder_.log, (Log{"doubleclick:2,2"}));
    recorder_.log.clear();
    // LastPressTick moves one second into the past, so this double-click no longer comes soon
    // after a press and reports nothing.
    grid_->LastPressTick -= 1000;
    plat::SimulateMouse(Body(), MouseAction::DoubleClick, 250, SlotY(2), plat::VK_LBUTTON);
    plat::SimulateMouse(Body(), MouseAction::Release, 250, SlotY(2), plat::VK_LBUTTON);
    Pump();
    EXPECT_TRUE(recorder_.log.empty());
}

// The pointer may reach a row in one jump (a touch screen, a remote desktop): presses and the
// double-click name the cell under themselves, not the one the last move named.
TEST_F(GridInputTest, ADoubleClickReportsTheCellUnderItWithoutAMoveBefore)
{
    // Each case first hovers one slot, then clicks another with no move between. The report has to
    // name the clicked cell: x 30 is column 0 and x 250 is column 2. HoverRow has to follow the
    // click too; with the top row at 0, slot and row are the same.
    Create(10);
    const struct {
        int hoveredSlot, clickedSlot, x;
        const char* reported;
    } cases[] = {{7, 2, 250, "doubleclick:2,2"}, {2, 5, 30, "doubleclick:5,0"}, {5, 5, 250, "doubleclick:5,2"}};
    for (const auto& c : cases) {
        plat::SimulateMouse(Body(), MouseAction::Move, 250, SlotY(c.hoveredSlot), 0);
        Pump();
        // Only the entries from this case's presses stay, so log.back() is the double-click of
        // this case.
        recorder_.log.clear();
        plat::SimulateMouse(Body(), MouseAction::Press, c.x, SlotY(c.clickedSlot), plat::VK_LBUTTON);
        plat::SimulateMouse(Body(), MouseAction::Release, c.x, SlotY(c.clickedSlot), plat::VK_LBUTTON);
        plat::SimulateMouse(Body(), MouseAction::DoubleClick, c.x, SlotY(c.clickedSlot), plat::VK_LBUTTON);
        plat::SimulateMouse(Body(), MouseAction::Release, c.x, SlotY(c.clickedSlot), plat::VK_LBUTTON);
        Pump();
        ASSERT_FALSE(recorder_.log.empty());
        EXPECT_EQ(recorder_.log.back(), c.reported);
        EXPECT_EQ(grid_->HoverRow, c.clickedSlot);
    }
}

// The header double-click would report the body's hover cell, here row 2. Once ClearRows has
// removed every row, that row is gone and no report may come.
TEST_F(GridInputTest, ADoubleClickAfterTheRowsWereClearedReportsNoRowThatIsGone)
{
    Create(10);
    plat::SimulateMouse(Body(), MouseAction::Move, 250, SlotY(2), 0);
    plat::SimulateMouse(Body(), MouseAction::Press, 250, SlotY(2), plat::VK_LBUTTON);
    plat::SimulateMouse(Body(), MouseAction::Release, 250, SlotY(2), plat::VK_LBUTTON);
    Pump();
    grid_->ClearRows();
    Pump();
    recorder_.log.clear();
    plat::SimulateMouse(Header(), MouseAction::DoubleClick, 50, 5, plat::VK_LBUTTON);
    plat::SimulateMouse(Header(), MouseAction::Release, 50, 5, plat::VK_LBUTTON);
    Pump();
    EXPECT_TRUE(recorder_.log.empty());
}

// While the grid does not draw (an import refills it), the picture on show may hold rows the
// grid no longer has: a double-click reports no cell and no edit box opens over that picture,
// by F2 or by a second click. Once the grid draws again both work.
TEST_F(GridInputTest, WhileTheGridDoesNotDrawNoDoubleClickIsReportedAndNoEditOpens)
{
    // EditEnabled is set before Create, on the grid that MakeGrid made but did not yet create.
    grid_->EditEnabled = 1;
    Create(10);
    ClickSlot(2, 150);
    // With drawing off, the rows are replaced by ten rows of "new", while the picture still shows
    // the old rows.
    grid_->RedrawEnabled = 0;
    grid_->ClearRows();
    const std::u16string_view cells[] = {u"new", u"new"};
    for (int r = 0; r < 10; ++r)
        grid_->InsertRow(-1, u"new", -1, -1, cells, false, true);
    auto doubleClick = [&] {
        plat::SimulateMouse(Body(), MouseAction::Move, 150, SlotY(2), 0);
        plat::SimulateMouse(Body(), MouseAction::Press, 150, SlotY(2), plat::VK_LBUTTON);
        plat::SimulateMouse(Body(), MouseAction::Release, 150, SlotY(2), plat::VK_LBUTTON);
        plat::SimulateMouse(Body(), MouseAction::DoubleClick, 150, SlotY(2), plat::VK_LBUTTON);
        plat::SimulateMouse(Body(), MouseAction::Release, 150, SlotY(2), plat::VK_LBUTTON);
        Pump();
    };
    // rfind(what, 0) == 0 tests whether an entry starts with `what`, so the lambda counts the
    // reports of one event kind.
    auto reports = [&](const std::string& what) {
        return std::count_if(recorder_.log.begin(), recorder_.log.end(),
                             [&](const std::string& entry) { return entry.rfind(what, 0) == 0; });
    };
    recorder_.log.clear();
    doubleClick();
    // A second click on the already selected row, then F2, are the two other ways into editing.
    // Neither may call BeforeEdit or show the edit box.
    ClickSlot(2, 150);
    plat::SimulateKeyStroke(Body(), plat::VK_F2);
    Pump();
    EXPECT_EQ(reports("doubleclick"), 0);
    EXPECT_EQ(reports("beforeedit"), 0);
    EXPECT_FALSE(grid_->EditBox.IsVisible());

    // Drawing comes back with Relayout, and the next pump paints the new rows. After that the same
    // inputs work.
    grid_->RedrawEnabled = 1;
    grid_->Relayout(0, 0);
    Pump();
    recorder_.log.clear();
    doubleClick();
    EXPECT_EQ(reports("doubleclick"), 1);
    plat::SimulateKeyStroke(Body(), plat::VK_F2);
    Pump();
    EXPECT_TRUE(grid_->EditBox.IsVisible());
    // The edit box opens on the current row's cell, and every cell of the new rows reads "new".
    EXPECT_EQ(grid_->EditBox.GetText(), u"new");
}

// Rows 0 and 3 are marked, then the wheel scrolls three notches down. Both marks vanish because
// the whole body is painted again from row 3.
TEST_F(GridInputTest, TheWheelAndTheScrollBarMoveTheTopRow)
{
    Create(200);
    for (int slot : {0, 3})
        Mark(slot, 250);
    plat::SimulateWheel(Body(), 20, 20, -3 * 120);
    Pump();
    EXPECT_EQ(grid_->TopRow, 3);
    EXPECT_FALSE(Marked(0, 250));
    EXPECT_FALSE(Marked(3, 250));
    // A press on the bar's lower arrow moves one row.
    const plat::HWND bar = grid_->VerticalBar.Face.GetWindow();
    const int32_t barWidth = grid_->VerticalBar.Face.GetClientWidth();
    const int32_t barHeight = grid_->VerticalBar.Face.GetClientHeight();
    // The press lands at the centre of the square of side barWidth at the bottom of the bar, which
    // the test takes to be the lower arrow.
    plat::SimulateMouse(bar, MouseAction::Press, barWidth / 2, barHeight - barWidth / 2, plat::VK_LBUTTON);
    plat::SimulateMouse(bar, MouseAction::Release, barWidth / 2, barHeight - barWidth / 2, plat::VK_LBUTTON);
    Pump();
    EXPECT_EQ(grid_->TopRow, 4);
    // PaintedTopRow shows that the body was painted from row 4 too, not only that the value
    // changed.
    EXPECT_EQ(grid_->PaintedTopRow, 4);
    // A click after scrolling selects the row now under the cursor.
    ClickSlot(1);
    // Slot 1 under row 4 at the top is row 5.
    EXPECT_EQ(grid_->CurrentRow, 5);
}

// The second move stays in the same cell (column 1 spans 100..199), so HoverCellChanged fires only
// once.
TEST_F(GridInputTest, HoveringACellReportsItOnceAndShowsTheFullTextOfAShortenedCell)
{
    grid_->HoverCellChanged.Bind<&uitest::Recorder::Pair<kHover>>(recorder_);
    Create(5);
    // SetCellText puts in row 1, column 1 a text longer than the 100-pixel column can show, so
    // that cell is drawn shortened.
    grid_->SetCellText(1, 1, u"a rather long text that the narrow column has to shorten");
    Pump();
    plat::SimulateMouse(Body(), MouseAction::Move, 150, SlotY(1), 0);
    plat::SimulateMouse(Body(), MouseAction::Move, 160, SlotY(1) + 1, 0);
    Pump();
    EXPECT_EQ(recorder_.log, (Log{"hover:1,1"}));
    EXPECT_EQ(grid_->BodyPanel.GetTooltip(), u"a rather long text that the narrow column has to shorten");
    // The tooltip request the platform would send at that point gets the full text as well.
    EXPECT_EQ(plat::SimulateTooltipRequest(Body(), 160, SlotY(1) + 1).text,
              u"a rather long text that the narrow column has to shorten");
    // Cell (2, 0) holds a short text, so the tooltip goes empty.
    plat::SimulateMouse(Body(), MouseAction::Move, 50, SlotY(2), 0);
    EXPECT_EQ(recorder_.log, (Log{"hover:1,1", "hover:2,0"}));
    EXPECT_EQ(grid_->BodyPanel.GetTooltip(), u"");
    // Right of the columns the row is known, the column not; past the rows neither.
    plat::SimulateMouse(Body(), MouseAction::Move, 400, SlotY(3), 0);
    EXPECT_EQ(grid_->HoverRow, 3);
    EXPECT_EQ(grid_->HoverColumn, -1);
    plat::SimulateMouse(Body(), MouseAction::Move, 50, SlotY(8), 0);
    EXPECT_EQ(grid_->HoverRow, -1);
    EXPECT_EQ(grid_->HoverColumn, -1);
}

// HeaderHoverTimer runs while the pointer is over the header. Each tick updates HotColumn and
// repaints it in HeaderHotColor; (120, 3) is a pixel of column b's header cell.
TEST_F(GridInputTest, TheHeaderTracksItsHotCellAndReportsClicks)
{
    Create(5);
    plat::SimulateMouse(Header(), MouseAction::Move, 150, 8, 0);
    ASSERT_TRUE(WaitFor([&] { return grid_->HotColumn == 1; }));
    EXPECT_TRUE(grid_->HeaderHoverTimer.IsRunning());
    EXPECT_EQ(PixelOf(grid_->HeaderPanel, 120, 3), grid_->HeaderHotColor);
    plat::SimulateMouse(Header(), MouseAction::Press, 150, 8, plat::VK_LBUTTON);
    plat::SimulateMouse(Header(), MouseAction::Release, 150, 8, plat::VK_LBUTTON);
    Pump();
    EXPECT_EQ(recorder_.log, (Log{"header:1"}));
    // Leaving the header ends the tracking.
    plat::SimulateMouse(Body(), MouseAction::Move, 150, SlotY(3), 0);
    // After the pointer moves onto the body, a later tick ends the tracking, so the test waits for
    // the timer to stop.
    ASSERT_TRUE(WaitFor([&] { return !grid_->HeaderHoverTimer.IsRunning(); }));
    EXPECT_EQ(grid_->HotColumn, -1);
    EXPECT_EQ(PixelOf(grid_->HeaderPanel, 120, 3), grid_->HeaderBackColor);
}

// The pointer may reach the header in one jump and press at once (a remote desktop, a tablet, a
// fast hand), before a hover tick has looked at the new place: a press takes its cell or border
// from its own position, whatever column the hover last saw.
TEST_F(GridInputTest, AHeaderPressTakesItsColumnFromItsOwnPositionAfterAJump)
{
    // HeaderRightClicked is bound so that right presses on the header are logged too.
    grid_->HeaderRightClicked.Bind<&uitest::Recorder::One<kHeader>>(recorder_);
    Create(5);
    struct Case {
        const char* what;
        int32_t hoverX;   // where the hover tick last saw the pointer (-1: not over the header)
        bool moveFirst;   // a move message at the pressed place comes first, with no tick between
        int32_t pressX;
        int button;
        const char* reported;  // empty: no click
        int32_t resizeColumn;
    };
    const Case cases[] = {
        {"a to c", 50, true, 250, plat::VK_LBUTTON, "header:2", -1},
        {"c to b without a move", 250, false, 150, plat::VK_LBUTTON, "header:1", -1},
        {"b to a", 150, true, 50, plat::VK_LBUTTON, "header:0", -1},
        {"from outside the header to c", -1, true, 250, plat::VK_LBUTTON, "header:2", -1},
        {"from outside without a move to b", -1, false, 150, plat::VK_LBUTTON, "header:1", -1},
        {"from a border onto a", 98, true, 50, plat::VK_LBUTTON, "header:0", -1},
        {"from c onto the border of a", 250, true, 98, plat::VK_LBUTTON, "", 0},
        {"right press, a to c", 50, true, 250, plat::VK_RBUTTON, "header:2", -1},
    };
    // Each case first sets up what the hover tick last saw. That is a column (hoverX / 100, so 250
    // gives 2), the border at 98 (ResizeColumn 0), or nothing, reached by leaving for the body
    // until the timer stops.
    for (const Case& c : cases) {
        if (c.hoverX >= 0) {
            plat::SimulateMouse(Header(), MouseAction::Move, c.hoverX, 8, 0);
            const bool border = c.hoverX == 98;
            ASSERT_TRUE(WaitFor([&] {
                return border ? grid_->ResizeColumn == 0 : grid_->HotColumn == c.hoverX / 100;
            })) << c.what;
        } else {
            plat::SimulateMouse(Body(), MouseAction::Move, 300, SlotY(3), 0);
            ASSERT_TRUE(WaitFor([&] { return !grid_->HeaderHoverTimer.IsRunning(); })) << c.what;
        }
        recorder_.log.clear();
        // A move at the pressed place with no pump after it reaches the grid before any tick can
        // look at it.
        if (c.moveFirst)
            plat::SimulateMouse(Header(), MouseAction::Move, c.pressX, 8, 0);
        plat::SimulateMouse(Header(), MouseAction::Press, c.pressX, 8, c.button);
        // This runs straight after the press with no pump. A press at 98, close to the right edge
        // of column a, has to start a resize at once; a press inside a cell has to start none.
        EXPECT_EQ(grid_->ResizeColumn, c.resizeColumn) << c.what;
        plat::SimulateMouse(Header(), MouseAction::Release, c.pressX, 8, c.button);
        Pump();
        EXPECT_EQ(recorder_.log, c.reported[0] ? Log{c.reported} : Log{}) << c.what;
        // The header goes on tracking the pointer from the press on.
        EXPECT_TRUE(grid_->HeaderHoverTimer.IsRunning()) << c.what;
        // Every case ends with column a at 100, so a press and release on a border without a drag
        // does not change the width.
        ASSERT_TRUE(WaitFor([&] { return !grid_->ResizeTimer.IsRunning(); })) << c.what;
        EXPECT_EQ(grid_->GetColumn(0)->Width, 100) << c.what;
    }
}

// The width is driven only by moves while the button is down. Each case waits for the target
// width, then for ResizeTimer to stop after the release.
TEST_F(GridInputTest, DraggingAHeaderBorderResizesTheColumnWithoutAClick)
{
    Create(5);
    struct Case {
        const char* what;
        int32_t pressX;
        int32_t column;
        int32_t dragBy;
        int32_t width;
    };
    // 100 + 40 gives 140, and 100 - 30 gives 70. A drag of 300 to the left would end at -200 and
    // stops at 0.
    const Case cases[] = {
        {"right border of a", 98, 0, 40, 140},
        {"left border of c belongs to b", 202, 1, -30, 70},
        {"dragged past its left edge", 98, 0, -300, 0},
    };
    for (const Case& c : cases) {
        plat::SimulateMouse(Header(), MouseAction::Move, c.pressX, 8, 0);
        ASSERT_TRUE(WaitFor([&] { return grid_->ResizeColumn == c.column; })) << c.what;
        // Over a border the header shows the horizontal resize cursor before any press.
        EXPECT_EQ(plat::GetCursorId(plat::GetWindowCursor(Header())), plat::IDC_SIZEWE) << c.what;
        plat::SimulateMouse(Header(), MouseAction::Press, c.pressX, 8, plat::VK_LBUTTON);
        plat::SimulateMouse(Header(), MouseAction::Move, c.pressX + c.dragBy, 8, 0);
        ASSERT_TRUE(WaitFor([&] { return grid_->GetColumn(c.column)->Width == c.width; })) << c.what;
        plat::SimulateMouse(Header(), MouseAction::Release, c.pressX + c.dragBy, 8, plat::VK_LBUTTON);
        ASSERT_TRUE(WaitFor([&] { return !grid_->ResizeTimer.IsRunning(); })) << c.what;
        // The header and the body follow the new width.
        int32_t right = 0;
        // The right edge of the column is the sum of the widths up to it. In the second case that
        // is 100 + 70 = 170.
        for (int32_t column = 0; column <= c.column; ++column)
            right += grid_->GetColumn(column)->Width;
        EXPECT_EQ(grid_->VisibleColumnRights.Get(c.column), right) << c.what;
        // Back to 100, and away from the header.
        grid_->SetColumnWidth(c.column, 100, 0);
        plat::SimulateMouse(Body(), MouseAction::Move, 300, SlotY(3), 0);
        ASSERT_TRUE(WaitFor([&] { return !grid_->HeaderHoverTimer.IsRunning(); }));
    }
    // A drag on a border reports no header click.
    EXPECT_TRUE(recorder_.log.empty());
}

TEST_F(GridInputTest, ARowCheckBoxTogglesWithoutChangingTheSelection)
{
    grid_->ShowCheckBoxes = 1;
    Create(5);
    grid_->CurrentRow = 0;
    // boxX and boxY point a few pixels inside the check box of row 2. The box starts at
    // CellPadding and sits at the vertical centre of the row's pitch.
    const int32_t boxX = grid_->CellPadding + 3;
    const int32_t boxY = 2 * Pitch() + (Pitch() - grid_->CheckBoxSize) / 2 + 4;
    ClickBody(boxX, boxY);
    EXPECT_EQ(grid_->GetCheckState(2), 1);
    EXPECT_EQ(grid_->CurrentRow, 0);
    // The check event gives the row and its new state. The press does not move CurrentRow off row
    // 0.
    EXPECT_EQ(recorder_.log, (Log{"check:2,1"}));
    // The box is drawn filled now.
    const plat::RECT box{grid_->CellPadding, 2 * Pitch(), grid_->CellPadding + grid_->CheckBoxSize + 4, 3 * Pitch()};
    // The test takes a checked box to hold more than 20 pixels of 0x0000FF, and an unchecked one
    // to hold none.
    EXPECT_GT(CountColor(grid_->BodyPanel, box, 0x0000FF), 20);
    ClickBody(boxX, boxY);
    EXPECT_EQ(grid_->GetCheckState(2), 0);
    EXPECT_EQ(CountColor(grid_->BodyPanel, box, 0x0000FF), 0);
    // A row in state 3 has no box: the press selects it.
    grid_->SetCheckState(3, 3, 0);
    recorder_.log.clear();
    ClickBody(boxX, boxY + Pitch());
    EXPECT_EQ(grid_->GetCheckState(3), 3);
    EXPECT_EQ(recorder_.log, (Log{"selection:3,1"}));
}

// The destroyer's timer has a period of 1 ms, and Arm sleeps 20 ms, so a tick is due when the
// press arrives. The tick destroys the grid while the press is handled, and no check or selection
// event may reach the recorder afterwards.
TEST_F(GridInputTest, ACheckBoxClickWhoseRepaintDestroysTheGridReportsNothing)
{
    grid_->ShowCheckBoxes = 1;
    Create(5);
    const int32_t boxX = grid_->CellPadding + 3;
    const int32_t boxY = 2 * Pitch() + (Pitch() - grid_->CheckBoxSize) / 2 + 4;
    // Two moves first, so the press lands on a cell the grid already tracks. ClickBody does the
    // same.
    plat::SimulateMouse(Body(), MouseAction::Move, boxX, boxY - 1, 0);
    plat::SimulateMouse(Body(), MouseAction::Move, boxX, boxY, 0);
    Pump();
    recorder_.log.clear();
    GridDestroyer destroyer(grid_);
    ASSERT_TRUE(destroyer.Arm(*form_));
    // The window handle is kept before the press, because Body() reads grid_, which the tick
    // resets.
    plat::HWND body = Body();
    plat::SimulateMouse(body, MouseAction::Press, boxX, boxY, plat::VK_LBUTTON);
    EXPECT_EQ(grid_, nullptr);
    EXPECT_TRUE(recorder_.log.empty());
    // The last pump handles whatever the destroyed grid's window still has queued.
    Pump();
}

// Column a first becomes 0 wide, then 12 wide, which the test treats as too narrow for the box. In
// both cases the box is not drawn, and a press at its place selects row 2.
TEST_F(GridInputTest, ACheckBoxTooNarrowToBeDrawnCannotBeClicked)
{
    grid_->ShowCheckBoxes = 1;
    grid_->HeaderCheckBox = 1;
    Create(5);
    const int32_t x = grid_->CellPadding + 3;
    const int32_t rowY = 2 * Pitch() + (Pitch() - grid_->CheckBoxSize) / 2 + 4;
    const int32_t headerY = (grid_->HeaderPanel.GetClientHeight() - grid_->CheckBoxSize) / 2 + 4;
    // Hidden (dragged to 0) or too narrow for its box, the first column shows no box: a press
    // there is on the row, or on the header cell under it.
    for (int32_t width : {0, 12}) {
        grid_->SetColumnWidth(0, width, 0);
        Pump();
        recorder_.log.clear();
        ClickBody(x, rowY);
        EXPECT_EQ(grid_->GetCheckState(2), 0) << width;
        EXPECT_EQ(recorder_.log, (Log{"selection:2,1"})) << width;
    }
    // With column a hidden at 0 width, x lies in column b of the header. The press is a header
    // click on column 1 and leaves the header box and the rows unchecked.
    grid_->SetColumnWidth(0, 0, 0);
    Pump();
    recorder_.log.clear();
    plat::SimulateMouse(Header(), MouseAction::Move, x, headerY, 0);
    ASSERT_TRUE(WaitFor([&] { return grid_->HotColumn == 1; }));
    plat::SimulateMouse(Header(), MouseAction::Press, x, headerY, plat::VK_LBUTTON);
    plat::SimulateMouse(Header(), MouseAction::Release, x, headerY, plat::VK_LBUTTON);
    Pump();
    EXPECT_EQ(grid_->HeaderCheckState, 0);
    EXPECT_EQ(grid_->GetCheckState(0), 0);
    EXPECT_EQ(recorder_.log, (Log{"header:1"}));
}

// In CheckMode 3 a press on the header's box sets every row to 1, even row 1, which was in state
// 2.
TEST_F(GridInputTest, TheCheckAllBoxSetsEveryRowAndCtrlAdvancesEachRow)
{
    grid_->ShowCheckBoxes = 1;
    grid_->HeaderCheckBox = 1;
    grid_->CheckMode = 3;
    Create(4);
    // Row 1 starts in state 2, so the test also shows that a row already checked some other way is
    // set to 1.
    grid_->SetCheckState(1, 2, 1);
    const int32_t x = grid_->CellPadding + 3;
    const int32_t y = (grid_->HeaderPanel.GetClientHeight() - grid_->CheckBoxSize) / 2 + 4;
    plat::SimulateMouse(Header(), MouseAction::Press, x, y, plat::VK_LBUTTON);
    plat::SimulateMouse(Header(), MouseAction::Release, x, y, plat::VK_LBUTTON);
    Pump();
    EXPECT_EQ(grid_->HeaderCheckState, 1);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(grid_->GetCheckState(row), 1) << row;
    // The header's box and every row's box are drawn checked.
    const int32_t side = grid_->CheckBoxSize + 4;
    // Each box is checked inside a rectangle CheckBoxSize + 4 wide starting at CellPadding (x -
    // 3): over the full header height, and over the pitch of each row.
    const plat::RECT headerBox{x - 3, 0, x - 3 + side, grid_->HeaderPanel.GetClientHeight()};
    EXPECT_GT(CountColor(grid_->HeaderPanel, headerBox, 0x0000FF), 20);
    for (int slot = 0; slot < 4; ++slot) {
        const plat::RECT rowBox{x - 3, slot * Pitch(), x - 3 + side, (slot + 1) * Pitch()};
        EXPECT_GT(CountColor(grid_->BodyPanel, rowBox, 0x0000FF), 20) << slot;
    }
    grid_->SetCheckState(2, 2, 1);
    // MK_CONTROL goes with the mouse message itself instead of a held key. Ctrl on the header box
    // moves each row one state on: row 0 from 1 to 2, and row 2 from 2 back to 0. HeaderCheckState
    // stays 1.
    plat::SimulateMouse(Header(), MouseAction::Press, x, y, plat::VK_LBUTTON, plat::MK_CONTROL);
    plat::SimulateMouse(Header(), MouseAction::Release, x, y, plat::VK_LBUTTON, plat::MK_CONTROL);
    Pump();
    EXPECT_EQ(grid_->HeaderCheckState, 1);
    EXPECT_EQ(grid_->GetCheckState(0), 2);
    EXPECT_EQ(grid_->GetCheckState(2), 0);
    // Neither the header box nor the Ctrl press fires CheckChanged.
    EXPECT_TRUE(recorder_.log.empty());
}

// KeyPressed logs the key code and a second value: 38 is VK_UP and 40 is VK_DOWN. Up on row 0 does
// nothing, so only Down reports a selection, with the value 2.
TEST_F(GridInputTest, UpAndDownMoveTheSelectionAndScrollItIntoView)
{
    grid_->KeyPressed.Bind<&uitest::Recorder::Pair<kKey>>(recorder_);
    Create(100);
    grid_->CurrentRow = 0;
    plat::SimulateKeyStroke(Body(), plat::VK_UP);
    EXPECT_EQ(grid_->CurrentRow, 0);
    plat::SimulateKeyStroke(Body(), plat::VK_DOWN);
    Pump();
    EXPECT_EQ(grid_->CurrentRow, 1);
    EXPECT_EQ(recorder_.log, (Log{"key:38,0", "key:40,0", "selection:1,2"}));
    EXPECT_EQ(PixelOf(grid_->BodyPanel, 150, Pitch() + 2), grid_->SelectionBackColor);
    // Down past the last row shown whole scrolls it to the bottom.
    const int32_t lastWhole = grid_->VisibleRowCount - 2 - grid_->HorizontalBarShown;
    for (int i = 1; i <= lastWhole; ++i)
        plat::SimulateKeyStroke(Body(), plat::VK_DOWN);
    Pump();
    EXPECT_EQ(grid_->CurrentRow, lastWhole + 1);
    EXPECT_EQ(grid_->TopRow, 1);
    // The bar's position is TopRow + 1, and the body is painted from the new top row.
    EXPECT_EQ(grid_->VerticalBar.Position, 2);
    EXPECT_EQ(grid_->PaintedTopRow, 1);
    // Up above the top row scrolls up to it.
    for (int i = 0; i < lastWhole + 1; ++i)
        plat::SimulateKeyStroke(Body(), plat::VK_UP);
    Pump();
    EXPECT_EQ(grid_->CurrentRow, 0);
    EXPECT_EQ(grid_->TopRow, 0);
    // Down on the last row does nothing.
    grid_->CurrentRow = 99;
    recorder_.log.clear();
    plat::SimulateKeyStroke(Body(), plat::VK_DOWN);
    EXPECT_EQ(grid_->CurrentRow, 99);
    EXPECT_EQ(recorder_.log, (Log{"key:40,0"}));
}

// A new grid is made for each mode. The assignment destroys the previous grid before Create builds
// the new one in the form.
TEST_F(GridInputTest, AKeyMoveDrawsTheRowItLeavesUnselected)
{
    for (int32_t multi : {0, 1}) {
        grid_ = std::make_unique<rg_KorvelChaoLieKuang>();
        grid_->MultiSelect = multi;
        Create(100);
        ClickSlot(2);
        ASSERT_EQ(PixelOf(grid_->BodyPanel, 150, 2 * Pitch() + 2), grid_->SelectionBackColor) << multi;
        // Down moves row 2 to row 3, then Up moves it back. Each time the row that is left must
        // drop back to BodyBackColor, in single and in multi-select mode.
        for (const auto& [key, left, now] : {std::tuple{plat::VK_DOWN, 2, 3}, std::tuple{plat::VK_UP, 3, 2}}) {
            plat::SimulateKeyStroke(Body(), key);
            Pump();
            EXPECT_EQ(grid_->GetCurrentRow(), now) << multi;
            EXPECT_EQ(PixelOf(grid_->BodyPanel, 150, now * Pitch() + 2), grid_->SelectionBackColor) << multi;
            EXPECT_EQ(PixelOf(grid_->BodyPanel, 150, left * Pitch() + 2), grid_->BodyBackColor) << multi << " " << key;
        }
    }
}

// In single-select mode Ctrl+A selects nothing and leaves CurrentRow at 2. The two bools after 'A'
// are taken as Shift off and Ctrl on.
TEST_F(GridInputTest, CtrlASelectsEveryRowInMultiSelectModeOnly)
{
    Create(30);
    grid_->CurrentRow = 2;
    plat::SimulateKeyStroke(Body(), 'A', false, true);
    Pump();
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(grid_->CurrentRow, 2);
    grid_->MultiSelect = 1;
    Select({4});
    // The mark on row 1 shows whether Ctrl+A repaints rows that were not selected before.
    Mark(1, 250);
    plat::SimulateKeyStroke(Body(), 'A', false, true);
    Pump();
    EXPECT_EQ(Selected().size(), 30u);
    EXPECT_EQ(Selected().back(), 29);
    EXPECT_FALSE(Marked(1, 250));
    EXPECT_EQ(PixelOf(grid_->BodyPanel, 150, 2), grid_->SelectionBackColor);
    // Ctrl+A selects all 30 rows but fires no SelectionChanged.
    EXPECT_TRUE(recorder_.log.empty());
    // Down from the first selected row leaves only the next one.
    plat::SimulateKeyStroke(Body(), plat::VK_DOWN);
    Pump();
    EXPECT_EQ(Selected(), (std::vector<int32_t>{1}));
}

// Space toggles only rows 1 and 4, the selected ones, and fires no CheckChanged.
TEST_F(GridInputTest, SpaceTogglesTheChecksOfTheSelectedRows)
{
    grid_->ShowCheckBoxes = 1;
    grid_->SpaceToggles = 1;
    Create(6);
    grid_->MultiSelect = 1;
    Select({1, 4});
    plat::SimulateKeyStroke(Body(), plat::VK_SPACE);
    Pump();
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(grid_->GetCheckState(row), row == 1 || row == 4 ? 1 : 0) << row;
    EXPECT_TRUE(recorder_.log.empty());
}

// --- degenerate grids ----------------------------------------------------------------------------

TEST_F(GridInputTest, GridsWithoutColumnsRowsOrRowHeightTakeEveryInputWithoutFault)
{
    // Three grids: no columns and no rows, columns but no rows, and 20 rows whose height and
    // spacing are 0, so Pitch() is 0. Every input feature is switched on. The loop sends drags,
    // double-clicks, right clicks, keys, the wheel and header drags, and expects no fault.
    struct Case {
        const char* what;
        int rows;
        bool columns;
        int32_t rowHeight;
    };
    const Case cases[] = {
        {"no columns, no rows", 0, false, -1},
        {"no rows", 0, true, -1},
        {"zero-height rows", 20, true, 0},
    };
    for (const Case& c : cases) {
        grid_ = std::make_unique<rg_KorvelChaoLieKuang>();
        grid_->MultiSelect = 1;
        grid_->EditEnabled = 1;
        grid_->ShowCheckBoxes = 1;
        grid_->HeaderCheckBox = 1;
        grid_->SpaceToggles = 1;
        ASSERT_TRUE(grid_->CreateIn(*form_, 0, 0, 400, 300)) << c.what;
        Pump();
        if (c.columns)
            grid_->AddColumn(CWString(u"a"), 100, -1);
        for (int r = 0; r < c.rows; ++r)
            grid_->InsertRow(-1, u"r", -1, -1, {}, false, true);
        if (c.rowHeight == 0) {
            grid_->FixedRowHeight = 0;
            grid_->RowHeight = 0;
            grid_->RowSpacing = 0;
        }
        grid_->Relayout(0, 0);
        Pump();
        // The drag runs twice, with a 15 ms sleep so the drag timer can tick while the button is
        // down below the rows. The second round starts from whatever state the first one left.
        for (int i = 0; i < 2; ++i) {
            plat::SimulateMouse(Body(), MouseAction::Move, 30, 10, 0);
            plat::SimulateMouse(Body(), MouseAction::Press, 30, 10, plat::VK_LBUTTON);
            plat::SimulateMouse(Body(), MouseAction::Move, 30, 250, 0);
            Pump();
            plat::Sleep(15);
            Pump();
            plat::SimulateMouse(Body(), MouseAction::Release, 30, 250, plat::VK_LBUTTON);
            plat::SimulateMouse(Body(), MouseAction::DoubleClick, 30, 10, plat::VK_LBUTTON);
            plat::SimulateMouse(Body(), MouseAction::Release, 30, 10, plat::VK_LBUTTON);
            ClickBody(30, 10, plat::VK_RBUTTON);
        }
        for (int key : {plat::VK_DOWN, plat::VK_UP, plat::VK_F2, plat::VK_SPACE})
            plat::SimulateKeyStroke(Body(), key);
        plat::SimulateKeyStroke(Body(), 'A', false, true);
        plat::SimulateWheel(Body(), 20, 20, -120);
        // The header points lie on both sides of a border and far past it. Each press drags 20
        // pixels, with sleeps so the hover and resize timers can tick.
        for (int x : {2, 8, 50, 99, 150}) {
            plat::SimulateMouse(Header(), MouseAction::Move, x, 8, 0);
            plat::Sleep(25);
            Pump();
            plat::SimulateMouse(Header(), MouseAction::Press, x, 8, plat::VK_LBUTTON);
            plat::SimulateMouse(Header(), MouseAction::Move, x + 20, 8, 0);
            plat::Sleep(25);
            Pump();
            plat::SimulateMouse(Header(), MouseAction::Release, x + 20, 8, plat::VK_LBUTTON);
        }
        Pump();
        // F2 or a double-click may have opened the edit box, so Escape closes it before the grid
        // is destroyed.
        if (grid_->EditBox.IsVisible())
            plat::SimulateKeyStroke(grid_->EditBox.GetWindow(), plat::VK_ESCAPE);
        // A grid with no rows must leave HoverRow at -1. A grid with rows must name one of them or
        // -1.
        EXPECT_LE(grid_->HoverRow, c.rows - 1) << c.what;
        grid_.reset();
        Pump();
    }
}

// --- hit-testing and selection lists ------------------------------------------------------------

using namespace rg_KorvelMingLingJi_ChuangKouZuJian;

// The widths give right edges of 100, 100, 180 and 240. The cases show that a point less than 5
// pixels from a border is on that border: 96 and 102 are, 105 is not. A 0-wide column takes the
// border at its right edge. The second argument is the first column shown, so with 2 the edges are
// 80 and 140, and with 9 there is none.
TEST(GridHitTest, HeaderPointsFindBordersAndCells)
{
    const std::vector<int32_t> widths{100, 0, 80, 60};
    struct Case {
        int32_t first;
        int32_t x;
        int32_t resize;
        int32_t hot;
    };
    const Case cases[] = {
        {0, 0, -1, 0},    {0, 50, -1, 0},    {0, 96, 0, -1},  {0, 99, 0, -1},
        // Column 1 is 0 wide: the left border of column 2 belongs to it.
        {0, 102, 1, -1},  {0, 105, -1, 2},   {0, 200, -1, 3}, {0, 238, 3, -1},
        // Right of every column, near the last border and farther.
        {0, 242, 3, -1},  {0, 260, -1, -1},  {2, 2, -1, 2},   {2, 78, 2, -1},
        {2, 82, 2, -1},   {9, 3, -1, -1},    {0, -5, -1, 0},
    };
    for (const Case& c : cases) {
        const HeaderHit hit = HitTestHeader(widths, c.first, c.x, 5);
        EXPECT_EQ(hit.resizeColumn, c.resize) << c.first << "," << c.x;
        EXPECT_EQ(hit.hotColumn, c.hot) << c.first << "," << c.x;
    }
    // With no columns there is no border to find.
    EXPECT_EQ(HitTestHeader({}, 0, 3, 5).resizeColumn, -1);
}

TEST(GridHitTest, RowsAndColumnSlotsUnderAPoint)
{
    // Each slot covers the half-open range from the previous right edge up to its own: 100 lies in
    // slot 1, and 240 lies past the last slot.
    const std::vector<int32_t> rights{100, 180, 240};
    for (auto [x, slot] : {std::pair{0, 0}, {99, 0}, {100, 1}, {239, 2}, {240, -1}})
        EXPECT_EQ(ColumnSlotAt(rights, x), slot) << x;
    EXPECT_EQ(ColumnSlotAt({}, 5), -1);
    // These cases fit a pitch of 30, a top row of 10 and 13 rows. 89 / 30 = 2 gives row 12. 90
    // would be row 13, which does not exist, so it gives -1, as any negative y does.
    for (auto [y, row] : {std::pair{0, 10}, {29, 10}, {30, 11}, {89, 12}, {90, -1}, {-1, -1}})
        EXPECT_EQ(RowAt(y, 30, 10, 13), row) << y;
    // A pitch of 0 names no row, whatever the y.
    EXPECT_EQ(RowAt(5, 0, 0, 10), -1);
}

TEST(GridSelectionList, RangesAndTogglesKeepToTheRows)
{
    rg_tessur_base::rg_ZhengShuShuZuLei selected;
    auto rows = [&] {
        std::vector<int32_t> out;
        for (int64_t i = 0; i < selected.GetCount(); ++i)
            out.push_back(selected.Get(i));
        return out;
    };
    // Each range call replaces the whole list and lists the rows ascending, whichever end comes
    // first. A start of -1 begins at row 0, an end past the 10 rows stops at 9, and a range that
    // lies wholly past the rows gives an empty list.
    SelectRowRange(selected, 4, 1, 10);
    EXPECT_EQ(rows(), (std::vector<int32_t>{1, 2, 3, 4}));
    SelectRowRange(selected, -1, 2, 10);
    EXPECT_EQ(rows(), (std::vector<int32_t>{0, 1, 2}));
    SelectRowRange(selected, 8, 30, 10);
    EXPECT_EQ(rows(), (std::vector<int32_t>{8, 9}));
    SelectRowRange(selected, 12, 30, 10);
    EXPECT_TRUE(rows().empty());
    selected.AppendValues(3, 5, 3);
    // Toggling 3 removes one entry of it, leaving {5, 3}. Toggling 7, which is absent, appends it
    // at the end.
    ToggleSelectedRow(selected, 3);
    EXPECT_EQ(rows(), (std::vector<int32_t>{5, 3}));
    ToggleSelectedRow(selected, 7);
    EXPECT_EQ(rows(), (std::vector<int32_t>{5, 3, 7}));
    // FindSelectedRow returns the position in the list, not the row, and -1 for a row that is
    // absent.
    EXPECT_EQ(FindSelectedRow(selected, 7), 2);
    EXPECT_EQ(FindSelectedRow(selected, 4), -1);
}

}  // namespace
