/*
 * Draws the slider on the board's own picture and turns left clicks, left-button drags and wheel
 * turns into positions. Every position is clamped to 1..Maximum. Message handling first lets the
 * base painter run, and it stops if the object did not survive that. Only moves made by the user
 * fire EventPositionChanged, and only when the position really changes.
 */
#include "controls/saturation_slider.h"

#include <algorithm>

#include "platform/window/messages.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
namespace {

constexpr plat::COLORREF kTrackColor = 0xB0B0B0;
constexpr plat::COLORREF kThumbColor = 0xD77800;

// Sign-extends the low 16 bits, so a drag left of the window gives a negative x, which PositionAt
// clamps to the first position.
int32_t LowWord(plat::LPARAM value)
{
    return static_cast<int16_t>(value & 0xFFFF);
}

}  // namespace

void rg_KorvelHuaKuai::SetPosition(int32_t position)
{
    // The std::max keeps the upper bound at least 1, so the clamp's bounds stay ordered even when
    // Maximum is 0 or negative.
    m_Position = std::clamp(position, 1, std::max(1, Maximum));
    DrawSlider();
}

int32_t rg_KorvelHuaKuai::ThumbWidth() const
{
    return std::max(6, GetClientHeight() / 2);
}

void rg_KorvelHuaKuai::DrawSlider()
{
    if (!HasWindow())
        return;
    const int32_t width = GetClientWidth();
    const int32_t height = GetClientHeight();
    const int32_t thumb = ThumbWidth();
    const int32_t span = std::max(1, Maximum - 1);
    // With width 200, height 20 (thumb 10) and Maximum 100, span is 99: position 1 gives left 0,
    // and position 100 gives 99*190/99 = 190, so the thumb ends at the right edge.
    const int32_t left = (m_Position - 1) * std::max(0, width - thumb) / span;
    Clear();
    SetPen(0, 1, kTrackColor);
    SetBrush(kBrushSolid, kTrackColor);
    DrawRect(thumb / 2, height / 2 - 1, width - thumb / 2, height / 2 + 2);
    SetPen(0, 1, kThumbColor);
    SetBrush(kBrushSolid, kThumbColor);
    DrawRect(left, 1, left + thumb, height - 1);
}

int32_t rg_KorvelHuaKuai::PositionAt(int32_t x) const
{
    const int32_t thumb = ThumbWidth();
    const int32_t travel = std::max(1, GetClientWidth() - thumb);
    const int32_t offset = std::clamp(x - thumb / 2, 0, travel);
    // Rounds to the nearest position: with travel 190 and Maximum 100, x 100 gives offset 95 and 1
    // + (95*99 + 95)/190 = 51.
    return 1 + (offset * (std::max(1, Maximum) - 1) + travel / 2) / travel;
}

void rg_KorvelHuaKuai::MoveByUser(int32_t position, LifeMark& mark)
{
    position = std::clamp(position, 1, std::max(1, Maximum));
    if (position == m_Position)
        return;
    SetPosition(position);
    // Fires only if redrawing left the object alive.
    if (mark.IsAlive())
        EventPositionChanged.Fire(this, 0, position);
}

bool rg_KorvelHuaKuai::HandleWindowMessage(TesWindowMessage& message, LifeMark& mark)
{
    const bool handled = rg_painter::HandleWindowMessage(message, mark);
    if (!mark.IsAlive())
        return handled;
    switch (message.message) {
    case plat::WM_SIZE: DrawSlider(); break;
    case plat::WM_LBUTTONDOWN: MoveByUser(PositionAt(LowWord(message.lParam)), mark); break;
    case plat::WM_MOUSEMOVE:
        if (message.wParam & plat::MK_LBUTTON)
            MoveByUser(PositionAt(LowWord(message.lParam)), mark);
        break;
    case plat::WM_MOUSEWHEEL: {
        // The signed high word of wParam is the wheel delta, 120 per notch, so a partial notch
        // gives 0 steps and no move. A turn away from the user lowers the position by Step per
        // notch.
        const int32_t steps = static_cast<int16_t>((message.wParam >> 16) & 0xFFFF) / 120;
        MoveByUser(m_Position - steps * Step, mark);
        break;
    }
    default: break;
    }
    return handled;
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
