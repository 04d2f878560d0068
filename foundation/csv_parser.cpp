/*
 * Compares, loads and saves the text and position of a rg_KorvelCSVJieXiLei. Load reads the fields
 * in the same order Save writes them: text first, then position.
 */
#include "foundation/csv_parser.h"

#include "base/stream.h"

namespace rg_Korvel_MingLingJi {

bool rg_KorvelCSVJieXiLei::Equals(const CTesObject& other) const
{
    // The cast below is made only after the base comparison has passed.
    if (!CTesObject::Equals(other))
        return false;
    const auto& typed = static_cast<const rg_KorvelCSVJieXiLei&>(other);
    return m_Text == typed.m_Text && m_Position == typed.m_Position;
}

bool rg_KorvelCSVJieXiLei::Load(InStream& stream)
{
    m_Text.Load(stream);
    stream.ReadValue(m_Position);
    return stream.IsGood();
}

bool rg_KorvelCSVJieXiLei::Save(OutStream& stream) const
{
    m_Text.Save(stream);
    stream.WriteValue(m_Position);
    return stream.IsGood();
}

}  // namespace rg_Korvel_MingLingJi
