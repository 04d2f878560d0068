/*
 * Keeps the settings as a sorted map of sections, each a sorted map of keys to values, filled by
 * ParseText and WriteValue and turned back into text by ToText. Because both maps are ordered,
 * ToText's output does not depend on the order in which lines were read or written, so a file read
 * and written back gives the same text for the same content. The stream form carries only the
 * digest, the path and the spare fields.
 */
#include "foundation/ini_set.h"

#include "base/message_pump.h"
#include "base/stream.h"
#include "foundation/line_reader.h"

namespace rg_Korvel_MingLingJi {

void rg_KorvelNeiCunPeiZhiJiLei::ParseText(std::u16string_view text)
{
    rg_KorvelDouRuYiHangLei reader;
    reader.Text.SetText(text);
    reader.SetText();
    Section* current = nullptr;
    while (!reader.IsAtEnd()) {
        std::u16string_view line = reader.ReadLineView();
        if (line.empty())
            continue;
        if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
            // operator[] creates a new section, so even an empty "[name]" line makes
            // HoldsNoSection false; "[]" names a section whose name is empty.
            current = &m_Sections[std::u16string(line.substr(1, line.size() - 2))];
            continue;
        }
        if (!current)
            continue;
        // Only the first "=" splits the line: "a=b=c" stores key "a" with value "b=c", and "=x"
        // stores an empty key.
        size_t equals = line.find(u'=');
        if (equals == std::u16string_view::npos)
            continue;
        (*current)[std::u16string(line.substr(0, equals))] = std::u16string(line.substr(equals + 1));
    }
}

void rg_KorvelNeiCunPeiZhiJiLei::ToText(CWString& out) const
{
    out.Clear();
    for (const auto& [name, keys] : m_Sections) {
        // A long save stays responsive; off the UI thread this does nothing.
        ProcessPendingMessagesHoldingInput();
        // Empty sections are left out, so they are gone once the text is written back.
        if (keys.empty())
            continue;
        out.Append(u'[');
        out.Append(std::u16string_view(name));
        out.Append(u"]\r\n");
        for (const auto& [key, value] : keys) {
            out.Append(std::u16string_view(key));
            out.Append(u'=');
            out.Append(std::u16string_view(value));
            out.Append(u"\r\n");
        }
    }
}

CWString rg_KorvelNeiCunPeiZhiJiLei::ReadValue(std::u16string_view section, std::u16string_view key,
                                               std::u16string_view defaultValue) const
{
    auto s = m_Sections.find(std::u16string(section));
    if (s == m_Sections.end())
        return CWString(defaultValue);
    auto k = s->second.find(std::u16string(key));
    if (k == s->second.end())
        return CWString(defaultValue);
    return CWString(std::u16string_view(k->second));
}

int32_t rg_KorvelNeiCunPeiZhiJiLei::WriteValue(std::u16string_view section, std::u16string_view key,
                                               std::u16string_view value)
{
    m_Sections[std::u16string(section)][std::u16string(key)] = std::u16string(value);
    return 0;
}

void rg_KorvelNeiCunPeiZhiJiLei::Clear()
{
    m_Sections.clear();
}

bool rg_KorvelNeiCunPeiZhiJiLei::HoldsNoKey() const
{
    for (const auto& [name, keys] : m_Sections) {
        if (!keys.empty())
            return false;
    }
    return true;
}

bool rg_KorvelNeiCunPeiZhiJiLei::Load(InStream& stream)
{
    m_ContentDigest.Load(stream);
    m_FilePath.Load(stream);
    m_SpareText.Load(stream);
    stream.ReadValue(m_SpareNumber);
    return stream.IsGood();
}

bool rg_KorvelNeiCunPeiZhiJiLei::Save(OutStream& stream) const
{
    m_ContentDigest.Save(stream);
    m_FilePath.Save(stream);
    m_SpareText.Save(stream);
    stream.WriteValue(m_SpareNumber);
    return stream.IsGood();
}

}  // namespace rg_Korvel_MingLingJi
