// Single values as objects: a rectangle of four integers and a boxed boolean, for operations that
// return a rectangle or take a flag by reference.
#pragma once

#include <cstdint>

#include "base/object.h"

namespace rg_tessur_base {

// Left, top, right and bottom in pixels; users read and write the fields directly.
class rg_JuXingLei : public CTesObject {
    TES_CLASS(rg_JuXingLei, CTesObject, "rg_tessur_base::rg_JuXingLei")

    rg_JuXingLei() = default;
    rg_JuXingLei(int32_t left, int32_t top, int32_t right, int32_t bottom)
        : Left(left), Top(top), Right(right), Bottom(bottom)
    {
    }

    // Same class and base words, the four integers equal.
    bool Equals(const CTesObject& other) const override
    {
        if (!CTesObject::Equals(other))
            return false;
        const auto& o = static_cast<const rg_JuXingLei&>(other);
        return Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom;
    }

    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

// A boolean that a callee reads through a reference while the caller may change it.
class rg_LuoJiXingLei : public CTesObject {
    TES_CLASS(rg_LuoJiXingLei, CTesObject, "rg_tessur_base::rg_LuoJiXingLei")

    rg_LuoJiXingLei() = default;
    explicit rg_LuoJiXingLei(bool value) : Value(value) {}

    // Same class and base words, the same value.
    bool Equals(const CTesObject& other) const override
    {
        return CTesObject::Equals(other) && Value == static_cast<const rg_LuoJiXingLei&>(other).Value;
    }

    bool Value = false;
};

}  // namespace rg_tessur_base
