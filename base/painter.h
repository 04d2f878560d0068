// rg_painter, the drawing board: a window whose picture lives in an off-screen bitmap that is
// copied to the screen in one step, or that is drawn in its paint event.
#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <string_view>

#include "base/win_control.h"

namespace rg_tessur_MFCJieMian_base {

// A child window of the class "TesPainter". With auto-redraw on (the default) every drawing
// operation draws into a bitmap of the client size, which WM_PAINT copies to the window in one
// step; WM_SIZE rebuilds it keeping the picture. With auto-redraw off WM_PAINT fills the part to
// paint with the background and fires the paint event, and drawing operations made in the
// handler draw straight onto the window. Outside both, drawing operations do nothing and return
// false.
//
// Another thread may draw into the bitmap while it holds Lock(), and then asks for the picture
// to be shown with RequestRepaint(). Everything else belongs to the UI thread.
class rg_painter : public CTesWinControl {
    TES_CLASS(rg_painter, CTesWinControl, "rg_tessur_MFCJieMian_base::rg_painter")

    // Brush kinds of SetBrush.
    static constexpr int32_t kBrushHollow = 0;
    static constexpr int32_t kBrushSolid = 1;
    static constexpr int32_t kBrushHatch = 2;
    static constexpr int32_t kBrushPattern = 3;
    // Background picture modes.
    static constexpr int32_t kPictureAtCorner = 0;
    static constexpr int32_t kPictureStretched = 1;
    static constexpr plat::COLORREF kTransparent = 0xFFFFFFFF;

    rg_painter();
    rg_painter(const rg_painter& other);
    rg_painter& operator=(const rg_painter& other);
    ~rg_painter() override;

    // With auto-redraw off: the part to paint (left, top, right, bottom); the result is ignored.
    CTesEventSlot<int32_t, int32_t, int32_t, int32_t> EventPaint;

    // --- look ---------------------------------------------------------------------------------
    // 0xFF000000: the system's button face. Setting it rebuilds the picture in the new colour.
    plat::COLORREF GetBackColor() const { return m_BackColor; }
    void SetBackColor(plat::COLORREF color);
    // A picture drawn over the background (the board does not own it; null: none).
    void SetBackPicture(plat::HBITMAP picture, int32_t mode);
    bool GetAutoRedraw() const { return m_AutoRedraw; }
    void SetAutoRedraw(bool on);
    // The control's settings and, from a board, its colours, background picture and drawing
    // mode; the picture drawn on it stays this board's own.
    void TakeSettings(const CTesWinControl& other) override;
    void SetTextColor(plat::COLORREF color) { m_TextColor = color; }
    // kTransparent: the text is drawn without a background.
    void SetTextBackColor(plat::COLORREF color) { m_TextBackColor = color; }
    // A pen of a PS_ style.
    void SetPen(int32_t style, int32_t width, plat::COLORREF color);
    // A brush of a kind above; `hatch` is the HS_ pattern of a hatch brush, `pattern` the
    // bitmap a pattern brush repeats.
    void SetBrush(int32_t kind, plat::COLORREF color, int32_t hatch = 0, plat::HBITMAP pattern = nullptr);

    // --- drawing ---------------------------------------------------------------------------
    // Fills the drawing area with the background colour and picture.
    bool Clear();
    bool DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Outlined with the pen, filled with the brush; right and bottom lie outside.
    bool DrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Points as x1, y1, x2, y2, ...; filled with the brush.
    bool DrawPolygon(std::span<const int32_t> coordinates);
    // In the control's font and the text colour: with mode 3 the top-left corner at (x, y),
    // otherwise at the current position. Lines one font height apart.
    bool DrawText(int32_t mode, int32_t x, int32_t y, std::u16string_view text);
    // Width and height of the text in the control's font.
    plat::SIZE TextExtent(std::u16string_view text);
    // The bitmap at (x, y) (-1 width or height: its own), through a raster operation: 1 SRCCOPY,
    // 2 NOTSRCCOPY, 3 SRCINVERT, 4 SRCPAINT, 5 SRCAND, another value used as the operation.
    bool DrawImage(plat::HBITMAP image, int32_t x, int32_t y, int32_t width, int32_t height, int32_t mode);
    // Copies the source board's picture onto the destination board.
    static bool CopyDC(rg_painter& source, rg_painter& destination);

    // Rebuilds the off-screen bitmap at the client size (at least 1 x 1): background colour,
    // background picture, and the old picture in its top-left corner when `keepPicture`.
    void Redraw(bool keepPicture);
    // Stops or resumes painting the window (resuming repaints all of it).
    void SetRedraw(bool on);
    // Schedules a repaint; safe from any thread.
    void RequestRepaint();

    // The context the drawing operations draw into now: the bitmap's, the one of a paint event in
    // progress, or null. Use it under Lock().
    plat::HDC GetDrawingDC() const;
    std::recursive_mutex& Lock() { return m_Lock; }

protected:
    std::u16string_view WindowClassName() const override { return kTesPainterClass; }
    void AfterCreate(TesCreateRecord& record) override;
    bool HandleWindowMessage(TesWindowMessage& message, LifeMark& mark) override;

private:
    plat::COLORREF ResolvedBackColor() const;
    // The size of what the drawing operations draw on now: the bitmap's (read from the bitmap,
    // so that a thread drawing under the lock never looks at the window), or the client area's
    // in a paint event.
    plat::SIZE DrawingSize() const;
    // Fills `area` with the background colour and the picture, which is stretched over `surface`.
    void FillBackground(plat::HDC dc, const plat::RECT& area, plat::SIZE surface);
    // The current context with pen, brush, font and text colours selected; null when none.
    plat::HDC PrepareDC();
    void Changed();
    void Paint(const TesWindowMessage& message, LifeMark& mark);
    void ReleaseBitmap();

    std::recursive_mutex m_Lock;
    plat::COLORREF m_BackColor = 0xFF000000;
    plat::HBITMAP m_BackPicture = nullptr;
    int32_t m_PictureMode = kPictureAtCorner;
    bool m_AutoRedraw = true;
    plat::COLORREF m_TextColor = 0;
    plat::COLORREF m_TextBackColor = kTransparent;
    plat::HPEN m_Pen = nullptr;
    plat::HBRUSH m_Brush = nullptr;
    plat::HDC m_MemoryDC = nullptr;
    plat::HBITMAP m_Bitmap = nullptr;
    plat::HDC m_PaintDC = nullptr;
};

}  // namespace rg_tessur_MFCJieMian_base
