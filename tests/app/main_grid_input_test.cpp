// The main grid of the running program under real mouse and key messages: which row F2 edits
// after the keys moved the selection, which column a header press sorts by when the pointer
// jumps onto the header, and what the grid does not do while an import refills it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "platform/window/keys.h"

namespace apptest {
namespace {

using plat::MouseAction;

class MainGridInputTest : public MainWindowFixture {
protected:
    rg_tessur_app::rg_KorvelChaoLieKuang& Grid() { return Window().MainGrid; }
    int32_t Pitch() { return Grid().RowHeight + Grid().RowSpacing; }
    // The middle of row slot `slot` of the body.
    int32_t SlotY(int32_t slot) { return slot * Pitch() + Pitch() / 2; }
    // The middle of a drawn column (the first drawn column is column 0).
    int32_t ColumnX(int32_t column)
    {
        const int32_t left = column == 0 ? 0 : Grid().VisibleColumnRights.Get(column - 1);
        return (left + Grid().VisibleColumnRights.Get(column)) / 2;
    }
    // A left click, the pointer moving onto the place first.
    void ClickBody(int32_t x, int32_t y)
    {
        const plat::HWND body = Grid().BodyPanel.GetWindow();
        plat::SimulateMouse(body, MouseAction::Move, x, y, 0);
        plat::SimulateMouse(body, MouseAction::Press, x, y, plat::VK_LBUTTON);
        plat::SimulateMouse(body, MouseAction::Release, x, y, plat::VK_LBUTTON);
        Pump();
    }
    void Key(int key) { ASSERT_TRUE(plat::SimulateKeyStrokeAtFocus(key)); }
    std::u16string Cell(int64_t row, int32_t column)
    {
        return std::u16string(Grid().GetCellText(row, column).View());
    }
    // The number a cell holds.
    int Number(int64_t row, int32_t column)
    {
        const std::u16string cell = Cell(row, column);
        return std::stoi(std::string(cell.begin(), cell.end()));
    }
};

// Click row 2, press Down four times (row 6 is shown selected), press F2, type and press Enter:
// row 6 changes, row 2 stays as it was.
TEST_F(MainGridInputTest, F2AfterTheKeysMovedTheSelectionEditsTheSelectedRow)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 40)));
    const int32_t column = 1;
    const std::u16string row2 = Cell(2, column);
    const std::u16string row6 = Cell(6, column);
    ClickBody(ColumnX(column), SlotY(2));
    for (int i = 0; i < 4; ++i)
        Key(plat::VK_DOWN);
    Pump();
    ASSERT_EQ(Grid().GetCurrentRow(), 6);
    Key(plat::VK_F2);
    Pump();
    ASSERT_TRUE(Grid().EditBox.IsVisible());
    EXPECT_EQ(std::u16string(Grid().EditBox.GetText().View()), row6);
    Key('Z');
    Key(plat::VK_RETURN);
    Pump();
    EXPECT_FALSE(Grid().EditBox.IsVisible());
    EXPECT_EQ(Cell(6, column), u"z");
    EXPECT_EQ(Cell(2, column), row2);
}

// The pointer rests on one header cell, then jumps onto another and presses there at once, with
// no hover tick in between: the grid sorts by the pressed column, for several columns in turn.
TEST_F(MainGridInputTest, AHeaderPressRightAfterAJumpSortsByThePressedColumn)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 40)));
    const rg_tessur_app::rg_LieSuoYinLei& columns = Window().Importer.ColumnIndex;
    ASSERT_GT(columns.ColBytes, 0);
    ASSERT_GT(columns.ColStatus, 0);
    const plat::HWND header = Grid().HeaderPanel.GetWindow();
    int32_t hovered = 1;
    for (int32_t target : {columns.ColBytes, columns.ColRowNumber, columns.ColStatus, columns.ColBytes}) {
        plat::SimulateMouse(header, MouseAction::Move, ColumnX(hovered), 8, 0);
        ASSERT_TRUE(PumpUntil([&] { return Grid().HotColumn == hovered; }, 3000)) << target;
        // Far enough from the last press not to be its double-click.
        Grid().LastPressTick -= 1000;
        const CWString title = Grid().GetColumnTitle(target);
        plat::SimulateMouse(header, MouseAction::Move, ColumnX(target), 8, 0);
        plat::SimulateMouse(header, MouseAction::Press, ColumnX(target), 8, plat::VK_LBUTTON);
        plat::SimulateMouse(header, MouseAction::Release, ColumnX(target), 8, plat::VK_LBUTTON);
        Pump();
        EXPECT_EQ(Grid().GetColumnTitle(target), title);
        const bool ascending = rg_tessur_app::MainGridSortAscending == 1;
        for (int64_t row = 1; row < Grid().GetRowCount(); ++row) {
            const int before = Number(row - 1, target);
            const int after = Number(row, target);
            EXPECT_TRUE(ascending ? before <= after : before >= after) << "column " << target << " row " << row;
        }
        hovered = target;
    }
    EXPECT_TRUE(boxes_.empty());
}

// While an import runs the main grid still shows the rows from before and holds rows of the new
// log: a double-click opens no address and F2 opens no editor, so nothing acts on a row other
// than the one on show. The import goes on to its end.
TEST_F(MainGridInputTest, DuringAnImportADoubleClickOpensNothingAndF2EditsNothing)
{
    ASSERT_TRUE(Start());
    Window().HomeAddressBox.SetText(u"www.site.test");
    ASSERT_TRUE(DropOnImportButton(WriteLog("first.log", 30)));
    const int lines = 200000;
    const CWString big = WriteLog("big.log", lines);
    const plat::HWND body = Grid().BodyPanel.GetWindow();
    const int32_t x = ColumnX(1);
    bool tried = false;
    bool editorShown = false;
    std::function<void()> tryWhenRowsCome = [&] {
        if (!Window().IsImporting() || Grid().GetRowCount() < 1000) {
            steps_.After(5, tryWhenRowsCome);
            return;
        }
        ClickBody(x, SlotY(2));
        plat::SimulateMouse(body, MouseAction::DoubleClick, x, SlotY(2), plat::VK_LBUTTON);
        plat::SimulateMouse(body, MouseAction::Release, x, SlotY(2), plat::VK_LBUTTON);
        Key(plat::VK_F2);
        editorShown = Grid().EditBox.IsVisible();
        Key('Z');
        Key(plat::VK_RETURN);
        tried = Window().IsImporting();
    };
    steps_.After(5, tryWhenRowsCome);
    ASSERT_TRUE(plat::SimulateFileDrop(Window().ImportButton.GetWindow(), 20, 20, {std::u16string(big.View())}));
    ASSERT_TRUE(PumpUntil([&] { return !Window().IsImporting(); }, 60000));
    ASSERT_TRUE(tried);
    EXPECT_FALSE(editorShown);
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(Grid().GetRowCount(), lines);
    EXPECT_EQ(Cell(2, 1), u"10.0.0.2");

    // Once the import has ended the grid shows its rows, and both act on the row on show.
    ClickBody(x, SlotY(3));
    plat::SimulateMouse(body, MouseAction::DoubleClick, x, SlotY(3), plat::VK_LBUTTON);
    plat::SimulateMouse(body, MouseAction::Release, x, SlotY(3), plat::VK_LBUTTON);
    Pump();
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], u"http://www.site.test/page3.html");
    Key(plat::VK_F2);
    Pump();
    EXPECT_TRUE(Grid().EditBox.IsVisible());
}

}  // namespace
}  // namespace apptest
