#include "foundation/ini_file.h"

#include <filesystem>
#include <system_error>

#include "base/convert.h"
#include "base/stream.h"
#include "foundation/charset.h"
#include "foundation/digest.h"
#include "foundation/text_file.h"

namespace rg_Korvel_MingLingJi {

namespace {

constexpr char16_t kRecordSeparator = u'\x1e';

// Whether bytes without a byte-order mark read as UTF-16LE text: whole units, surrogates in
// pairs, no control character but tab, the line breaks and the record separator, no U+FFFE or
// U+FFFF, and at least one line break. A settings file always holds a line break, and text in
// a one-byte charset has none at a unit boundary (that would take a zero byte after it), so
// this tells the program's own file from an edited one whatever its first character.
bool ReadsAsUtf16LE(const CTesMem& bytes)
{
    if (bytes.GetSize() % 2)
        return false;
    const size_t count = static_cast<size_t>(bytes.GetSize() / 2);
    const uint8_t* p = bytes.GetData();
    bool lineBreak = false;
    for (size_t i = 0; i < count; ++i) {
        const char16_t unit = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const size_t next = i + 1;
            if (next == count || (p[2 * next + 1] & 0xFC) != 0xDC)
                return false;
            i = next;
            continue;
        }
        if ((unit >= 0xDC00 && unit <= 0xDFFF) || unit == 0xFFFE || unit == 0xFFFF)
            return false;
        if (unit == u'\r' || unit == u'\n')
            lineBreak = true;
        else if (unit < 0x20 && unit != 0 && unit != u'\t' && unit != kRecordSeparator)
            return false;
    }
    return lineBreak;
}

// The settings file's text. The program writes UTF-16LE with the mark FF FE, and reads
// UTF-16LE without a mark as well; a file that an editor saved otherwise is read in the
// charset its bytes show. `markLength` receives the length of the byte-order mark.
CWString DecodeSettingsBytes(const CTesMem& file, int32_t& markLength)
{
    markLength = 0;
    CWString charset = DetectTextCharset(file, 0, &markLength, {});
    if (markLength == 0 && ReadsAsUtf16LE(file))
        charset = CWString(u"UTF-16LE");
    CWString text;
    DecodeBytesToText(file, markLength, charset, {}, text);
    return text;
}

// Whether the bytes after the mark hold anything but blanks, line breaks and zero bytes, in any
// of the charsets a settings file is read in.
bool HoldsContent(const CTesMem& file, int32_t markLength)
{
    const uint8_t* p = file.GetData();
    for (int64_t i = markLength; i < file.GetSize(); ++i) {
        if (p[i] != 0 && p[i] != ' ' && p[i] != '\t' && p[i] != '\r' && p[i] != '\n')
            return true;
    }
    return false;
}

bool Exists(const CWString& path)
{
    std::error_code error;
    return std::filesystem::exists(TextToNativePath(path), error);
}

}  // namespace

int32_t rg_KorvelPeiZhiLei::Load(const CWString& path, int32_t /*detectCharset*/)
{
    Clear();
    SetFilePath(path);
    CTesMem file;
    // A file that cannot be read gives no bytes.
    const bool unreadable = file.LoadFile(path) < 0 && Exists(path);
    int32_t markLength = 0;
    CWString text = DecodeSettingsBytes(file, markLength);
    ParseText(text.View());
    // A file that could not be read, or whose content gave not even a section line, was not
    // understood; writing the set over it would lose what it holds. A file of empty sections
    // was understood, and is the program's to write.
    m_KeepFile = unreadable || (HoldsNoSection() && HoldsContent(file, markLength));
    SetContentDigest(Sha1Hex(CTesMem(text)));
    return 1;
}

bool rg_KorvelPeiZhiLei::Save(CWString& path)
{
    CWString text;
    ToText(text);
    CTesMem bytes(text);
    CWString digest = Sha1Hex(bytes);
    // The digest stands for what the remembered file holds; any other file is written whatever
    // it holds, and writing it says nothing about the remembered one.
    const bool remembered = path.IsEmpty() || path == GetFilePath();
    if (remembered && digest == GetContentDigest())
        return true;
    if (path.IsEmpty())
        path = GetFilePath();
    if (path.IsEmpty() || (remembered && m_KeepFile))
        return false;
    CTesMem file;
    file.AppendBytes({0xFF, 0xFE});
    file.Append(bytes);
    if (WriteBytesToFile(path, file) != 1)
        return false;
    if (remembered)
        SetContentDigest(digest);
    return true;
}

bool rg_KorvelPeiZhiLei::Save()
{
    CWString path;
    return Save(path);
}

void rg_KorvelPeiZhiLei::MoveSavesTo(const CWString& path)
{
    SetFilePath(path);
    m_KeepFile = false;
}

CWString rg_KorvelPeiZhiLei::ReadMultiLineValue(std::u16string_view key, std::u16string_view defaultValue) const
{
    CWString value = ReadValue(m_CurrentSection.View(), key, defaultValue);
    value.Replace(std::u16string_view(&kRecordSeparator, 1), u"\r\n");
    return value;
}

int32_t rg_KorvelPeiZhiLei::WriteMultiLineValue(std::u16string_view key, std::u16string_view value)
{
    CWString stored(value);
    stored.Replace(u"\r\n", std::u16string_view(&kRecordSeparator, 1));
    WriteValue(m_CurrentSection.View(), key, stored.View());
    return 1;
}

bool rg_KorvelPeiZhiLei::Load(InStream& stream)
{
    rg_KorvelNeiCunPeiZhiJiLei::Load(stream);
    m_CurrentSection.Load(stream);
    stream.ReadValue(m_SpareNumber);
    return stream.IsGood();
}

bool rg_KorvelPeiZhiLei::Save(OutStream& stream) const
{
    rg_KorvelNeiCunPeiZhiJiLei::Save(stream);
    m_CurrentSection.Save(stream);
    stream.WriteValue(m_SpareNumber);
    return stream.IsGood();
}

}  // namespace rg_Korvel_MingLingJi
