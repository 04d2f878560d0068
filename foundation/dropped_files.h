// Collecting the files of a drop: dropped files as they are, and the matching files of dropped
// folders (with their sub-folders when the user asks for them).
#pragma once

#include <cstdint>
#include <string_view>

#include "base/wstring.h"
#include "platform/system/message_box.h"

namespace rg_tessur_base {
class rg_WenBenShuZuLei;
}

namespace rg_Korvel_MingLingJi {

// What one drop collection does with dropped folders; asked once per collection.
enum DropFolderChoice : int32_t {
    kDropNotAsked = 0,
    kDropFolderFiles = 1,        // the matching files of each dropped folder
    kDropFolderTree = 2,         // the matching files of each dropped folder and all its sub-folders
    kDropIgnoreFolders = 3,
};

// Appends to `result` one line per file ("\r\n" between lines, none at the end): each dropped
// file (a path that does not exist counts as a file), and, after asking the user once (a
// message box owned by `owner`, else by the main window), the files matching `patterns`
// ("|"-separated) inside dropped folders, each folder's files before those of its sub-folders,
// depth first. With Ctrl held
// at the drop, only the names without folder and extension are taken. While sub-folders are
// read, the main window's title names the folder being read and is restored at the end.
void CollectDroppedFiles(CWString& result, const rg_tessur_base::rg_WenBenShuZuLei& paths,
                         std::u16string_view patterns, plat::HWND owner);

// The worker under CollectDroppedFiles: takes `paths` with the choice made so far (asking when
// it is kDropNotAsked and a folder comes up) and updates it. A folder reached again through a
// link to one of its own parents is not read again.
void HandleDroppedFiles(int32_t& choice, const rg_tessur_base::rg_WenBenShuZuLei& paths,
                        CWString& result, std::u16string_view patterns, plat::HWND owner,
                        bool namesOnly);

}  // namespace rg_Korvel_MingLingJi
