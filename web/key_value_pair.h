// rg_KorvelJianZhiLei: one attribute of a tag, or one condition of an element search.
#pragma once

#include <string_view>

#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

class rg_KorvelJianZhiLei : public CTesObject {
    TES_CLASS(rg_KorvelJianZhiLei, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelJianZhiLei")

    rg_KorvelJianZhiLei() = default;

    // A pair of the key and the value, each trimmed of code units up to U+0020.
    static rg_KorvelJianZhiLei FromTexts(std::u16string_view key, std::u16string_view value);

    // Both texts equal code unit for code unit.
    bool Equals(const CTesObject& other) const override;
    // Stream form: the key, then the value.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    CWString Key;
    CWString Value;
};

}  // namespace rg_Korvel_MingLingJi
