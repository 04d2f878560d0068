// Values, status codes and object types shared by the GDI+ functions of the layer.
#pragma once

#include <cstdint>

namespace plat {

// The result of every GDI+ function; 0 is success.
using GpStatus = int32_t;
inline constexpr GpStatus Ok = 0;
inline constexpr GpStatus GenericError = 1;
inline constexpr GpStatus InvalidParameter = 2;
inline constexpr GpStatus OutOfMemory = 3;
inline constexpr GpStatus ObjectBusy = 4;
inline constexpr GpStatus InsufficientBuffer = 5;
inline constexpr GpStatus NotImplemented = 6;
inline constexpr GpStatus Win32Error = 7;
inline constexpr GpStatus WrongState = 8;
inline constexpr GpStatus Aborted = 9;
inline constexpr GpStatus FileNotFound = 10;
inline constexpr GpStatus ValueOverflow = 11;
inline constexpr GpStatus AccessDenied = 12;
inline constexpr GpStatus UnknownImageFormat = 13;
inline constexpr GpStatus FontFamilyNotFound = 14;
inline constexpr GpStatus FontStyleNotFound = 15;
inline constexpr GpStatus NotTrueTypeFont = 16;
inline constexpr GpStatus UnsupportedGdiplusVersion = 17;
inline constexpr GpStatus GdiplusNotInitialized = 18;

// Colours are 0xAARRGGBB (alpha first), unlike the 0x00BBGGRR of GDI.
using ARGB = uint32_t;
using REAL = float;

struct RectF {
    REAL X = 0;
    REAL Y = 0;
    REAL Width = 0;
    REAL Height = 0;
};

struct GUID {
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};
    friend bool operator==(const GUID&, const GUID&) = default;
};
using CLSID = GUID;

// Units of pens and fonts. World, display and pixel units are device pixels here.
inline constexpr int32_t UnitWorld = 0;
inline constexpr int32_t UnitDisplay = 1;
inline constexpr int32_t UnitPixel = 2;
inline constexpr int32_t UnitPoint = 3;
inline constexpr int32_t UnitInch = 4;
inline constexpr int32_t UnitDocument = 5;
inline constexpr int32_t UnitMillimeter = 6;

// Smoothing modes: the anti-aliased ones are HighQuality, AntiAlias and AntiAlias8x8.
inline constexpr int32_t SmoothingModeDefault = 0;
inline constexpr int32_t SmoothingModeHighSpeed = 1;
inline constexpr int32_t SmoothingModeHighQuality = 2;
inline constexpr int32_t SmoothingModeNone = 3;
inline constexpr int32_t SmoothingModeAntiAlias = 4;
inline constexpr int32_t SmoothingModeAntiAlias8x8 = 5;

inline constexpr int32_t FillModeAlternate = 0;
inline constexpr int32_t FillModeWinding = 1;

inline constexpr int32_t FontStyleRegular = 0;
inline constexpr int32_t FontStyleBold = 1;
inline constexpr int32_t FontStyleItalic = 2;
inline constexpr int32_t FontStyleUnderline = 4;
inline constexpr int32_t FontStyleStrikeout = 8;

inline constexpr int32_t BrushTypeSolidColor = 0;

// Pixel formats of new bitmaps.
inline constexpr int32_t PixelFormat24bppRGB = 0x00021808;
inline constexpr int32_t PixelFormat32bppRGB = 0x00022009;
inline constexpr int32_t PixelFormat32bppARGB = 0x0026200A;

// The GDI+ objects, opaque to callers. Each is made by a Gdip function and deleted by the
// matching one. A bitmap is an image and a solid fill is a brush, usable wherever those are.
struct GpImage;
using GpBitmap = GpImage;
struct GpGraphics;
struct GpBrush;
using GpSolidFill = GpBrush;
struct GpPen;
struct GpPath;
struct GpFontFamily;
struct GpFont;
struct GpFontCollection;
struct GpStringFormat;

}  // namespace plat
