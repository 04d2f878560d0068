/*
 * An edit box that shows its own right-click menu and carries out the edit command chosen from it.
 * On right button down, UpdateMenuItems asks the window whether it can undo or paste and whether
 * text is selected, enables the matching items, focuses the box and pops up the menu. The chosen
 * item comes back as a WM_COMMAND raw message; OnRawMessage hands its id to OnMenuCommand, which
 * sends the matching standard edit message to the window. Construction binds both handlers and
 * listens to the window, a copy only binds them, and the destructor unbinds them before the menu
 * is destroyed.
 */
#include "drawing/super_edit_box.h"

#include "platform/window/input.h"
#include "platform/window/menus.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

namespace rg_KorvelMingLingJi_ChangYongJiChengLei {

namespace {

// The menu opens this far right of and below the pointer, clear of the cursor's tip.
constexpr int kMenuOffset = 3;

}  // namespace

rg_KorvelChaoJiBianJiKuang1::rg_KorvelChaoJiBianJiKuang1()
{
    Init();
}

rg_KorvelChaoJiBianJiKuang1::rg_KorvelChaoJiBianJiKuang1(const rg_KorvelChaoJiBianJiKuang1& other)
    : rg_ChaoJiBianJiKuang(other), CTesEventReceiver(other), m_Menu(other.m_Menu)
{
    // The copy shares the source's window but must not take its messages away from it.
    BindOwnEvents();
}

// Assignment takes the settings and the menu but keeps this box's own event bindings;
// self-assignment returns at once.
rg_KorvelChaoJiBianJiKuang1& rg_KorvelChaoJiBianJiKuang1::operator=(const rg_KorvelChaoJiBianJiKuang1& other)
{
    if (this == &other)
        return *this;
    rg_ChaoJiBianJiKuang::operator=(other);
    m_Menu = other.m_Menu;
    return *this;
}

rg_KorvelChaoJiBianJiKuang1::~rg_KorvelChaoJiBianJiKuang1()
{
    // Handlers use the menu: no event may reach them once its members start to go.
    UnbindEvents();
}

void rg_KorvelChaoJiBianJiKuang1::Init()
{
    SetFont(u"微软雅黑, 11, 0, 0, 0, 0, 0");
    BindOwnEvents();
    ListenToWindow();
}

void rg_KorvelChaoJiBianJiKuang1::BindOwnEvents()
{
    EventRightDown.Bind<&rg_KorvelChaoJiBianJiKuang1::UpdateMenuItems>(*this);
    EventRawMessage.Bind<&rg_KorvelChaoJiBianJiKuang1::OnRawMessage>(*this);
}

int32_t rg_KorvelChaoJiBianJiKuang1::UpdateMenuItems(CTesObject*, int32_t, int32_t, int32_t)
{
    plat::HWND window = GetWindow();
    // With no window every query is false, so Undo and Paste stay disabled.
    const bool canUndo = window && plat::SendMessage(window, plat::EM_CANUNDO, 0, 0) != 0;
    plat::CHARRANGE selection;
    if (window)
        plat::SendMessage(window, plat::EM_EXGETSEL, 0, reinterpret_cast<plat::LPARAM>(&selection));
    // A selection counts when its end differs from its start: cpMin 4 and cpMax 9 enable Copy, and
    // Cut and Delete as well unless the box is read-only.
    const bool selected = selection.cpMax - selection.cpMin != 0;
    const bool editable = !IsReadOnly();
    const bool canPaste = window && plat::SendMessage(window, plat::EM_CANPASTE, 0, 0) != 0;

    m_Menu.EnableItem(kEditMenuUndo, canUndo);
    // Cut and Delete change the text, so they also need an editable box; Copy needs only a
    // selection.
    m_Menu.EnableItem(kEditMenuCut, selected && editable);
    m_Menu.EnableItem(kEditMenuCopy, selected);
    m_Menu.EnableItem(kEditMenuPaste, canPaste);
    m_Menu.EnableItem(kEditMenuDelete, selected && editable);
    m_Menu.EnableItem(kEditMenuSelectAll, true);
    if (window)
        plat::SetFocus(window);

    plat::POINT cursor;
    plat::GetCursorPos(&cursor);
    // Waits while the menu is open; the box may be gone afterwards, so nothing follows.
    m_Menu.PopupSubMenu(0, window, cursor.x + kMenuOffset, cursor.y + kMenuOffset, plat::TPM_RIGHTBUTTON);
    return 0;
}

int32_t rg_KorvelChaoJiBianJiKuang1::OnRawMessage(CTesObject*, plat::HWND, plat::UINT message, plat::WPARAM wParam,
                                                  plat::LPARAM, TesWindowMessage*)
{
    // For a menu choice the high word of wParam is 0, so the whole value is the item id, for
    // example 9003 for Copy.
    if (message == plat::WM_COMMAND)
        OnMenuCommand(static_cast<int32_t>(wParam));
    return 0;
}

void rg_KorvelChaoJiBianJiKuang1::OnMenuCommand(int32_t commandId)
{
    plat::HWND window = GetWindow();
    if (!window)
        return;
    plat::UINT message = 0;
    // Each command maps to the standard edit message that does the same thing; kEditMenuTop (9000)
    // and any unknown id fall to default and send nothing.
    switch (static_cast<uint32_t>(commandId)) {
    case kEditMenuUndo: message = plat::EM_UNDO; break;
    case kEditMenuCut: message = plat::WM_CUT; break;
    case kEditMenuCopy: message = plat::WM_COPY; break;
    case kEditMenuPaste: message = plat::WM_PASTE; break;
    case kEditMenuDelete: message = plat::WM_CLEAR; break;
    case kEditMenuSelectAll: {
        // cpMin 0 with cpMax -1 selects the whole text; Select all returns here because it needs
        // an lParam that the shared send below does not pass.
        plat::CHARRANGE all{0, -1};
        plat::SendMessage(window, plat::EM_EXSETSEL, 0, reinterpret_cast<plat::LPARAM>(&all));
        return;
    }
    default: return;
    }
    // Undo, cut, copy, paste and clear take no parameters, so one send serves all five.
    plat::SendMessage(window, message, 0, 0);
}

}  // namespace rg_KorvelMingLingJi_ChangYongJiChengLei
