// rg_KorvelPeiZhiLei: the settings file, loaded whole and rewritten only when its content changed.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/ini_set.h"

namespace rg_Korvel_MingLingJi {

// The ini file class. The file is UTF-16LE with the byte-order mark FF FE and the text of
// ToText; a save writes it only when the SHA-1 of that text differs from the content last
// loaded or saved. Multi-line values keep U+001E in place of each "\r\n" and are read and
// written in the current section.
class rg_KorvelPeiZhiLei : public rg_KorvelNeiCunPeiZhiJiLei {
    TES_CLASS(rg_KorvelPeiZhiLei, rg_KorvelNeiCunPeiZhiJiLei, "rg_Korvel_MingLingJi::rg_KorvelPeiZhiLei")

    // Clears the set, remembers the path and reads the file into the set. A file with the
    // byte-order mark FF FE, or without a mark whose bytes are UTF-16LE text with a line
    // break, is read as UTF-16LE; any other file is read in its detected charset (the one its
    // mark names, UTF-16 by its zero bytes, UTF-8, else the ANSI code page), whatever
    // `detectCharset` says, so that a file an editor saved in another charset is not misread
    // and written back as garbage. A missing, unreadable or empty file gives an empty set; a
    // file that exists but cannot be read, or whose content gives neither a section nor a
    // setting, is never rewritten by Save. The content digest becomes that of the text read. Always returns 1.
    int32_t Load(const CWString& path, int32_t detectCharset = 0);

    // Brings the file up to date. It goes to `path`, or, when that is empty, to the remembered
    // path, which is then copied into `path` (the given path is not remembered). The remembered
    // file is not written when the serialised set has the content digest; another path is
    // always written and leaves the digest alone, so that it keeps standing for the remembered
    // file. The file is written by WriteBytesToFile: through a symbolic link to the file it
    // leads to, by a temporary file that then replaces the old one (so the old settings
    // survive a failed write), in place where the folder is read-only, and never over a
    // read-only file; missing folders are created. The content digest changes only after a
    // successful write, so a failed save is tried again by the next one. Returns true when the
    // file is up to date afterwards (written or unchanged); false when no path is known, the
    // write failed, or the remembered file is kept because it could not be read or its content
    // gave neither a section nor a setting.
    bool Save(CWString& path);
    // Save to the remembered path.
    bool Save();
    // Remembers `path` in place of the file loaded, for a set read from one file and kept in
    // another: later saves go there, and only when the set changed from the text read. The file
    // read is never written then, so what it holds is not guarded any more.
    void MoveSavesTo(const CWString& path);

    // The value of the key in the current section (or the default), with every U+001E turned
    // into "\r\n".
    CWString ReadMultiLineValue(std::u16string_view key, std::u16string_view defaultValue) const;
    // Stores the value under the key in the current section with every "\r\n" turned into
    // U+001E. Returns 1.
    int32_t WriteMultiLineValue(std::u16string_view key, std::u16string_view value);

    // The section of the multi-line value operations; users set it before those calls.
    const CWString& GetCurrentSection() const { return m_CurrentSection; }
    void SetCurrentSection(std::u16string_view section) { m_CurrentSection.SetText(section); }

    // Stream form: the set's, then the current section name and a spare integer.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

private:
    CWString m_CurrentSection;
    // Set by a load that could not read the file or found content but neither a section nor a
    // setting in it; the file is then never written.
    bool m_KeepFile = false;
    // Kept only for the stream form; nothing sets or reads it.
    int32_t m_SpareNumber = 0;
};

}  // namespace rg_Korvel_MingLingJi
