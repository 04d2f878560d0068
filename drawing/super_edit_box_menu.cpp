/*
 * Builds the edit box's menu description as newline-separated text from a fixed table. After a
 * leading "1", each entry adds its level, caption, name, decimal id, two empty lines and five
 * flags. The third flag is 1 only for a separator. The level-0 entry is the top item, and the
 * level-1 entries after it form its sub-menu.
 */
#include "drawing/super_edit_box_menu.h"

#include <string>
#include <string_view>

namespace rg_KorvelMingLingJi_ChangYongJiChengLei {
namespace {

// One row of the menu: level 0 is the top item, level 1 an item of its sub-menu.
struct MenuEntry {
    int level;
    const char16_t* caption;  // empty for a separator
    const char16_t* name;
    uint32_t id;
};

// The menu, in order; a separator has no caption, name or id.
constexpr MenuEntry kEntries[] = {
    {0, u"顶级菜单", u"顶级菜单", kEditMenuTop},
    {1, u"撤销(&U)", u"撤销", kEditMenuUndo},
    {1, u"", u"", 0},
    {1, u"剪切(&C)", u"剪切", kEditMenuCut},
    {1, u"复制(&O)", u"复制", kEditMenuCopy},
    {1, u"粘贴(&P)", u"粘贴", kEditMenuPaste},
    {1, u"删除(&D)", u"删除", kEditMenuDelete},
    {1, u"", u"", 0},
    {1, u"全选(&A)", u"全选", kEditMenuSelectAll},
};

// std::to_string yields only ASCII digits, so each char maps to the same char16_t: 9004 becomes
// u"9004".
std::u16string Decimal(uint32_t value)
{
    std::u16string text;
    for (char digit : std::to_string(value))
        text += static_cast<char16_t>(digit);
    return text;
}

}  // namespace

CWString rg_ChaoJiBianJiKuangYouJianCaiChanLei::BuildMenu() const
{
    // Every field is preceded by a newline, so the text has no trailing newline.
    std::u16string text = u"1";
    auto line = [&text](std::u16string_view value) {
        text += u'\n';
        text += value;
    };
    for (const MenuEntry& entry : kEntries) {
        // A separator is recognised by its empty caption, yet its level 1, empty name and id 0 are
        // still written like any other entry.
        const bool separator = entry.caption[0] == u'\0';
        line(Decimal(static_cast<uint32_t>(entry.level)));
        line(entry.caption);
        line(entry.name);
        line(Decimal(entry.id));
        line(u"");
        line(u"");
        // Five flags per entry, of which only the third varies.
        for (const char16_t* flag : {u"0", u"0", separator ? u"1" : u"0", u"0", u"0"})
            line(flag);
    }
    return CWString(text);
}

}  // namespace rg_KorvelMingLingJi_ChangYongJiChengLei
