/*
 * Shared helpers for the composite components: scaling design pixels and colouring the enclosing
 * form's tooltip.
 */
#include "drawing/composite_defaults.h"

#include "drawing/dpi_scale.h"
#include "drawing/window_queries.h"
#include "platform/window/tooltip.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

int32_t RoundScaled(int32_t pixels)
{
    // Example: 15 at scale 1.5 is 22.5, and adding 0.5 truncates to 23.
    return rg_Korvel_MingLingJi::TruncateToInt32(pixels * rg_Korvel_MingLingJi::DpiScale() + 0.5);
}

void ColourFormTooltip(plat::HWND window)
{
    if (plat::HWND tooltip = rg_Korvel_MingLingJi::FormTooltipOf(window))
        plat::SetTooltipTextColor(tooltip, kComponentTooltipColor);
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
