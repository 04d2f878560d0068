/*
 * Builds GDI+ font families, fonts and string formats on top of the GDI layer. Family names
 * resolve through gdi::KnownFace, and a family object holds only the resolved face name, so
 * GdipGetFamily can make a fresh one from a font. GdipCreateFont turns an em size in any unit into
 * a negative LOGFONT height, so that gdi::MakeQFont sizes the Qt font in pixels.
 */
#include "platform/gdiplus/font.h"

#include <cmath>

#include "platform/gdi/gdi_internal.h"
#include "platform/gdiplus/gdiplus_internal.h"
#include "platform/window/application.h"
#include "platform/window/qt_text.h"

namespace plat {
namespace {

GpStatus NewFamily(const QString& face, GpFontFamily** family)
{
    return gdiplus::HandOut(new (std::nothrow) GpFontFamily{face}, family);
}

// The em size in device pixels, or a negative value for a unit or size that is not valid.
double EmPixels(REAL emSize, int32_t unit)
{
    // NaN, infinities, zero and negative sizes all fail here.
    if (!std::isfinite(emSize) || emSize <= 0)
        return -1;
    const double dpi = GetScreenDpi();
    switch (unit) {
    case UnitWorld:
    case UnitDisplay:
    case UnitPixel: return emSize;
    // At 96 DPI, 9 points gives 9 × 96 / 72 = 12 pixels.
    case UnitPoint: return emSize * dpi / 72.0;
    case UnitInch: return emSize * dpi;
    case UnitDocument: return emSize * dpi / 300.0;
    case UnitMillimeter: return emSize * dpi / 25.4;
    default: return -1;
    }
}

}  // namespace

GpStatus GdipCreateFontFamilyFromName(std::u16string_view name, GpFontCollection* collection,
                                      GpFontFamily** family)
{
    if (GpStatus status = gdiplus::BeginMaking(family); status != Ok)
        return status;
    // A private collection is refused before any lookup.
    if (collection)
        return FontFamilyNotFound;
    QString face = gdi::KnownFace(std::u16string(name));
    if (face.isEmpty())
        return FontFamilyNotFound;
    return NewFamily(face, family);
}

GpStatus GdipGetGenericFontFamilySerif(GpFontFamily** family)
{
    if (GpStatus status = gdiplus::BeginMaking(family); status != Ok)
        return status;
    return NewFamily(gdi::GenericSerifFace(), family);
}

GpStatus GdipDeleteFontFamily(GpFontFamily* family) { return gdiplus::Destroy(family); }

GpStatus GdipGetFamilyName(const GpFontFamily* family, std::u16string* name)
{
    if (!family || !name)
        return InvalidParameter;
    *name = ToU16(family->face);
    return Ok;
}

GpStatus GdipCreateFont(const GpFontFamily* family, REAL emSize, int32_t style, int32_t unit, GpFont** font)
{
    if (GpStatus status = gdiplus::BeginMaking(font); status != Ok)
        return status;
    const double pixels = EmPixels(emSize, unit);
    // The style must fit in the four flag bits (0..15), and sizes above 100000 pixels are refused.
    if (!family || pixels <= 0 || pixels > 100000 || style < 0 || style > 15)
        return InvalidParameter;
    LOGFONT info;
    info.faceName = ToU16(family->face);
    // Negative so that MakeQFont takes it as the em size: 10.5 points at 96 DPI is 14 pixels, and
    // anything under half a pixel becomes 1.
    info.height = -std::max(1, static_cast<int>(std::lround(pixels)));
    info.weight = (style & FontStyleBold) ? FW_BOLD : FW_NORMAL;
    info.italic = (style & FontStyleItalic) != 0;
    info.underline = (style & FontStyleUnderline) != 0;
    info.strikeOut = (style & FontStyleStrikeout) != 0;
    // The em size and unit are stored as given, so GdipGetFontSize reports the caller's value
    // rather than pixels.
    return gdiplus::HandOut(new (std::nothrow) GpFont{family->face, emSize, style, unit, gdi::MakeQFont(info)}, font);
}

GpStatus GdipDeleteFont(GpFont* font) { return gdiplus::Destroy(font); }

GpStatus GdipGetFamily(GpFont* font, GpFontFamily** family)
{
    if (!family)
        return InvalidParameter;
    *family = nullptr;
    if (!font)
        return InvalidParameter;
    return NewFamily(font->face, family);
}

GpStatus GdipGetFontSize(GpFont* font, REAL* size)
{
    if (!font || !size)
        return InvalidParameter;
    *size = font->emSize;
    return Ok;
}

// The language argument is not used.
GpStatus GdipCreateStringFormat(int32_t flags, uint16_t, GpStringFormat** format)
{
    if (GpStatus status = gdiplus::BeginMaking(format); status != Ok)
        return status;
    if (flags != 0)
        return NotImplemented;
    return gdiplus::HandOut(new (std::nothrow) GpStringFormat, format);
}

GpStatus GdipCloneStringFormat(const GpStringFormat* format, GpStringFormat** clone)
{
    return gdiplus::CloneObject(format, clone);
}

GpStatus GdipDeleteStringFormat(GpStringFormat* format) { return gdiplus::Destroy(format); }

}  // namespace plat
