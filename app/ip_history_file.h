// The IP-location history file "IP所在地.历史记录" in the program's folder (or the user's
// configuration folder when that cannot be written), which keeps the locations looked up so far
// from one session to the next.
//
// The file holds the entries of the cache in ascending key order, separated by the bytes 0A 00
// (none after the last), each entry the key (8 bytes, signed, little-endian) followed by the
// location text in UTF-16LE without terminator; no header, no byte-order mark.
//
// That form has no escape for its separator, so an entry whose bytes hold 0A 00 anywhere (or a
// text holding U+0000, where reading stops) would come back cut. When the cache has such an
// entry, the file is written in the escaped form instead: a first piece that the plain form never
// starts with (kEscapedFormMark), then the entries with every byte 0A written as 0B 01 and every
// byte 0B as 0B 02, separated by 0A 00 as before. Any other file is read in the plain form.
#pragma once

#include <string_view>

#include "base/mem.h"
#include "base/wstring.h"
#include "foundation/ordered_maps.h"

namespace rg_tessur_app {

using IpLocationCacheMap = rg_KorvelMingLingJi_ChangYongJiChengLei::rg_ChangZhengShuDaoWenBenHaXiBiao;

inline constexpr std::u16string_view kIpHistoryFileName = u"IP所在地.历史记录";

// The first piece of a file in the escaped form: 8 bytes of key, then a text that starts with
// U+0000. Plain files never start so: their first text is empty or starts with a location, and
// locations are trimmed of U+0000.
inline constexpr unsigned char kEscapedFormMark[] = {0x49, 0x50, 0x4C, 0x4F, 0x43, 0x00, 0x00, 0x80,
                                                     0x00, 0x00, 0x32, 0x00};

// The path the history is saved to: kIpHistoryFileName in the program's folder, or in the
// user's configuration folder when the program's folder cannot be written; empty when neither
// can be written.
CWString IpHistoryFilePath();
// The path the history is read from: the saved one when it exists, else the one beside the program.
CWString IpHistoryReadPath();

// The file image of the cache: the plain form when every entry survives it, else the escaped one.
CTesMem IpHistoryBytes(const IpLocationCacheMap& cache);
// Reads a file image into the cache; entries already there stay unless the image has their key.
void ReadIpHistoryBytes(const CTesMem& bytes, IpLocationCacheMap& cache);

// Replaces the file by the image of the cache in one step, so an interrupted write leaves the old
// file. A failure is written to the standard error for the developer and does not concern the
// user; returns whether the file was written.
bool SaveIpHistory(const IpLocationCacheMap& cache, const CWString& path);
// Reads the file into the cache; a missing or unreadable file adds nothing.
void LoadIpHistory(IpLocationCacheMap& cache, const CWString& path);

}  // namespace rg_tessur_app
