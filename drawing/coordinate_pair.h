// The coordinate pair rg_KorvelZuoBiao: two integers x and y.
#pragma once

#include <cstdint>

#include "base/object.h"

namespace rg_Korvel_MingLingJi {

class rg_KorvelZuoBiao : public CTesObject {
    TES_CLASS(rg_KorvelZuoBiao, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelZuoBiao")

    rg_KorvelZuoBiao() = default;
    rg_KorvelZuoBiao(int32_t x, int32_t y) : X(x), Y(y) {}

    // Same class and base words, equal x and y.
    bool Equals(const CTesObject& other) const override;
    // Stream form: x, then y, each a 32-bit little-endian integer.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    int32_t X = 0;
    int32_t Y = 0;
};

}  // namespace rg_Korvel_MingLingJi
