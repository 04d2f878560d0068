/*
 * Turns a comma-separated font text into a platform font, and checks its size against
 * kMaxFontPoints. FontParts splits the text into trimmed fields, and NumberOf reads the leading
 * number of a field. FontFromText maps the fields to face, pixel height, style flags and angle.
 * The loading Transfer refuses a text whose size does not fit, and in that case the field keeps
 * its old value.
 */
#include "base/font_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/window/application.h"

namespace {

// Each comma ends a field, so "Arial,12," gives three parts, the last one empty, and an empty text
// gives one empty part.
std::vector<std::u16string_view> FontParts(std::u16string_view text)
{
    std::vector<std::u16string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(u',', start);
        parts.push_back(TrimmedView(text.substr(start, comma == std::u16string_view::npos ? std::u16string_view::npos
                                                                                      : comma - start)));
        if (comma == std::u16string_view::npos)
            return parts;
        start = comma + 1;
    }
}

double NumberOf(std::u16string_view text)
{
    std::string ascii;
    for (char16_t unit : text) {
        // Only the units before the first non-ASCII one are kept. from_chars then reads the
        // longest leading number and leaves 0 when there is none, so "12pt" gives 12 and "abc"
        // gives 0.
        if (unit >= 0x80)
            break;
        ascii += static_cast<char>(unit);
    }
    double value = 0;
    std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    return value;
}

double PointsOf(const std::vector<std::u16string_view>& parts)
{
    return parts.size() > 1 ? NumberOf(parts[1]) : 0;
}

}  // namespace

plat::LOGFONT FontFromText(std::u16string_view text)
{
    std::vector<std::u16string_view> parts = FontParts(text);
    auto part = [&](size_t index) { return index < parts.size() ? parts[index] : std::u16string_view(); };
    plat::LOGFONT font;
    font.faceName.assign(part(0).substr(0, 31));
    const double points = PointsOf(parts);
    if (points > 0) {
        const double shown = std::min(points, static_cast<double>(kMaxFontPoints));
        // The height is negative, so that it is the character height in LOGFONT terms. For
        // example, 12 points at 96 dpi give 12 × 96 / 72 = 16, stored as -16. A size of 0 or less
        // leaves the height at its default.
        font.height = -static_cast<int32_t>(std::lround(shown * plat::GetScreenDpi() / 72.0));
    }
    font.weight = part(2) == u"1" ? plat::FW_BOLD : plat::FW_NORMAL;
    font.italic = part(3) == u"1";
    font.underline = part(4) == u"1";
    font.strikeOut = part(5) == u"1";
    // Taken modulo 3600 before it becomes an integer, so that no angle is too large for one.
    const double tenths = NumberOf(part(6));
    // fmod keeps the sign, so 4500 tenths give 900 and -4500 give -900. A non-finite value gives
    // 0.
    const auto angle = std::isfinite(tenths) ? static_cast<int32_t>(std::fmod(std::trunc(tenths), 3600.0)) : 0;
    font.escapement = angle;
    font.orientation = angle;
    return font;
}

bool FontTextFits(std::u16string_view text)
{
    const double points = PointsOf(FontParts(text));
    // Negative sizes down to -kMaxFontPoints pass here, although FontFromText ignores any size
    // that is not above 0.
    return points >= -kMaxFontPoints && points <= kMaxFontPoints;
}

void Transfer(OutStream& stream, const StreamFontText<const CWString>& field)
{
    field.text.Save(stream);
}

void Transfer(InStream& stream, const StreamFontText<CWString>& field)
{
    CWString read;
    if (!read.Load(stream))
        return;
    // A refused text marks the stream as failed with kStreamShortRead, and the field is left as it
    // was.
    if (!FontTextFits(read.View()))
        stream.Fail(kStreamShortRead);
    else
        field.text = std::move(read);
}
