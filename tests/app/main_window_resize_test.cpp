// The main window resized by the user twice in quick succession: the second resize arrives
// while the first one's layout is still under way, and the views end laid out for the last size.
#include <gtest/gtest.h>

#include <ostream>

#include "main_window_fixture.h"
#include "support/test_input.h"

namespace apptest {
namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;

// Where a grid and its vertical bar lie, in the main window's client area.
struct GridPlace {
    int32_t left = 0;
    int32_t right = 0;
    int32_t height = 0;
    bool barShown = false;
    int32_t barRight = 0;  // in the grid's client area
    bool operator==(const GridPlace&) const = default;
};

std::ostream& operator<<(std::ostream& out, const GridPlace& place)
{
    return out << "[" << place.left << ", " << place.right << ") height " << place.height << ", bar "
               << (place.barShown ? "shown" : "hidden") << " ending at " << place.barRight;
}

struct Layout {
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    GridPlace mainGrid;
    GridPlace panel;  // the statistics panel; its grid's bar
    bool operator==(const Layout&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Layout& layout)
{
    return out << layout.clientWidth << "x" << layout.clientHeight << ": main grid " << layout.mainGrid << "; panel "
               << layout.panel;
}

GridPlace PlaceOf(CTesWinControl& control, rg_KorvelChaoLieKuang& grid)
{
    GridPlace place;
    place.left = control.GetLeft();
    place.right = control.GetLeft() + control.GetWidth();
    place.height = control.GetHeight();
    place.barShown = grid.VerticalBarShown != 0;
    place.barRight = grid.VerticalBar.GetLeft() + grid.VerticalBar.GetWidth();
    return place;
}

class MainWindowResize : public MainWindowFixture {
protected:
    Layout CurrentLayout()
    {
        Layout layout;
        layout.clientWidth = Window().GetClientWidth();
        layout.clientHeight = Window().GetClientHeight();
        layout.mainGrid = PlaceOf(Window().MainGrid, Window().MainGrid);
        auto* panel = Window().StatisticsPanel();
        layout.panel = PlaceOf(panel->Component(), panel->Grid());
        return layout;
    }

    // The program's main loop, as it runs between the user's actions, for a while.
    void RunMainLoop(uint32_t milliseconds)
    {
        steps_.After(milliseconds, [] { plat::PostQuitMessage(0); });
        app_->Run();
    }

    // The user resizes the window while nothing else runs, and the program lays it out.
    Layout ResizedAlone(int width, int height)
    {
        plat::SimulateUserResize(Window().GetWindow(), width, height);
        RunMainLoop(30);
        return CurrentLayout();
    }
};

// Resized to 1600x500 and a moment later to 1246x720, while the first layout still moves the
// views. The user's second resize waits for the first layout; the program's own is reported
// inside it, and the first layout must not finish with the size it read before. Either way the
// grids, their bars and the panel end where a layout of 1246x720 alone puts them.
TEST_F(MainWindowResize, ASecondResizeDuringTheFirstLayoutEndsLaidOutForTheLastSize)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 300)));
    Click(Window().StatisticsButton);
    Pump();
    ASSERT_TRUE(Window().IsStatisticsShown());
    const Layout alone = ResizedAlone(1246, 720);
    ASSERT_EQ(alone.clientWidth, 1246);
    ASSERT_EQ(alone.clientHeight, 720);
    ASSERT_TRUE(alone.mainGrid.barShown);
    ASSERT_TRUE(alone.panel.barShown);

    for (bool byUser : {true, false}) {
        SCOPED_TRACE(byUser ? "second resize by the user" : "second resize by the program");
        ResizedAlone(900, 600);
        // The second resize is planned to come due before the first one's layout pumps.
        bool inFirstResize = false;
        bool secondInsideFirst = false;
        steps_.After(1, [&] {
            secondInsideFirst = inFirstResize;
            if (byUser)
                plat::SimulateUserResize(Window().GetWindow(), 1246, 720);
            else
                Window().Move(kTesDefault, kTesDefault, 1246, 720);
        });
        plat::Sleep(20);
        inFirstResize = true;
        plat::SimulateUserResize(Window().GetWindow(), 1600, 500);
        inFirstResize = false;
        ASSERT_TRUE(secondInsideFirst) << "the first resize's layout did not pump";
        RunMainLoop(30);

        const Layout layout = CurrentLayout();
        EXPECT_EQ(layout, alone);
        EXPECT_LE(layout.mainGrid.right, layout.clientWidth);
        EXPECT_LE(layout.panel.right, layout.clientWidth);
        EXPECT_LE(layout.mainGrid.barRight, Window().MainGrid.GetClientWidth());
        EXPECT_LE(layout.panel.barRight, Window().StatisticsPanel()->Grid().GetClientWidth());
    }
}

}  // namespace
}  // namespace apptest
