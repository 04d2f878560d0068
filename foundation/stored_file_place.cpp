/*
 * Decides where a stored file is read and written: beside the program when its folder accepts a
 * new file, else in a per-program folder under the user's config or cache base. UserBaseFolder and
 * ProgramName build that folder's path, CanCreateFilesIn tests a folder by making and removing a
 * file, and Exists decides whether a copy already in the user's folder takes over reading.
 */
#include "foundation/stored_file_place.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/convert.h"
#include "platform/system/program_path.h"

namespace rg_Korvel_MingLingJi {
namespace {

// "$XDG_CONFIG_HOME/" or "$HOME/.config/" (or the cache's); empty when neither is set. A relative
// XDG folder is ignored, as the desktop's rules say.
std::string UserBaseFolder(StoredFileKind kind)
{
    const bool cache = kind == StoredFileKind::Cache;
    const char* xdg = std::getenv(cache ? "XDG_CACHE_HOME" : "XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/')
        return {};
    return std::string(home) + (cache ? "/.cache/" : "/.config/");
}

// The program file's name ("loganalyser"), which names its folder in the user's folders.
std::string ProgramName()
{
    const std::u16string path = plat::GetProgramPath();
    const size_t slash = path.rfind(u'/');
    const std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
    // A program path that is empty or ends in "/" gives an empty name, so the fixed name stands
    // in.
    return name.empty() ? std::string("loganalyser") : TextToNativePath(name);
}

bool Exists(const CWString& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(TextToNativePath(path.View()), error);
}

}  // namespace

bool CanCreateFilesIn(const CWString& folder)
{
    std::string probe = TextToNativePath(folder.View());
    if (probe.empty())
        return false;
    if (probe.back() != '/')
        probe += '/';
    probe += ".write-test-XXXXXX";
    // mkstemp rewrites the six X's in place, so the probe must be a writable buffer; the file it
    // makes is closed and unlinked at once.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

StoredFilePlace PlaceOfStoredFile(StoredFileKind kind, const CWString& programFolder, std::u16string_view name)
{
    StoredFilePlace place;
    CWString beside = programFolder;
    beside.Append(name);
    const std::string base = UserBaseFolder(kind);
    if (!base.empty())
        place.userFolder = Utf8BytesToText(base + ProgramName() + "/");
    if (!programFolder.IsEmpty() && CanCreateFilesIn(programFolder)) {
        place.readPath = place.writePath = beside;
        return place;
    }
    place.readPath = beside;
    if (place.userFolder.IsEmpty())
        return place;
    std::error_code error;
    std::filesystem::create_directories(TextToNativePath(place.userFolder.View()), error);
    CWString own = place.userFolder;
    own.Append(name);
    if (CanCreateFilesIn(place.userFolder))
        place.writePath = own;
    // Reading moves to the user's copy only when it exists or there is no program folder;
    // otherwise files kept beside the program are still read. Example: "/opt/x/" not writable, no
    // user copy yet: read "/opt/x/name", write "~/.config/x/name".
    if (Exists(own) || programFolder.IsEmpty())
        place.readPath = own;
    return place;
}

}  // namespace rg_Korvel_MingLingJi
