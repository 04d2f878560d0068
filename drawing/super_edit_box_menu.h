// rg_ChaoJiBianJiKuangYouJianCaiChanLei: the right-click menu of the super edit box (undo, cut,
// copy, paste, delete, select all).
#pragma once

#include <cstdint>

#include "base/menu.h"

namespace rg_KorvelMingLingJi_ChangYongJiChengLei {

// Command ids of the menu's items.
inline constexpr uint32_t kEditMenuTop = 9000;
inline constexpr uint32_t kEditMenuUndo = 9001;
inline constexpr uint32_t kEditMenuCut = 9002;
inline constexpr uint32_t kEditMenuCopy = 9003;
inline constexpr uint32_t kEditMenuPaste = 9004;
inline constexpr uint32_t kEditMenuDelete = 9005;
inline constexpr uint32_t kEditMenuSelectAll = 9006;

class rg_ChaoJiBianJiKuangYouJianCaiChanLei : public rg_tessur_MFCJieMian_base::rg_CaiChanLei {
    TES_CLASS(rg_ChaoJiBianJiKuangYouJianCaiChanLei, rg_tessur_MFCJieMian_base::rg_CaiChanLei,
              "rg_KorvelMingLingJi_ChangYongJiChengLei::rg_ChaoJiBianJiKuangYouJianCaiChanLei")

    // The top item "顶级菜单", whose sub-menu holds the edit commands.
    CWString BuildMenu() const override;
};

}  // namespace rg_KorvelMingLingJi_ChangYongJiChengLei
