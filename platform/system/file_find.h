// File attributes and folder enumeration with wildcard patterns, as the program's file finder
// expects them of the system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

inline constexpr uint32_t FILE_ATTRIBUTE_HIDDEN = 0x2;
inline constexpr uint32_t FILE_ATTRIBUTE_SYSTEM = 0x4;
inline constexpr uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// The attributes of a file or folder (symbolic links followed): DIRECTORY for a folder, HIDDEN
// for a name that starts with "." (the convention here), SYSTEM for anything that is neither a
// regular file nor a folder (devices, pipes, sockets), NORMAL for a plain file.
// INVALID_FILE_ATTRIBUTES when the path does not exist or cannot be read.
uint32_t GetFileAttributes(std::u16string_view path);

struct FindData {
    std::u16string fileName;  // the entry's name, without its folder
    uint32_t attributes = 0;  // as GetFileAttributes gives them
};

// The absolute path of an existing file or folder with every symbolic link and every "." and
// ".." resolved, so that two paths of one folder give one text; empty when the path does not
// exist.
std::u16string GetFinalPathName(std::u16string_view path);

// The entries of a folder whose names match a wildcard pattern, given together as one path:
// the folder up to the last "/", the pattern after it ("*" any run, "?" any one character,
// ASCII letters compared without case, and a pattern ending in ".*" also matches a name
// without that extension, so "*.*" matches every name). "." and ".." are never listed. Entries
// come sorted by name (code units), so listings are repeatable. Empty when the folder does
// not exist or cannot be read; a path without "/" lists the current folder.
std::vector<FindData> FindFiles(std::u16string_view pathWithPattern);

// The pattern rule of FindFiles for one name.
bool MatchWildcard(std::u16string_view pattern, std::u16string_view name);

}  // namespace plat
