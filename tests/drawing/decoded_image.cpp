/*
 * Decodes encoded image bytes with stb_image into DecodedImage, always as four RGBA bytes a pixel.
 * A failed decode leaves width and height at zero, so IsNull holds.
 */
#include "decoded_image.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace drawtest {

DecodedImage Decode(const CTesMem& bytes)
{
    DecodedImage image;
    int channels = 0;
    // Asking for 4 channels has stb convert any source layout to RGBA. `channels` receives the
    // source's own count and is not read.
    stbi_uc* pixels = stbi_load_from_memory(bytes.GetData(), static_cast<int>(bytes.GetSize()), &image.width,
                                            &image.height, &channels, 4);
    if (!pixels) {
        image.width = image.height = 0;
        return image;
    }
    // The pixels are copied out before the stb buffer is freed, so the image owns its bytes.
    image.rgba.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace drawtest
