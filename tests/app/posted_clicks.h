// Clicks on a tab strip queued as the mouse queues them: they run at the next pump that
// dispatches the user's input, not at once.
#pragma once

#include <cstdint>

#include "controls/tab_strip.h"
#include "platform/window/message_loop.h"
#include "platform/window/messages.h"

namespace apptest {

// A left press and release on a tab's face (the tab strip hears its tabs' presses).
inline bool PostTabClick(const rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelXuanZeGa3& strip, int32_t tab)
{
    const auto* button = strip.GetTab(tab);
    if (!button)
        return false;
    const plat::HWND face = button->Face.GetWindow();
    return plat::PostMessage(face, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(10, 10)) &&
           plat::PostMessage(face, plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(10, 10));
}

}  // namespace apptest
