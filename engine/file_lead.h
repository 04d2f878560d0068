// What the first bytes of a file say about it before it is read as a log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace rg_tessur_app {

enum class FileLead {
    Text,
    // A gzip, bzip2, xz, zstd or zip archive: a rotated log that still has to be unpacked.
    Compressed,
    // Zero or control bytes that no text holds: a program, an image, a database.
    Binary,
};

// How many bytes of the file's start ClassifyFileLead looks at.
inline constexpr size_t FileLeadSize = 1024;

// Classifies the first bytes of a file (behind the zero run that copy-and-truncate rotation
// leaves). `utf16` says that charset detection found UTF-16 text, whose zero bytes are no sign
// of a binary file.
FileLead ClassifyFileLead(std::span<const uint8_t> lead, bool utf16);

}  // namespace rg_tessur_app
