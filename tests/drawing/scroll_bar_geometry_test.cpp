// The scroll bar's arithmetic: thumb length and offset, the part under a point, the positions a
// track press or a drag reach, for ordinary bars and for every degenerate one a user can write.
#include "drawing/scroll_bar_geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace rg_KorvelMingLingJi_ChuangKouZuJian;

namespace {

struct LayoutCase {
    const char* name;
    ScrollBarMeasures measures;
    int32_t position;
    int32_t track;
    int32_t thumbLength;
    double pixelsPerStep;
    int32_t clamped;
    int32_t thumbStart;
};

// Bars of 300 × 17 unless said otherwise: the track is 300 - 34 - 2 = 264 pixels.
const LayoutCase kLayouts[] = {
    // A fixed share per position: 264 - 100 × 5 is negative, so the thumb is a box long.
    {"hundred positions", {300, 17, 100, 0, 5, 1.0}, 1, 264, 17, 247.0 / 99, 1, 18},
    {"middle position rounds the offset", {300, 17, 100, 0, 5, 1.0}, 50, 264, 17, 247.0 / 99, 50, 18 + 122},
    {"last position ends at the track's end", {300, 17, 100, 0, 5, 1.0}, 100, 264, 17, 247.0 / 99, 100, 18 + 247},
    {"few positions leave a long thumb", {300, 17, 10, 0, 5, 1.0}, 1, 264, 214, 50.0 / 9, 1, 18},
    {"the share per position is scaled and truncated", {300, 17, 10, 0, 5, 1.5}, 1, 264, 194, 70.0 / 9, 1, 18},
    // More items than positions: the thumb shows the share that needs no scrolling.
    {"page of a long list", {300, 17, 990, 1000, 5, 1.0}, 1, 264, 17, 247.0 / 989, 1, 18},
    {"half of the items visible", {300, 17, 50, 100, 5, 1.0}, 2, 264, 132, 132.0 / 49, 2, 18 + 3},
    // Positions outside the range are drawn at its ends.
    {"position 0", {300, 17, 100, 0, 5, 1.0}, 0, 264, 17, 247.0 / 99, 1, 18},
    {"negative position", {300, 17, 100, 0, 5, 1.0}, INT32_MIN, 264, 17, 247.0 / 99, 1, 18},
    {"beyond the maximum", {300, 17, 100, 0, 5, 1.0}, 5000, 264, 17, 247.0 / 99, 100, 18 + 247},
    // One position or none: nothing to divide, the thumb rests at the start.
    {"maximum 1", {300, 17, 1, 0, 5, 1.0}, 7, 264, 259, 0.0, 1, 18},
    {"maximum 0", {300, 17, 0, 0, 5, 1.0}, 7, 264, 264, 0.0, 1, 18},
    {"negative maximum", {300, 17, -20, 0, 5, 1.0}, -3, 264, 264, 0.0, 1, 18},
    {"maximum 0 with items", {300, 17, 0, 10, 5, 1.0}, 1, 264, 264, 0.0, 1, 18},
    // A page larger than the range: the thumb would outgrow the track and is cut to it.
    {"negative maximum below the total", {300, 17, -5, 10, 5, 1.0}, 1, 264, 264, 0.0, 1, 18},
    // Tracks shorter than a box: the thumb fills what there is, or is not there at all.
    {"track shorter than the thumb", {40, 17, 100, 0, 5, 1.0}, 60, 4, 4, 0.0, 60, 18},
    {"no track", {30, 17, 100, 0, 5, 1.0}, 60, -6, 0, 0.0, 60, 18},
    {"empty bar", {0, 0, 100, 0, 5, 1.0}, 1, -2, 0, 0.0, 1, 1},
    // Sizes at the ends of the integer range stay inside it.
    {"huge range", {300, 17, INT32_MAX, 0, 5, 1.0}, INT32_MAX, 264, 17, 247.0 / (INT32_MAX - 1.0), INT32_MAX, 18 + 247},
    {"huge share per position", {300, 17, 100, 0, INT32_MAX, 4.0}, 3, 264, 17, 247.0 / 99, 3, 18 + 5},
    {"huge total", {300, 17, 1, INT32_MAX, 5, 1.0}, 1, 264, 263, 0.0, 1, 18},
    {"huge bar", {INT32_MAX, INT32_MAX, 100, 0, 5, 1.0}, 1, INT32_MIN, 0, 0.0, 1, INT32_MAX},
};

TEST(ScrollBarLayoutTest, ThumbAndPositionForEveryBar)
{
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        const ScrollBarLayout layout = LayOutScrollBar(c.measures, c.position);
        EXPECT_EQ(layout.track, c.track);
        EXPECT_EQ(layout.thumbLength, c.thumbLength);
        EXPECT_DOUBLE_EQ(layout.pixelsPerStep, c.pixelsPerStep);
        EXPECT_EQ(layout.position, c.clamped);
        EXPECT_EQ(layout.thumbStart, c.thumbStart);
        // Wherever it lies, the thumb stays on the track.
        if (layout.track > 0) {
            EXPECT_GE(layout.thumbStart, c.measures.boxSize + 1);
            EXPECT_LE(int64_t{layout.thumbStart} + layout.thumbLength,
                      int64_t{c.measures.boxSize} + 1 + layout.track);
        }
    }
}

TEST(ScrollBarLayoutTest, EveryPositionMovesTheThumbForwardOnly)
{
    const ScrollBarMeasures measures{300, 17, 100, 0, 5, 1.0};
    int32_t previous = 0;
    for (int32_t position = 1; position <= 100; ++position) {
        const int32_t start = LayOutScrollBar(measures, position).thumbStart;
        EXPECT_GE(start, previous) << position;
        previous = start;
    }
}

TEST(ScrollBarPartTest, PartsAlongTheBar)
{
    const ScrollBarMeasures measures{300, 17, 100, 0, 5, 1.0};
    const ScrollBarLayout layout = LayOutScrollBar(measures, 50);  // thumb at 140 .. 157
    const struct {
        int32_t along;
        ScrollBarPart part;
    } cases[] = {
        {-5, ScrollBarPart::FirstBox},          {0, ScrollBarPart::FirstBox},
        {16, ScrollBarPart::FirstBox},          {17, ScrollBarPart::TrackBeforeThumb},
        {139, ScrollBarPart::TrackBeforeThumb}, {140, ScrollBarPart::Thumb},
        {157, ScrollBarPart::Thumb},            {158, ScrollBarPart::TrackAfterThumb},
        {283, ScrollBarPart::TrackAfterThumb},  {284, ScrollBarPart::SecondBox},
        {299, ScrollBarPart::SecondBox},        {INT32_MAX, ScrollBarPart::SecondBox},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScrollBarPartAt(c.along, measures, layout), c.part) << c.along;
}

TEST(ScrollBarPartTest, TrackPressesJumpSoThatTheThumbMeetsThePress)
{
    const ScrollBarMeasures measures{300, 17, 100, 0, 5, 1.0};
    const ScrollBarLayout atStart = LayOutScrollBar(measures, 1);
    // After the thumb: (200 - 17 - 17 - 1) / 2.4949 = 66.13, so 67.
    EXPECT_EQ(TrackJumpPosition(200, measures, atStart), 67);
    const ScrollBarLayout atEnd = LayOutScrollBar(measures, 100);
    // Before the thumb: (50 - 17 - 1) / 2.4949 = 12.83, so 13.
    EXPECT_EQ(TrackJumpPosition(50, measures, atEnd), 13);
    // Right behind the first box the quotient is negative and the paint pulls it to 1.
    EXPECT_LE(TrackJumpPosition(17, measures, atEnd), 1);

    // A thumb that fills its track: before it means the first position, after it the last.
    const ScrollBarMeasures full{40, 17, 100, 0, 5, 1.0};
    const ScrollBarLayout fullLayout = LayOutScrollBar(full, 1);
    EXPECT_EQ(TrackJumpPosition(17, full, fullLayout), INT32_MIN);
    EXPECT_EQ(TrackJumpPosition(23, full, fullLayout), INT32_MAX);
}

TEST(ScrollBarStepsTest, PositionsForPixels)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double pixels;
        double perStep;
        int32_t positions;
    } cases[] = {
        {5, 2.5, 2},          // whole quotients stay
        {5, 2, 3},            // others go one up, truncated
        {0.5, 2, 1},
        {-5, 2, -1},          // -2.5 + 1 truncated toward zero
        {0, 2, 0},
        {0, 0, 0},
        {3, 0, INT32_MAX},    // no pixels per step: infinitely many positions
        {-3, 0, INT32_MIN},
        {3, -1, INT32_MAX},
        {3, nan, INT32_MAX},
        {nan, 2, 0},
        {1e12, 1e-3, INT32_MAX},
        {-1e12, 1e-3, INT32_MIN},
        {inf, 2, INT32_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PositionsForPixels(c.pixels, c.perStep), c.positions) << c.pixels << " / " << c.perStep;
}

TEST(ScrollBarStepsTest, DragTargetsStayInRange)
{
    const struct {
        int32_t start;
        int64_t distance;
        int32_t maximum;
        double perStep;
        int32_t target;
    } cases[] = {
        {50, 10, 100, 2.0, 55},
        {50, 11, 100, 2.0, 56},
        {50, -10, 100, 2.0, 45},
        {50, 0, 100, 2.0, 50},
        {50, 1000, 100, 2.0, 100},
        {50, -1000, 100, 2.0, 1},
        {1, 5, 100, 0.0, 100},         // a thumb that fills the track jumps to the end
        {100, -5, 100, 0.0, 1},
        {5, 3, 0, 1.0, 1},             // no range: always the first position
        {5, 3, -7, 0.0, 1},
        {INT32_MAX, INT64_MAX / 2, INT32_MAX, 1e-9, INT32_MAX},
        {INT32_MIN, INT64_MIN / 2, INT32_MAX, 1e-9, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DragTargetPosition(c.start, c.distance, c.maximum, c.perStep), c.target)
            << c.start << " + " << c.distance;
}

TEST(ScrollBarStepsTest, OffsetsStopAtTheIntegerEnds)
{
    EXPECT_EQ(OffsetPosition(5, -1), 4);
    EXPECT_EQ(OffsetPosition(INT32_MAX, 1), INT32_MAX);
    EXPECT_EQ(OffsetPosition(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(OffsetPosition(0, INT64_MAX), INT32_MAX);
    EXPECT_EQ(OffsetPosition(0, INT64_MIN), INT32_MIN);
}

}  // namespace
