// A quick estimate of the height that a text needs when it is wrapped at a width.
#pragma once

#include <cstdint>
#include <string_view>

namespace rg_Korvel_MingLingJi {

// The text is cut into lines at "\r\n" (a text ending in "\r\n" ends with an empty line, and
// one more line holding the "\r\n" itself is counted); each line of b bytes in the ANSI code
// page, plus one for the terminator, takes ceil(b / characters per line) rows, at least 1,
// where characters per line = width / charWidth. Returns rows × lineHeight; 0 for an empty
// text. A width below one character, or a character width below 1, counts as one character
// per line instead of dividing by zero.
int64_t EstimateWrappedTextHeight(std::u16string_view text, int64_t width, int32_t charWidth,
                                  int32_t lineHeight);

}  // namespace rg_Korvel_MingLingJi
