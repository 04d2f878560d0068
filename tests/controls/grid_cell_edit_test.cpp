// Editing a grid cell in place under real input: the box opens on a second click or F2, Enter or
// losing the focus store the text once, Escape drops it, and other input ends the edit first.
#include <gtest/gtest.h>

#include "controls/grid_input_fixture.h"

namespace {

using namespace gridinput;
using plat::MouseAction;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;

class GridEditTest : public GridInputTest {
protected:
    // Two clicks on the cell of row slot `slot` in column `column`: the second opens the box.
    void ClickTwice(int32_t slot, int32_t column)
    {
        ClickSlot(slot, column * 100 + 50);
        ClickSlot(slot, column * 100 + 50);
    }
    plat::HWND Box() const { return grid_->EditBox.GetWindow(); }
    // Types `text` over the selected text of the box, as a US keyboard does.
    void Type(std::u16string_view text)
    {
        for (char16_t c : text)
            plat::SimulateKeyStroke(Box(), c >= u'a' && c <= u'z' ? c - u'a' + 'A' : c);
        Pump();
    }
};

TEST_F(GridEditTest, ASecondClickOpensTheBoxOverTheCellAndEnterStoresTheText)
{
    grid_->EditEnabled = 1;
    Create(10);
    ClickSlot(3, 150);
    EXPECT_FALSE(grid_->EditBox.IsVisible());
    ClickSlot(3, 150);
    ASSERT_TRUE(grid_->EditBox.IsVisible());
    EXPECT_EQ(grid_->EditBox.GetText(), u"x3");
    EXPECT_EQ(plat::GetFocus(), Box());
    EXPECT_EQ(grid_->EditBox.GetLeft(), 99);
    EXPECT_EQ(grid_->EditBox.GetTop(), grid_->BodyBoard.GetTop() + 3 * Pitch() + 1);
    Type(u"new");
    plat::SimulateKeyStroke(Box(), plat::VK_RETURN);
    Pump();
    EXPECT_FALSE(grid_->EditBox.IsVisible());
    EXPECT_EQ(grid_->GetCellText(3, 1), u"new");
    EXPECT_EQ(recorder_.log, (Log{"selection:3,1", "beforeedit:3,1,1", "selection:3,1", "edited:3,1,x3,new"}));
    // The box lost the focus on the way out; it reported nothing more.
    EXPECT_NE(plat::GetFocus(), Box());
    plat::SetFocus(grid_->HeaderPanel.GetWindow());
    Pump();
    EXPECT_EQ(recorder_.log.size(), 4u);
    // The cell is drawn with its new text: a further click on it does not open the box again.
    ClickSlot(3, 150);
    EXPECT_FALSE(grid_->EditBox.IsVisible());
}

TEST_F(GridEditTest, EscapeAnUnchangedOrAnEmptiedTextStoreNothing)
{
    grid_->EditEnabled = 1;
    Create(10);
    struct Case {
        const char* what;
        std::u16string typed;
        int key;
    };
    const Case cases[] = {
        {"escape", u"gone", plat::VK_ESCAPE},
        {"unchanged", u"", plat::VK_RETURN},
        {"emptied", u"\b", plat::VK_RETURN},
    };
    for (const Case& c : cases) {
        recorder_.log.clear();
        ClickTwice(2, 2);
        ASSERT_TRUE(grid_->EditBox.IsVisible()) << c.what;
        if (c.typed == u"\b")
            plat::SimulateKeyStroke(Box(), plat::VK_BACK);
        else
            Type(c.typed);
        plat::SimulateKeyStroke(Box(), c.key);
        Pump();
        EXPECT_FALSE(grid_->EditBox.IsVisible()) << c.what;
        EXPECT_EQ(grid_->GetCellText(2, 2), u"y2") << c.what;
        EXPECT_EQ(recorder_.log.back(), "selection:2,1") << c.what;
        plat::SetFocus(grid_->HeaderPanel.GetWindow());
        Pump();
        EXPECT_EQ(recorder_.log.back(), "selection:2,1") << c.what;
    }
}

TEST_F(GridEditTest, LosingTheFocusStoresTheTextOnceAndARefusalKeepsTheCell)
{
    grid_->EditEnabled = 1;
    Create(10);
    ClickTwice(1, 0);
    Type(u"z");
    plat::SetFocus(grid_->HeaderPanel.GetWindow());
    Pump();
    EXPECT_FALSE(grid_->EditBox.IsVisible());
    EXPECT_EQ(grid_->GetCellText(1, 0), u"z");
    EXPECT_EQ(recorder_.log.back(), "edited:1,0,r1,z");

    recorder_.answers["edited"] = 1;
    ClickTwice(4, 1);
    Type(u"q");
    plat::SimulateKeyStroke(Box(), plat::VK_RETURN);
    Pump();
    EXPECT_EQ(recorder_.log.back(), "edited:4,1,x4,q");
    EXPECT_EQ(grid_->GetCellText(4, 1), u"x4");

    recorder_.answers["beforeedit"] = 1;
    ClickTwice(5, 1);
    EXPECT_FALSE(grid_->EditBox.IsVisible());
    EXPECT_EQ(recorder_.log.back(), "selection:5,1");
}

TEST_F(GridEditTest, F2EditsThePressedCellAndTheBoxSkipsTheCheckBox)
{
    grid_->EditEnabled = 1;
    grid_->ShowCheckBoxes = 1;
    Create(10);
    ClickSlot(2, 50);
    plat::SimulateKeyStroke(Body(), plat::VK_F2);
    Pump();
    ASSERT_TRUE(grid_->EditBox.IsVisible());
    EXPECT_EQ(grid_->EditBox.GetText(), u"r2");
    EXPECT_EQ(grid_->EditBox.GetLeft(), grid_->CellPadding + grid_->CheckBoxSize);
    EXPECT_EQ(recorder_.log.back(), "beforeedit:2,0,2");
    plat::SimulateKeyStroke(Box(), plat::VK_ESCAPE);
    Pump();
    EXPECT_FALSE(grid_->EditBox.IsVisible());
}

// The keys that move the selected row take the pressed cell along in its column, so that F2
// edits the row that is shown selected, not the one clicked before.
TEST_F(GridEditTest, F2EditsTheRowTheKeysMovedToInThePressedColumn)
{
    struct Case {
        const char* what;
        int32_t multiSelect;
        std::vector<int> keys;
        int32_t edited;
    };
    const int down = plat::VK_DOWN;
    const int up = plat::VK_UP;
    const Case cases[] = {
        {"down four times", 1, {down, down, down, down}, 6},
        {"down four times, single select", 0, {down, down, down, down}, 6},
        {"down and up", 1, {down, down, down, up}, 4},
        {"up past the first row", 1, {up, up, up}, 0},
        {"down past the rows shown, which scroll", 1, std::vector<int>(14, down), 16},
        {"down past the last row", 0, std::vector<int>(25, down), 19},
        {"keys that move nothing", 1, {plat::VK_NEXT, plat::VK_END, plat::VK_RIGHT}, 2},
    };
    for (const Case& c : cases) {
        grid_ = std::make_unique<rg_KorvelChaoLieKuang>();
        grid_->MultiSelect = c.multiSelect;
        grid_->BeforeEdit.Bind<&EditRecorder::Before>(recorder_);
        grid_->CellEdited.Bind<&EditRecorder::Edited>(recorder_);
        Create(20);
        ClickSlot(2, 150);
        for (int key : c.keys)
            ASSERT_TRUE(plat::SimulateKeyStrokeAtFocus(key)) << c.what;
        Pump();
        ASSERT_EQ(grid_->GetCurrentRow(), c.edited) << c.what;
        recorder_.log.clear();
        ASSERT_TRUE(plat::SimulateKeyStrokeAtFocus(plat::VK_F2)) << c.what;
        Pump();
        ASSERT_TRUE(grid_->EditBox.IsVisible()) << c.what;
        EXPECT_EQ(std::u16string(grid_->EditBox.GetText().View()), u"x" + std::u16string(CWString(c.edited).View()))
            << c.what;
        EXPECT_EQ(grid_->EditBox.GetTop(), grid_->BodyBoard.GetTop() + (c.edited - grid_->TopRow) * Pitch() + 1)
            << c.what;
        Type(u"new");
        plat::SimulateKeyStroke(Box(), plat::VK_RETURN);
        Pump();
        const std::string edited = std::to_string(c.edited);
        EXPECT_EQ(recorder_.log, (Log{"beforeedit:" + edited + ",1,2", "edited:" + edited + ",1,x" + edited + ",new"}))
            << c.what;
        for (int32_t row = 0; row < 20; ++row) {
            const std::u16string n(CWString(row).View());
            EXPECT_EQ(std::u16string(grid_->GetCellText(row, 1).View()), row == c.edited ? u"new" : u"x" + n)
                << c.what << " row " << row;
        }
    }
}

// When the pressed row is no longer selected (a Ctrl+click took it out, or the program selected
// other rows), F2 edits the current row in the pressed column, never a row not shown selected.
TEST_F(GridEditTest, F2EditsTheCurrentRowWhenThePressedRowIsNoLongerSelected)
{
    grid_->MultiSelect = 1;
    Create(10);
    Select({2, 5});
    Hold(plat::VK_CONTROL, true);
    ClickSlot(5, 250);
    Hold(plat::VK_CONTROL, false);
    ASSERT_EQ(Selected(), std::vector<int32_t>{2});
    recorder_.log.clear();
    ASSERT_TRUE(plat::SimulateKeyStrokeAtFocus(plat::VK_F2));
    Pump();
    ASSERT_TRUE(grid_->EditBox.IsVisible());
    EXPECT_EQ(recorder_.log, Log{"beforeedit:2,2,2"});
    plat::SimulateKeyStroke(Box(), plat::VK_ESCAPE);
    Pump();

    ClickSlot(3, 50);
    Select({7});
    recorder_.log.clear();
    ASSERT_TRUE(plat::SimulateKeyStrokeAtFocus(plat::VK_F2));
    Pump();
    EXPECT_EQ(recorder_.log, Log{"beforeedit:7,0,2"});
    EXPECT_EQ(std::u16string(grid_->EditBox.GetText().View()), u"r7");
}

TEST_F(GridEditTest, PressesScrollsAndTheWheelElsewhereEndTheEditBeforeTheyAct)
{
    grid_->EditEnabled = 1;
    // A header click sorts the rows: the edit must have been stored in its own row by then.
    grid_->HeaderClicked.Bind<&uitest::Recorder::One<kHeader>>(recorder_);
    Create(100);
    struct Case {
        const char* what;
        std::function<void()> act;
        int32_t row;
    };
    const Case cases[] = {
        {"header press",
         [&] {
             plat::SimulateMouse(Header(), MouseAction::Press, 150, 8, plat::VK_LBUTTON);
             plat::SimulateMouse(Header(), MouseAction::Release, 150, 8, plat::VK_LBUTTON);
         },
         3},
        {"wheel", [&] { plat::SimulateWheel(Body(), 20, 20, -120); }, 4},
        {"press on another row", [&] { ClickSlot(7, 250); }, 5},
        {"scroll bar",
         [&] {
             const plat::HWND bar = grid_->VerticalBar.Face.GetWindow();
             const int32_t x = grid_->VerticalBar.Face.GetClientWidth() / 2;
             const int32_t y = grid_->VerticalBar.Face.GetClientHeight() - x;
             plat::SimulateMouse(bar, MouseAction::Press, x, y, plat::VK_LBUTTON);
             plat::SimulateMouse(bar, MouseAction::Release, x, y, plat::VK_LBUTTON);
         },
         6},
    };
    for (const Case& c : cases) {
        grid_->TopRow = 0;
        grid_->Paint(-1, -1, 0, 0, 0, 0);
        ClickTwice(c.row, 1);
        ASSERT_TRUE(grid_->EditBox.IsVisible()) << c.what;
        Type(u"e");
        c.act();
        Pump();
        EXPECT_FALSE(grid_->EditBox.IsVisible()) << c.what;
        EXPECT_EQ(grid_->GetCellText(c.row, 1), u"e") << c.what;
    }
}

TEST_F(GridEditTest, AfterTheWheelScrollsUnderARestingCursorAClickEditsNoOtherRow)
{
    grid_->EditEnabled = 1;
    Create(100);
    ClickSlot(1, 150);
    ASSERT_EQ(grid_->CurrentRow, 1);
    // The rows move under the cursor, which stays where it was: the next press is on row 4.
    plat::SimulateWheel(Body(), 150, SlotY(1), -3 * 120);
    Pump();
    ASSERT_EQ(grid_->TopRow, 3);
    recorder_.log.clear();
    plat::SimulateMouse(Body(), MouseAction::Press, 150, SlotY(1), plat::VK_LBUTTON);
    plat::SimulateMouse(Body(), MouseAction::Release, 150, SlotY(1), plat::VK_LBUTTON);
    Pump();
    EXPECT_FALSE(grid_->EditBox.IsVisible());
    EXPECT_EQ(grid_->TopRow, 3);
    EXPECT_EQ(recorder_.log, (Log{"selection:4,1"}));
    // A second press there is on the same cell: it edits row 4.
    plat::SimulateMouse(Body(), MouseAction::Press, 150, SlotY(1), plat::VK_LBUTTON);
    plat::SimulateMouse(Body(), MouseAction::Release, 150, SlotY(1), plat::VK_LBUTTON);
    Pump();
    ASSERT_TRUE(grid_->EditBox.IsVisible());
    EXPECT_EQ(grid_->EditBox.GetText(), u"x4");
    plat::SimulateKeyStroke(Box(), plat::VK_ESCAPE);
    Pump();
}

TEST_F(GridEditTest, AnEditWhoseRowWasClearedMeanwhileReportsAndStoresNothing)
{
    grid_->EditEnabled = 1;
    Create(10);
    ClickTwice(3, 1);
    ASSERT_TRUE(grid_->EditBox.IsVisible());
    grid_->ClearRows();
    Pump();
    Type(u"k");
    recorder_.log.clear();
    plat::SimulateKeyStroke(Box(), plat::VK_RETURN);
    Pump();
    EXPECT_FALSE(grid_->EditBox.IsVisible());
    EXPECT_TRUE(recorder_.log.empty());
    EXPECT_EQ(grid_->GetRowCount(), 0);
}

// Rows cleared and filled anew (a new log) are new cells: the cell pressed before is none of
// them, so a first click on the same place selects without editing, and an edit still open
// stores nothing into the row that now stands where its cell was.
TEST_F(GridEditTest, AfterTheRowsAreRefilledNoEarlierPressOrEditActsOnTheNewRows)
{
    grid_->EditEnabled = 1;
    Create(10);
    auto refill = [&] {
        grid_->ClearRows();
        grid_->ClearColumns();
        Fill(10);
        Pump();
    };
    ClickSlot(3, 150);
    refill();
    recorder_.log.clear();
    ClickSlot(3, 150);
    EXPECT_FALSE(grid_->EditBox.IsVisible());
    EXPECT_EQ(recorder_.log, (Log{"selection:3,1"}));

    ClickSlot(3, 150);
    ASSERT_TRUE(grid_->EditBox.IsVisible());
    Type(u"k");
    refill();
    EXPECT_FALSE(grid_->EditBox.IsVisible());
    recorder_.log.clear();
    plat::SimulateKeyStroke(Box(), plat::VK_RETURN);
    plat::SetFocus(grid_->HeaderPanel.GetWindow());
    Pump();
    EXPECT_TRUE(recorder_.log.empty());
    EXPECT_EQ(grid_->GetCellText(3, 1), u"x3");
}

TEST_F(GridEditTest, AHandlerThatDestroysTheGridEndsTheEditSafely)
{
    grid_->EditEnabled = 1;
    Create(10);
    ClickTwice(1, 1);
    ASSERT_TRUE(grid_->EditBox.IsVisible());
    Type(u"k");
    recorder_.onEdited = [&] { grid_.reset(); };
    plat::HWND box = Box();
    plat::SimulateKeyStroke(box, plat::VK_RETURN);
    Pump();
    EXPECT_EQ(grid_, nullptr);
    EXPECT_EQ(recorder_.log.back(), "edited:1,1,x1,k");
}

TEST_F(GridEditTest, AnEditOpenWhenTheGridIsDestroyedReportsNothing)
{
    grid_->EditEnabled = 1;
    Create(10);
    ClickTwice(1, 1);
    Type(u"k");
    recorder_.log.clear();
    grid_.reset();
    Pump();
    EXPECT_TRUE(recorder_.log.empty());
}

}  // namespace
