/*
 * Makes a unique empty file with mkstemp in the temporary folder, or in /tmp when that folder
 * cannot be found, closes the descriptor and returns the path as UTF-16.
 */
#include "platform/system/temporary_file.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/system/codepage.h"

namespace plat {

std::u16string GetTempFileName()
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error)
        folder = "/tmp";
    std::string path = (folder / "tmpXXXXXX").string();
    const int fd = ::mkstemp(path.data());
    if (fd < 0)
        return {};
    ::close(fd);
    return MultiByteToWideChar(CP_UTF8, path);
}

}  // namespace plat
