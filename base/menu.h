// rg_KeSheJiLei and rg_CaiChanLei: objects that share platform data, and menus built from a
// description text into shared menu data that pops up for an owner window.
#pragma once

#include <cstdint>

#include "base/ref_object.h"
#include "base/wstring.h"
#include "platform/window/menus.h"
#include "platform/window/types.h"

namespace rg_tessur_MFCJieMian_base {

// Base of the objects whose copies share one piece of platform data.
class rg_KeSheJiLei : public CTesRefObject {
    TES_CLASS(rg_KeSheJiLei, CTesRefObject, "rg_tessur_MFCJieMian_base::rg_KeSheJiLei")
};

// A menu. Its data (the platform menu) is built on first use from the description text that
// BuildMenu gives, and shared by copies; two menus are equal when they share it; a reset drops
// it. Description: lines joined by "\n", first a header line, then eleven lines per item in menu
// order: level (0 for the top row, 1 for the items under the item above it, ...), caption (with
// "&" before the item's key), name, command id, two unused lines and five flags, of which the
// third ("1") makes the item a separator. An item followed by deeper items opens a sub-menu.
class rg_CaiChanLei : public rg_KeSheJiLei {
    TES_CLASS(rg_CaiChanLei, rg_KeSheJiLei, "rg_tessur_MFCJieMian_base::rg_CaiChanLei")

    // The description text of the menu; empty in the base (no menu).
    virtual CWString BuildMenu() const { return CWString(); }

    // Builds the menu data from the description unless it exists; true when it exists afterwards.
    bool EnsureMenu();
    bool HasMenu() const { return GetData() != nullptr; }
    // The platform menu (the top row); null before it is built.
    plat::HMENU GetMenuHandle() const;

    // Enables or greys the item with a command id, wherever it lies (the menu is built first).
    void EnableItem(uint32_t commandId, bool enabled);
    // Pops up the sub-menu of the top-row item at `position` at a screen point for the owner
    // window (TrackPopupMenu `flags`) and returns when it has closed; the chosen command goes to
    // the owner as WM_COMMAND. False when there is no such sub-menu or owner.
    bool PopupSubMenu(int position, plat::HWND owner, int x, int y, uint32_t flags);
};

}  // namespace rg_tessur_MFCJieMian_base
