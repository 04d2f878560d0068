// Conversions between texts and bytes: UTF-8, the ANSI code page and UTF-16.
#pragma once

#include <string>
#include <string_view>

#include "base/mem.h"
#include "base/u8string.h"
#include "base/wstring.h"

// The text in UTF-8, as a UTF-8 text / as bytes without terminator. Unpaired surrogates become
// U+FFFD.
CU8String TextToUtf8(std::u16string_view text);
CTesMem TextToUtf8Bytes(std::u16string_view text);
// UTF-8 bytes as a text; bytes that do not decode become U+FFFD.
CWString Utf8BytesToText(std::string_view bytes);
CWString Utf8BytesToText(const CTesMem& bytes);

// The text in the active ANSI code page (a process setting, 936 by default); characters the
// code page lacks become '?'. With keepTerminator a zero byte follows the text.
CTesMem TextToAnsiBytes(std::u16string_view text, bool keepTerminator = false);
// Bytes in the active ANSI code page as a text; bytes that do not decode become U+FFFD.
CWString AnsiBytesToText(std::string_view bytes);
CWString AnsiBytesToText(const CTesMem& bytes);

// Bytes read as UTF-16LE code units up to the first zero unit; an odd last byte becomes a
// unit with a zero high byte.
CWString Utf16BytesToText(const CTesMem& bytes);
CWString Utf16BytesToText(const void* bytes, int64_t size);

// A path text as the file system takes it (UTF-8). Empty for an empty path.
std::string TextToNativePath(std::u16string_view path);

// The program's folder with its trailing separator ("/" on this platform) into `out`; returns
// 1, or 0 and an empty text when the program's path cannot be read.
int ProgramDirectory(CWString& out);
