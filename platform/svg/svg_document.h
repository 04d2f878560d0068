// A parsed SVG document that renders into a bitmap of any size.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/svg/rgba_bitmap.h"

namespace plat {

class SvgDocument {
public:
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    // Parses the SVG file at `path`; null when the file cannot be read or holds no valid SVG.
    static std::unique_ptr<SvgDocument> LoadFromFile(std::u16string_view path);

    // The document's own size in pixels (its width and height, else its view box).
    int DefaultWidth() const;
    int DefaultHeight() const;

    // The whole document stretched over width × height pixels, drawn over a bitmap first filled
    // with `background` (0xRRGGBBAA; 0 is transparent), anti-aliased. A width or height of 0
    // follows from the other and the document's proportions (both 0: its own size). A null
    // bitmap when the size is negative, cannot be derived, or is too large to allocate.
    RgbaBitmap RenderToBitmap(int width, int height, uint32_t background) const;

private:
    struct Impl;
    explicit SvgDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace plat
