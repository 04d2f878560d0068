/*
 * Keeps every device context in one process-wide table keyed by the integer its handle holds, and
 * implements the GDI context calls on top of it. AddContext gives a new context the stock pen,
 * brush and font, the default bitmap and, unless it is a painter context, a 1 x 1 white image,
 * then hands out the next key. Each later call finds its context with ContextOf and works on its
 * fields. Non-painter contexts draw through a QPainter begun on first use on their bitmap or own
 * image; painter contexts use the caller's painter. SelectObject and DeleteDC keep each bitmap's
 * selected flag, so a bitmap is in one context at a time.
 */
#include "platform/gdi/device_context.h"

#include <mutex>
#include <unordered_map>

#include "platform/gdi/device_context_internal.h"
#include "platform/window/application.h"

namespace plat {
namespace gdi {
namespace {

// The mutex guards only the map and the key counter, not the contexts' own fields.
struct ContextTable {
    std::mutex mutex;
    std::unordered_map<uintptr_t, std::unique_ptr<DeviceContext>> contexts;
    // Keys rise by 4 before use, so the first handle is 0x20004, none is null, and the counter
    // only grows, so deleted keys are not handed out again.
    uintptr_t next = 0x20000;
};

ContextTable& Contexts()
{
    // Built on the first call and never destroyed, so the table stays usable while other static
    // objects are torn down at exit.
    static ContextTable* table = new ContextTable;  // lives to the end of the process
    return *table;
}

HDC AddContext(std::unique_ptr<DeviceContext> context)
{
    // Each handle is stored together with its looked-up object, so the first SelectObject of each
    // kind returns these stock handles.
    context->penHandle = GetStockPen(BLACK_PEN);
    context->pen = PenOf(context->penHandle);
    context->brushHandle = GetStockBrush(WHITE_BRUSH);
    context->brush = BrushOf(context->brushHandle);
    context->fontHandle = GetStockFont(DEFAULT_GUI_FONT);
    context->font = FontOf(context->fontHandle);
    context->bitmapHandle = DefaultBitmap();
    // Painter contexts draw on the caller's painter and need no image; others draw on this white
    // pixel until a bitmap is selected.
    if (context->type != DeviceContext::Type::Painter) {
        context->ownImage = QImage(1, 1, QImage::Format_RGB32);
        context->ownImage.fill(0xFFFFFFFF);
    }
    ContextTable& table = Contexts();
    std::lock_guard lock(table.mutex);
    table.next += 4;
    table.contexts.emplace(table.next, std::move(context));
    return reinterpret_cast<HDC>(table.next);
}

// Swaps in the new object and handle and returns the old handle; a handle that resolved to no
// object leaves the context unchanged and gives null.
template <typename Handle, typename Object>
Handle Replace(std::shared_ptr<Object>& current, Handle& currentHandle, std::shared_ptr<Object> next, Handle nextHandle)
{
    if (!next)
        return nullptr;
    Handle previous = currentHandle;
    current = std::move(next);
    currentHandle = nextHandle;
    return previous;
}

}  // namespace

QImage* DeviceContext::Image()
{
    if (type == Type::Painter)
        return nullptr;
    // The selected bitmap's image when there is one, otherwise the context's own image.
    return bitmap ? &bitmap->image : &ownImage;
}

QPainter* DeviceContext::Painter()
{
    if (type == Type::Painter)
        return externalPainter;
    // The painter is begun once and kept until EndPainter, so successive drawing calls share it;
    // if begin fails, null is returned and the next call tries again.
    if (!ownPainter) {
        ownPainter = std::make_unique<QPainter>();
        if (!ownPainter->begin(Image())) {
            ownPainter.reset();
            return nullptr;
        }
    }
    return ownPainter.get();
}

// Has to run before the image underneath is read, swapped or dropped; SourceBlock, SelectObject
// and DeleteDC each call it first.
void DeviceContext::EndPainter()
{
    if (ownPainter) {
        ownPainter->end();
        ownPainter.reset();
    }
}

DeviceContext* ContextOf(HDC dc)
{
    ContextTable& table = Contexts();
    std::lock_guard lock(table.mutex);
    // An unknown or already deleted handle finds nothing and gives null.
    auto found = table.contexts.find(reinterpret_cast<uintptr_t>(dc));
    return found == table.contexts.end() ? nullptr : found->second.get();
}

HDC CreatePainterDC(QPainter* painter)
{
    auto context = std::make_unique<DeviceContext>();
    context->type = DeviceContext::Type::Painter;
    context->externalPainter = painter;
    return AddContext(std::move(context));
}

HDC CreateMeasureDC()
{
    auto context = std::make_unique<DeviceContext>();
    context->type = DeviceContext::Type::Measure;
    return AddContext(std::move(context));
}

QImage* ImageOf(HDC dc)
{
    DeviceContext* context = ContextOf(dc);
    // Only memory contexts expose their image; a measure context's own image stays inside.
    return context && context->type == DeviceContext::Type::Memory ? context->Image() : nullptr;
}

QPainter* PainterOf(HDC dc)
{
    DeviceContext* context = ContextOf(dc);
    return context ? context->Painter() : nullptr;
}

QFont FontOfDC(HDC dc)
{
    DeviceContext* context = ContextOf(dc);
    // A context without a font object gives a default QFont.
    return context && context->font ? context->font->font : QFont();
}

}  // namespace gdi

using namespace gdi;

// The argument is not used; each call adds a new context with DeviceContext's default type.
HDC CreateCompatibleDC(HDC)
{
    return AddContext(std::make_unique<DeviceContext>());
}

bool DeleteDC(HDC dc)
{
    std::unique_ptr<DeviceContext> context;
    {
        ContextTable& table = Contexts();
        std::lock_guard lock(table.mutex);
        auto found = table.contexts.find(reinterpret_cast<uintptr_t>(dc));
        if (found == table.contexts.end())
            return false;
        // The context is taken out under the lock and cleaned up after it is released, so ending
        // its painter does not hold up the table.
        context = std::move(found->second);
        table.contexts.erase(found);
    }
    context->EndPainter();
    // The bitmap is freed to be selected into another context.
    if (context->bitmap)
        context->bitmap->selected = false;
    return true;
}

// The window is not used: each call makes a new measure context, which ReleaseDC deletes.
HDC GetDC(HWND)
{
    return CreateMeasureDC();
}

int ReleaseDC(HWND, HDC dc)
{
    return DeleteDC(dc) ? 1 : 0;
}

// For pens, brushes and fonts the previous handle is returned; an unknown context or handle gives
// null and changes nothing.
HPEN SelectObject(HDC dc, HPEN pen)
{
    DeviceContext* context = ContextOf(dc);
    return context ? Replace(context->pen, context->penHandle, PenOf(pen), pen) : nullptr;
}

HBRUSH SelectObject(HDC dc, HBRUSH brush)
{
    DeviceContext* context = ContextOf(dc);
    return context ? Replace(context->brush, context->brushHandle, BrushOf(brush), brush) : nullptr;
}

HFONT SelectObject(HDC dc, HFONT font)
{
    DeviceContext* context = ContextOf(dc);
    return context ? Replace(context->font, context->fontHandle, FontOf(font), font) : nullptr;
}

HBITMAP SelectObject(HDC dc, HBITMAP bitmap)
{
    DeviceContext* context = ContextOf(dc);
    // Bitmaps go only into memory contexts.
    if (!context || context->type != DeviceContext::Type::Memory)
        return nullptr;
    // Selecting the current bitmap again changes nothing and keeps the painter.
    if (bitmap == context->bitmapHandle)
        return bitmap;
    std::shared_ptr<Bitmap> next;
    // The default bitmap has no object, so next stays null.
    if (bitmap != DefaultBitmap()) {
        next = BitmapOf(bitmap);
        if (!next)
            return nullptr;
    }
    // A bitmap is drawn on by one context at a time, as on the system we stand in for.
    if (next && next->selected)
        return nullptr;
    // The painter is ended before the swap so it stops drawing on the old image.
    context->EndPainter();
    HBITMAP previous = context->bitmapHandle;
    if (context->bitmap)
        context->bitmap->selected = false;
    if (next)
        next->selected = true;
    // Selecting the default bitmap back makes the context draw on its own 1 x 1 image again.
    context->bitmap = std::move(next);
    context->bitmapHandle = bitmap;
    return previous;
}

HFONT GetCurrentFont(HDC dc)
{
    DeviceContext* context = ContextOf(dc);
    return context ? context->fontHandle : nullptr;
}

HBITMAP GetCurrentBitmap(HDC dc)
{
    DeviceContext* context = ContextOf(dc);
    return context ? context->bitmapHandle : nullptr;
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    DeviceContext* context = ContextOf(dc);
    if (!context)
        return CLR_INVALID;
    // Only the low 24 bits are kept, so 0x01FF0000 is stored as 0x00FF0000; the old colour is
    // returned, or CLR_INVALID for an unknown context.
    return std::exchange(context->textColor, color & 0xFFFFFF);
}

COLORREF GetTextColor(HDC dc)
{
    DeviceContext* context = ContextOf(dc);
    return context ? context->textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    DeviceContext* context = ContextOf(dc);
    if (!context)
        return CLR_INVALID;
    return std::exchange(context->backColor, color & 0xFFFFFF);
}

COLORREF GetBkColor(HDC dc)
{
    DeviceContext* context = ContextOf(dc);
    return context ? context->backColor : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode)
{
    DeviceContext* context = ContextOf(dc);
    // Any mode other than OPAQUE or TRANSPARENT is refused with 0, leaving the mode unchanged.
    if (!context || (mode != OPAQUE && mode != TRANSPARENT))
        return 0;
    return std::exchange(context->backMode, mode);
}

int GetBkMode(HDC dc)
{
    DeviceContext* context = ContextOf(dc);
    return context ? context->backMode : 0;
}

UINT SetTextAlign(HDC dc, UINT align)
{
    DeviceContext* context = ContextOf(dc);
    if (!context)
        return 0xFFFFFFFF;
    return std::exchange(context->textAlign, align);
}

int SetPolyFillMode(HDC dc, int mode)
{
    DeviceContext* context = ContextOf(dc);
    // Modes other than ALTERNATE and WINDING give 0 and change nothing.
    if (!context || (mode != ALTERNATE && mode != WINDING))
        return 0;
    return std::exchange(context->polyFillMode, mode);
}

bool MoveToEx(HDC dc, int x, int y, POINT* previous)
{
    DeviceContext* context = ContextOf(dc);
    if (!context)
        return false;
    // previous is optional; when given it receives the position before the move.
    if (previous)
        *previous = POINT{context->position.x(), context->position.y()};
    context->position = QPoint(x, y);
    return true;
}

bool GetCurrentPositionEx(HDC dc, POINT* position)
{
    DeviceContext* context = ContextOf(dc);
    if (!context || !position)
        return false;
    *position = POINT{context->position.x(), context->position.y()};
    return true;
}

int GetDeviceCaps(HDC dc, int index)
{
    DeviceContext* context = ContextOf(dc);
    if (!context)
        return 0;
    // A memory context's device is its bitmap; the others draw on the screen.
    const QImage* bitmap = context->type == DeviceContext::Type::Memory ? context->Image() : nullptr;
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return GetScreenDpi();
    case HORZRES:
        // A memory context reports its bitmap's size, which is 1 x 1 before a bitmap is selected;
        // other contexts report the screen size.
        return bitmap ? bitmap->width() : GetSystemMetrics(SM_CXSCREEN);
    case VERTRES:
        return bitmap ? bitmap->height() : GetSystemMetrics(SM_CYSCREEN);
    case BITSPIXEL:
        return 32;
    case RASTERCAPS:
        return 0x0001 | 0x0800;  // bit blits and stretched blits, no palette
    default:
        // Every other index gives 0.
        return 0;
    }
}

}  // namespace plat
