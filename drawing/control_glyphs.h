// The frames, boxes, bevels, arrows, check glyphs and pictures that the owner-drawn controls draw
// on their boards, in one place so that every control looks alike.
#pragma once

#include <cstdint>

#include "platform/window/types.h"

namespace rg_tessur_MFCJieMian_base {
class rg_painter;
}

namespace rg_Korvel_MingLingJi {

using rg_tessur_MFCJieMian_base::rg_painter;

// Every function draws on the board's current drawing surface (nothing without one) and may
// leave the board's pen and brush changed. Rectangles are (left, top, right, bottom) with the
// right and bottom edge outside.

// A one-pixel frame along the inside of the rectangle; the inside stays as it was.
void DrawFrame(rg_painter& board, const plat::RECT& rect, plat::COLORREF color);

// The rectangle filled with `fill` inside a one-pixel frame of `frame`.
void DrawBox(rg_painter& board, const plat::RECT& rect, plat::COLORREF frame, plat::COLORREF fill);

// A one-pixel bevel along the inside of the rectangle: `light` on the top and left edge and
// `shadow` on the bottom and right one, swapped when sunken.
void DrawBevel(rg_painter& board, const plat::RECT& rect, plat::COLORREF light, plat::COLORREF shadow, bool sunken);

enum class ArrowDirection { Left, Up, Right, Down };

// A filled triangle centred in the rectangle, pointing in the direction; its base is half the
// rectangle's smaller side (at least 3 pixels) and its height half the base.
void DrawArrow(rg_painter& board, const plat::RECT& rect, ArrowDirection direction, plat::COLORREF color);

enum class CheckGlyphShape { Square, Round };

// The check glyph of a toggle in the size × size square at (x, y): a white box or disc with a
// grey rim (a red one while hovered), holding a red box or disc when checked. The round one is
// anti-aliased over `back`, the colour under it. The inner mark keeps int(2 × UI scale) pixels
// from the rim (the disc one scaled pixel more).
void DrawCheckGlyph(rg_painter& board, int32_t x, int32_t y, int32_t size, CheckGlyphShape shape, bool checked,
                    bool hover, plat::COLORREF back);

// The picture at (x, y), stretched to width × height (-1: its own width or height), laid over
// the board: through its own alpha, or, when `transparent` is not 0, without its pixels of that
// colour. False when there is no picture or nothing to draw on.
bool DrawPicture(rg_painter& board, plat::HBITMAP picture, int32_t x, int32_t y, int32_t width, int32_t height,
                 plat::COLORREF transparent);

}  // namespace rg_Korvel_MingLingJi
