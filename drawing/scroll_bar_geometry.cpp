#include "drawing/scroll_bar_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/dpi_scale.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
namespace {

using rg_Korvel_MingLingJi::TruncateToInt32;

int32_t Saturate(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t ClampPosition(int64_t position, int32_t maximum)
{
    return static_cast<int32_t>(std::clamp<int64_t>(position, 1, std::max(maximum, 1)));
}

// The thumb's length before it is raised to the box size: a share of the track as large as the
// share of items that do not need scrolling, or the track less a fixed share per position.
int32_t NaturalThumbLength(const ScrollBarMeasures& m, int32_t track)
{
    if (m.maximum < m.total) {
        const double total = m.total;
        return TruncateToInt32(track / total * (total - m.maximum));
    }
    const double perPosition = TruncateToInt32(m.pixelsPerPosition * m.scale);
    return TruncateToInt32(track - static_cast<double>(m.maximum) * perPosition);
}

}  // namespace

ScrollBarLayout LayOutScrollBar(const ScrollBarMeasures& m, int32_t position)
{
    ScrollBarLayout layout;
    layout.track = Saturate(static_cast<int64_t>(m.length) - 2 * static_cast<int64_t>(m.boxSize) - 2);
    // A thumb never shorter than a box, but never leaving the track either: on a bar too short
    // for both the track wins, and without a track there is no thumb.
    const int32_t room = std::max(layout.track, 0);
    layout.thumbLength = std::min(std::max(NaturalThumbLength(m, layout.track), m.boxSize), room);
    // One position, or a thumb filling the track, leaves nothing to move: the thumb stays at the
    // start of the track.
    const int32_t free = room - layout.thumbLength;
    if (m.maximum > 1 && free > 0)
        layout.pixelsPerStep = free / (static_cast<double>(m.maximum) - 1);
    layout.position = ClampPosition(position, m.maximum);

    // The offset is rounded half up; a hair is added so that products like 2.4999999 still
    // round as the 2.5 they stand for.
    const double offset = (layout.position - 1) * layout.pixelsPerStep;
    const int64_t rounded = std::clamp<int64_t>(static_cast<int64_t>(offset + 0.000001 + 0.5), 0, free);
    layout.thumbStart = Saturate(static_cast<int64_t>(m.boxSize) + 1 + rounded);
    return layout;
}

ScrollBarPart ScrollBarPartAt(int32_t along, const ScrollBarMeasures& m, const ScrollBarLayout& layout)
{
    if (along < m.boxSize)
        return ScrollBarPart::FirstBox;
    if (static_cast<int64_t>(along) > static_cast<int64_t>(m.length) - m.boxSize)
        return ScrollBarPart::SecondBox;
    if (along < layout.thumbStart)
        return ScrollBarPart::TrackBeforeThumb;
    if (static_cast<int64_t>(along) <= static_cast<int64_t>(layout.thumbStart) + layout.thumbLength)
        return ScrollBarPart::Thumb;
    return ScrollBarPart::TrackAfterThumb;
}

int32_t TrackJumpPosition(int32_t along, const ScrollBarMeasures& m, const ScrollBarLayout& layout)
{
    // Before the thumb its start comes to the press; after it, its end.
    double pixels = static_cast<double>(along) - m.boxSize - 1;
    if (along >= layout.thumbStart)
        pixels -= layout.thumbLength;
    return PositionsForPixels(pixels, layout.pixelsPerStep);
}

int32_t DragTargetPosition(int32_t startPosition, int64_t distance, int32_t maximum, double pixelsPerStep)
{
    const int64_t steps = PositionsForPixels(std::fabs(static_cast<double>(distance)), pixelsPerStep);
    const int64_t target = distance >= 1 ? int64_t{startPosition} + steps : int64_t{startPosition} - steps;
    return ClampPosition(target, maximum);
}

int32_t PositionsForPixels(double pixels, double pixelsPerStep)
{
    if (pixels == 0 || std::isnan(pixels))
        return 0;
    if (!(pixelsPerStep > 0))
        return pixels > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    const double quotient = pixels / pixelsPerStep;
    if (quotient == std::trunc(quotient))
        return TruncateToInt32(quotient);
    return TruncateToInt32(quotient + 1);
}

int32_t OffsetPosition(int32_t position, int64_t delta)
{
    return Saturate(static_cast<int64_t>(position) + std::clamp<int64_t>(delta, INT32_MIN, INT32_MAX));
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
