// rg_KorvelWenBenQuChanZiLei: the code units of one text, read by index while a tag is walked.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/value_arrays.h"

namespace rg_Korvel_MingLingJi {

class rg_KorvelWenBenQuChanZiLei : public CTesObject {
    TES_CLASS(rg_KorvelWenBenQuChanZiLei, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelWenBenQuChanZiLei")

    rg_KorvelWenBenQuChanZiLei() = default;

    // Holds the text's code units (no terminator) and their number.
    void SetText(std::u16string_view text);

    int32_t GetCount() const { return m_Count; }
    // The unit at index; the caller keeps 0 <= index < GetCount().
    char16_t At(int32_t index) const { return m_Characters.Get(index); }
    // All units as one view.
    std::u16string_view View() const;

    // The same units and count.
    bool Equals(const CTesObject& other) const override;
    // Stream form: the character array, then the count (4 bytes). A count that does not fit
    // the array fails the load.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

private:
    rg_tessur_base::rg_ZiFuShuZuLei m_Characters;
    int32_t m_Count = 0;
};

}  // namespace rg_Korvel_MingLingJi
