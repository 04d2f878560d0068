// What lies under a point of the grid's header or body: plain functions over the drawn geometry.
#pragma once

#include <cstdint>
#include <span>

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

// A point of the header: the column whose border it is near (-1: none) and the column it is over
// (-1: none, or a border).
struct HeaderHit {
    int32_t resizeColumn = -1;
    int32_t hotColumn = -1;
};

// Walks the columns from `firstColumn` with their pixel widths accumulated from x = 0 (widths
// holds every column's width, index = column). A point within `padding` of a column's right
// border, or of the left border of any but the first drawn column, is on that border; right of
// every column it is on the last column's border while within `padding` of it.
HeaderHit HitTestHeader(std::span<const int32_t> widths, int32_t firstColumn, int32_t x, int32_t padding);

// The first column slot whose right edge lies right of x; -1 when none does.
int32_t ColumnSlotAt(std::span<const int32_t> rights, int32_t x);

// The row under a body position: TopRow + y / pitch; -1 above the body or past the last row.
int64_t RowAt(int32_t y, int32_t pitch, int64_t topRow, int64_t rowCount);

// Whether (x, y) lies in the square of `size` at (left, top), right and bottom edges excluded.
bool InSquare(int32_t x, int32_t y, int32_t left, int32_t top, int32_t size);

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
