// System cursors as Qt cursor shapes on the widget under the mouse.
#include "platform/window/cursor.h"

#include <QCursor>

#include <array>

#include "platform/window/window_internal.h"

namespace plat {
namespace {

struct CursorShape {
    int id;
    Qt::CursorShape shape;
};

// Each cursor id maps to one Qt shape. LoadCursor accepts only the ids listed here, and
// GetWindowCursor maps a shape back through the same table, so an unlisted shape reads as no
// cursor.
constexpr std::array kShapes{
    CursorShape{IDC_ARROW, Qt::ArrowCursor},        CursorShape{IDC_IBEAM, Qt::IBeamCursor},
    CursorShape{IDC_WAIT, Qt::WaitCursor},          CursorShape{IDC_CROSS, Qt::CrossCursor},
    CursorShape{IDC_UPARROW, Qt::UpArrowCursor},    CursorShape{IDC_SIZENWSE, Qt::SizeFDiagCursor},
    CursorShape{IDC_SIZENESW, Qt::SizeBDiagCursor}, CursorShape{IDC_SIZEWE, Qt::SizeHorCursor},
    CursorShape{IDC_SIZENS, Qt::SizeVerCursor},     CursorShape{IDC_SIZEALL, Qt::SizeAllCursor},
    CursorShape{IDC_NO, Qt::ForbiddenCursor},       CursorShape{IDC_HAND, Qt::PointingHandCursor},
    CursorShape{IDC_APPSTARTING, Qt::BusyCursor},   CursorShape{IDC_HELP, Qt::WhatsThisCursor},
};

HCURSOR current = nullptr;

// A null cursor has id 0, which no entry holds, so it becomes Qt::BlankCursor and hides the
// pointer.
Qt::CursorShape ShapeOf(HCURSOR cursor)
{
    int id = GetCursorId(cursor);
    for (const CursorShape& entry : kShapes) {
        if (entry.id == id)
            return entry.shape;
    }
    return Qt::BlankCursor;
}

}  // namespace

// The handle is the id itself cast to a pointer, not an allocated object, so nothing needs freeing
// and GetCursorId gets the id back by casting; IDC_HAND, for example, gives the handle value
// 32649.
HCURSOR LoadCursor(int id)
{
    for (const CursorShape& entry : kShapes) {
        if (entry.id == id)
            return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(id));
    }
    return nullptr;
}

int GetCursorId(HCURSOR cursor)
{
    return static_cast<int>(reinterpret_cast<uintptr_t>(cursor));
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = current;
    current = cursor;
    // `current` changes even when no window is under the mouse, so GetCursor reports the request
    // even though nothing shows it yet.
    if (detail::Window* window = detail::Find(detail::CursorTarget()); window && window->widget)
        window->widget->setCursor(QCursor(ShapeOf(cursor)));
    return previous;
}

HCURSOR GetCursor()
{
    return current;
}

HCURSOR GetWindowCursor(HWND handle)
{
    detail::Window* window = detail::Find(handle);
    if (!window || !window->widget || !window->widget->testAttribute(Qt::WA_SetCursor))
        return nullptr;
    Qt::CursorShape shape = window->widget->cursor().shape();
    for (const CursorShape& entry : kShapes) {
        if (entry.shape == shape)
            return LoadCursor(entry.id);
    }
    return nullptr;
}

}  // namespace plat
