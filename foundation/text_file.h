// Reading and writing whole text files in a named or detected charset.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/mem.h"
#include "base/wstring.h"
#include "foundation/file_saving.h"

namespace rg_Korvel_MingLingJi {

// Reads the whole file into `result` as UTF-16LE bytes (no byte-order mark, no terminator).
// With an empty `charset` the charset is detected (DetectTextCharset) and written back, also
// for a file that cannot be read, which gives no bytes and so the default, else the system
// charset, else "GBK"; a named charset has its own byte-order mark removed when the file
// starts with it. `hasBom` (optional) tells whether a mark was removed; `raw` (optional)
// receives the file's bytes. A default of "系统默认" or "默认" counts as none. With an empty
// path the bytes already in `result` are converted. Zero units are dropped from the text, and a
// run of zero bytes at the start (what log rotation by copy and truncate leaves) is passed over
// before the charset is detected.
// Returns 1 when the file was read (an empty file gives no bytes); 0 when it cannot be read, is
// no regular file (a folder, a named pipe, a device) or its charset cannot be converted, and
// `result` is then empty.
int ReadTextFileWithCharset(CTesMem& result, const CWString& path, CWString& charset, bool* hasBom = nullptr,
                            CTesMem* raw = nullptr, std::u16string_view defaultCharset = {});
// The same with the default in the caller's variable, which is cleared when it is "系统默认" or
// "默认".
int ReadTextFileWithCharset(CTesMem& result, const CWString& path, CWString& charset, bool* hasBom, CTesMem* raw,
                            CWString& defaultCharset);

// The same, straight into a text (an empty path reads nothing and gives 0).
int ReadTextFileAsText(CWString& text, const CWString& path, CWString& charset, bool* hasBom = nullptr,
                       std::u16string_view defaultCharset = {});
int ReadTextFileAsText(CWString& text, const CWString& path, CWString& charset, bool* hasBom,
                       CWString& defaultCharset);

// Log rotation by copy and truncate leaves the old length of a log as zero bytes in front of
// what the server writes next; detection would read a zero among the first two bytes as UTF-16.
// So the run goes before detection (zeros elsewhere are dropped by the decoding anyway). A
// UTF-16BE text behind the run begins with a zero byte that the run seems to end with: an odd
// run with a zero two bytes after it keeps its last zero.
void DropLeadingZeroRun(CTesMem& bytes);

// Writes the text in the charset ("ANSI" and "UTF8" as ConvertBytesCharset reads them) with
// the charset's byte-order mark in front ("UTF-8", "UTF-16", "UTF-16LE" and "UTF-16BE" have one).
// Returns 1 when the file was written; 0 when the charset is not known or the write failed, and
// the old file is then as it was.
int WriteTextFileWithCharset(std::u16string_view text, const CWString& path, std::u16string_view charset,
                             std::u16string_view defaultCharset = {});

}  // namespace rg_Korvel_MingLingJi
