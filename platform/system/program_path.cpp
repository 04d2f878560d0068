/*
 * Reads the running program's path from the /proc/self/exe link and returns it as UTF-16, or an
 * empty string when the link cannot be read.
 */
#include "platform/system/program_path.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/system/codepage.h"

namespace plat {

std::u16string GetProgramPath()
{
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return {};
        // Readlink cuts a longer path silently and adds no terminator, so a result that fills the
        // buffer may be cut: the buffer doubles and the read repeats.
        if (static_cast<size_t>(n) < buffer.size())
            return MultiByteToWideChar(CP_UTF8, std::string_view(buffer.data(), static_cast<size_t>(n)));
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace plat
