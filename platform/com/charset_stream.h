// Stand-in for the "Adodb.Stream" automation object: bytes to and from UTF-16 in a named charset.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The object's part that the program uses: it takes bytes and reads them as text in a charset
// ("ReadText"), or takes text and writes it as bytes in a charset ("WriteText", then "Read").
// Charset names are the object's, case-insensitive: the Windows names of the code-page table
// ("gbk", "gb2312", "big5", "shift_jis", "ks_c_5601-1987", "iso-8859-1", "windows-1251",
// "koi8-r", "koi8-ru", "euc-jp", "hz-gb-2312", ...), "GB18030", "BIG5-HKSCS", "unicode",
// "unicodeFFFE" and every other name the converters know. As on Windows, "gb2312" reads GBK and
// "iso-8859-1" reads code page 1252.
//
// Bytes that do not decode become U+FFFD; characters that the charset lacks become "?". The
// bytes written carry no byte-order mark. A name that no converter knows gives no value.
class CharsetStream {
public:
    static std::optional<std::u16string> ReadText(std::u16string_view charset, std::string_view bytes);
    static std::optional<std::string> WriteText(std::u16string_view charset, std::u16string_view text);
    static bool IsKnownCharset(std::u16string_view charset);
};

}  // namespace plat
