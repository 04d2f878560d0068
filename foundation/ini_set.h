// rg_KorvelNeiCunPeiZhiJiLei: named sections of key/value texts, parsed from and written as ini text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "base/object.h"
#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

// The in-memory settings set. Section names and keys are compared exactly (code unit by code
// unit, case counts) and never trimmed; sections and the keys of a section are kept in
// ascending code-unit order, which is the order of the ini text. Equality holds only between
// an object and itself.
class rg_KorvelNeiCunPeiZhiJiLei : public CTesObject {
    TES_CLASS(rg_KorvelNeiCunPeiZhiJiLei, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelNeiCunPeiZhiJiLei")

    // Merges ini text into the set. Lines are cut at "\r\n" when the text holds one, else at
    // "\r", else at "\n". "[name]" starts (or returns to) a section; a later line is split at its
    // first "=" into key and value and set in the current section, a repeated key overwriting
    // the earlier value. Empty lines, lines before the first section and lines without "=" are
    // skipped. What the set held before stays.
    void ParseText(std::u16string_view text);

    // The serialised set, replacing `out`: for each section that holds a key, "[name]" and then
    // one "key=value" line per key, every line ending in "\r\n". Also the object's text form.
    void ToText(CWString& out) const override;

    // The value, or the default when the section or the key is missing.
    CWString ReadValue(std::u16string_view section, std::u16string_view key,
                       std::u16string_view defaultValue) const;
    // Sets the value, creating the section and the key when missing. Returns 0.
    int32_t WriteValue(std::u16string_view section, std::u16string_view key, std::u16string_view value);
    // Removes every section.
    void Clear();
    // True when no section holds a key, so that the serialised set is empty.
    bool HoldsNoKey() const;
    // True when not even an empty section was read or written.
    bool HoldsNoSection() const { return m_Sections.empty(); }

    // The path set by the ini file's Load, used by its Save when it is given no path.
    const CWString& GetFilePath() const { return m_FilePath; }
    // The SHA-1 of the content last loaded or saved, as 40 lower-case hexadecimal digits; empty
    // for a new object.
    const CWString& GetContentDigest() const { return m_ContentDigest; }

    bool Equals(const CTesObject& other) const override { return this == &other; }
    // Stream form: the digest, the path, a spare text and a spare integer (the sections have no
    // stream form).
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

protected:
    void SetFilePath(const CWString& path) { m_FilePath = path; }
    void SetContentDigest(const CWString& digest) { m_ContentDigest = digest; }

private:
    using Section = std::map<std::u16string, std::u16string>;

    CWString m_FilePath;
    // Kept only for the stream form; nothing sets or reads them.
    CWString m_SpareText;
    int32_t m_SpareNumber = 0;
    CWString m_ContentDigest;
    std::map<std::u16string, Section> m_Sections;
};

}  // namespace rg_Korvel_MingLingJi
