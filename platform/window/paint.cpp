// BeginPaint/EndPaint over the paint event's painter, invalidation and snapshots.
#include "platform/window/paint.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/window/paint_in_progress.h"
#include "platform/window/window_internal.h"

namespace plat {

using namespace detail;

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint)
{
    Window* window = Find(handle);
    if (!window || !paint)
        return nullptr;
    PaintState* state = window->paint;
    if (!state || state->dc) {
        // Not inside WM_PAINT (or painting twice): a context that draws nowhere.
        paint->hdc = gdi::CreateMeasureDC();
        paint->erase = false;
        paint->paint = RECT{};
        return paint->hdc;
    }
    state->dc = gdi::CreatePainterDC(state->painter);
    HDC dc = state->dc;
    RECT update{state->update.left(), state->update.top(), state->update.left() + state->update.width(),
                state->update.top() + state->update.height()};
    bool erased = Send(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0;
    paint->hdc = dc;
    paint->erase = !erased;
    paint->paint = update;
    return dc;
}

bool EndPaint(HWND handle, const PAINTSTRUCT* paint)
{
    if (!paint || !paint->hdc)
        return false;
    if (Window* window = Find(handle); window && window->paint && window->paint->dc == paint->hdc)
        window->paint->dc = nullptr;
    DeleteDC(paint->hdc);
    return true;
}

// Every paint erases first (WM_ERASEBKGND from BeginPaint): Qt does not keep what a window
// drew last time under a new paint, so `erase` asks for nothing more.
bool InvalidateRect(HWND handle, const RECT* rect, bool)
{
    Window* window = Find(handle);
    if (!window || !window->widget)
        return false;
    if (!rect) {
        window->widget->update();
    } else {
        int inset = ClientInset(*window);
        window->widget->update(QRect(rect->left + inset, rect->top + inset, rect->Width(), rect->Height()));
    }
    return true;
}

bool ValidateRect(HWND handle, const RECT*)
{
    // Qt repaints what it scheduled; the next paint then simply draws the same picture again.
    return Find(handle) != nullptr;
}

bool UpdateWindow(HWND handle)
{
    Window* window = Find(handle);
    if (!window || !window->widget)
        return false;
    // Inside a paint, an immediate repaint would paint the top-level window again within it.
    if (PaintInProgress::Any())
        window->widget->update();
    else if (window->widget->isVisible())
        window->widget->repaint();
    return true;
}

bool PrintWindow(HWND handle, HDC dc)
{
    Window* window = Find(handle);
    QPainter* painter = gdi::PainterOf(dc);
    if (!window || !window->widget || !painter)
        return false;
    window->widget->render(painter, QPoint(0, 0), QRegion(),
                           QWidget::DrawChildren | QWidget::DrawWindowBackground);
    return true;
}

}  // namespace plat
