// The picture the contact sheets of the bench draw on: a memory device context with its own
// bitmap on a plain paper, a label font, text, copies of what windows show, and a PNG writer.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/dib_bits.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/svg/image_writer.h"
#include "platform/window/paint.h"

class SheetCanvas {
public:
    static constexpr plat::COLORREF kInk = 0x483A2E;
    static constexpr plat::COLORREF kMuted = 0x857768;
    static constexpr plat::COLORREF kPaper = 0xFFFFFF;

    // A sheet of `paper` whose labels are `textPixels` high.
    SheetCanvas(int width, int height, int textPixels = 13, plat::COLORREF paper = kPaper)
        : width_(width), height_(height)
    {
        dc_ = plat::CreateCompatibleDC(nullptr);
        bitmap_ = plat::CreateCompatibleBitmap(dc_, width, height);
        originalBitmap_ = plat::SelectObject(dc_, bitmap_);
        Fill(plat::RECT{0, 0, width, height}, paper);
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

    void Fill(plat::RECT area, plat::COLORREF color)
    {
        plat::HBRUSH brush = plat::CreateSolidBrush(color);
        plat::FillRect(dc_, area, brush);
        plat::DeleteObject(brush);
    }

    // Copies what the window shows now (its top-left `width` × `height`) with its top-left corner
    // at (x, y); false when the window could not print itself.
    bool Grab(plat::HWND window, int x, int y, int width, int height)
    {
        plat::HDC shot = plat::CreateCompatibleDC(nullptr);
        plat::HBITMAP bitmap = plat::CreateCompatibleBitmap(shot, width, height);
        plat::HBITMAP previous = plat::SelectObject(shot, bitmap);
        const bool shown = plat::PrintWindow(window, shot);
        plat::BitBlt(dc_, x, y, width, height, shot, 0, 0, plat::SRCCOPY);
        plat::SelectObject(shot, previous);
        plat::DeleteDC(shot);
        plat::DeleteObject(bitmap);
        return shown;
    }

    // Writes the top `rows` rows of the sheet (all of them by default) as an opaque PNG; false
    // when they could not be read, encoded or written.
    bool SavePng(const std::string& path, int rows = INT_MAX) const
    {
        rows = std::clamp(rows, 1, height_);
        plat::BITMAPINFOHEADER info;
        info.biWidth = width_;
        info.biHeight = -height_;  // top row first; only the first `rows` are read
        info.biBitCount = 32;
        plat::RgbaBitmap rgba{width_, rows, std::vector<uint8_t>(static_cast<size_t>(width_) * rows * 4)};
        if (plat::GetDIBits(dc_, bitmap_, 0, static_cast<plat::UINT>(rows), rgba.pixels.data(), &info,
                            plat::DIB_RGB_COLORS) != rows)
            return false;
        for (size_t i = 0; i < rgba.pixels.size(); i += 4) {
            std::swap(rgba.pixels[i], rgba.pixels[i + 2]);  // BGRX to RGBA
            rgba.pixels[i + 3] = 0xFF;
        }
        const std::vector<uint8_t> png = plat::EncodePng(rgba);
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
