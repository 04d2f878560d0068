// What the owner-drawn composite components do alike when they are made: their default size in
// scaled pixels, and the colour of the tooltips they show.
#pragma once

#include <cstdint>

#include "platform/window/types.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

// The tooltip text colour every composite component gives the form it lies in.
inline constexpr plat::COLORREF kComponentTooltipColor = 0x008000;

// Design pixels times the UI scale factor, rounded half up.
int32_t RoundScaled(int32_t pixels);

// Gives the tooltip of the form that encloses the window the components' tooltip colour; nothing
// when the window lies in no form with a tooltip.
void ColourFormTooltip(plat::HWND window);

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
