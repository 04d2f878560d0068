/*
 * Parses and writes the font text and streams the descriptor. FromText splits the text into seven
 * trimmed pieces and reads face, size, flags and angle from them in order. ToText writes them back
 * in the same order. Load and Save share one field order, and the size is bounded on load.
 */
#include "drawing/font_descriptor.h"

#include <array>
#include <limits>

#include "base/font_text.h"
#include "base/stream.h"
#include "base/stream_transfer.h"

namespace rg_Korvel_MingLingJi {
namespace {

constexpr size_t kPieceCount = 7;

std::u16string_view TrimUnits(std::u16string_view piece)
{
    // Units up to 32 are the space and the control characters.
    while (!piece.empty() && piece.front() <= 32)
        piece.remove_prefix(1);
    while (!piece.empty() && piece.back() <= 32)
        piece.remove_suffix(1);
    return piece;
}

// The first seven pieces between commas, each trimmed; missing pieces stay empty. An empty
// text has no pieces at all.
std::array<std::u16string_view, kPieceCount> SplitFontText(std::u16string_view text)
{
    std::array<std::u16string_view, kPieceCount> pieces{};
    if (text.empty())
        return pieces;
    size_t index = 0;
    size_t from = 0;
    // At most seven pieces are taken, and anything after the seventh comma is dropped. "Arial,12"
    // gives "Arial" and "12", with the other five pieces empty.
    while (index < kPieceCount) {
        const size_t comma = text.find(u',', from);
        const size_t end = comma == std::u16string_view::npos ? text.size() : comma;
        pieces[index++] = TrimUnits(text.substr(from, end - from));
        if (comma == std::u16string_view::npos)
            break;
        from = comma + 1;
    }
    return pieces;
}

// Optional sign, then digits up to the first other unit; 0 without digits. Values beyond the
// 32-bit range stop at its ends.
int32_t ReadInteger(std::u16string_view piece)
{
    size_t i = 0;
    bool negative = false;
    if (i < piece.size() && (piece[i] == u'-' || piece[i] == u'+'))
        negative = piece[i++] == u'-';
    int64_t value = 0;
    for (; i < piece.size() && piece[i] >= u'0' && piece[i] <= u'9'; ++i) {
        value = value * 10 + (piece[i] - u'0');
        // Stopping just past the int32 limit keeps the int64 from overflowing on long runs of
        // digits. It still leaves 2147483648 whole, so "-2147483648" reads exactly as the minimum;
        // "12pt" reads as 12.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            break;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

char16_t FoldAscii(char16_t c)
{
    // Only ASCII letters are folded, so "TRUE" matches but full-width letters do not.
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

int32_t ReadFlag(std::u16string_view piece)
{
    if (piece == u"真" || piece == u"1")
        return 1;
    // Anything else, such as "2" or "yes", reads as 0.
    constexpr std::u16string_view kTrue = u"true";
    if (piece.size() != kTrue.size())
        return 0;
    for (size_t i = 0; i < kTrue.size(); ++i) {
        if (FoldAscii(piece[i]) != kTrue[i])
            return 0;
    }
    return 1;
}

}  // namespace

void rg_KorvelZiTiLei1::FromText(std::u16string_view text)
{
    const auto pieces = SplitFontText(text);
    Face = CWString(pieces[0]);
    Size = ReadInteger(pieces[1]);
    Bold = ReadFlag(pieces[2]);
    Italic = ReadFlag(pieces[3]);
    Underline = ReadFlag(pieces[4]);
    Strikeout = ReadFlag(pieces[5]);
    Angle = ReadInteger(pieces[6]);
}

CWString rg_KorvelZiTiLei1::ToText() const
{
    // Any non-zero flag is written as 1, so a flag loaded as 5 comes back as "1".
    return CWString::Formatted(u"%s, %d, %d, %d, %d, %d, %d", Face, Size, Bold ? 1 : 0,
                               Italic ? 1 : 0, Underline ? 1 : 0, Strikeout ? 1 : 0, Angle);
}

bool rg_KorvelZiTiLei1::Equals(const CTesObject& other) const
{
    if (!CTesObject::Equals(other))
        return false;
    const auto& o = static_cast<const rg_KorvelZiTiLei1&>(other);
    // Flags are compared as stored integers, so 1 and 5 differ here even though both are written
    // as 1. The cast holds because the base check has already matched the class.
    return Face.View() == o.Face.View() && Size == o.Size && Bold == o.Bold &&
           Italic == o.Italic && Underline == o.Underline && Strikeout == o.Strikeout &&
           Angle == o.Angle && Reserved == o.Reserved;
}

void rg_KorvelZiTiLei1::ToText(CWString& out) const
{
    out = ToText();
}

bool rg_KorvelZiTiLei1::Load(InStream& stream)
{
    Face.Load(stream);
    // Only the size is range-checked on reading; the flags and the angle take any 32-bit value.
    Transfer(stream, Bounded(Size, -kMaxFontPoints, kMaxFontPoints));
    for (int32_t* field : {&Bold, &Italic, &Underline, &Strikeout, &Angle, &Reserved})
        stream.ReadValue(*field);
    return stream.IsGood();
}

bool rg_KorvelZiTiLei1::Save(OutStream& stream) const
{
    Face.Save(stream);
    // The order matches Load: the face, then the seven integers.
    for (int32_t field : {Size, Bold, Italic, Underline, Strikeout, Angle, Reserved})
        stream.WriteValue(field);
    return stream.IsGood();
}

}  // namespace rg_Korvel_MingLingJi
