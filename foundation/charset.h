// Charset names, byte-order marks, charset detection and conversion of byte buffers.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/mem.h"
#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

// Charset names are compared after upper-casing their ASCII letters. The texts that UTF-16 turns
// into are UTF-16 little-endian ("UTF-16" and "UTF-16LE" are the same). UTF-8, both UTF-16 forms
// and the system charset (the name of the active ANSI code page, "GBK" for 936) are converted
// here; every other name goes through the charset stream of the platform.
//
// Zero bytes and zero code units do not end a text here: they are dropped, so that a log with
// a run of NULs in the middle keeps everything after them.

// The code page table: 31 rows, each "\r\n" number "," name "," description, then "\r\n".
const CWString& CodePageTable();

// 1 when the bytes are plausibly UTF-8: some byte is not ASCII, and valid sequences of two,
// three or four bytes outnumber the stray bytes. 0 otherwise (pure ASCII included).
int LooksLikeUtf8(const CTesMem& bytes);

// The byte-order mark of a charset: EF BB BF for "UTF-8", FF FE for "UTF-16" and "UTF-16LE",
// FE FF for "UTF-16BE"; empty for any other name.
CTesMem BomForCharset(std::u16string_view charset);

// The name of a code page in the table, upper case ("GBK" for 936, "ISO-8859-1" for 1252);
// empty for a number the table lacks.
CWString CharsetNameForCodePage(int codePage);

// 1 when the text equals one piece of the list cut at every character of the delimiter set
// (pieces trimmed of code units up to 32, empty pieces dropped), exactly; else 0.
int IsInDelimitedList(std::u16string_view text, std::u16string_view list, std::u16string_view delimiters);

// The charset that a meta element of an HTML page names (charset="x", charset='x', or an
// unquoted charset=x followed by a double quote in the same element), as written there; empty
// when there is none.
CWString FindHtmlCharset(std::u16string_view page);

// The charset of the bytes, never empty. In order: a byte-order mark ("UTF-8", "UTF-16",
// "UTF-16BE"; *bomLength is then set to 3 or 2, otherwise it is not touched); a zero second
// byte ("UTF-16") or first byte ("UTF-16BE"); with `html` the charset of the page's meta
// elements ("GBK" and "GB2312" become "UTF-8" when the bytes look like UTF-8); "UTF-8" when the
// bytes look like UTF-8; the default when not empty; the system charset; "GBK".
CWString DetectTextCharset(const CTesMem& bytes, int html, int32_t* bomLength,
                           std::u16string_view defaultCharset);

// Converts the bytes from the source charset to the target charset, after dropping the first
// `skip` bytes. "ANSI" stands for the default charset when that is not empty, else for the
// system charset, and "UTF8" for "UTF-8"; the overload with texts writes those rewritten names
// back. Equal names only drop the skipped bytes. Returns 1 on success; 0 when a charset is not
// known, and the bytes are then empty.
int ConvertBytesCharset(CTesMem& bytes, CWString& source, CWString& target, int64_t skip,
                        std::u16string_view defaultCharset);
int ConvertBytesCharset(CTesMem& bytes, std::u16string_view source, std::u16string_view target, int64_t skip,
                        std::u16string_view defaultCharset);

// The system's own conversions, each replacing the bytes it is given.
// Every complete pair of bytes swapped (UTF-16LE to UTF-16BE and back).
void SwapUtf16ByteOrder(CTesMem& bytes);
// Bytes in the active ANSI code page to UTF-16LE.
void AnsiToUtf16Bytes(CTesMem& bytes);
// UTF-16LE to the active ANSI code page; characters it lacks become '?'.
void Utf16ToAnsiBytes(CTesMem& bytes);
// UTF-16LE to UTF-8; unpaired surrogates become U+FFFD.
void Utf16ToUtf8Bytes(CTesMem& bytes);
// UTF-8 to UTF-16LE; invalid sequences become U+FFFD.
void Utf8ToUtf16Bytes(CTesMem& bytes);

// Decodes bytes in a charset straight into a text (the reading side of ConvertBytesCharset
// with target "UTF-16", without the intermediate byte set). `charset` is rewritten as there.
// Returns 1, or 0 and the empty text when the charset is not known.
int DecodeBytesToText(const CTesMem& bytes, int64_t skip, CWString& charset, std::u16string_view defaultCharset,
                      CWString& text);
// The same for `size` bytes at `data`; safe on several threads at once.
int DecodeBytesToText(const uint8_t* data, size_t size, CWString& charset, std::u16string_view defaultCharset,
                      CWString& text);

}  // namespace rg_Korvel_MingLingJi
