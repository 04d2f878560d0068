// GDI+ font families, fonts and string formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gdiplus/types.h"

namespace plat {

// The family of an installed face, or of the installed face that stands in for a Windows face
// the program names ("微软雅黑" is a CJK sans serif). FontFamilyNotFound for any other name, and
// for every name in a private collection (none is ever made: null means the installed fonts).
GpStatus GdipCreateFontFamilyFromName(std::u16string_view name, GpFontCollection* collection,
                                      GpFontFamily** family);
// The serif family that stands in when a face cannot be had.
GpStatus GdipGetGenericFontFamilySerif(GpFontFamily** family);
GpStatus GdipDeleteFontFamily(GpFontFamily* family);
// The installed face's name.
GpStatus GdipGetFamilyName(const GpFontFamily* family, std::u16string* name);

// A font of the family at an em size in the given unit (world, display and pixel units are
// device pixels; points, inches, documents and millimetres go by the screen's DPI). Text is
// drawn at the em size rounded to whole pixels, the same for measuring and drawing.
GpStatus GdipCreateFont(const GpFontFamily* family, REAL emSize, int32_t style, int32_t unit, GpFont** font);
GpStatus GdipDeleteFont(GpFont* font);
// A new family object of the font's family (the caller deletes it).
GpStatus GdipGetFamily(GpFont* font, GpFontFamily** family);
GpStatus GdipGetFontSize(GpFont* font, REAL* size);

// String formats: only the default format is used, which an absent (null) format stands for;
// formatting flags are not offered (NotImplemented).
GpStatus GdipCreateStringFormat(int32_t flags, uint16_t language, GpStringFormat** format);
GpStatus GdipCloneStringFormat(const GpStringFormat* format, GpStringFormat** clone);
GpStatus GdipDeleteStringFormat(GpStringFormat* format);

}  // namespace plat
