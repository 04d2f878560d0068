// rg_KorvelShiJianCeLiangLei: measures the time since its last reading as a "用时" text.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/edit_box.h"
#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

// Holds a start tick (a 32-bit tick count). Each reading gives the time since the start tick
// and starts the next measurement. Equality holds only between an object and itself.
class rg_KorvelShiJianCeLiangLei : public CTesObject {
    TES_CLASS(rg_KorvelShiJianCeLiangLei, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelShiJianCeLiangLei")

    // The start tick is the current tick count.
    rg_KorvelShiJianCeLiangLei();

    // label + "用时 " + the duration since the start tick (FormatDuration); the start tick then
    // becomes the current tick count, so the next reading measures from this one. With `quiet`
    // 0 and an output box that has a window, the text and "\r\n" are also appended to the box.
    CWString ElapsedText(std::u16string_view label, int32_t quiet);

    // Milliseconds from `start` to `now`, two readings of the 32-bit tick count; right across
    // the count's wrap (every 49.7 days), as long as less than one wrap lies between them.
    static int64_t ElapsedMilliseconds(uint32_t start, uint32_t now);

    uint32_t GetStartTick() const { return static_cast<uint32_t>(m_StartTick); }
    void SetStartTick(uint32_t tick) { m_StartTick = tick; }

    // The output box; it has a window only when its owner creates one.
    rg_tessur_MFCJieMian_base::rg_edit_box& GetOutputBox() { return m_OutputBox; }

    bool Equals(const CTesObject& other) const override { return this == &other; }
    // Stream form: the output box's, then the start tick (8 bytes).
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

private:
    rg_tessur_MFCJieMian_base::rg_edit_box m_OutputBox;
    int64_t m_StartTick;
};

}  // namespace rg_Korvel_MingLingJi
