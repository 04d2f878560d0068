// The main grid of the running program under real mouse and key messages: which row F2 edits
// after the keys moved the selection, which column a header press sorts by when the pointer
// jumps onto the header, what the grid does not do while an import refills it, and what it does
// after the window was assigned another main window.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/statistics_panel.h"
#include "main_window_fixture.h"
#include "platform/gdi_canvas.h"
#include "platform/window/keys.h"
#include "platform/window/paint.h"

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
    // The grid's body as it is drawn.
    std::unique_ptr<testgdi::Canvas> Body()
    {
        const CTesWinControl& body = Grid().BodyPanel;
        auto canvas = std::make_unique<testgdi::Canvas>(body.GetClientWidth(), body.GetClientHeight(), 0x123456);
        plat::PrintWindow(body.GetWindow(), canvas->dc());
        return canvas;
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

// The program's window, with rows and its statistics panel on show, is assigned another main
// window: one that is importing a log and has never shown its statistics, and one that is idle
// with rows and its statistics on show. The panel stays on show with its four view tabs; closed,
// it uncovers the grid drawn with the rows taken, where a double-click opens a row's address and
// F2 edits a cell.
TEST_F(MainGridInputTest, AWindowAssignedAnotherMainWindowShowsTheRowsTakenAndAnswersInput)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("first.log", 60)));
    rg_ZhuChuangKouLei& window = Window();
    // Rows that draw otherwise than the window's own.
    {
        std::ofstream out(folder_.Path() + "/other.log", std::ios::binary);
        for (int i = 0; i < 120000; ++i)
            out << CombinedLine(100000 + i);
    }
    const CWString otherLog = folder_.PathOf("other.log");
    const struct {
        const char* name;
        bool importing;
    } sources[] = {{"a window that imports", true}, {"an idle window with its statistics shown", false}};
    for (const auto& source : sources) {
        SCOPED_TRACE(source.name);
        if (!window.IsStatisticsShown())
            Click(window.StatisticsButton);
        Pump();
        ASSERT_TRUE(window.IsStatisticsShown());
        const auto before = Body();

        auto other = TesCreate<rg_ZhuChuangKouLei>();
        ASSERT_TRUE(other->Create());
        Pump();
        other->HomeAddressBox.SetText(u"www.other.test");
        int assigned = -1;
        if (source.importing) {
            // Runs from the import's own pumping; the chain of steps ends with the import, so that
            // none is left to run on this test's locals.
            bool returned = false;
            bool missed = false;
            std::function<void()> assignWhenRowsCome = [&] {
                if (returned) {
                    missed = true;
                    return;
                }
                if (!other->IsImporting() || other->MainGrid.GetRowCount() < 100) {
                    steps_.After(2, assignWhenRowsCome);
                    return;
                }
                assigned = window.Assign(*other);
            };
            steps_.After(2, assignWhenRowsCome);
            other->ImportLogFile(otherLog);
            returned = true;
            ASSERT_TRUE(PumpUntil([&] { return assigned != -1 || missed; }));
            ASSERT_FALSE(missed) << "the import ended before the assignment could run during it";
        } else {
            other->ImportLogFile(otherLog);
            Click(other->StatisticsButton);
            Pump();
            ASSERT_TRUE(other->IsStatisticsShown());
            assigned = window.Assign(*other);
        }
        ASSERT_EQ(assigned, 1);
        Pump();
        ASSERT_GE(Grid().GetRowCount(), 100);
        EXPECT_EQ(window.ImportButton.GetText(), rg_tessur_app::kImportIdle);

        ASSERT_TRUE(window.IsStatisticsShown());
        EXPECT_EQ(window.StatisticsButton.GetText(), rg_tessur_app::kStatisticsShown);
        const auto* panel = TesCast<rg_tessur_app::rg_JingXiTongJiLei>(&window.StatisticsPanel()->Component());
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->ViewTabs.GetTabCount(), 4);
        for (int32_t tab = 0; tab < 4; ++tab)
            EXPECT_TRUE(panel->ViewTabs.GetTab(tab)->IsVisible()) << tab;
        EXPECT_GT(panel->StatsGrid.GetRowCount(), 0);

        Click(window.StatisticsButton);
        Pump();
        ASSERT_FALSE(window.IsStatisticsShown());
        const auto after = Body();
        int differing = 0;
        int dark = 0;
        for (int y = 0; y < Grid().BodyPanel.GetClientHeight(); y += 2) {
            for (int x = 0; x < Grid().BodyPanel.GetClientWidth(); x += 2) {
                differing += after->At(x, y) != before->At(x, y) ? 1 : 0;
                dark += after->At(x, y) == 0 ? 1 : 0;
            }
        }
        EXPECT_GT(differing, 0) << "the grid shows the rows taken";
        EXPECT_GT(dark, 0) << "the rows taken are drawn in their text colour";

        // The user comes back to the window from the other one.
        plat::SetActiveWindow(window.GetWindow());
        Pump();
        const int64_t row = Grid().TopRow + 3;
        const plat::HWND body = Grid().BodyPanel.GetWindow();
        ClickBody(ColumnX(1), SlotY(3));
        plat::SimulateMouse(body, MouseAction::DoubleClick, ColumnX(1), SlotY(3), plat::VK_LBUTTON);
        plat::SimulateMouse(body, MouseAction::Release, ColumnX(1), SlotY(3), plat::VK_LBUTTON);
        Pump();
        ASSERT_EQ(opened_.size(), 1u);
        EXPECT_EQ(opened_[0], u"http://www.other.test" + Cell(row, window.Importer.ColumnIndex.ColUrl));
        opened_.clear();
        Key(plat::VK_F2);
        Pump();
        ASSERT_TRUE(Grid().EditBox.IsVisible());
        EXPECT_EQ(std::u16string(Grid().EditBox.GetText().View()), Cell(row, Grid().PressedColumn));
        Key(plat::VK_RETURN);
        Pump();
        EXPECT_FALSE(Grid().EditBox.IsVisible());
        other.reset();
        Pump();
    }
}

}  // namespace
}  // namespace apptest
