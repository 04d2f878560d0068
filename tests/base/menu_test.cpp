// Menus built from their description text, and the sharing of the built menu between copies.
#include "base/menu.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ui_fixture.h"

namespace {

using rg_tessur_MFCJieMian_base::rg_CaiChanLei;

// A menu whose description a test gives.
class DescribedMenu : public rg_CaiChanLei {
    TES_CLASS(DescribedMenu, rg_CaiChanLei, "menutest::DescribedMenu")

    CWString BuildMenu() const override { return CWString(description); }
    std::u16string description;
};

// Eleven lines of one item.
std::u16string Item(int level, std::u16string_view caption, int id, bool separator = false)
{
    std::u16string text;
    auto line = [&text](std::u16string_view value) {
        text += u'\n';
        text += value;
    };
    line(std::u16string(1, static_cast<char16_t>(u'0' + level)));
    line(caption);
    line(caption);
    std::u16string number;
    for (char digit : std::to_string(id))
        number += static_cast<char16_t>(digit);
    line(number);
    for (const char16_t* rest : {u"", u"", u"0", u"0", separator ? u"1" : u"0", u"0", u"0"})
        line(rest);
    return text;
}

// A description: the header line, then the items.
std::u16string Describe(std::initializer_list<std::u16string> items)
{
    std::u16string text = u"1";
    for (const std::u16string& item : items)
        text += item;
    return text;
}

// The menu's shape: "item" for a command or separator, a sub-menu in brackets.
std::u16string Shape(plat::HMENU menu)
{
    std::u16string shape;
    for (int i = 0; i < plat::GetMenuItemCount(menu); ++i) {
        if (!shape.empty())
            shape += u" ";
        if (plat::HMENU sub = plat::GetSubMenu(menu, i))
            shape.append(u"[").append(Shape(sub)).append(u"]");
        else
            shape += u"item";
    }
    return shape;
}

using MenuTest = uitest::UiFixture;

TEST_F(MenuTest, DescriptionsBuildTheirShape)
{
    struct Case {
        const char* what;
        std::u16string description;
        std::u16string shape;  // empty: no menu
    };
    const Case cases[] = {
        {"top item with a sub-menu",
         Describe({Item(0, u"top", 9000), Item(1, u"a", 1), Item(1, u"", 0, true), Item(1, u"b", 2)}),
         u"[item item item]"},
        {"two levels down", Describe({Item(0, u"top", 1), Item(1, u"sub", 2), Item(2, u"leaf", 3), Item(1, u"c", 4)}),
         u"[[item] item]"},
        {"a level skipped goes into the deepest open menu", Describe({Item(0, u"a", 1), Item(3, u"b", 2)}),
         u"[item]"},
        {"several top items", Describe({Item(0, u"a", 1), Item(0, u"b", 2)}), u"item item"},
        {"incomplete last item is left out", Describe({Item(0, u"a", 1), u"\n0\nb"}), u"item"},
        {"header only", u"1", u""},
        {"empty", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DescribedMenu menu;
        menu.description = c.description;
        EXPECT_EQ(menu.EnsureMenu(), !c.shape.empty());
        EXPECT_EQ(menu.HasMenu(), !c.shape.empty());
        if (menu.HasMenu()) {
            EXPECT_EQ(Shape(menu.GetMenuHandle()), c.shape);
        }
    }
}

TEST_F(MenuTest, CopiesShareTheBuiltMenuAndResetDropsIt)
{
    DescribedMenu menu;
    menu.description = Describe({Item(0, u"top", 9000), Item(1, u"a", 7)});
    DescribedMenu early(menu);
    ASSERT_TRUE(menu.EnsureMenu());
    EXPECT_FALSE(early.HasMenu());
    EXPECT_FALSE(early.Equals(menu));

    DescribedMenu copy(menu);
    EXPECT_EQ(copy.GetMenuHandle(), menu.GetMenuHandle());
    EXPECT_TRUE(copy.Equals(menu));
    plat::HMENU shared = menu.GetMenuHandle();
    menu.Reset();
    EXPECT_FALSE(menu.HasMenu());
    EXPECT_TRUE(plat::IsMenu(shared));  // the copy still holds it
    copy.Reset();
    EXPECT_FALSE(plat::IsMenu(shared));  // the last holder destroyed it
}

TEST_F(MenuTest, EnablingBuildsTheMenuAndPopsUpItsSubMenu)
{
    DescribedMenu menu;
    menu.description = Describe({Item(0, u"top", 9000), Item(1, u"&first", 7), Item(1, u"second", 8)});
    menu.EnableItem(7, false);
    ASSERT_TRUE(menu.HasMenu());
    std::vector<plat::ShownMenuItem> shown;
    plat::SetPopupMenuHookForTesting([&](plat::ShownPopupMenu& open) { shown = open.Items(); });
    EXPECT_TRUE(menu.PopupSubMenu(0, form_->GetWindow(), 5, 5, plat::TPM_RIGHTBUTTON));
    EXPECT_FALSE(menu.PopupSubMenu(1, form_->GetWindow(), 5, 5, plat::TPM_RIGHTBUTTON));
    plat::SetPopupMenuHookForTesting(nullptr);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, u"&first");
    EXPECT_FALSE(shown[0].enabled);
    EXPECT_TRUE(shown[1].enabled);
}

}  // namespace
