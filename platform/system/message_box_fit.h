// How a long message fits a message box: the text shortened with a visible mark, and the box
// placed inside the screen with its title bar reachable. Pure functions of texts and rectangles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/window/types.h"

namespace plat {

// The mark that stands where a box's text was shortened.
inline constexpr std::u16string_view kShortenedMark = u"…";

// How much of a text a box shows: code units per line and lines.
struct BoxTextLimits {
    size_t lineUnits = 0;
    size_t lines = 0;
    friend bool operator==(const BoxTextLimits&, const BoxTextLimits&) = default;
};

// The text as a box shows it within `limits`: a line longer than lineUnits keeps its first units
// and the mark (never half a surrogate pair); a text of more lines than `limits.lines` keeps its
// first lines, a line holding only the mark, and its last line that is not empty, where messages
// say what to do. Line breaks ("\r\n", "\n" or "\r") stay as they are. A text within the limits
// is unchanged.
std::u16string ShortenedBoxText(std::u16string_view text, BoxTextLimits limits);

// The text with every word (a run without blanks or line breaks) that does not fit a row of
// the box broken into pieces that do, each piece after the first on a line of its own ("\n").
// `fits` tells whether a piece fits; a piece of one character is taken even when it does not. A
// box wraps lines only between words, so a long address would run on past its edge.
std::u16string WithWideWordsBroken(std::u16string_view text, const std::function<bool(std::u16string_view)>& fits);

// The next, smaller limits to try when a box with `limits` does not fit the screen: about two
// thirds of each, no fewer than 16 units and 3 lines. Equal to `limits` when they are that small.
BoxTextLimits SmallerBoxTextLimits(BoxTextLimits limits);

// The most text a box could show on a screen's free area of `width` by `height` pixels, in rows
// of `rowHeight` pixels holding characters no narrower than `narrowest` pixels: a line for every
// row, and a line as long as every row holds together; that length is also the most characters
// the whole box could show. A text within these limits may still not fit (the box has a frame,
// an icon and buttons); a text beyond them never does.
BoxTextLimits ScreenfulBoxTextLimits(int32_t width, int32_t height, int32_t rowHeight, int32_t narrowest);

// The limits to show `text` with on a screen that holds `screenful`: `screenful` itself, or the
// first smaller limits (as SmallerBoxTextLimits goes) under which the shortened text could fit
// the screen: it holds no more characters, line breaks aside, than the screen does, and its
// lines take no more rows than the screen has, a line taking the rows `rowsOf` says (at least
// one). `rowsOf` is asked only about a text within the character count, so that a box costs
// what its screen shows, whatever the length of the text.
BoxTextLimits BoxTextLimitsForScreen(std::u16string_view text, BoxTextLimits screenful,
                                     const std::function<size_t(std::u16string_view)>& rowsOf);

// Moves a window's frame the least that puts it inside `area`; a frame larger than the area
// keeps its top-left corner (the title bar with the window menu) inside it.
void KeepFrameInside(RECT& frame, const RECT& area);

}  // namespace plat
