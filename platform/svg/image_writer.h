// Encoding a bitmap as a PNG in memory, or as a BMP, TGA or PNG file.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/svg/rgba_bitmap.h"

namespace plat {

// Image file types of WriteImageFile; any other value writes a PNG.
inline constexpr int IMAGE_FILE_BMP = 1;
inline constexpr int IMAGE_FILE_TGA = 2;

// The bitmap as PNG bytes with its four channels; empty for a null bitmap or when encoding fails.
std::vector<uint8_t> EncodePng(const RgbaBitmap& bitmap);

// Writes the bitmap with its four channels to the file (created or truncated): a 32-bit BMP with
// a version 4 header and bit-field masks, an uncompressed TGA, or a PNG. False for a null bitmap
// or when the file cannot be written.
bool WriteImageFile(std::u16string_view path, int type, const RgbaBitmap& bitmap);

}  // namespace plat
