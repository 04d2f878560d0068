#include "drawing/composite_defaults.h"

#include "base/win_control.h"
#include "drawing/dpi_scale.h"
#include "platform/window/styles.h"
#include "platform/window/tooltip.h"
#include "platform/window/window.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

int32_t RoundScaled(int32_t pixels)
{
    return rg_Korvel_MingLingJi::TruncateToInt32(pixels * rg_Korvel_MingLingJi::DpiScale() + 0.5);
}

void ColourFormTooltip(plat::HWND window)
{
    for (plat::HWND current = window; current; current = plat::GetParent(current)) {
        if (CTesWinControl* control = CTesWinControl::FromWindow(current)) {
            if (plat::HWND tooltip = control->GetFormTooltip()) {
                plat::SetTooltipTextColor(tooltip, kComponentTooltipColor);
                return;
            }
        }
        if (!(plat::GetWindowLongPtr(current, plat::GWL_STYLE) & plat::WS_CHILD))
            return;
    }
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
