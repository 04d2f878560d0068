// The super edit box and its right-click menu, driven by real mouse and key input on the
// offscreen platform: which items the menu enables, where it opens, and what each command does to
// the text and the clipboard.
#include "drawing/super_edit_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ui_fixture.h"
#include "platform/gdi/objects.h"
#include "platform/system/clipboard.h"
#include "platform/window/application.h"
#include "platform/window/keys.h"
#include "platform/window/menus.h"
#include "platform/window/messages.h"
#include "support/test_input.h"

namespace {

using namespace rg_KorvelMingLingJi_ChangYongJiChengLei;

// The menu's command IDs in menu order; RightClick reports their enabled states in this order, so
// index 0 is undo and index 5 is select all.
constexpr uint32_t kCommands[] = {kEditMenuUndo, kEditMenuCut,    kEditMenuCopy,
                                  kEditMenuPaste, kEditMenuDelete, kEditMenuSelectAll};

class SuperEditBoxTest : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        box_ = std::make_unique<rg_KorvelChaoJiBianJiKuang1>();
        box_->SetMultiLine(true);
        ASSERT_TRUE(box_->CreateIn(*form_, 10, 10, 240, 120));
        // The clipboard is emptied so each test starts with nothing to paste; the destroyed-box
        // test relies on it still being empty at its end.
        plat::SetClipboardText(u"");
    }
    void TearDown() override
    {
        // The hook refers to RightClick's locals and to this fixture, so it is removed before the
        // box and the form go.
        plat::SetPopupMenuHookForTesting(nullptr);
        box_.reset();
        UiFixture::TearDown();
    }
    plat::HWND Box() const { return box_->GetWindow(); }

    // A right click at (x, y) of the box; `act` works the menu while it is open. Returns what
    // the menu showed: the enabled state of each command, in the order of kCommands.
    std::vector<bool> RightClick(const std::function<void(plat::ShownPopupMenu&)>& act = {}, int x = 30, int y = 20)
    {
        shown_ = false;
        std::vector<bool> enabled;
        // The hook runs while the menu is open. It records the items, where the menu opened, its
        // owner and the focused window at that moment, and only then lets `act` work the menu.
        plat::SetPopupMenuHookForTesting([&](plat::ShownPopupMenu& menu) {
            shown_ = true;
            items_ = menu.Items();
            position_ = menu.Position();
            owner_ = menu.Owner();
            focusWhileOpen_ = plat::GetFocus();
            if (act)
                act(menu);
        });
        plat::HWND window = Box();
        plat::SimulateMouse(window, plat::MouseAction::Press, x, y, plat::VK_RBUTTON);
        plat::SimulateMouse(window, plat::MouseAction::Release, x, y, plat::VK_RBUTTON);
        Pump();  // the chosen command was posted
        // A command counts as enabled only if an item with its id is present and enabled; a
        // command missing from the menu reads as disabled.
        for (uint32_t id : kCommands) {
            bool on = false;
            for (const plat::ShownMenuItem& item : items_)
                on = on || (item.id == id && item.enabled);
            enabled.push_back(on);
        }
        return enabled;
    }
    void Select(int32_t start, int32_t end) { box_->SetSelection(start, end); }
    std::pair<int32_t, int32_t> Selection() const
    {
        // -9 is no valid position, so a GetSelection that writes nothing shows up as a mismatch
        // instead of passing.
        int32_t start = -9;
        int32_t end = -9;
        box_->GetSelection(&start, &end);
        return {start, end};
    }

    std::unique_ptr<rg_KorvelChaoJiBianJiKuang1> box_;
    bool shown_ = false;
    std::vector<plat::ShownMenuItem> items_;
    plat::POINT position_;
    plat::HWND owner_ = nullptr;
    plat::HWND focusWhileOpen_ = nullptr;
};

TEST_F(SuperEditBoxTest, MenuDescriptionListsTheItemsInOrder)
{
    const CWString text = box_->GetMenu().BuildMenu();
    std::vector<std::u16string> lines{u""};
    for (char16_t unit : text.View()) {
        if (unit == u'\n')
            lines.emplace_back();
        else
            lines.back() += unit;
    }
    // One leading line, then 11 lines for each of 9 records: the top menu, undo, a separator, cut,
    // copy, paste, delete, a separator and select all.
    ASSERT_EQ(lines.size(), 1u + 9u * 11u);
    EXPECT_EQ(lines[0], u"1");
    const std::vector<std::u16string> top(lines.begin() + 1, lines.begin() + 12);
    EXPECT_EQ(top, (std::vector<std::u16string>{u"0", u"顶级菜单", u"顶级菜单", u"9000", u"", u"", u"0", u"0", u"0", u"0",
                                                u"0"}));
    const std::vector<std::u16string> separator(lines.begin() + 23, lines.begin() + 34);
    EXPECT_EQ(separator,
              (std::vector<std::u16string>{u"1", u"", u"", u"0", u"", u"", u"0", u"0", u"1", u"0", u"0"}));
    // Select all is the ninth record, starting at 1 + 8 × 11 = 89; its fourth line holds 9006, as
    // the top record's fourth line holds 9000.
    EXPECT_EQ(lines[89], u"1");
    EXPECT_EQ(lines[90], u"全选(&A)");
    EXPECT_EQ(lines[92], u"9006");
}

TEST_F(SuperEditBoxTest, RightClickOpensTheCommandsBesideThePointer)
{
    // Focus starts on the form, so the last check shows that the right click moves focus into the
    // box.
    plat::SetFocus(form_->GetWindow());
    box_->SetText(u"text");
    RightClick({}, 40, 25);
    ASSERT_TRUE(shown_);
    std::vector<std::u16string> captions;
    for (const plat::ShownMenuItem& item : items_)
        captions.push_back(item.separator ? u"-" : item.text);
    EXPECT_EQ(captions, (std::vector<std::u16string>{u"撤销(&U)", u"-", u"剪切(&C)", u"复制(&O)", u"粘贴(&P)",
                                                     u"删除(&D)", u"-", u"全选(&A)"}));
    plat::POINT pointer{40, 25};
    plat::ClientToScreen(Box(), &pointer);
    // The menu opens 3 pixels right of and below the pointer, in screen coordinates: a click at
    // (40, 25) puts it at the box's client origin on screen plus (43, 28).
    EXPECT_EQ(position_, (plat::POINT{pointer.x + 3, pointer.y + 3}));
    EXPECT_EQ(owner_, Box());
    EXPECT_EQ(focusWhileOpen_, Box());
}

TEST_F(SuperEditBoxTest, ItemsAreEnabledOnlyWhenTheyCanAct)
{
    struct Case {
        const char* what;
        std::u16string text;
        int32_t start, end;
        bool readOnly;
        std::u16string clipboard;
        std::vector<bool> enabled;  // undo, cut, copy, paste, delete, select all
    };
    // Undo is off in every case because SetText leaves nothing to undo, and select all is on in
    // every case, even with no text. A read-only box offers only copy, and only with a selection.
    const Case cases[] = {
        {"empty box", u"", 0, 0, false, u"", {false, false, false, false, false, true}},
        {"empty box, text to paste", u"", 0, 0, false, u"粘贴", {false, false, false, true, false, true}},
        {"caret without selection", u"日志 log", 2, 2, false, u"", {false, false, false, false, false, true}},
        {"selection", u"日志 log", 0, 2, false, u"x", {false, true, true, true, true, true}},
        {"read-only with selection", u"日志 log", 0, 2, true, u"x", {false, false, true, false, false, true}},
        {"read-only without selection", u"日志 log", 3, 3, true, u"x", {false, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The box is made writable before the text changes and read-only only afterwards, so the
        // previous case's read-only state is not in force while the new text is set.
        box_->SetReadOnly(false);
        box_->SetText(c.text);
        box_->SetReadOnly(c.readOnly);
        Select(c.start, c.end);
        plat::SetClipboardText(c.clipboard);
        EXPECT_EQ(RightClick(), c.enabled);
    }
}

TEST_F(SuperEditBoxTest, UndoIsEnabledAfterAnEdit)
{
    box_->SetText(u"abc");
    plat::SetFocus(Box());
    Select(3, 3);
    // A typed key is an edit that can be undone, unlike SetText; making the box read-only
    // afterwards turns undo off although the edit remains.
    plat::SimulateKeyStroke(Box(), 'D');
    EXPECT_TRUE(RightClick()[0]);
    box_->SetReadOnly(true);
    EXPECT_FALSE(RightClick()[0]);
}

TEST_F(SuperEditBoxTest, EachCommandActsOnTheTextAndTheClipboard)
{
    struct Case {
        const char* what;
        int key;  // the item's key, pressed on the open menu
        std::u16string_view keyText;
        std::u16string text, clipboard;
        std::pair<int32_t, int32_t> selection;
        std::u16string textAfter, clipboardAfter;
        std::pair<int32_t, int32_t> selectionAfter;
    };
    // Paste replaces "log" (3 to 6) after the 3 units of "日志 ", leaving the caret at 3 + 2 = 5.
    // Select all ends at 7 although the text is 8 UTF-16 units, so the box counts the CRLF as one
    // position. Delete and copy leave the clipboard alone, and copy also keeps the selection.
    const Case cases[] = {
        {"cut", 'C', u"c", u"日志 log", u"old", {0, 2}, u" log", u"日志", {0, 0}},
        {"copy", 'O', u"o", u"日志 log", u"old", {3, 6}, u"日志 log", u"log", {3, 6}},
        {"paste", 'P', u"p", u"日志 log", u"文件", {3, 6}, u"日志 文件", u"文件", {5, 5}},
        {"delete", 'D', u"d", u"日志 log", u"old", {0, 3}, u"log", u"old", {0, 0}},
        {"select all", 'A', u"a", u"第一行\r\n第二行", u"old", {1, 1}, u"第一行\r\n第二行", u"old", {0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box_->SetText(c.text);
        plat::SetClipboardText(c.clipboard);
        Select(c.selection.first, c.selection.second);
        // The key is the access letter after & in the item's caption, pressed while the menu is
        // open.
        RightClick([&](plat::ShownPopupMenu& menu) { menu.PressKey(c.key, c.keyText); });
        EXPECT_EQ(box_->GetText(), c.textAfter);
        EXPECT_EQ(plat::GetClipboardText(), c.clipboardAfter);
        EXPECT_EQ(Selection(), c.selectionAfter);
    }
}

TEST_F(SuperEditBoxTest, UndoTakesBackTheLastEdit)
{
    box_->SetText(u"日志 log");
    Select(0, 3);
    // These are two separate menus: delete removes "日志 " (0 to 3), and undo on the next menu
    // brings it back.
    RightClick([](plat::ShownPopupMenu& menu) { EXPECT_TRUE(menu.Choose(kEditMenuDelete)); });
    EXPECT_EQ(box_->GetText(), u"log");
    RightClick([](plat::ShownPopupMenu& menu) { EXPECT_TRUE(menu.Choose(kEditMenuUndo)); });
    EXPECT_EQ(box_->GetText(), u"日志 log");
}

TEST_F(SuperEditBoxTest, TheBoxTakesInputNormallyAfterTheMenu)
{
    box_->SetText(u"ab");
    // Escape closes the menu without choosing a command, so the text is unchanged.
    RightClick([](plat::ShownPopupMenu& menu) { menu.PressKey(plat::VK_ESCAPE, u""); });
    EXPECT_EQ(box_->GetText(), u"ab");
    plat::SimulateClick(Box(), 200, 100);  // below the text: the caret goes to its end
    plat::SimulateKeyStroke(Box(), 'C');
    EXPECT_EQ(box_->GetText(), u"abc");
    // The right click leaves no window holding the mouse capture.
    EXPECT_EQ(plat::GetCapture(), nullptr);
}

TEST_F(SuperEditBoxTest, BoxDestroyedWhileItsMenuIsOpen)
{
    box_->SetText(u"text");
    Select(0, 4);
    RightClick([&](plat::ShownPopupMenu& menu) {
        // The box is destroyed from inside its open menu. Choosing cut afterwards leaves the
        // clipboard that SetUp emptied as it was, and leaves the form in place.
        box_.reset();
        EXPECT_TRUE(menu.Choose(kEditMenuCut));
    });
    EXPECT_EQ(plat::GetClipboardText(), u"");
    EXPECT_TRUE(form_->HasWindow());
}

TEST_F(SuperEditBoxTest, WithoutWindowNothingHappens)
{
    rg_KorvelChaoJiBianJiKuang1 loose;
    bool shown = false;
    plat::SetPopupMenuHookForTesting([&](plat::ShownPopupMenu&) { shown = true; });
    // A box never created in a window reports 0 and shows no menu, and its commands leave its text
    // empty.
    EXPECT_EQ(loose.UpdateMenuItems(&loose, 1, 1, 0), 0);
    EXPECT_FALSE(shown);
    loose.OnMenuCommand(static_cast<int32_t>(kEditMenuSelectAll));
    loose.OnMenuCommand(static_cast<int32_t>(kEditMenuPaste));
    EXPECT_EQ(loose.GetText(), u"");
}

TEST_F(SuperEditBoxTest, WritesInItsOwnFont)
{
    EXPECT_EQ(box_->GetFontText(), u"微软雅黑, 11, 0, 0, 0, 0, 0");
    plat::LOGFONT font;
    ASSERT_TRUE(plat::GetFontInfo(box_->GetFontHandle(), &font));
    EXPECT_EQ(font.faceName, u"微软雅黑");
    // The height is the negative pixel size of 11 points, rounded to the nearest pixel: at 96 dpi,
    // (11 × 96 + 36) / 72 = 1092 / 72 = 15, so -15.
    EXPECT_EQ(font.height, -((11 * plat::GetScreenDpi() + 36) / 72));
}

TEST_F(SuperEditBoxTest, CopiesShareTheMenuAndResetDropsIt)
{
    rg_KorvelChaoJiBianJiKuang1 copy(*box_);
    // Only the first right click builds the menu data, so the copy taken before it has none.
    RightClick();  // builds the menu data
    EXPECT_FALSE(copy.GetMenu().HasMenu());  // the copy was taken before
    rg_KorvelChaoJiBianJiKuang1 later(*box_);
    EXPECT_TRUE(later.GetMenu().Equals(box_->GetMenu()));
    // Equal menus do not make the two boxes equal.
    EXPECT_FALSE(later.Equals(*box_));
    copy.CopyFrom(*box_);
    EXPECT_TRUE(copy.GetMenu().Equals(box_->GetMenu()));
    // Reset drops the menu from this object only; the box it was copied from keeps its own.
    later.Reset();
    EXPECT_FALSE(later.GetMenu().HasMenu());
    EXPECT_TRUE(box_->GetMenu().HasMenu());
}

}  // namespace
