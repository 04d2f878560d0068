/*
 * Wraps the stb image writer. A bitmap is first checked for a pixel vector that matches width ×
 * height × 4. It is then passed with four components per pixel either to a callback that appends
 * PNG bytes to a vector, or to the file writer chosen by type.
 */
#include "platform/svg/image_writer.h"

#include <string>

#include "platform/system/codepage.h"

// Private copies of the writer's functions: the layer may hold other users of the same library.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace plat {

namespace {

// Callback for stb: context is the vector passed to stbi_write_png_to_func, and each call appends
// one piece of encoded output.
void AppendTo(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Guards the encoders, which read width × height × 4 bytes. A 2 × 3 bitmap needs exactly 24 bytes,
// and any other length is refused.
bool Complete(const RgbaBitmap& bitmap)
{
    return !bitmap.IsNull() &&
           bitmap.pixels.size() == static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height) * 4;
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbaBitmap& bitmap)
{
    std::vector<uint8_t> png;
    if (!Complete(bitmap))
        return png;
    if (!stbi_write_png_to_func(AppendTo, &png, bitmap.width, bitmap.height, 4, bitmap.pixels.data(),
                                bitmap.width * 4))
        png.clear();
    return png;
}

bool WriteImageFile(std::u16string_view path, int type, const RgbaBitmap& bitmap)
{
    if (!Complete(bitmap) || path.empty())
        return false;
    // The stb file functions take a narrow path, so the UTF-16 path is converted to UTF-8.
    const std::string file = WideCharToMultiByte(CP_UTF8, path);
    const void* pixels = bitmap.pixels.data();
    switch (type) {
    case IMAGE_FILE_BMP:
        return stbi_write_bmp(file.c_str(), bitmap.width, bitmap.height, 4, pixels) != 0;
    case IMAGE_FILE_TGA:
        // This is a writer-wide setting; clearing it before each TGA write makes the output
        // uncompressed.
        stbi_write_tga_with_rle = 0;
        return stbi_write_tga(file.c_str(), bitmap.width, bitmap.height, 4, pixels) != 0;
    default:
        return stbi_write_png(file.c_str(), bitmap.width, bitmap.height, 4, pixels, bitmap.width * 4) != 0;
    }
}

}  // namespace plat
