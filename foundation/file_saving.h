// Writing a whole file so that a failed write never loses the old one.
#pragma once

#include "base/mem.h"
#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

// Writes the bytes as the whole file, creating missing folders. The bytes go to a temporary file
// beside it that then replaces the old file in one step, so a failed write never loses the old
// file. Returns 1 on success, 0 on failure (an empty path included).
int WriteBytesToFile(const CWString& path, const CTesMem& bytes);

}  // namespace rg_Korvel_MingLingJi
