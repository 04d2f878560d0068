// rg_KorvelShiJianCeLiangLei: measures the time since its last reading as a "用时" text.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

// Holds a start tick (a 32-bit tick count). Each reading gives the time since the start tick
// and starts the next measurement. Equality holds only between an object and itself.
class rg_KorvelShiJianCeLiangLei : public CTesObject {
    TES_CLASS(rg_KorvelShiJianCeLiangLei, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelShiJianCeLiangLei")

    // The start tick is the current tick count.
    rg_KorvelShiJianCeLiangLei();

    // label + "用时 " + the duration since the start tick (FormatDuration); the start tick then
    // becomes the current tick count, so the next reading measures from this one. `quiet` 0
    // would also append the text to the output box, which has no window in this program.
    CWString ElapsedText(std::u16string_view label, int32_t quiet);

    // Milliseconds from `start` to `now`, two readings of the 32-bit tick count; right across
    // the count's wrap (every 49.7 days), as long as less than one wrap lies between them.
    static int64_t ElapsedMilliseconds(uint32_t start, uint32_t now);

    uint32_t GetStartTick() const { return static_cast<uint32_t>(m_StartTick); }
    void SetStartTick(uint32_t tick) { m_StartTick = tick; }

    bool Equals(const CTesObject& other) const override { return this == &other; }
    // Stream form: the start tick (8 bytes).
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

private:
    // FIXME: the output box (an edit box without a window unless its owner creates one) and its
    // stream form, once the window bases exist in base/.
    int64_t m_StartTick;
};

}  // namespace rg_Korvel_MingLingJi
