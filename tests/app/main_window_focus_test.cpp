// Where the keys go in the main window: a press on a grid gives it the keyboard focus, so its
// keys act on the rows instead of the home-address box, and a click on the box takes them back.
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"

namespace apptest {
namespace {

using plat::MouseAction;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;

class MainWindowFocusTest : public MainWindowFixture {
protected:
    static void Press(plat::HWND window, int32_t x, int32_t y)
    {
        plat::SimulateMouse(window, MouseAction::Move, x, y, 0);
        plat::SimulateMouse(window, MouseAction::Press, x, y, plat::VK_LBUTTON);
        plat::SimulateMouse(window, MouseAction::Release, x, y, plat::VK_LBUTTON);
        Pump();
    }
    static void PressRow(rg_KorvelChaoLieKuang& grid, int32_t slot)
    {
        // Far enough from any earlier press not to make a double-click of it.
        grid.LastPressTick -= 1000;
        Press(grid.BodyPanel.GetWindow(), 60, (grid.RowHeight + grid.RowSpacing) * slot + 3);
    }
    static std::vector<int32_t> Selected(const rg_KorvelChaoLieKuang& grid)
    {
        std::vector<int32_t> rows;
        for (int64_t i = 0; i < grid.SelectedRows.GetCount(); ++i)
            rows.push_back(grid.SelectedRows.Get(i));
        return rows;
    }
    plat::HWND HomeEdit() { return Window().HomeAddressBox.EditField.GetWindow(); }
    std::u16string HomeText() { return std::u16string(Window().HomeAddressBox.GetText().View()); }

    // A press on the home box's edit field gives it the focus; true when it has it.
    bool FocusHomeBox()
    {
        Press(HomeEdit(), 5, 5);
        return plat::GetFocus() == HomeEdit();
    }

    // Up, Down and Ctrl+A reach the grid after a press on row 1, and a typed letter does not
    // reach the home box.
    void ExpectKeysReachTheGrid(rg_KorvelChaoLieKuang& grid)
    {
        ASSERT_GE(grid.GetRowCount(), 3);
        ASSERT_TRUE(FocusHomeBox());
        PressRow(grid, 1);
        EXPECT_EQ(plat::GetFocus(), grid.BodyPanel.GetWindow());
        EXPECT_EQ(Selected(grid), std::vector<int32_t>{1});

        ASSERT_TRUE(plat::SimulateKeyStrokeAtFocus(plat::VK_DOWN));
        Pump();
        EXPECT_EQ(Selected(grid), std::vector<int32_t>{2});
        ASSERT_TRUE(plat::SimulateKeyStrokeAtFocus(plat::VK_UP));
        Pump();
        EXPECT_EQ(Selected(grid), std::vector<int32_t>{1});

        ASSERT_TRUE(plat::SimulateKeyStrokeAtFocus('A', false, true));
        Pump();
        EXPECT_EQ(static_cast<int64_t>(Selected(grid).size()), grid.GetRowCount());
        ASSERT_TRUE(plat::SimulateKeyStrokeAtFocus('X'));
        Pump();
        EXPECT_EQ(HomeText(), u"www.home.test");

        // A click on the box takes the keys back.
        ASSERT_TRUE(FocusHomeBox());
        ASSERT_TRUE(plat::SimulateKeyStrokeAtFocus(plat::VK_END));
        ASSERT_TRUE(plat::SimulateKeyStrokeAtFocus('X'));
        Pump();
        EXPECT_EQ(HomeText(), u"www.home.testx");
        Window().HomeAddressBox.SetText(u"www.home.test");
    }
};

TEST_F(MainWindowFocusTest, APressOnTheMainGridsRowsGivesItTheKeys)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 10)));
    Window().HomeAddressBox.SetText(u"www.home.test");
    ExpectKeysReachTheGrid(Window().MainGrid);
}

TEST_F(MainWindowFocusTest, APressOnTheMainGridsHeaderGivesItTheKeys)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 10)));
    Window().HomeAddressBox.SetText(u"www.home.test");
    rg_KorvelChaoLieKuang& grid = Window().MainGrid;
    ASSERT_TRUE(FocusHomeBox());
    // Right of the last column: a press there neither sorts nor resizes.
    Press(grid.HeaderPanel.GetWindow(), grid.HeaderPanel.GetWidth() - 30, 8);
    EXPECT_EQ(plat::GetFocus(), grid.BodyPanel.GetWindow());
    ASSERT_TRUE(plat::SimulateKeyStrokeAtFocus('A', false, true));
    Pump();
    EXPECT_EQ(static_cast<int64_t>(Selected(grid).size()), grid.GetRowCount());
    EXPECT_EQ(HomeText(), u"www.home.test");
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(MainWindowFocusTest, APressOnTheStatisticsGridGivesItTheKeys)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 60)));
    Window().HomeAddressBox.SetText(u"www.home.test");
    Click(Window().StatisticsButton);
    Pump();
    ASSERT_NE(Window().StatisticsPanel(), nullptr);
    ExpectKeysReachTheGrid(Window().StatisticsPanel()->Grid());
}

}  // namespace
}  // namespace apptest
