// Where the parts of the owner-drawn scroll bar lie and which position a pixel stands for: the
// arithmetic of rg_KorvelGunDongTiao1, kept apart from its window and its painting.
#pragma once

#include <cstdint>

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

// Lengths along the bar and the numbers that decide the thumb. Every field may hold any value a
// user writes; the layout stays inside the bar for all of them.
struct ScrollBarMeasures {
    int32_t length = 0;              // the whole bar
    int32_t boxSize = 0;             // the bar's thickness and the side of each end box
    int32_t maximum = 100;           // the last position
    int32_t total = 0;               // items behind the bar
    int32_t pixelsPerPosition = 5;   // unscaled thumb share of one position
    double scale = 1.0;              // the UI scale factor
};

struct ScrollBarLayout {
    int32_t track = 0;          // length between the boxes, less a pixel of gap at each end
    int32_t thumbLength = 0;    // 0 only when there is no track to hold a thumb
    double pixelsPerStep = 0;   // 0 when the thumb cannot move (one position, or no free track)
    int32_t position = 1;       // the position pulled into 1 .. maximum (1 when maximum < 1)
    int32_t thumbStart = 0;     // offset of the thumb along the bar
};

// The thumb's length from the track, the total and the maximum, raised to the box size and cut
// to the track; the pixels one position moves it; the position in range and the thumb's offset.
ScrollBarLayout LayOutScrollBar(const ScrollBarMeasures& measures, int32_t position);

enum class ScrollBarPart { FirstBox, SecondBox, TrackBeforeThumb, Thumb, TrackAfterThumb };

// The part under the coordinate `along` the bar.
ScrollBarPart ScrollBarPartAt(int32_t along, const ScrollBarMeasures& measures, const ScrollBarLayout& layout);

// The position a press on the track jumps to, before it is pulled into range.
int32_t TrackJumpPosition(int32_t along, const ScrollBarMeasures& measures, const ScrollBarLayout& layout);

// The position a thumb drag reaches when the cursor has moved `distance` pixels along the bar
// since the drag began at `startPosition`, pulled into 1 .. maximum.
int32_t DragTargetPosition(int32_t startPosition, int64_t distance, int32_t maximum, double pixelsPerStep);

// How many positions `pixels` span: the quotient itself when it is whole, otherwise the
// quotient plus one, truncated toward zero. Without pixels per step the quotient is taken as
// infinite in the sign of `pixels`; results stop at the ends of the int32 range.
int32_t PositionsForPixels(double pixels, double pixelsPerStep);

// position + delta, stopping at the ends of the int32 range.
int32_t OffsetPosition(int32_t position, int64_t delta);

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
