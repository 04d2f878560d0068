// Shortening a text with ".." so that it fits a width.
#pragma once

#include <cstdint>

#include "base/wstring.h"

class CTesWinControl;

namespace rg_Korvel_MingLingJi {

// Makes the text fit maxWidth pixels on the component's window (widths as by
// MeasureTextWidthOrEstimate with fontSize). A text that fits stays and gives 0. Otherwise it
// becomes its longest prefix no wider than maxWidth − ellipsisWidth followed by "..", and the
// result is 1; a prefix never ends inside a surrogate pair. When even the ellipsis does not fit
// (maxWidth < ellipsisWidth) the text becomes empty and the result is 0. An ellipsisWidth of 0
// stands for the measured width of "..". Few measurements: the prefix is found by halving, then
// by growing in steps of (d − 1)/d, then by trimming one unit at a time.
int32_t FitTextWithEllipsis(const CTesWinControl& component, CWString& text, int32_t maxWidth, int32_t ellipsisWidth,
                            int32_t fontSize);

}  // namespace rg_Korvel_MingLingJi
