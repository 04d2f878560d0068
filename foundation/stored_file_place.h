// Where the program keeps the files it writes from one run to the next (the settings, the
// location history, the rendered icons): beside the program when its folder can be written,
// else in the user's own folders, as an installed program must.
#pragma once

#include <string_view>

#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

enum class StoredFileKind {
    Settings,  // the user's configuration folder: $XDG_CONFIG_HOME, else ~/.config
    Cache,     // the user's cache folder: $XDG_CACHE_HOME, else ~/.cache
};

struct StoredFilePlace {
    CWString readPath;   // the file to read
    CWString writePath;  // the file to write; empty when no folder can be written
    CWString userFolder;  // the user's folder for the program (with its trailing "/"); empty when unknown
};

// The places of the file `name`, which belongs beside the program in `programFolder` (with its
// trailing "/"). When that folder can be written, both paths are the file there. Otherwise the
// file is written into the user's folder of its kind, in a folder named after the program (made
// when missing), and read from there when it exists there, else from beside the program, so that
// what was kept there is not lost. When that folder cannot be written either, writePath is empty
// and the file is read from beside the program.
StoredFilePlace PlaceOfStoredFile(StoredFileKind kind, const CWString& programFolder, std::u16string_view name);

// Whether a new file can be made in the folder (with or without its trailing "/"): tried by making
// one and removing it again, since permission bits do not tell (a read-only file system, root).
bool CanCreateFilesIn(const CWString& folder);

}  // namespace rg_Korvel_MingLingJi
