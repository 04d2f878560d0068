// rg_KorvelChaoJiBianJiKuang1: the super edit box with its own right-click menu of edit commands,
// each enabled only when it can act.
#pragma once

#include <cstdint>

#include "base/event_slot.h"
#include "base/rich_edit_box.h"
#include "drawing/super_edit_box_menu.h"

namespace rg_KorvelMingLingJi_ChangYongJiChengLei {

// The box binds its own right-button-down event (to show the menu) and raw-message event (to
// carry out the chosen command); a container that binds either of them replaces that handler.
class rg_KorvelChaoJiBianJiKuang1 : public rg_tessur_MFCJieMian_base::rg_ChaoJiBianJiKuang, public CTesEventReceiver {
    TES_CLASS(rg_KorvelChaoJiBianJiKuang1, rg_tessur_MFCJieMian_base::rg_ChaoJiBianJiKuang,
              "rg_KorvelMingLingJi_ChangYongJiChengLei::rg_KorvelChaoJiBianJiKuang1")

    rg_KorvelChaoJiBianJiKuang1();
    // Copies take the box's settings and share the source's menu data.
    rg_KorvelChaoJiBianJiKuang1(const rg_KorvelChaoJiBianJiKuang1& other);
    rg_KorvelChaoJiBianJiKuang1& operator=(const rg_KorvelChaoJiBianJiKuang1& other);
    ~rg_KorvelChaoJiBianJiKuang1() override;

    void CopyFrom(const rg_KorvelChaoJiBianJiKuang1& other) { *this = other; }

    // Right button down: enables the items that can act, focuses the box and pops the menu up
    // beside the pointer; the chosen command arrives later as WM_COMMAND. Returns 0, so the press
    // goes on to the box.
    int32_t UpdateMenuItems(CTesObject* source, int32_t x, int32_t y, int32_t modifiers);
    // Carries out a menu command on the box's window; other ids, or no window, do nothing.
    void OnMenuCommand(int32_t commandId);

    const rg_ChaoJiBianJiKuangYouJianCaiChanLei& GetMenu() const { return m_Menu; }

private:
    void Init();
    void BindOwnEvents();
    int32_t OnRawMessage(CTesObject* source, plat::HWND window, plat::UINT message, plat::WPARAM wParam,
                         plat::LPARAM lParam, TesWindowMessage* record);

    rg_ChaoJiBianJiKuangYouJianCaiChanLei m_Menu;
};

}  // namespace rg_KorvelMingLingJi_ChangYongJiChengLei
