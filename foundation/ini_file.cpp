#include "foundation/ini_file.h"

#include "base/stream.h"
#include "foundation/charset.h"
#include "foundation/digest.h"
#include "foundation/text_file.h"

namespace rg_Korvel_MingLingJi {

namespace {

constexpr char16_t kRecordSeparator = u'\x1e';

// The settings file's text. The file is meant to be UTF-16LE with the mark FF FE; one that an
// editor saved otherwise is read in the charset its bytes show.
CWString DecodeSettingsBytes(const CTesMem& file)
{
    int32_t markLength = 0;
    CWString charset = DetectTextCharset(file, 0, &markLength, {});
    CWString text;
    DecodeBytesToText(file, markLength, charset, {}, text);
    return text;
}

}  // namespace

int32_t rg_KorvelPeiZhiLei::Load(const CWString& path, int32_t /*detectCharset*/)
{
    Clear();
    SetFilePath(path);
    CTesMem file;
    if (file.LoadFile(path) < 0)
        file.Clear();
    CWString text = DecodeSettingsBytes(file);
    ParseText(text.View());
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
    if (path.IsEmpty())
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
