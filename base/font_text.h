// Font texts "face, size, bold, italic, underline, strikeout, angle" as windows take them, and
// their place in stream forms.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/stream.h"
#include "base/wstring.h"
#include "platform/gdi/objects.h"

// The largest size, in points, that a font text gives a font. A larger glyph is taller than a
// screen (1500 points are 2000 pixels at 96 dpi, a line of them about 2400), and the line height
// it measures would size rows, icons and pictures beyond any screen.
inline constexpr int32_t kMaxFontPoints = 1500;

// The font of a font text: face (at most 31 characters), size in points turned into pixels at
// the screen's DPI (a size above kMaxFontPoints counts as that), bold, italic, underline and
// strikeout only by "1", angle in tenths of a degree modulo 3600.
plat::LOGFONT FontFromText(std::u16string_view text);

// True when the font text's size is at most kMaxFontPoints (and at least -kMaxFontPoints).
bool FontTextFits(std::u16string_view text);

// A font text field of a stream form, written as a text. A loaded font text whose size does not
// fit is refused like a short form (-3) and the field keeps its font.
template <class Text>
struct StreamFontText {
    Text& text;
};
inline StreamFontText<CWString> FontTextField(CWString& text) { return {text}; }
inline StreamFontText<const CWString> FontTextField(const CWString& text) { return {text}; }
void Transfer(OutStream& stream, const StreamFontText<const CWString>& field);
void Transfer(InStream& stream, const StreamFontText<CWString>& field);
