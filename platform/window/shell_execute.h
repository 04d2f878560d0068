// Opening an address or a file with the desktop's default handler.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/window/types.h"

namespace plat {

inline constexpr intptr_t SE_ERR_FNF = 2;
inline constexpr intptr_t SE_ERR_NOASSOC = 31;

// With the verb "open" (or an empty verb): opens an address ("scheme://...", "mailto:...") in the
// default browser or mail program, a file with its default program, a folder in the file manager.
// Returns a value above 32 on success, SE_ERR_FNF for a missing file or folder, SE_ERR_NOASSOC
// when nothing could open it or for another verb. Tests catch it with SetShellExecuteHook.
intptr_t ShellExecute(HWND owner, std::u16string_view verb, std::u16string_view file, std::u16string_view parameters,
                      std::u16string_view directory, int show);

}  // namespace plat
