// Menus: menu handles built item by item, their enabled states, and pop-up menus that deliver
// the chosen item's command id to their owner window as WM_COMMAND.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/types.h"

namespace plat {

struct HMENU__;
using HMENU = HMENU__*;

// AppendMenu and EnableMenuItem flags.
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;

// TrackPopupMenu flags.
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

// A menu bar / a pop-up menu, empty; null on failure. Menus belong to the UI thread.
HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and the sub-menus attached to it; false for an invalid handle.
bool DestroyMenu(HMENU menu);
bool IsMenu(HMENU menu);

// Appends an item: a command (MF_STRING, `item` is its id), a separator (MF_SEPARATOR) or a
// sub-menu (MF_POPUP, `item` is the sub-menu's handle, which the menu then owns), greyed with
// MF_GRAYED or MF_DISABLED. "&" in the text marks the next character as the item's key. False
// for an invalid menu or sub-menu.
bool AppendMenu(HMENU menu, UINT flags, uintptr_t item, std::u16string_view text);
int GetMenuItemCount(HMENU menu);  // -1 for an invalid handle
// The sub-menu at a position; null when the item there has none.
HMENU GetSubMenu(HMENU menu, int position);
// Enables or greys the item with that command id (MF_BYCOMMAND, searched in sub-menus too) or
// at that position (MF_BYPOSITION). Returns the previous state (MF_ENABLED, MF_GRAYED or
// MF_DISABLED), or 0xFFFFFFFF when there is no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);

// Shows a pop-up menu at a screen point for its owner window and waits until it closes. With
// TPM_RETURNCMD the chosen command id is returned (0: none) and nothing is sent; otherwise the
// choice is posted to the owner as WM_COMMAND with the id in the low word of wParam, and the
// result is non-zero when the menu was shown. With TPM_RIGHTBUTTON the right button picks items
// too. False / 0 for an invalid menu or owner.
intptr_t TrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner);

// --- for tests and snapshots ---------------------------------------------------------------

// One item as the open menu shows it.
struct ShownMenuItem {
    std::u16string text;  // as given, with its "&"
    UINT id = 0;          // 0 for a separator and a sub-menu
    bool enabled = true;
    bool separator = false;
    bool subMenu = false;
};

// The menu on show while a tracking hook runs: what it shows, where and for whom, and ways to
// act on it as the user would.
class ShownPopupMenu {
public:
    virtual ~ShownPopupMenu() = default;
    virtual std::vector<ShownMenuItem> Items() const = 0;
    virtual POINT Position() const = 0;  // the screen point it was asked to show at
    virtual HWND Owner() const = 0;
    // Chooses the enabled command with this id, as a click on it would; false when there is none.
    virtual bool Choose(UINT id) = 0;
    // A key pressed on the open menu (a character key for an item's "&" key, VK_ESCAPE, ...).
    virtual void PressKey(int virtualKey, std::u16string_view text) = 0;
    // Paints the menu as it shows into a memory context at (x, y); its size goes to *size.
    virtual bool Print(HDC dc, int x, int y, SIZE* size) = 0;
};

// While a hook is set, TrackPopupMenu shows the menu without waiting and calls the hook instead;
// the menu closes when the hook returns (with the choice the hook made, if any). An empty
// function restores the waiting menu.
void SetPopupMenuHookForTesting(std::function<void(ShownPopupMenu&)> hook);

}  // namespace plat
