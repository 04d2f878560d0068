// Path parts: the folder, the file name, the name without extension and the extension of a
// file path or an address.
#pragma once

#include <string_view>

#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

// File paths on this system use "/", while paths written for other systems use "\"; a file path
// is cut at the last of either. With `isUrl` set only "/" separates, as in a web address.
// Nothing here changes letter case or trims.

// The text before the last separator; empty when there is none.
CWString GetDirectoryPart(std::u16string_view path, int isUrl);

// The text after the last separator; the whole path when there is none.
CWString GetFileNamePart(std::u16string_view path, int isUrl);

// The file name up to its last "."; the whole file name when it holds no ".".
CWString GetFileNameWithoutExtension(std::u16string_view path);

// The text after the last "." of the file name; empty when the file name holds no ".".
CWString GetFileExtension(std::u16string_view path);

}  // namespace rg_Korvel_MingLingJi
