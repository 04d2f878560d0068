/*
 * Sets, views, compares and streams the code units of one text. SetText and Load both keep m_Count
 * within the array's count, which View and At rely on for reads by index.
 */
#include "web/character_walker.h"

namespace rg_Korvel_MingLingJi {

void rg_KorvelWenBenQuChanZiLei::SetText(std::u16string_view text)
{
    CTesMem& bytes = m_Characters.GetBytes();
    // The byte length is units times sizeof(char16_t), so 5 units give 10 bytes; m_Count is then
    // read back from the array.
    bytes.Assign(text.data(), static_cast<int64_t>(text.size() * sizeof(char16_t)));
    m_Count = static_cast<int32_t>(m_Characters.GetCount());
}

std::u16string_view rg_KorvelWenBenQuChanZiLei::View() const
{
    return {m_Characters.GetData(), static_cast<size_t>(m_Count)};
}

bool rg_KorvelWenBenQuChanZiLei::Equals(const CTesObject& other) const
{
    if (!CTesObject::Equals(other))
        return false;
    const auto& typed = static_cast<const rg_KorvelWenBenQuChanZiLei&>(other);
    return m_Count == typed.m_Count && m_Characters.Equals(typed.m_Characters);
}

bool rg_KorvelWenBenQuChanZiLei::Load(InStream& stream)
{
    m_Characters.Load(stream);
    stream.ReadValue(m_Count);
    // Reads by index trust the count, so a stream whose count exceeds the array is refused.
    if (m_Count < 0 || m_Count > m_Characters.GetCount()) {
        // Clearing both leaves an empty, consistent text after a refused load.
        m_Count = 0;
        m_Characters.Clear();
        stream.Fail(kStreamShortRead);
    }
    return stream.IsGood();
}

bool rg_KorvelWenBenQuChanZiLei::Save(OutStream& stream) const
{
    m_Characters.Save(stream);
    stream.WriteValue(m_Count);
    return stream.IsGood();
}

}  // namespace rg_Korvel_MingLingJi
