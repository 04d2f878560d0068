// Menu handles and pop-up menus over QMenu.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

#include <memory>
#include <unordered_map>

#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/system_colors.h"
#include "platform/window/application.h"
#include "platform/window/key_map.h"
#include "platform/window/menus.h"
#include "platform/window/message_loop.h"
#include "platform/window/messages.h"
#include "platform/window/qt_text.h"
#include "platform/window/window.h"

namespace plat {
namespace {

// One entry of a menu: id is set only for command items, subMenu only for MF_POPUP items, and text
// stays empty for separators.
struct MenuItem {
    UINT flags = 0;
    UINT id = 0;
    HMENU subMenu = nullptr;
    std::u16string text;
};

struct MenuRecord {
    std::vector<MenuItem> items;
};

// Live menus by handle; a handle is the address of its record.
std::unordered_map<HMENU, std::unique_ptr<MenuRecord>>& Menus()
{
    // Erasing an entry frees its record, so a destroyed handle stops resolving in RecordOf.
    static std::unordered_map<HMENU, std::unique_ptr<MenuRecord>> menus;
    return menus;
}

// While this holds a function, TrackPopupMenu hands the open menu to it instead of running the
// menu's own blocking loop.
std::function<void(ShownPopupMenu&)>& Hook()
{
    static std::function<void(ShownPopupMenu&)> hook;
    return hook;
}

MenuRecord* RecordOf(HMENU menu)
{
    // Off the UI thread every handle resolves to null, so each public menu call below fails there
    // as it would for an unknown handle.
    if (!menu || !IsUiThread())
        return nullptr;
    auto found = Menus().find(menu);
    return found == Menus().end() ? nullptr : found->second.get();
}

HMENU NewMenu()
{
    if (!IsUiThread())
        return nullptr;
    auto record = std::make_unique<MenuRecord>();
    auto handle = reinterpret_cast<HMENU>(record.get());
    Menus().emplace(handle, std::move(record));
    return handle;
}

constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED;

// The item with a command id, in the menu or its sub-menus.
MenuItem* FindByCommand(MenuRecord& record, UINT id)
{
    // Depth first in item order: the first command with the id wins, and a nested sub-menu is
    // searched before the outer menu's later items. Separators and pop-up items never match.
    for (MenuItem& item : record.items) {
        if (!(item.flags & (MF_POPUP | MF_SEPARATOR)) && item.id == id)
            return &item;
        if (MenuRecord* sub = (item.flags & MF_POPUP) ? RecordOf(item.subMenu) : nullptr) {
            if (MenuItem* found = FindByCommand(*sub, id))
                return found;
        }
    }
    return nullptr;
}

// Whether `inner` is `outer` or lies anywhere inside it.
bool Contains(HMENU outer, HMENU inner)
{
    if (outer == inner)
        return true;
    const MenuRecord* record = RecordOf(outer);
    if (!record)
        return false;
    // The recursion ends because AppendMenu refuses a sub-menu that already contains the menu it
    // joins.
    for (const MenuItem& item : record->items) {
        if ((item.flags & MF_POPUP) && Contains(item.subMenu, inner))
            return true;
    }
    return false;
}

// The menu font of the desktop we stand in for: its UI face at 9 points, at the screen's DPI.
QFont MenuFont()
{
    LOGFONT face;
    face.faceName = u"微软雅黑";
    // Nine points at the screen DPI, rounded half up by the +36: at 96 DPI (864+36)/72 gives 12,
    // and at 144 DPI (1296+36)/72 gives 18. The value is then negated.
    face.height = -((9 * GetScreenDpi() + 36) / 72);
    return gdi::MakeQFont(face);
}

QString CssColor(int index)
{
    return gdi::ToQColor(GetSysColor(index)).name();
}

// Half-way between the menu's background and the shadow colour: a separator that shows without
// weighing on the items.
QString SeparatorColor()
{
    // Each channel is the integer mean: a menu red of 240 and a shadow red of 160 give 200.
    const COLORREF menu = GetSysColor(COLOR_MENU);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    auto mid = [](int a, int b) { return (a + b) / 2; };
    return QColor(mid(GetRValue(menu), GetRValue(shadow)), mid(GetGValue(menu), GetGValue(shadow)),
                  mid(GetBValue(menu), GetBValue(shadow)))
        .name();
}

// The look of the desktop we stand in for, in the system colours, with every size scaled by the
// screen's DPI as the menu font is.
QString MenuStyleSheet()
{
    // Scales a 96-DPI length, rounding half up, with at least one pixel: px(3) is 3 at 96 DPI and
    // (432+48)/96 = 5 at 144 DPI.
    auto px = [](int pixelsAt96) {
        return QString::number(std::max(1, (pixelsAt96 * GetScreenDpi() + 48) / 96)) + QLatin1String("px");
    };
    // Lines stay thin: one pixel up to 1.99 times the base DPI.
    const QString line = QString::number(std::max(1, GetScreenDpi() / 96)) + QLatin1String("px");
    // The first arg call fills %1 to %9, and the second fills %10 to %13, the lowest markers left.
    // %3 is both the border width and the separator height.
    return QStringLiteral("QMenu { background: %1; color: %2; border: %3 solid %4; padding: %5; }"
                          "QMenu::item { padding: %6 %7 %6 %8; background: transparent; }"
                          "QMenu::item:selected:enabled { background: %9; color: %10; }"
                          "QMenu::item:disabled { color: %11; }"
                          "QMenu::separator { height: %3; background: %12; margin: %13 %5; }")
        .arg(CssColor(COLOR_MENU), CssColor(COLOR_MENUTEXT), line, CssColor(COLOR_BTNSHADOW), px(2), px(3), px(24),
             px(28), CssColor(COLOR_MENUHILIGHT))
        .arg(CssColor(COLOR_HIGHLIGHTTEXT), CssColor(COLOR_GRAYTEXT), SeparatorColor(), px(3));
}

// Fills a QMenu with a record's items; each command action keeps its id.
void FillMenu(QMenu& menu, const MenuRecord& record)
{
    for (const MenuItem& item : record.items) {
        const bool enabled = (item.flags & kStateBits) == 0;
        if (item.flags & MF_SEPARATOR) {
            menu.addSeparator();
        } else if (item.flags & MF_POPUP) {
            // addMenu makes the sub-menu a child of menu, which lets TrackPopupMenu's findChildren
            // reach its actions.
            QMenu* sub = menu.addMenu(ToQString(item.text));
            sub->setFont(menu.font());
            sub->setEnabled(enabled);
            if (const MenuRecord* subRecord = RecordOf(item.subMenu))
                FillMenu(*sub, *subRecord);
        } else {
            QAction* action = menu.addAction(ToQString(item.text));
            action->setData(item.id);
            action->setEnabled(enabled);
        }
    }
}

// The open QMenu as tests and snapshots see it.
class OpenMenu : public ShownPopupMenu {
public:
    OpenMenu(QMenu& menu, POINT position, HWND owner) : menu_(&menu), position_(position), owner_(owner) {}

    // Lists only the top-level actions. Separators and sub-menu entries report id 0.
    std::vector<ShownMenuItem> Items() const override
    {
        std::vector<ShownMenuItem> items;
        if (!menu_)
            return items;
        for (QAction* action : menu_->actions()) {
            ShownMenuItem item;
            item.text = ToU16(action->text());
            item.separator = action->isSeparator();
            item.subMenu = action->menu() != nullptr;
            item.enabled = action->isEnabled();
            item.id = item.separator || item.subMenu ? 0 : action->data().toUInt();
            items.push_back(std::move(item));
        }
        return items;
    }
    POINT Position() const override { return position_; }
    HWND Owner() const override { return owner_; }

    // Searches sub-menus too. Triggering runs TrackPopupMenu's connection, which records the id. A
    // disabled or unknown id returns false.
    bool Choose(UINT id) override
    {
        if (!menu_)
            return false;
        for (QAction* action : menu_->findChildren<QAction*>()) {
            if (!action->isSeparator() && !action->menu() && action->data().toUInt() == id && action->isEnabled()) {
                action->trigger();
                menu_->close();
                return true;
            }
        }
        return false;
    }

    void PressKey(int virtualKey, std::u16string_view text) override
    {
        if (!menu_)
            return;
        auto key = static_cast<Qt::Key>(detail::QtKeyFromVirtualKey(virtualKey));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, ToQString(text));
        QApplication::sendEvent(menu_, &press);
    }

    bool Print(HDC dc, int x, int y, SIZE* size) override
    {
        QPainter* painter = gdi::PainterOf(dc);
        if (!menu_ || !painter)
            return false;
        // A hidden menu is sized to its hint, so render draws it as it would show.
        QSize shown = menu_->isVisible() ? menu_->size() : menu_->sizeHint();
        menu_->resize(shown);
        menu_->render(painter, QPoint(x, y), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        if (size)
            *size = SIZE{shown.width(), shown.height()};
        return true;
    }

private:
    // Becomes null once the QMenu is destroyed, so each method above then does nothing.
    QPointer<QMenu> menu_;
    POINT position_;
    HWND owner_;
};

}  // namespace

HMENU CreateMenu()
{
    return NewMenu();
}

HMENU CreatePopupMenu()
{
    return NewMenu();
}

// Sub-menu handles are collected first because erasing the record frees the items being read. A
// handle that is already gone just makes the nested call return false.
bool DestroyMenu(HMENU menu)
{
    MenuRecord* record = RecordOf(menu);
    if (!record)
        return false;
    std::vector<HMENU> subMenus;
    for (const MenuItem& item : record->items) {
        if (item.flags & MF_POPUP)
            subMenus.push_back(item.subMenu);
    }
    Menus().erase(menu);
    for (HMENU sub : subMenus)
        DestroyMenu(sub);
    return true;
}

bool IsMenu(HMENU menu)
{
    return RecordOf(menu) != nullptr;
}

// For MF_POPUP, item carries the sub-menu handle. For a command it carries the id, truncated to
// UINT.
bool AppendMenu(HMENU menu, UINT flags, uintptr_t item, std::u16string_view text)
{
    MenuRecord* record = RecordOf(menu);
    if (!record)
        return false;
    MenuItem added;
    added.flags = flags;
    // Appending A into B fails when B already lies inside A.
    if (flags & MF_POPUP) {
        added.subMenu = reinterpret_cast<HMENU>(item);
        // A menu inside itself would be walked for ever.
        if (!RecordOf(added.subMenu) || Contains(added.subMenu, menu))
            return false;
    } else if (!(flags & MF_SEPARATOR)) {
        added.id = static_cast<UINT>(item);
    }
    if (!(flags & MF_SEPARATOR))
        added.text.assign(text);
    record->items.push_back(std::move(added));
    return true;
}

int GetMenuItemCount(HMENU menu)
{
    MenuRecord* record = RecordOf(menu);
    return record ? static_cast<int>(record->items.size()) : -1;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    MenuRecord* record = RecordOf(menu);
    if (!record || position < 0 || position >= static_cast<int>(record->items.size()))
        return nullptr;
    const MenuItem& item = record->items[static_cast<size_t>(position)];
    // Null also when the item is a command or a separator, or when its sub-menu has been
    // destroyed.
    return (item.flags & MF_POPUP) && RecordOf(item.subMenu) ? item.subMenu : nullptr;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    constexpr UINT kNoItem = 0xFFFFFFFF;
    MenuRecord* record = RecordOf(menu);
    if (!record)
        return kNoItem;
    MenuItem* target = nullptr;
    // By position, only the menu's own items count. By command, the search reaches nested
    // sub-menus.
    if (flags & MF_BYPOSITION) {
        if (item < record->items.size())
            target = &record->items[item];
    } else {
        target = FindByCommand(*record, item);
    }
    if (!target)
        return kNoItem;
    const UINT previous = target->flags & kStateBits;
    // Only the state bits of flags are stored. Example: an item with MF_GRAYED, called with flags
    // holding neither bit, returns MF_GRAYED and becomes enabled.
    target->flags = (target->flags & ~kStateBits) | (flags & kStateBits);
    return previous;
}

intptr_t TrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner)
{
    MenuRecord* record = RecordOf(menu);
    if (!record || !IsWindow(owner))
        return 0;
    // Built afresh from the record on each call and kept on the stack, so it outlives the
    // connections that write to chosen.
    QMenu popup;
    popup.setFont(MenuFont());
    popup.setStyleSheet(MenuStyleSheet());
    FillMenu(popup, *record);
    UINT chosen = 0;
    // Each command action, nested ones included, writes its id into chosen when triggered. If
    // nothing is chosen, chosen stays 0.
    for (QAction* action : popup.findChildren<QAction*>()) {
        if (!action->isSeparator() && !action->menu())
            QObject::connect(action, &QAction::triggered, &popup, [&chosen, action] { chosen = action->data().toUInt(); });
    }
    // The right button picks items everywhere here, so TPM_RIGHTBUTTON needs nothing more.
    const QPoint at(x, y);
    // The hook is copied so that replacing it during the call does not destroy the running
    // function. The menu opens without blocking and closes once the hook returns.
    if (std::function<void(ShownPopupMenu&)> hook = Hook()) {
        popup.popup(at);
        OpenMenu shown(popup, POINT{x, y}, owner);
        hook(shown);
        popup.close();
    } else {
        popup.exec(at);
    }
    if (flags & TPM_RETURNCMD)
        return chosen;
    // The owner may have been destroyed while the menu was open. The id goes in the low word, and
    // 1 is returned whether or not an item was picked.
    if (chosen && IsWindow(owner))
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<int>(chosen), 0), 0);
    return 1;
}

void SetPopupMenuHookForTesting(std::function<void(ShownPopupMenu&)> hook)
{
    Hook() = std::move(hook);
}

}  // namespace plat
