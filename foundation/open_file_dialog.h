// Asking the user for one file with the open-file dialog.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/wstring.h"
#include "platform/system/file_dialog.h"

namespace rg_Korvel_MingLingJi {

// The path of the last file chosen with ParseDialogFilterExtensions; emptied when the user
// cancels.
extern CWString LastOpenedFilePath;

// The default extension of a dialog filter ("描述|模式|描述|模式..."): the part of the first
// pattern after its first ".", up to a ";" ("log" for "ex*.log", "log" for "*.log;*.txt");
// "txt" when there is none or it is "*".
CWString DefaultExtensionOfFilter(std::u16string_view filter);

// Shows the open-file dialog owned by `owner` (null: none) with the filter, its default
// extension, the title (the system's default when empty) and `path` as the initial file when
// not empty. Returns 1 and sets `path` to the chosen file's full path; returns 0 and leaves
// `path` unchanged when the user cancels.
// FIXME: the owner becomes a window control (its native window, or none) once controls exist.
int32_t ParseDialogFilterExtensions(plat::HWND owner, CWString& path, std::u16string_view filter,
                                    std::u16string_view title);

}  // namespace rg_Korvel_MingLingJi
