#include "platform/com/charset_stream.h"

#include "platform/system/codepage.h"

namespace plat {
namespace {

// Names the object reads differently from the converters' own meaning of them: Windows reads
// "gb2312" as its GBK code page and "iso-8859-1" and "iso-8859-9" as code pages 1252 and 1254,
// its "unicode" is little-endian and "koi8-ru" is its name for KOI8-U.
struct Alias {
    std::string_view name;  // upper case
    std::string_view converter;
};
constexpr Alias kAliases[] = {
    {"GB2312", "windows-936"},       {"ISO-8859-1", "windows-1252"}, {"ISO-8859-9", "windows-1254"},
    {"SHIFT_JIS", "windows-932"},    {"KS_C_5601-1987", "windows-949"}, {"KOI8-RU", "KOI8-U"},
    {"UNICODE", "UTF-16LE"},         {"UTF-16", "UTF-16LE"},          {"UNICODEFFFE", "UTF-16BE"},
};

// The converter's name for a charset name, empty when the name cannot be one (not ASCII).
std::string ConverterName(std::u16string_view charset)
{
    std::string upper;
    upper.reserve(charset.size());
    for (char16_t c : charset) {
        if (c == 0 || c >= 0x80)
            return {};
        upper.push_back(static_cast<char>(c >= u'a' && c <= u'z' ? c - 32 : c));
    }
    for (const Alias& alias : kAliases) {
        if (alias.name == upper)
            return std::string(alias.converter);
    }
    return upper;
}

}  // namespace

std::optional<std::u16string> CharsetStream::ReadText(std::u16string_view charset, std::string_view bytes)
{
    const std::string name = ConverterName(charset);
    if (name.empty())
        return std::nullopt;
    return DecodeCharset(name, bytes);
}

std::optional<std::string> CharsetStream::WriteText(std::u16string_view charset, std::u16string_view text)
{
    const std::string name = ConverterName(charset);
    if (name.empty())
        return std::nullopt;
    return EncodeCharset(name, text);
}

bool CharsetStream::IsKnownCharset(std::u16string_view charset)
{
    const std::string name = ConverterName(charset);
    return !name.empty() && plat::IsKnownCharset(name);
}

}  // namespace plat
