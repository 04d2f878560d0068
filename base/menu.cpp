/*
 * Turns a menu description text into a platform menu tree that copies of rg_CaiChanLei share as
 * their data. Lines splits the text, and ParseDescription reads level, caption, id and the
 * separator flag from each eleven-line block after the header. BuildFromItems then appends each
 * item to the menu open at its level, and opens a popup when the next item is deeper. EnsureMenu
 * runs this once and stores the result through AdoptData; later calls find it through GetData.
 */
#include "base/menu.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/window/application.h"

namespace rg_tessur_MFCJieMian_base {
namespace {

// The platform menu that copies of a menu object share; the last holder destroys it.
class MenuData : public CRefObject {
public:
    explicit MenuData(plat::HMENU menu) : menu(menu) {}
    ~MenuData() override
    {
        // The platform menu is destroyed only when the last holder is released on the UI thread;
        // on any other thread the handle is left as it is.
        if (plat::IsUiThread())
            plat::DestroyMenu(menu);
    }
    plat::HMENU menu;
};

struct MenuItemLine {
    int32_t level = 0;
    std::u16string_view caption;
    uint32_t id = 0;
    bool separator = false;
};

// The offsets are taken within one item's block, counted from its level line. Offset 8 is the
// third of the five flags at offsets 6 to 10.
constexpr size_t kLinesPerItem = 11;
constexpr size_t kCaptionLine = 1;
constexpr size_t kIdLine = 3;
constexpr size_t kSeparatorFlagLine = 8;

// The value of a line of decimal digits (a leading "-" allowed); 0 for anything else.
int32_t DecimalOf(std::u16string_view line)
{
    const bool negative = !line.empty() && line.front() == u'-';
    if (negative)
        line.remove_prefix(1);
    int64_t value = 0;
    for (char16_t unit : line) {
        if (unit < u'0' || unit > u'9')
            return 0;
        value = value * 10 + (unit - u'0');
        // Values above 0x7FFFFFFF give 0, so "-2147483648" gives 0 as well. "-12" gives -12, while
        // "1a" and an empty line give 0.
        if (value > 0x7FFFFFFF)
            return 0;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

std::vector<std::u16string_view> Lines(std::u16string_view text)
{
    std::vector<std::u16string_view> lines;
    for (size_t start = 0;;) {
        size_t end = text.find(u'\n', start);
        // Lines are split only at "\n", so a "\r" stays at the end of a line, and "1\r" is then
        // neither a number nor the flag "1".
        lines.push_back(text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
        if (end == std::u16string_view::npos)
            return lines;
        start = end + 1;
    }
}

// The items of a description; an incomplete last item is left out.
std::vector<MenuItemLine> ParseDescription(std::u16string_view text)
{
    std::vector<std::u16string_view> lines = Lines(text);
    std::vector<MenuItemLine> items;
    for (size_t first = 1; first + kLinesPerItem <= lines.size(); first += kLinesPerItem) {
        MenuItemLine item;
        item.level = std::max(0, DecimalOf(lines[first]));
        item.caption = lines[first + kCaptionLine];
        // A negative id wraps around as it becomes an unsigned value.
        item.id = static_cast<uint32_t>(DecimalOf(lines[first + kIdLine]));
        item.separator = lines[first + kSeparatorFlagLine] == u"1";
        items.push_back(item);
    }
    return items;
}

// The top row and its sub-menus; null when the description has no item.
plat::HMENU BuildFromItems(const std::vector<MenuItemLine>& items)
{
    if (items.empty())
        return nullptr;
    plat::HMENU top = plat::CreateMenu();
    // The menu that takes the items of each level; an item deeper than the open levels goes
    // into the deepest one.
    std::vector<plat::HMENU> open{top};
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItemLine& item = items[i];
        // The level is cut to the deepest open menu, and deeper menus are closed. For example,
        // levels 0, 1, 0 put the second item into the popup of the first item and the third item
        // back into the top row. Levels 0, 3 put the second item into the popup of the first item.
        const auto level = std::min<size_t>(static_cast<size_t>(item.level), open.size() - 1);
        open.resize(level + 1);
        plat::HMENU menu = open.back();
        // A separator never opens a popup, even when deeper items follow it; those items go into
        // the deepest open menu. A popup item's own id is not used.
        if (i + 1 < items.size() && items[i + 1].level > item.level && !item.separator) {
            plat::HMENU sub = plat::CreatePopupMenu();
            plat::AppendMenu(menu, plat::MF_POPUP, reinterpret_cast<uintptr_t>(sub), item.caption);
            open.push_back(sub);
        } else if (item.separator) {
            plat::AppendMenu(menu, plat::MF_SEPARATOR, 0, u"");
        } else {
            plat::AppendMenu(menu, plat::MF_STRING, item.id, item.caption);
        }
    }
    return top;
}

}  // namespace

bool rg_CaiChanLei::EnsureMenu()
{
    if (HasMenu())
        return true;
    plat::HMENU menu = BuildFromItems(ParseDescription(BuildMenu().View()));
    // A description without items stores nothing, so the next call parses the description again.
    if (!menu)
        return false;
    AdoptData(new MenuData(menu));
    return true;
}

plat::HMENU rg_CaiChanLei::GetMenuHandle() const
{
    // Data of any other type gives a null handle.
    auto* data = dynamic_cast<MenuData*>(GetData());
    return data ? data->menu : nullptr;
}

void rg_CaiChanLei::EnableItem(uint32_t commandId, bool enabled)
{
    // Nothing happens when no menu can be built.
    if (EnsureMenu())
        plat::EnableMenuItem(GetMenuHandle(), commandId,
                             plat::MF_BYCOMMAND | (enabled ? plat::MF_ENABLED : plat::MF_GRAYED));
}

bool rg_CaiChanLei::PopupSubMenu(int position, plat::HWND owner, int x, int y, uint32_t flags)
{
    if (!EnsureMenu())
        return false;
    // The result is true only when the item at that position has a sub-menu and TrackPopupMenu
    // returns a nonzero value.
    plat::HMENU sub = plat::GetSubMenu(GetMenuHandle(), position);
    return sub && plat::TrackPopupMenu(sub, flags, x, y, owner) != 0;
}

}  // namespace rg_tessur_MFCJieMian_base
