// Drawing on device contexts: lines, rectangles, polygons, text, pixels and bit-block transfers.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/window/types.h"

namespace plat {

// Raster operations of BitBlt and StretchBlt (any other ternary raster operation code works too
// on memory contexts).
inline constexpr uint32_t SRCCOPY = 0x00CC0020;
inline constexpr uint32_t SRCPAINT = 0x00EE0086;
inline constexpr uint32_t SRCAND = 0x008800C6;
inline constexpr uint32_t SRCINVERT = 0x00660046;
inline constexpr uint32_t SRCERASE = 0x00440328;
inline constexpr uint32_t NOTSRCCOPY = 0x00330008;
inline constexpr uint32_t NOTSRCERASE = 0x001100A6;
inline constexpr uint32_t MERGEPAINT = 0x00BB0226;
inline constexpr uint32_t PATCOPY = 0x00F00021;
inline constexpr uint32_t PATINVERT = 0x005A0049;
inline constexpr uint32_t DSTINVERT = 0x00550009;
inline constexpr uint32_t BLACKNESS = 0x00000042;
inline constexpr uint32_t WHITENESS = 0x00FF0062;

// DrawText formats.
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;
inline constexpr UINT DT_END_ELLIPSIS = 0x8000;

struct TEXTMETRIC {
    int32_t height = 0;
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t internalLeading = 0;
    int32_t externalLeading = 0;
    int32_t aveCharWidth = 0;
    int32_t maxCharWidth = 0;
};

// Lines run from the current position and leave out their last pixel; the current position
// moves to the end.
bool LineTo(HDC dc, int x, int y);
bool Polyline(HDC dc, const POINT* points, int count);

// Figures are outlined with the selected pen and filled with the selected brush. Right and
// bottom are outside the figure, as for every rectangle of the layer.
bool Rectangle(HDC dc, int left, int top, int right, int bottom);
bool RoundRect(HDC dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
bool Ellipse(HDC dc, int left, int top, int right, int bottom);
bool Polygon(HDC dc, const POINT* points, int count);

// Fill (or frame, one pixel wide) a rectangle with a brush, without the pen.
bool FillRect(HDC dc, const RECT& rect, HBRUSH brush);
bool FrameRect(HDC dc, const RECT& rect, HBRUSH brush);

// Text in the selected font and text colour at the reference point of the text alignment, on a
// background of the background colour when the background mode is OPAQUE. With TA_UPDATECP the
// current position is the reference point and moves past the text.
bool TextOut(HDC dc, int x, int y, std::u16string_view text);
// Text in a rectangle by DT_ format; returns the height of the text drawn (0 on failure). With
// DT_CALCRECT it only measures and sets the rectangle's right and bottom.
int DrawText(HDC dc, std::u16string_view text, RECT* rect, UINT format);
// Width and height of one line of text in the selected font, as TextOut draws it.
bool GetTextExtentPoint32(HDC dc, std::u16string_view text, SIZE* size);
bool GetTextMetrics(HDC dc, TEXTMETRIC* metrics);

// A pixel of a memory context; CLR_INVALID outside the bitmap or on another context.
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);

// Copy a block from one context to another through a raster operation. The source must be a
// memory context (or null for operations without a source).
bool BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            uint32_t rop);
bool StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, uint32_t rop);

}  // namespace plat
