// Conversions between UTF-16 text and bytes in a code page or a named charset.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat {

inline constexpr int CP_UTF8 = 65001;
inline constexpr int CP_GBK = 936;

// The process's ANSI code page. It is a process setting here and starts as 936 (GBK), as on the
// Chinese systems the program was made for.
int GetACP();
void SetACP(int codePage);

// Bytes in the code page to UTF-16. Bytes that do not decode become U+FFFD. An unknown code
// page decodes as Latin-1 so that no byte is lost silently.
std::u16string MultiByteToWideChar(int codePage, std::string_view bytes);

// The same into the caller's buffer of `capacity` units, as the system function does: the
// number of units written, or nothing when the buffer is too small. The code pages of the
// program's logs give at most one unit per byte.
std::optional<size_t> MultiByteToWideChar(int codePage, std::string_view bytes, char16_t* out, size_t capacity);

// UTF-16 to bytes in the code page; characters the code page lacks become '?'. An unknown code
// page encodes as UTF-8.
std::string WideCharToMultiByte(int codePage, std::u16string_view text);

// Charset names as web pages and log tools write them ("gbk", "GB2312", "big5-hkscs",
// "iso-8859-1", "windows-1252", "utf-16be", ...), case-insensitive. Empty when the name is not a
// charset we know.
std::optional<std::u16string> DecodeCharset(std::string_view charset, std::string_view bytes);
std::optional<std::string> EncodeCharset(std::string_view charset, std::u16string_view text);

// True when the charset name is known to the converter.
bool IsKnownCharset(std::string_view charset);

}  // namespace plat
