// The white picture the contact sheets of the bench draw on: a memory device context with its own
// bitmap, a label font, text, and a PNG writer.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/svg/image_writer.h"

class SheetCanvas {
public:
    static constexpr plat::COLORREF kInk = 0x483A2E;
    static constexpr plat::COLORREF kMuted = 0x857768;

    // A white sheet whose labels are `textPixels` high.
    SheetCanvas(int width, int height, int textPixels = 13) : width_(width), height_(height)
    {
        dc_ = plat::CreateCompatibleDC(nullptr);
        bitmap_ = plat::CreateCompatibleBitmap(dc_, width, height);
        originalBitmap_ = plat::SelectObject(dc_, bitmap_);
        plat::HBRUSH white = plat::CreateSolidBrush(0xFFFFFF);
        plat::FillRect(dc_, plat::RECT{0, 0, width, height}, white);
        plat::DeleteObject(white);
        plat::LOGFONT face;
        face.height = -textPixels;
        face.faceName = u"微软雅黑";
        font_ = plat::CreateFontIndirect(face);
        originalFont_ = plat::SelectObject(dc_, font_);
        plat::SetBkMode(dc_, plat::TRANSPARENT);
    }
    ~SheetCanvas()
    {
        plat::SelectObject(dc_, originalFont_);
        plat::SelectObject(dc_, originalBitmap_);
        plat::DeleteObject(font_);
        plat::DeleteDC(dc_);
        plat::DeleteObject(bitmap_);
    }
    SheetCanvas(const SheetCanvas&) = delete;
    SheetCanvas& operator=(const SheetCanvas&) = delete;

    plat::HDC dc() const { return dc_; }

    void Text(int x, int y, std::u16string_view text, plat::COLORREF color = kInk)
    {
        plat::SetTextColor(dc_, color);
        plat::TextOut(dc_, x, y, text);
    }

    // Writes the sheet as an opaque PNG; false when it could not be encoded or written.
    bool SavePng(const std::string& path) const
    {
        plat::RgbaBitmap bitmap{width_, height_, {}};
        bitmap.pixels.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const plat::COLORREF c = plat::GetPixel(dc_, x, y);
                bitmap.pixels.insert(bitmap.pixels.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8),
                                                            static_cast<uint8_t>(c >> 16), 0xFF});
            }
        }
        const std::vector<uint8_t> png = plat::EncodePng(bitmap);
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return !png.empty() && static_cast<bool>(file);
    }

private:
    int width_;
    int height_;
    plat::HDC dc_;
    plat::HBITMAP bitmap_;
    plat::HBITMAP originalBitmap_;
    plat::HFONT font_;
    plat::HFONT originalFont_;
};
