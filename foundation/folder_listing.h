// Listing the files or sub-folders of a folder that match "|"-separated wildcard patterns.
#pragma once

#include <cstdint>
#include <string_view>

namespace rg_tessur_base {
class rg_WenBenShuZuLei;
}

namespace rg_Korvel_MingLingJi {

// Empties `out`, then fills it with the full paths (folder + "/" + name) of the entries of
// `folder` that match any of the patterns ("*.log|*.txt"; pieces trimmed, empty ones
// skipped): files when `listFolders` is 0, sub-folders otherwise. Hidden and system entries
// (names starting with ".", devices, pipes, sockets) never appear. Entries come pattern by
// pattern, each pattern's in name order; with two patterns or more a name is listed once.
// Returns the number of paths in `out`; 0 for an empty folder text, a missing folder or no
// pattern.
int64_t ListFolderFiles(std::u16string_view folder, std::u16string_view patterns,
                        rg_tessur_base::rg_WenBenShuZuLei& out, int listFolders);

}  // namespace rg_Korvel_MingLingJi
