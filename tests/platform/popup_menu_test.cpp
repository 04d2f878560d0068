// Menu handles and pop-up menus: building, enabled states, and what a shown menu delivers.
#include <gtest/gtest.h>

#include "gdi_canvas.h"
#include "platform/window/keys.h"
#include "platform/window/menus.h"
#include "window_fixture.h"

namespace {

using namespace plat;
using testwin::TheJournal;

// Each test gets a visible 200 x 150 owner window and a bar whose first item is the edit sub-menu.
// Track copies what the shown menu exposes into the fields below, and the tests read those fields
// after Track returns.
class PopupMenuTest : public testwin::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The owner must exist before Track runs, because TrackPopupMenu names it as the window
        // that receives WM_COMMAND and the hook reports it back as shownOwner.
        owner = CreateTop(WS_POPUP | WS_VISIBLE, 200, 150);
        // Edit ▸ (Undo, ─, Copy, Paste), and a plain command after it.
        bar = CreateMenu();
        edit = CreatePopupMenu();
        AppendMenu(edit, MF_STRING, 11, u"撤销(&U)");
        AppendMenu(edit, MF_SEPARATOR, 0, u"");
        AppendMenu(edit, MF_STRING, 12, u"复制(&O)");
        // Command 13 starts greyed, and the enable tests and the greyed-item case rely on that.
        // The separator takes position 1, so Copy sits at position 2 and Paste at position 3.
        AppendMenu(edit, MF_STRING | MF_GRAYED, 13, u"粘贴(&P)");
        // The sub-menu handle is passed as the item's id. From here on the bar holds edit, so
        // TearDown destroys only bar.
        AppendMenu(bar, MF_POPUP, reinterpret_cast<uintptr_t>(edit), u"编辑");
        AppendMenu(bar, MF_STRING, 20, u"退出");
    }
    void TearDown() override
    {
        // The hook is cleared first so that a lambda capturing this fixture does not stay
        // installed after the test ends.
        SetPopupMenuHookForTesting(nullptr);
        DestroyMenu(bar);
        WindowFixture::TearDown();
    }
    // Shows the edit menu with a hook that acts on it, then delivers what was posted.
    intptr_t Track(const std::function<void(ShownPopupMenu&)>& act, UINT flags = TPM_RIGHTBUTTON)
    {
        // The hook captures act by reference and copies items, position and owner before act runs,
        // so these fields hold the menu as it was shown, before any choice is made.
        SetPopupMenuHookForTesting([&](ShownPopupMenu& shown) {
            items = shown.Items();
            position = shown.Position();
            shownOwner = shown.Owner();
            act(shown);
        });
        // The menu is shown at (120, 90) for owner. With TPM_RETURNCMD the result is the chosen
        // id, or 0 when nothing is chosen; otherwise the tests expect 1 whether or not an item was
        // chosen.
        intptr_t result = TrackPopupMenu(edit, flags, 120, 90, owner);
        MSG message;
        // Draining the queue delivers any posted WM_COMMAND to the owner, so the journal has it
        // before Commands reads it.
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(message);
        return result;
    }
    std::vector<WPARAM> Commands() const
    {
        std::vector<WPARAM> commands;
        // Only the WM_COMMAND entries journaled for owner are gathered, in order; each wParam is a
        // chosen command id.
        for (const testwin::Entry& entry : TheJournal().Find(owner, WM_COMMAND))
            commands.push_back(entry.wParam);
        return commands;
    }

    HWND owner = nullptr;
    HMENU bar = nullptr;
    HMENU edit = nullptr;
    std::vector<ShownMenuItem> items;
    POINT position;
    HWND shownOwner = nullptr;
};

TEST_F(PopupMenuTest, BuildsItemsAndEnablesThemByCommandOrPosition)
{
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(GetSubMenu(bar, 0), edit);
    EXPECT_EQ(GetSubMenu(bar, 1), nullptr);
    EXPECT_EQ(GetSubMenu(bar, 5), nullptr);
    // A search by command reaches into sub-menus, so 13 is found from bar. The return value is the
    // item's previous state, not the new one.
    EXPECT_EQ(EnableMenuItem(bar, 13, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);  // found in the sub-menu
    EXPECT_EQ(EnableMenuItem(edit, 0, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
    // An unknown id, or a position past the end, gives 0xFFFFFFFF instead of a state.
    EXPECT_EQ(EnableMenuItem(edit, 99, MF_BYCOMMAND | MF_GRAYED), 0xFFFFFFFFu);
    EXPECT_EQ(EnableMenuItem(edit, 9, MF_BYPOSITION | MF_GRAYED), 0xFFFFFFFFu);
    EXPECT_FALSE(AppendMenu(edit, MF_POPUP, reinterpret_cast<uintptr_t>(edit), u"self"));
    // bar already holds edit, so adding bar under edit would form a cycle and is refused.
    EXPECT_FALSE(AppendMenu(edit, MF_POPUP, reinterpret_cast<uintptr_t>(bar), u"its own parent"));
    EXPECT_FALSE(AppendMenu(nullptr, MF_STRING, 1, u"x"));
}

TEST_F(PopupMenuTest, DestroyingAMenuDestroysItsSubMenus)
{
    ASSERT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(edit));
    EXPECT_FALSE(DestroyMenu(edit));
    // Tracking a destroyed handle returns 0.
    EXPECT_EQ(TrackPopupMenu(edit, 0, 0, 0, owner), 0);
    // Clearing bar here means TearDown passes null to DestroyMenu instead of the destroyed handle.
    bar = nullptr;
}

TEST_F(PopupMenuTest, ShowsItsItemsWithTheirStatesAtThePoint)
{
    // Greying item 11 before the menu is shown proves that items report their current state, not
    // the state they had when appended.
    EnableMenuItem(edit, 11, MF_BYCOMMAND | MF_GRAYED);
    Track([](ShownPopupMenu&) {});
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text, u"撤销(&U)");
    EXPECT_EQ(items[0].id, 11u);
    EXPECT_FALSE(items[0].enabled);
    EXPECT_TRUE(items[1].separator);
    EXPECT_TRUE(items[2].enabled);
    EXPECT_FALSE(items[3].enabled);
    EXPECT_EQ(position, (POINT{120, 90}));
    EXPECT_EQ(shownOwner, owner);
    EXPECT_TRUE(Commands().empty());  // closed without a choice
}

TEST_F(PopupMenuTest, ChoiceArrivesAsACommandOfTheOwner)
{
    struct Case {
        const char* what;
        std::function<void(ShownPopupMenu&)> act;
        std::vector<WPARAM> commands;
    };
    // Every case expects Track to return 1, even when no command arrives.
    const Case cases[] = {
        {"click", [](ShownPopupMenu& shown) { EXPECT_TRUE(shown.Choose(12)); }, {12}},
        {"item key", [](ShownPopupMenu& shown) { shown.PressKey('U', u"u"); }, {11}},
        {"greyed item", [](ShownPopupMenu& shown) { EXPECT_FALSE(shown.Choose(13)); }, {}},
        {"escape", [](ShownPopupMenu& shown) { shown.PressKey(VK_ESCAPE, u""); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The journal is cleared so that each case sees only its own commands.
        TheJournal().entries.clear();
        EXPECT_EQ(Track(c.act), 1);
        EXPECT_EQ(Commands(), c.commands);
    }
}

TEST_F(PopupMenuTest, ReturnCommandGivesTheIdInsteadOfSendingIt)
{
    EXPECT_EQ(Track([](ShownPopupMenu& shown) { shown.Choose(12); }, TPM_RETURNCMD), 12);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Track([](ShownPopupMenu&) {}, TPM_RETURNCMD), 0);
}

TEST_F(PopupMenuTest, PrintsWhatItShows)
{
    SIZE size;
    // The magenta fill marks pixels that the menu did not paint.
    testgdi::Canvas canvas(400, 300, RGB(255, 0, 255));
    Track([&](ShownPopupMenu& shown) { EXPECT_TRUE(shown.Print(canvas.dc(), 10, 20, &size)); });
    EXPECT_GT(size.cx, 40);
    EXPECT_GT(size.cy, 40);
    EXPECT_EQ(canvas.At(5, 5), RGB(255, 0, 255));
    EXPECT_NE(canvas.At(10 + size.cx / 2, 20 + size.cy / 2), RGB(255, 0, 255));
    plat::RECT ink = canvas.Ink(RGB(255, 0, 255), plat::RECT{0, 0, 400, 300});
    // The bounding box of painted pixels must equal the rectangle at (10, 20) with the reported
    // size, so nothing is painted outside it.
    EXPECT_EQ(ink, (plat::RECT{10, 20, 10 + size.cx, 20 + size.cy}));
}

}  // namespace
