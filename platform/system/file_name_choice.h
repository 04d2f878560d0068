// How a name typed into a file dialog becomes the file chosen: the extensions the open and the
// save dialog add, as pure functions of the typed path.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace plat {

// The extension a save dialog adds for a file type: the first of its ";"-separated patterns,
// after its last ".", when that is plain text ("*.csv" gives "csv", "ex*.log" "log"); empty for
// "*.*", "*" and an extension with wildcards.
std::u16string PatternExtension(std::u16string_view patterns);

// Whether the last part of the path holds a "." ("access.log.1" does, "access_log" does not).
bool HasExtension(std::u16string_view path);

// The file an open dialog takes for the typed path: the path as typed when `exists` says there is
// such a file; else, for a name without extension and a non-empty default extension, the path
// with ".<defaultExtension>" when that file exists; else the path as typed (which is missing).
std::u16string OpenDialogChoice(std::u16string_view typed, std::u16string_view defaultExtension,
                                const std::function<bool(const std::u16string&)>& exists);

// The file a save dialog writes for the typed path: the path as typed when its name has an
// extension; else the path with the extension of the chosen type, or with the default extension
// when the type has none; the path as typed when both are empty.
std::u16string SaveDialogChoice(std::u16string_view typed, std::u16string_view typeExtension,
                                std::u16string_view defaultExtension);

}  // namespace plat
