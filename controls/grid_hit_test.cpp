/*
 * Pure helpers for the grid's hit tests: each reads only the geometry passed in and no grid state.
 * For example, with widths {50, 80}, first column 0 and padding 4, x = 48 or 52 gives resizeColumn
 * 0, x = 60 gives hotColumn 1, and x = 132 gives resizeColumn 1.
 */
#include "controls/grid_hit_test.h"

#include <algorithm>

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

HeaderHit HitTestHeader(std::span<const int32_t> widths, int32_t firstColumn, int32_t x, int32_t padding)
{
    const int32_t count = static_cast<int32_t>(widths.size());
    int32_t left = 0;
    for (int32_t i = std::max(0, firstColumn); i < count; ++i) {
        const int32_t right = left + widths[static_cast<size_t>(i)];
        if (x < right) {
            if (x > right - padding)
                return {i, -1};
            // The left edge of the first drawn column is never a border, so a point near it is
            // over that column.
            if (x < left + padding && left != 0)
                return {i - 1, -1};
            return {-1, i};
        }
        left = right;
    }
    // When no column is walked, because firstColumn is past the end or widths is empty, no point
    // is on a border.
    const bool walked = std::max(0, firstColumn) < count;
    if (walked && x < left + padding)
        return {count - 1, -1};
    return {};
}

int32_t ColumnSlotAt(std::span<const int32_t> rights, int32_t x)
{
    for (size_t s = 0; s < rights.size(); ++s) {
        if (rights[s] > x)
            return static_cast<int32_t>(s);
    }
    return -1;
}

int64_t RowAt(int32_t y, int32_t pitch, int64_t topRow, int64_t rowCount)
{
    // A pitch of zero or less would divide by zero, so it yields -1. For example, y 45, pitch 20
    // and topRow 10 give row 12.
    if (y < 0 || pitch <= 0)
        return -1;
    const int64_t row = topRow + y / pitch;
    return row >= 0 && row < rowCount ? row : -1;
}

bool InSquare(int32_t x, int32_t y, int32_t left, int32_t top, int32_t size)
{
    return x >= left && x < left + size && y >= top && y < top + size;
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
