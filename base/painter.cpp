/*
 * A drawing board control with two ways to draw. With auto redraw on, drawing calls render into a
 * memory bitmap (m_MemoryDC, m_Bitmap) and the paint copies it out; with it off, drawing works
 * only inside EventPaint handlers, through the paint DC that Paint stores in m_PaintDC.
 * GetDrawingDC picks between the two, PrepareDC selects the current pen, brush, font and text
 * colours into it, and Changed invalidates the window so new drawing appears. m_Lock serialises
 * drawing calls, bitmap rebuilds and the auto-redraw paint.
 */
#include "base/painter.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/system_colors.h"
#include "platform/window/application.h"
#include "platform/window/message_loop.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"

namespace rg_tessur_MFCJieMian_base {
namespace {

// Posted by RequestRepaint (lParam = kTesWindowMark).
constexpr plat::UINT kRepaintMessage = 0x9FF0;

uint32_t RasterOperation(int32_t mode)
{
    // Modes 1 to 5 name common raster operations (3 gives SRCINVERT); any other value is passed on
    // as a raw raster operation code.
    switch (mode) {
    case 1: return plat::SRCCOPY;
    case 2: return plat::NOTSRCCOPY;
    case 3: return plat::SRCINVERT;
    case 4: return plat::SRCPAINT;
    case 5: return plat::SRCAND;
    default: return static_cast<uint32_t>(mode);
    }
}

}  // namespace

rg_painter::rg_painter()
{
    // A new board draws with a 1-pixel solid pen of colour 0 and fills shapes with the hollow
    // stock brush.
    m_Pen = plat::CreatePen(plat::PS_SOLID, 1, 0);
    m_Brush = plat::GetStockBrush(plat::HOLLOW_BRUSH);
}

rg_painter::rg_painter(const rg_painter& other)
    : CTesWinControl(other),
      m_BackColor(other.m_BackColor),
      m_BackPicture(other.m_BackPicture),
      m_PictureMode(other.m_PictureMode),
      m_AutoRedraw(other.m_AutoRedraw),
      m_TextColor(other.m_TextColor),
      m_TextBackColor(other.m_TextBackColor)
{
    // Pen and brush handles are not shared with the source: the copy starts with its own default
    // ones, and the bitmap and memory DC are not copied.
    m_Pen = plat::CreatePen(plat::PS_SOLID, 1, 0);
    m_Brush = plat::GetStockBrush(plat::HOLLOW_BRUSH);
}

rg_painter& rg_painter::operator=(const rg_painter& other)
{
    if (this == &other)
        return *this;
    CTesWinControl::operator=(other);
    std::lock_guard lock(m_Lock);
    // This board's picture is dropped; an auto-redraw board has no bitmap again until the next
    // Redraw. Pen and brush stay as they were.
    ReleaseBitmap();
    m_BackColor = other.m_BackColor;
    m_BackPicture = other.m_BackPicture;
    m_PictureMode = other.m_PictureMode;
    m_AutoRedraw = other.m_AutoRedraw;
    m_TextColor = other.m_TextColor;
    m_TextBackColor = other.m_TextBackColor;
    return *this;
}

rg_painter::~rg_painter()
{
    // Listening stops before the handles go, under the lock, so drawing in progress on another
    // thread finishes first.
    StopListening();
    std::lock_guard lock(m_Lock);
    ReleaseBitmap();
    plat::DeleteObject(m_Pen);
    plat::DeleteObject(m_Brush);
}

void rg_painter::ReleaseBitmap()
{
    if (m_MemoryDC)
        plat::DeleteDC(m_MemoryDC);
    if (m_Bitmap)
        plat::DeleteObject(m_Bitmap);
    m_MemoryDC = nullptr;
    m_Bitmap = nullptr;
}

// --- look ----------------------------------------------------------------------------------------

plat::COLORREF rg_painter::ResolvedBackColor() const
{
    // 0xFF000000 means the system button face colour; any other value loses its top byte, so
    // 0x01FF0000 gives 0xFF0000.
    return m_BackColor == 0xFF000000 ? plat::GetSysColor(plat::COLOR_BTNFACE) : (m_BackColor & 0xFFFFFF);
}

void rg_painter::SetBackColor(plat::COLORREF color)
{
    m_BackColor = color;
    // Rebuilding the bitmap fills it with the new colour and discards what was drawn on it.
    Redraw(false);
    Changed();
}

void rg_painter::SetBackPicture(plat::HBITMAP picture, int32_t mode)
{
    // Only stored: it shows at the next FillBackground, from Clear, Redraw or a paint without auto
    // redraw.
    m_BackPicture = picture;
    m_PictureMode = mode;
}

void rg_painter::TakeSettings(const CTesWinControl& other)
{
    CTesWinControl::TakeSettings(other);
    const auto* board = dynamic_cast<const rg_painter*>(&other);
    // A control that is not a board, or this board itself, only takes the base settings.
    if (!board || board == this)
        return;
    SetBackPicture(board->m_BackPicture, board->m_PictureMode);
    m_TextColor = board->m_TextColor;
    m_TextBackColor = board->m_TextBackColor;
    // Either change rebuilds the picture of a board that has a window: only when it changes.
    if (m_AutoRedraw != board->m_AutoRedraw)
        SetAutoRedraw(board->m_AutoRedraw);
    if (m_BackColor != board->m_BackColor)
        SetBackColor(board->m_BackColor);
}

void rg_painter::SetAutoRedraw(bool on)
{
    m_AutoRedraw = on;
    // Turning it on builds a bitmap when there is none; turning it off keeps the bitmap for a
    // later switch back.
    if (on && !m_MemoryDC)
        Redraw(false);
    if (plat::HWND window = GetWindow())
        plat::InvalidateRect(window, nullptr, true);
}

void rg_painter::SetPen(int32_t style, int32_t width, plat::COLORREF color)
{
    std::lock_guard lock(m_Lock);
    plat::HPEN pen = plat::CreatePen(style, width, color);
    // A failed creation keeps the old pen.
    if (!pen)
        return;
    // The new pen is selected before the old one is deleted, so the old one is never deleted while
    // selected.
    if (plat::HDC dc = GetDrawingDC())
        plat::SelectObject(dc, pen);
    plat::DeleteObject(m_Pen);
    m_Pen = pen;
}

void rg_painter::SetBrush(int32_t kind, plat::COLORREF color, int32_t hatch, plat::HBITMAP pattern)
{
    std::lock_guard lock(m_Lock);
    plat::HBRUSH brush = nullptr;
    switch (kind) {
    case kBrushSolid: brush = plat::CreateSolidBrush(color); break;
    case kBrushHatch: brush = plat::CreateHatchBrush(hatch, color); break;
    // A pattern brush without a bitmap yields null, and the old brush is kept; an unknown kind
    // gives the hollow stock brush.
    case kBrushPattern: brush = pattern ? plat::CreatePatternBrush(pattern) : nullptr; break;
    default: brush = plat::GetStockBrush(plat::HOLLOW_BRUSH); break;
    }
    if (!brush)
        return;
    if (plat::HDC dc = GetDrawingDC())
        plat::SelectObject(dc, brush);
    plat::DeleteObject(m_Brush);
    m_Brush = brush;
}

// --- the drawing context -------------------------------------------------------------------------

plat::HDC rg_painter::GetDrawingDC() const
{
    // The paint DC during EventPaint comes first; otherwise only an auto-redraw board has a
    // surface, and null makes every drawing call return false.
    if (m_PaintDC)
        return m_PaintDC;
    return m_AutoRedraw ? m_MemoryDC : nullptr;
}

plat::HDC rg_painter::PrepareDC()
{
    plat::HDC dc = GetDrawingDC();
    if (!dc)
        return nullptr;
    // Selected again on every call, because the paint DC is a fresh one at each paint.
    plat::SelectObject(dc, m_Pen);
    plat::SelectObject(dc, m_Brush);
    if (plat::HFONT font = GetFontHandle())
        plat::SelectObject(dc, font);
    plat::SetTextColor(dc, m_TextColor & 0xFFFFFF);
    if (m_TextBackColor == kTransparent) {
        plat::SetBkMode(dc, plat::TRANSPARENT);
    } else {
        plat::SetBkMode(dc, plat::OPAQUE);
        plat::SetBkColor(dc, m_TextBackColor & 0xFFFFFF);
    }
    return dc;
}

// After drawing into the bitmap on the UI thread the window shows it at its next paint.
void rg_painter::Changed()
{
    // During a paint the drawing already goes to the screen; off the UI thread nothing is
    // invalidated, and RequestRepaint can post the repaint instead.
    if (m_PaintDC || !plat::IsUiThread())
        return;
    if (plat::HWND window = GetWindow())
        plat::InvalidateRect(window, nullptr, false);
}

plat::SIZE rg_painter::DrawingSize() const
{
    plat::SIZE size;
    // The bitmap's own size while drawing into it, else the client area, at least 1 by 1.
    if (!m_PaintDC && m_Bitmap && plat::GetBitmapSize(m_Bitmap, &size))
        return size;
    return plat::SIZE{std::max(1, GetClientWidth()), std::max(1, GetClientHeight())};
}

void rg_painter::FillBackground(plat::HDC dc, const plat::RECT& area, plat::SIZE surface)
{
    plat::HBRUSH brush = plat::CreateSolidBrush(ResolvedBackColor());
    plat::FillRect(dc, area, brush);
    plat::DeleteObject(brush);
    plat::SIZE size;
    if (!m_BackPicture || !plat::GetBitmapSize(m_BackPicture, &size))
        return;
    plat::HDC pictureDC = plat::CreateCompatibleDC(nullptr);
    plat::HBITMAP previous = plat::SelectObject(pictureDC, m_BackPicture);
    // Example: a 100 by 50 picture on a 300 by 200 surface covers all of it when stretched, else
    // only the top-left 100 by 50.
    if (m_PictureMode == kPictureStretched) {
        plat::StretchBlt(dc, 0, 0, surface.cx, surface.cy, pictureDC, 0, 0, size.cx, size.cy, plat::SRCCOPY);
    } else {
        plat::BitBlt(dc, 0, 0, size.cx, size.cy, pictureDC, 0, 0, plat::SRCCOPY);
    }
    plat::SelectObject(pictureDC, previous);
    plat::DeleteDC(pictureDC);
}

void rg_painter::Redraw(bool keepPicture)
{
    std::lock_guard lock(m_Lock);
    if (!HasWindow() || !m_AutoRedraw)
        return;
    // At least 1 by 1, so a window with an empty client area still gets a bitmap.
    const int32_t width = std::max(1, GetClientWidth());
    const int32_t height = std::max(1, GetClientHeight());
    plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    plat::HBITMAP bitmap = plat::CreateCompatibleBitmap(nullptr, width, height);
    plat::SelectObject(dc, bitmap);
    FillBackground(dc, plat::RECT{0, 0, width, height}, plat::SIZE{width, height});
    // The old picture is copied at its own size to the top-left: growing keeps all drawing,
    // shrinking crops it. The new bitmap is built before ReleaseBitmap so the old memory DC is
    // still readable here.
    if (keepPicture && m_MemoryDC) {
        plat::SIZE old;
        plat::GetBitmapSize(m_Bitmap, &old);
        plat::BitBlt(dc, 0, 0, old.cx, old.cy, m_MemoryDC, 0, 0, plat::SRCCOPY);
    }
    ReleaseBitmap();
    m_MemoryDC = dc;
    m_Bitmap = bitmap;
}

void rg_painter::SetRedraw(bool on)
{
    plat::HWND window = GetWindow();
    if (!window)
        return;
    // Turning redraw back on invalidates with erase so changes made meanwhile show.
    plat::SendMessage(window, plat::WM_SETREDRAW, on ? 1 : 0, 0);
    if (on)
        plat::InvalidateRect(window, nullptr, true);
}

void rg_painter::RequestRepaint()
{
    // A posted message, so any thread can call this; the mark in lParam tells it apart from
    // another message with the same number.
    if (plat::HWND window = Data().window)
        plat::PostMessage(window, kRepaintMessage, 0, kTesWindowMark);
}

// --- drawing -------------------------------------------------------------------------------------

bool rg_painter::Clear()
{
    std::lock_guard lock(m_Lock);
    plat::HDC dc = GetDrawingDC();
    if (!dc)
        return false;
    const plat::SIZE surface = DrawingSize();
    // Fills the whole surface with background colour and picture, erasing all drawing; no pen or
    // brush is needed, so PrepareDC is skipped.
    FillBackground(dc, plat::RECT{0, 0, surface.cx, surface.cy}, surface);
    Changed();
    return true;
}

bool rg_painter::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    std::lock_guard lock(m_Lock);
    plat::HDC dc = PrepareDC();
    if (!dc)
        return false;
    plat::MoveToEx(dc, x1, y1, nullptr);
    plat::LineTo(dc, x2, y2);
    Changed();
    return true;
}

bool rg_painter::DrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    std::lock_guard lock(m_Lock);
    plat::HDC dc = PrepareDC();
    if (!dc)
        return false;
    plat::Rectangle(dc, left, top, right, bottom);
    Changed();
    return true;
}

bool rg_painter::DrawPolygon(std::span<const int32_t> coordinates)
{
    std::lock_guard lock(m_Lock);
    if (coordinates.size() < 4)
        return false;
    plat::HDC dc = PrepareDC();
    if (!dc)
        return false;
    std::vector<plat::POINT> points;
    points.reserve(coordinates.size() / 2);
    for (size_t i = 0; i + 1 < coordinates.size(); i += 2)
        points.push_back(plat::POINT{coordinates[i], coordinates[i + 1]});
    plat::Polygon(dc, points.data(), static_cast<int>(points.size()));
    Changed();
    return true;
}

bool rg_painter::DrawText(int32_t mode, int32_t x, int32_t y, std::u16string_view text)
{
    std::lock_guard lock(m_Lock);
    plat::HDC dc = PrepareDC();
    if (!dc)
        return false;
    plat::POINT origin{x, y};
    // Only mode 3 uses x and y; other modes start at the current position, which the previous
    // DrawText left one line below its last line.
    if (mode != 3)
        plat::GetCurrentPositionEx(dc, &origin);
    plat::TEXTMETRIC metrics;
    plat::GetTextMetrics(dc, &metrics);
    // TA_NOUPDATECP keeps TextOut from moving the current position; the loop places each line
    // itself.
    plat::SetTextAlign(dc, plat::TA_LEFT | plat::TA_TOP | plat::TA_NOUPDATECP);
    int32_t lineTop = origin.y;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(u'\n', start);
        std::u16string_view line = text.substr(start, end == std::u16string_view::npos ? end : end - start);
        if (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);
        plat::TextOut(dc, origin.x, lineTop, line);
        if (end == std::u16string_view::npos)
            break;
        // Example: "ab\r\ncd" at y 10 with line height 16 puts "ab" at 10 and "cd" at 26, and the
        // current position moves to 42.
        lineTop += metrics.height;
        start = end + 1;
    }
    // The next text without a position goes on the next line.
    plat::MoveToEx(dc, origin.x, lineTop + metrics.height, nullptr);
    Changed();
    return true;
}

plat::SIZE rg_painter::TextExtent(std::u16string_view text)
{
    std::lock_guard lock(m_Lock);
    plat::SIZE size;
    plat::HDC dc = PrepareDC();
    const bool own = dc == nullptr;
    if (own) {
        // Without a drawing surface a temporary DC with the control's font measures the text, so
        // measuring works even when drawing does not.
        dc = plat::CreateCompatibleDC(nullptr);
        if (plat::HFONT font = GetFontHandle())
            plat::SelectObject(dc, font);
    }
    plat::GetTextExtentPoint32(dc, text, &size);
    if (own)
        plat::DeleteDC(dc);
    return size;
}

bool rg_painter::DrawImage(plat::HBITMAP image, int32_t x, int32_t y, int32_t width, int32_t height, int32_t mode)
{
    std::lock_guard lock(m_Lock);
    plat::SIZE size;
    if (!image || !plat::GetBitmapSize(image, &size))
        return false;
    plat::HDC dc = PrepareDC();
    if (!dc)
        return false;
    if (width == -1)
        width = size.cx;
    if (height == -1)
        height = size.cy;
    plat::HDC imageDC = plat::CreateCompatibleDC(nullptr);
    plat::HBITMAP previous = plat::SelectObject(imageDC, image);
    // Width or height -1 means the image's own size; example: a 32 by 32 image with width -1 and
    // height 64 is stretched to 32 by 64.
    bool drawn = width == size.cx && height == size.cy
                     ? plat::BitBlt(dc, x, y, width, height, imageDC, 0, 0, RasterOperation(mode))
                     : plat::StretchBlt(dc, x, y, width, height, imageDC, 0, 0, size.cx, size.cy,
                                        RasterOperation(mode));
    plat::SelectObject(imageDC, previous);
    plat::DeleteDC(imageDC);
    Changed();
    return drawn;
}

bool rg_painter::CopyDC(rg_painter& source, rg_painter& destination)
{
    // The same board is refused before locking both mutexes together.
    if (&source == &destination)
        return false;
    std::scoped_lock lock(source.m_Lock, destination.m_Lock);
    plat::HDC from = source.m_MemoryDC;
    plat::HDC to = destination.GetDrawingDC();
    plat::SIZE size;
    // The source must have a bitmap (auto redraw); all of it goes to the destination's top-left.
    if (!from || !to || !plat::GetBitmapSize(source.m_Bitmap, &size))
        return false;
    plat::BitBlt(to, 0, 0, size.cx, size.cy, from, 0, 0, plat::SRCCOPY);
    destination.Changed();
    return true;
}

// --- messages ------------------------------------------------------------------------------------

void rg_painter::AfterCreate(TesCreateRecord& record)
{
    CTesWinControl::AfterCreate(record);
    // Once the window exists an auto-redraw board gets its bitmap at the client size.
    if (!m_MemoryDC)
        Redraw(false);
}

bool rg_painter::HandleWindowMessage(TesWindowMessage& message, LifeMark& mark)
{
    switch (message.message) {
    case plat::WM_ERASEBKGND:
        // The paint covers everything itself, from the bitmap or with the background.
        message.result = 1;
        return true;
    case plat::WM_PAINT:
        Paint(message, mark);
        return true;
    case plat::WM_SIZE: {
        // The base runs first so the client size is the new one; the mark check skips Redraw when
        // the control was destroyed during that handling.
        const bool consumed = CTesWinControl::HandleWindowMessage(message, mark);
        if (mark.IsAlive())
            Redraw(true);
        return consumed;
    }
    case kRepaintMessage:
        // A message with this number but without the mark goes to the base.
        if (message.lParam != kTesWindowMark)
            break;
        plat::InvalidateRect(message.hwnd, nullptr, false);
        return true;
    default: break;
    }
    return CTesWinControl::HandleWindowMessage(message, mark);
}

void rg_painter::Paint(const TesWindowMessage& message, LifeMark& mark)
{
    plat::PAINTSTRUCT paint;
    plat::HDC dc = plat::BeginPaint(message.hwnd, &paint);
    const plat::RECT& area = paint.paint;
    if (m_AutoRedraw) {
        std::lock_guard lock(m_Lock);
        // Only the invalid area is copied, from the same place in the bitmap.
        if (m_MemoryDC)
            plat::BitBlt(dc, area.left, area.top, area.Width(), area.Height(), m_MemoryDC, area.left, area.top,
                         plat::SRCCOPY);
        plat::EndPaint(message.hwnd, &paint);
        return;
    }
    FillBackground(dc, area, plat::SIZE{GetClientWidth(), GetClientHeight()});
    // Drawing calls made by EventPaint handlers go to this DC.
    m_PaintDC = dc;
    EventPaint.Fire(this, 0, area.left, area.top, area.right, area.bottom);
    // A handler may destroy the board, so the field is touched again only while the mark says it
    // lives; EndPaint runs either way.
    if (mark.IsAlive())
        m_PaintDC = nullptr;
    plat::EndPaint(message.hwnd, &paint);
}

}  // namespace rg_tessur_MFCJieMian_base
