// rg_KorvelCSVJieXiLei: the state of a CSV reader: its text and a position in it.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/event_slot.h"
#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

// The start-up object holds one as a member; nothing parses with it. Equality compares the
// text and the position; copies copy both.
class rg_KorvelCSVJieXiLei : public CTesObject {
    TES_CLASS(rg_KorvelCSVJieXiLei, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelCSVJieXiLei")

    void CopyFrom(const rg_KorvelCSVJieXiLei& source) { *this = source; }

    const CWString& GetText() const { return m_Text; }
    void SetText(std::u16string_view text) { m_Text.SetText(text); }
    int32_t GetPosition() const { return m_Position; }
    void SetPosition(int32_t position) { m_Position = position; }

    bool Equals(const CTesObject& other) const override;
    // Stream form: the text, then the position (4 bytes).
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    // A message for the user, with its text; the start-up object shows it. Nothing in the
    // program fires it yet. Copies are not bound.
    CTesEventSlot<const CWString&> EventMessage;

private:
    CWString m_Text;
    int32_t m_Position = 0;
};

}  // namespace rg_Korvel_MingLingJi
