#include "foundation/ini_file.h"

#include <cstdio>
#include <string>

#include "base/convert.h"
#include "base/stream.h"
#include "foundation/digest.h"

namespace rg_Korvel_MingLingJi {

namespace {

constexpr char16_t kRecordSeparator = u'\x1e';

// UTF-16 code units from bytes in either byte order; an odd last byte becomes a unit of its
// own with a zero high byte. Zero units are kept: they do not end the text.
std::u16string Utf16Units(const uint8_t* bytes, int64_t size, bool bigEndian)
{
    std::u16string units;
    units.reserve(static_cast<size_t>((size + 1) / 2));
    for (int64_t i = 0; i < size; i += 2) {
        uint8_t first = bytes[i];
        uint8_t second = i + 1 < size ? bytes[i + 1] : 0;
        units.push_back(bigEndian ? static_cast<char16_t>(first << 8 | second)
                                  : static_cast<char16_t>(second << 8 | first));
    }
    return units;
}

// True when the bytes are well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(const uint8_t* p, int64_t size)
{
    int64_t i = 0;
    while (i < size) {
        uint8_t b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int length;
        uint32_t min;
        uint32_t cp;
        if ((b & 0xE0) == 0xC0) {
            length = 2, min = 0x80, cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3, min = 0x800, cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4, min = 0x10000, cp = b & 0x07;
        } else {
            return false;
        }
        if (i + length > size)
            return false;
        for (int k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (p[i + k] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The settings file's text. The file is meant to be UTF-16LE with the mark FF FE; one that an
// editor saved otherwise is read by what its bytes show: a byte-order mark, a zero byte in the
// first pair (UTF-16 without a mark), well-formed UTF-8, else the ANSI code page.
// FIXME: use the foundation's charset detection once it is in.
std::u16string DecodeSettingsBytes(const CTesMem& file)
{
    const uint8_t* p = file.GetData();
    int64_t n = file.GetSize();
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE)
        return Utf16Units(p + 2, n - 2, false);
    if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF)
        return Utf16Units(p + 2, n - 2, true);
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        return std::u16string(Utf8BytesToText(file.Mid(3, n - 3)).View());
    if (n >= 2 && p[1] == 0)
        return Utf16Units(p, n, false);
    if (n >= 2 && p[0] == 0)
        return Utf16Units(p, n, true);
    if (IsValidUtf8(p, n))
        return std::u16string(Utf8BytesToText(file).View());
    return std::u16string(AnsiBytesToText(file).View());
}

// Writes the bytes as the whole file through a temporary file beside it that then replaces the
// old file in one step: a failed write leaves the old file as it was. True on success.
// FIXME: use the foundation's WriteBytesToFile once it is in.
bool WriteFileReplacing(const CWString& path, const CTesMem& bytes)
{
    std::string target = TextToNativePath(path.View());
    if (target.empty())
        return false;
    std::string temporary = target + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    size_t size = static_cast<size_t>(bytes.GetSize());
    bool written = size == 0 || std::fwrite(bytes.GetData(), 1, size, file) == size;
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

CTesMem UnitsToBytes(std::u16string_view units)
{
    return CTesMem(units.data(), static_cast<int64_t>(units.size() * sizeof(char16_t)));
}

}  // namespace

int32_t rg_KorvelPeiZhiLei::Load(const CWString& path, int32_t /*detectCharset*/)
{
    Clear();
    SetFilePath(path);
    CTesMem file;
    if (file.LoadFile(path) < 0)
        file.Clear();
    std::u16string text = DecodeSettingsBytes(file);
    ParseText(text);
    SetContentDigest(Sha1Hex(UnitsToBytes(text)));
    return 1;
}

bool rg_KorvelPeiZhiLei::Save(CWString& path)
{
    CWString text;
    ToText(text);
    CTesMem bytes(text);
    CWString digest = Sha1Hex(bytes);
    if (digest == GetContentDigest())
        return true;
    if (path.IsEmpty())
        path = GetFilePath();
    if (path.IsEmpty())
        return false;
    CTesMem file;
    file.AppendBytes({0xFF, 0xFE});
    file.Append(bytes);
    if (!WriteFileReplacing(path, file))
        return false;
    SetContentDigest(digest);
    return true;
}

bool rg_KorvelPeiZhiLei::Save()
{
    CWString path;
    return Save(path);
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
