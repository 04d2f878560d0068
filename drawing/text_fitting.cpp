#include "drawing/text_fitting.h"

#include <string_view>

#include "drawing/text_measure.h"

namespace rg_Korvel_MingLingJi {

namespace {

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// The longest prefix of `text` no wider than avail (≥ 0), where the whole text is wider.
size_t FittingPrefixLength(const CTesWinControl& component, std::u16string_view text, int64_t avail,
                           int32_t fontSize)
{
    auto widthOf = [&](size_t length) -> int64_t {
        return MeasureTextWidthOrEstimate(component, text.substr(0, length), fontSize);
    };

    // Halving: shorten by halves while the half is still too wide.
    size_t tooWide = text.size();
    size_t candidate = tooWide / 2;
    for (;;) {
        const int64_t width = widthOf(candidate);
        if (width == avail)
            return candidate;
        if (width < avail || candidate == 0)
            break;
        tooWide = candidate;
        candidate = tooWide / 2;
    }

    // Growing: try (d − 1)/d of the too wide length for d = 3, 4, ... until a candidate reaches
    // avail or the step runs out.
    for (size_t d = 3;; ++d) {
        const size_t length = (d - 1) * (tooWide / d);
        if (length == 0)
            break;
        candidate = length;
        if (widthOf(candidate) >= avail)
            break;
    }

    // Trimming: one unit at a time down to a prefix that fits.
    size_t length = candidate;
    while (length > 0 && widthOf(length) > avail)
        --length;
    return length;
}

}  // namespace

int32_t FitTextWithEllipsis(const CTesWinControl& component, CWString& text, int32_t maxWidth, int32_t ellipsisWidth,
                            int32_t fontSize)
{
    const std::u16string_view view = text.View();
    const int64_t width = MeasureTextWidthOrEstimate(component, view, fontSize);
    if (ellipsisWidth == 0)
        ellipsisWidth = MeasureTextWidthOrEstimate(component, u"..", fontSize);
    if (width <= maxWidth)
        return 0;
    // In 64 bits: extreme arguments must not wrap.
    const int64_t avail = int64_t{maxWidth} - ellipsisWidth;
    if (avail < 0) {
        text.Clear();
        return 0;
    }
    if (width <= avail)
        return 0;

    size_t length = FittingPrefixLength(component, view, avail, fontSize);
    if (length > 0 && IsHighSurrogate(view[length - 1]))
        --length;
    CWString shortened(view.substr(0, length));
    shortened.Append(u"..");
    text = std::move(shortened);
    return 1;
}

}  // namespace rg_Korvel_MingLingJi
