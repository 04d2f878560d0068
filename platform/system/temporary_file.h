// New, unique files in the system's temporary folder.
#pragma once

#include <string>

namespace plat {

// Creates a new empty file with a unique name in the system's temporary folder ($TMPDIR, else
// /tmp) and returns its full path; empty when no file can be made there. The caller deletes it.
std::u16string GetTempFileName();

}  // namespace plat
