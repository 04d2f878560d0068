/*
 * Draws an up and a down arrow on a painter board and steps the number in the Buddy control's
 * text. Each window message goes to the painter base first. Then a resize redraws the arrows, a
 * left click or double-click in the upper or lower half steps by +1 or -1, and the wheel steps by
 * whole notches, always clamped to Minimum..Maximum.
 */
#include "controls/up_down_arrows.h"

#include <algorithm>
#include <array>

#include "controls/leading_number.h"
#include "platform/window/messages.h"
#include "platform/window/types.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
namespace {

constexpr plat::COLORREF kBorderColor = 0xB0B0B0;
constexpr plat::COLORREF kArrowColor = 0x404040;

}  // namespace

void rg_KorvelShangXiaJianTou::TakeSettings(const CTesWinControl& other)
{
    rg_painter::TakeSettings(other);
    // Only the range is taken from other arrows; Buddy keeps its value, and copying from itself
    // stops after the base call.
    if (const auto* arrows = dynamic_cast<const rg_KorvelShangXiaJianTou*>(&other); arrows && arrows != this) {
        Minimum = arrows->Minimum;
        Maximum = arrows->Maximum;
    }
}

void rg_KorvelShangXiaJianTou::DrawArrows()
{
    if (!HasWindow())
        return;
    const int32_t width = GetClientWidth();
    const int32_t height = GetClientHeight();
    const int32_t middle = height / 2;
    Clear();
    SetPen(0, 1, kBorderColor);
    SetBrush(kBrushHollow, 0);
    DrawRect(0, 0, width, middle);
    DrawRect(0, middle, width, height);
    // Triangles of half the width, centred in each half.
    const int32_t half = std::max(2, width / 4);
    const int32_t centre = width / 2;
    // For a 20 by 30 board: half 5, centre 10, rise 3 and middle 15, so the up triangle spans x
    // 5..15 with its base at y 9 and its tip at y 6, and the down one has its base at y 21 and its
    // tip at y 24.
    const int32_t rise = std::max(1, half / 2 + 1);
    SetPen(0, 1, kArrowColor);
    SetBrush(kBrushSolid, kArrowColor);
    const int32_t upY = middle / 2;
    const std::array<int32_t, 6> up{centre - half, upY + rise / 2 + 1, centre + half, upY + rise / 2 + 1, centre,
                                    upY - rise / 2};
    DrawPolygon(up);
    const int32_t downY = middle + (height - middle) / 2;
    const std::array<int32_t, 6> down{centre - half, downY - rise / 2, centre + half, downY - rise / 2, centre,
                                      downY + rise / 2 + 1};
    DrawPolygon(down);
}

void rg_KorvelShangXiaJianTou::StepBuddy(int32_t delta)
{
    if (!Buddy)
        return;
    // With the range 0..255, the text "255" stepped by +1 stays 255 and the text "3" stepped by -5
    // becomes 0.
    const int64_t number = std::clamp<int64_t>(LeadingNumber(Buddy->GetText().View()) + delta, Minimum, Maximum);
    Buddy->SetText(CWString(static_cast<long long>(number)).View());
}

bool rg_KorvelShangXiaJianTou::HandleWindowMessage(TesWindowMessage& message, LifeMark& mark)
{
    const bool handled = rg_painter::HandleWindowMessage(message, mark);
    // A handler reached through the base may have destroyed the board; then none of its members is
    // touched.
    if (!mark.IsAlive())
        return handled;
    switch (message.message) {
    case plat::WM_SIZE: DrawArrows(); break;
    case plat::WM_LBUTTONDOWN:
    case plat::WM_LBUTTONDBLCLK:
        // A double-click also steps, so the second click of a fast pair is not lost.
        StepBuddy(plat::GET_Y_LPARAM(message.lParam) < GetClientHeight() / 2 ? 1 : -1);
        break;
    // One notch reports 120, so 240 steps by 2 and -120 by -1, while a partial notch such as 60
    // gives a step of 0.
    case plat::WM_MOUSEWHEEL: StepBuddy(plat::GET_WHEEL_DELTA_WPARAM(message.wParam) / 120); break;
    default: break;
    }
    return handled;
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
