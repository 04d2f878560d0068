#include "drawing/super_edit_box_menu.h"

#include <string>

namespace rg_KorvelMingLingJi_ChangYongJiChengLei {
namespace {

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
    std::u16string text = u"1";
    for (const MenuEntry& entry : kEntries) {
        const bool separator = entry.caption[0] == u'\0';
        text += u"\n" + Decimal(static_cast<uint32_t>(entry.level));
        text += u"\n" + std::u16string(entry.caption);
        text += u"\n" + std::u16string(entry.name);
        text += u"\n" + Decimal(entry.id);
        text += u"\n\n";
        text += separator ? u"\n0\n0\n1\n0\n0" : u"\n0\n0\n0\n0\n0";
    }
    return CWString(text);
}

}  // namespace rg_KorvelMingLingJi_ChangYongJiChengLei
