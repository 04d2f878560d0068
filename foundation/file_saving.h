// Writing a whole file so that a failed write never loses the old one.
#pragma once

#include "base/mem.h"
#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

// Writes the bytes as the whole file, creating missing folders; every file the program replaces
// goes through here. A symbolic link stays a link: the file it leads to is written. The bytes go
// to a temporary file beside that file, which then takes its place in one step with the old
// file's owner and permissions, so a failed write never loses the old file. Where no temporary
// file can be made or put in place (a read-only folder, a name too long, an owner that cannot
// be kept), and for a file with hard links, the file is overwritten where it is. A file without write permission (root included: a mode without any
// write bit counts as read-only) and anything that is not a regular file are left alone.
// Returns 1 on success, 0 on failure (an empty path included), and errno then tells why
// (EACCES for a read-only file, EISDIR or EINVAL for what is not a regular file).
int WriteBytesToFile(const CWString& path, const CTesMem& bytes);

}  // namespace rg_Korvel_MingLingJi
