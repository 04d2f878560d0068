// Drawing objects: pens, brushes, fonts and bitmaps, created, shared through handles and deleted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window/types.h"

namespace plat {

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;

// Brush styles and hatch patterns.
inline constexpr int BS_SOLID = 0;
inline constexpr int BS_NULL = 1;
inline constexpr int BS_HOLLOW = BS_NULL;
inline constexpr int BS_HATCHED = 2;
inline constexpr int BS_PATTERN = 3;
inline constexpr int HS_HORIZONTAL = 0;  // -----
inline constexpr int HS_VERTICAL = 1;    // |||||
inline constexpr int HS_FDIAGONAL = 2;   // \\\\\ (top left to bottom right)
inline constexpr int HS_BDIAGONAL = 3;   // ///// (bottom left to top right)
inline constexpr int HS_CROSS = 4;       // +++++
inline constexpr int HS_DIAGCROSS = 5;   // xxxxx

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int DEFAULT_GUI_FONT = 17;

// Font weights.
inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

// What a font is made from. A negative height is the em size in pixels, a positive one the cell
// height (ascent plus descent), 0 a default size. Escapement is the text angle in tenths of a
// degree, counter-clockwise. A face that is not installed falls back to an installed font of the
// same coverage; an empty face means the default user-interface face.
struct LOGFONT {
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::u16string faceName;
};

// Each Create function returns null on failure. Objects live until DeleteObject; one that is
// still selected into a device context stays usable there until it is replaced.
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
// The brush repeats a copy of the bitmap taken now.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HFONT CreateFontIndirect(const LOGFONT& font);

// A 32-bit bitmap of the given size, black; null for a size below 1 x 1.
HBITMAP CreateCompatibleBitmap(HDC reference, int width, int height);
// A 32-bit bitmap from rows of 0x00RRGGBB pixels (top row first, `stride` pixels apart).
HBITMAP CreateBitmapFromPixels(int width, int height, const uint32_t* pixels, int stride);
// A bitmap decoded from encoded picture bytes (PNG, BMP, JPEG, GIF); null when they do not decode.
HBITMAP CreateBitmapFromImageBytes(std::string_view bytes);

bool DeleteObject(HPEN pen);
bool DeleteObject(HBRUSH brush);
bool DeleteObject(HFONT font);
bool DeleteObject(HBITMAP bitmap);

// Stock objects are shared and never deleted (DeleteObject on them succeeds and does nothing).
HBRUSH GetStockBrush(int id);
HPEN GetStockPen(int id);
HFONT GetStockFont(int id);

// What an object was made from; false for a handle that is not a live object of that kind.
bool GetFontInfo(HFONT font, LOGFONT* out);
bool GetBitmapSize(HBITMAP bitmap, SIZE* out);
// Brush style and colour (BS_ value, COLORREF).
bool GetBrushInfo(HBRUSH brush, int* style, COLORREF* color);

}  // namespace plat
