// Clicks queued as the mouse queues them: they run at the next pump that dispatches the user's
// input, not at once.
#pragma once

#include <cstdint>

#include "controls/tab_strip.h"
#include "platform/window/message_loop.h"
#include "platform/window/messages.h"

namespace apptest {

// A left press and release at (x, y) of a window's client area.
inline bool PostClick(plat::HWND window, int x, int y)
{
    return plat::PostMessage(window, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(x, y)) &&
           plat::PostMessage(window, plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(x, y));
}

// A left press and release on a tab's face (the tab strip hears its tabs' presses).
inline bool PostTabClick(const rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelXuanZeGa3& strip, int32_t tab)
{
    const auto* button = strip.GetTab(tab);
    if (!button)
        return false;
    return PostClick(button->Face.GetWindow(), 10, 10);
}

}  // namespace apptest
