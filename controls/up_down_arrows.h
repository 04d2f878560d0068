// A pair of arrows drawn on a board beside a number field: a click on the upper arrow raises the
// field's number by one, on the lower arrow lowers it, within a range; so does the wheel.
#pragma once

#include <cstdint>

#include "base/painter.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

class rg_KorvelShangXiaJianTou : public rg_tessur_MFCJieMian_base::rg_painter {
    TES_CLASS(rg_KorvelShangXiaJianTou, rg_painter, "rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelShangXiaJianTou")

    rg_KorvelShangXiaJianTou() = default;
    rg_KorvelShangXiaJianTou(const rg_KorvelShangXiaJianTou& other) = default;

    // The field whose number the arrows change (not owned; null: none).
    CTesWinControl* Buddy = nullptr;
    int32_t Minimum = 0;
    int32_t Maximum = 255;

    // The board's settings and, from arrows, the range; not the field, which belongs to the
    // other's owner.
    void TakeSettings(const CTesWinControl& other) override;

    // The two arrows in the board's picture.
    void DrawArrows();
    // The field's number moved by `delta` and kept within the range, written back as its text.
    void StepBuddy(int32_t delta);

protected:
    bool HandleWindowMessage(TesWindowMessage& message, LifeMark& mark) override;
};

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
