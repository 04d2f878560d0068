/*
 * Estimates the height of a wrapped text by counting rows for each CRLF-separated line from its
 * ANSI byte length and multiplying them by the line height.
 */
#include "foundation/wrapped_text_height.h"

#include <algorithm>

#include "base/convert.h"

namespace rg_Korvel_MingLingJi {
namespace {

int64_t RowsOf(std::u16string_view line, int64_t charsPerLine)
{
    // Adds one byte for the terminator; e.g. 10 bytes at 4 characters per line give (11 + 3) / 4 =
    // 3 rows.
    const int64_t bytes = TextToAnsiBytes(line).GetSize() + 1;
    return std::max<int64_t>(1, (bytes + charsPerLine - 1) / charsPerLine);
}

}  // namespace

int64_t EstimateWrappedTextHeight(std::u16string_view text, int64_t width, int32_t charWidth,
                                  int32_t lineHeight)
{
    if (text.empty())
        return 0;
    // A charWidth of 0 or below takes width itself as the character count.
    const int64_t charsPerLine = std::max<int64_t>(1, charWidth > 0 ? width / charWidth : width);
    constexpr std::u16string_view kBreak = u"\r\n";
    int64_t rows = 0;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(kBreak, from);
        if (at == std::u16string_view::npos) {
            rows += RowsOf(text.substr(from), charsPerLine);
            break;
        }
        rows += RowsOf(text.substr(from, at - from), charsPerLine);
        from = at + kBreak.size();
    }
    if (text.ends_with(kBreak))
        rows += RowsOf(kBreak, charsPerLine);
    return rows * lineHeight;
}

}  // namespace rg_Korvel_MingLingJi
