// The path of the running program's file.
#pragma once

#include <string>

namespace plat {

// The full path of the program's executable file (on Linux, the target of /proc/self/exe,
// decoded from UTF-8); empty when it cannot be read. The path separator is "/".
std::u16string GetProgramPath();

}  // namespace plat
