// A horizontal slider drawn on a board: a track with a thumb that the mouse drags or clicks and
// the wheel steps, for a position between 1 and Maximum.
#pragma once

#include <cstdint>

#include "base/event_slot.h"
#include "base/painter.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

class rg_KorvelHuaKuai : public rg_tessur_MFCJieMian_base::rg_painter {
    TES_CLASS(rg_KorvelHuaKuai, rg_painter, "rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelHuaKuai")

    rg_KorvelHuaKuai() = default;
    rg_KorvelHuaKuai(const rg_KorvelHuaKuai& other) = default;

    // The new position, after a user's move only; the result is ignored.
    CTesEventSlot<int32_t> EventPositionChanged;

    int32_t Maximum = 100;
    int32_t Step = 10;

    int32_t GetPosition() const { return m_Position; }
    // Clamps to 1..Maximum and redraws; fires no event.
    void SetPosition(int32_t position);
    // The track and the thumb at the current position (on the board's picture).
    void DrawSlider();

protected:
    bool HandleWindowMessage(TesWindowMessage& message, LifeMark& mark) override;

private:
    int32_t ThumbWidth() const;
    int32_t PositionAt(int32_t x) const;
    void MoveByUser(int32_t position, LifeMark& mark);

    int32_t m_Position = 1;
};

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
