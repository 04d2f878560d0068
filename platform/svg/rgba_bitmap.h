// A rendered picture as plain pixels, the form in which it leaves the SVG renderer and enters the
// image writers.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

// width × height pixels, rows top down without padding, 4 bytes a pixel in the order R, G, B, A
// with the alpha not premultiplied. A bitmap without pixels (0 × 0) stands for none.
struct RgbaBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    bool IsNull() const { return width <= 0 || height <= 0 || pixels.empty(); }
};

}  // namespace plat
