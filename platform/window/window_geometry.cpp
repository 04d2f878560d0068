// Geometry, visibility, styles, z-order, text and the tree of windows.
#include <QApplication>
#include <QWindow>

#include <algorithm>

#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/system_colors.h"
#include "platform/window/application.h"
#include "platform/window/input.h"
#include "platform/window/qt_text.h"
#include "platform/window/window_internal.h"

namespace plat {

// SetWindowPos compares insertAfter against these sentinels before it tries it as a window handle.
// HWND_TOP is null, which MoveWindow also passes, but MoveWindow sets SWP_NOZORDER so the value is
// never read.
const HWND HWND_TOP = nullptr;
const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

namespace detail {
namespace {

// Only the parent link decides this, so an owned pop-up still counts as top-level.
bool IsTopLevel(const Window& window)
{
    return window.parent == nullptr;
}

// Client position as WM_MOVE reports it: in the parent's client area, or on the screen.
QPoint ClientPosition(const Window& window)
{
    // Example: a top-level widget at screen (100,50) with WS_EX_CLIENTEDGE (inset 2) reports
    // (102,52). A child whose widget sits at (10,10) in a parent with inset 2, and whose own inset
    // is 1, reports (10-2+1, 10-2+1) = (9,9).
    int inset = ClientInset(window);
    if (IsTopLevel(window))
        return window.widget->geometry().topLeft() + QPoint(inset, inset);
    Window* parent = Find(window.parent);
    int parentInset = parent ? ClientInset(*parent) : 0;
    return window.widget->pos() - QPoint(parentInset, parentInset) + QPoint(inset, inset);
}

// Keeps a top-level window without a sizing frame at the size it was given.
void FixSizeUnlessSizable(Window& window)
{
    // setFixedSize pins both the minimum and the maximum to the current size, so the user cannot
    // drag the window larger or smaller.
    if (IsTopLevel(window) && !(window.style & WS_THICKFRAME))
        window.widget->setFixedSize(window.widget->size());
}

// Called when a window's inset changes by delta, so its children keep the same client coordinates.
// Example: inset 0 to 3 moves every child widget by (+3,+3).
void ShiftChildren(Window& window, int delta)
{
    if (delta == 0)
        return;
    for (HWND child : ChildWindows(window)) {
        if (Window* childWindow = Find(child))
            childWindow->widget->move(childWindow->widget->pos() + QPoint(delta, delta));
    }
}

}  // namespace

// Clamping here keeps later sums of position, size, inset and parent offsets inside int.
int BoundedCoordinate(int value)
{
    return std::clamp(value, -kMaxWindowExtent, kMaxWindowExtent);
}

int BoundedSize(int value)
{
    return std::clamp(value, 0, kMaxWindowExtent);
}

void RaiseTopLevel(QWidget* widget)
{
    // The offscreen platform has no stacking of windows to change (and says so on every call).
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        widget->raise();
}

// Each unit is one ring of pixels that PaintEdges draws: WS_BORDER counts only on a child, a
// client edge counts two rings, a static edge one. Example: a bordered child with WS_EX_CLIENTEDGE
// gives 3.
int InsetForStyle(uint32_t style, uint32_t exStyle)
{
    int inset = 0;
    if ((style & WS_CHILD) && (style & WS_BORDER))
        inset += 1;
    if (exStyle & WS_EX_CLIENTEDGE)
        inset += 2;
    if (exStyle & WS_EX_STATICEDGE)
        inset += 1;
    return inset;
}

int ClientInset(const Window& window)
{
    return InsetForStyle(window.style, window.exStyle);
}

// The inset is taken from both sides and each result floors at 0. Example: a 10x4 widget with
// inset 3 gives 4x0.
QSize ClientSize(const Window& window)
{
    if (!window.widget)
        return QSize(0, 0);
    int inset = ClientInset(window);
    QSize size = window.widget->size();
    return QSize(std::max(0, size.width() - 2 * inset), std::max(0, size.height() - 2 * inset));
}

QPoint ToClient(const Window& window, const QPoint& widgetPoint)
{
    int inset = ClientInset(window);
    return widgetPoint - QPoint(inset, inset);
}

void ReportGeometry(Window& window)
{
    if (!window.widget || window.destroying)
        return;
    // Copied out because the WM_SIZE procedure may destroy the window. The WM_MOVE send below uses
    // only locals.
    HWND handle = window.handle;
    QSize size = ClientSize(window);
    QPoint position = ClientPosition(window);
    WPARAM kind = SIZE_RESTORED;
    // Only top-level windows can be minimized or maximized, so every child reports SIZE_RESTORED.
    if (IsTopLevel(window) && window.widget->isMinimized())
        kind = SIZE_MINIMIZED;
    else if (IsTopLevel(window) && window.widget->isMaximized())
        kind = SIZE_MAXIMIZED;
    // A change of kind alone also counts as a size change, so minimizing reports even when the
    // client size stays the same. The first call always reports both size and position.
    bool sizeChanged = !window.sizeReported || size != window.reportedSize || kind != window.reportedSizeKind;
    bool positionChanged = !window.positionReported || position != window.reportedPosition;
    // The record is updated before sending, so a procedure that moves the window again from inside
    // WM_SIZE compares against the new values and is not told twice.
    window.sizeReported = true;
    window.positionReported = true;
    window.reportedSize = size;
    window.reportedSizeKind = kind;
    window.reportedPosition = position;
    if (sizeChanged)
        Send(handle, WM_SIZE, kind, MAKELPARAM(size.width(), size.height()));
    if (positionChanged)
        Send(handle, WM_MOVE, 0, MAKELPARAM(position.x(), position.y()));
}

Qt::WindowFlags TopLevelFlags(uint32_t style, uint32_t exStyle, bool owned)
{
    Qt::WindowFlags flags = (exStyle & WS_EX_TOOLWINDOW) ? Qt::Tool : Qt::Window;
    // A caption needs every bit of WS_CAPTION. Without one the window is frameless, and an owned
    // WS_POPUP also becomes a Qt::Tool.
    bool caption = (style & WS_CAPTION) == WS_CAPTION;
    if (!caption) {
        // Pop-ups of another window (lists, tips) stay out of the task bar.
        if ((style & WS_POPUP) && owned)
            flags = Qt::Tool;
        flags |= Qt::FramelessWindowHint;
    } else {
        // With CustomizeWindowHint, the title bar shows only the buttons added by the hints below.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (style & WS_SYSMENU)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & WS_MINIMIZEBOX)
            flags |= Qt::WindowMinimizeButtonHint;
        if (style & WS_MAXIMIZEBOX)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    if (exStyle & WS_EX_TOPMOST)
        flags |= Qt::WindowStaysOnTopHint;
    if (exStyle & WS_EX_NOACTIVATE)
        flags |= Qt::WindowDoesNotAcceptFocus;
    return flags;
}

void ApplyStyles(Window& window)
{
    QWidget* widget = window.widget;
    if (!widget)
        return;
    widget->setEnabled(!(window.style & WS_DISABLED));
    widget->setAcceptDrops((window.exStyle & WS_EX_ACCEPTFILES) != 0);
    // Labels without SS_NOTIFY let the mouse through to what lies below them.
    if (window.windowClass->builtin == BuiltinKind::Static)
        widget->setAttribute(Qt::WA_TransparentForMouseEvents, !(window.style & SS_NOTIFY));
    if (IsTopLevel(window)) {
        Qt::WindowFlags flags = TopLevelFlags(window.style, window.exStyle, window.owner != nullptr);
        // Flags are touched only when they differ. Qt hides a widget when its flags are set, so
        // the geometry is saved, put back, and the widget shown again if it was visible.
        if (flags != widget->windowFlags()) {
            bool visible = widget->isVisible();
            QRect geometry = widget->geometry();
            widget->setWindowFlags(flags);
            widget->setGeometry(geometry);
            if (visible)
                widget->show();
        }
        // A sizing frame lifts any fixed size left from an earlier non-sizable style. Limits from
        // WM_GETMINMAXINFO are applied by ApplySizeLimits.
        if (window.style & WS_THICKFRAME) {
            widget->setMinimumSize(0, 0);
            widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        } else {
            FixSizeUnlessSizable(window);
        }
    }
    int inset = ClientInset(window);
    // The last applied inset is kept as a widget property; reading it before it was ever set gives
    // 0. Children shift by the difference, e.g. 1 to 3 moves them by (+2,+2).
    int previous = widget->property("plat_inset").toInt();
    if (inset != previous) {
        widget->setProperty("plat_inset", inset);
        ShiftChildren(window, inset - previous);
        widget->update();
    }
}

// Edges are drawn from the outside in. Each ring shrinks r by one pixel, so the rings drawn match
// InsetForStyle's count in the same order.
void PaintEdges(const Window& window, QPainter& painter)
{
    QRect r = window.widget->rect();
    auto line = [&](int x1, int y1, int x2, int y2, int colorIndex) {
        painter.setPen(QPen(gdi::ToQColor(GetSysColor(colorIndex)), 1));
        painter.drawLine(x1, y1, x2, y2);
    };
    // Sunken edge: shadow on the top and left, light on the bottom and right.
    auto edge = [&](int outerTopLeft, int outerBottomRight) {
        line(r.left(), r.top(), r.right(), r.top(), outerTopLeft);
        line(r.left(), r.top(), r.left(), r.bottom(), outerTopLeft);
        line(r.left(), r.bottom(), r.right(), r.bottom(), outerBottomRight);
        line(r.right(), r.top(), r.right(), r.bottom(), outerBottomRight);
        r.adjust(1, 1, -1, -1);
    };
    painter.save();
    if ((window.style & WS_CHILD) && (window.style & WS_BORDER))
        edge(COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
    if (window.exStyle & WS_EX_CLIENTEDGE) {
        // A client edge is two sunken rings, the inner one darker and lighter than the outer.
        edge(COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
        edge(COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    }
    if (window.exStyle & WS_EX_STATICEDGE)
        edge(COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    painter.restore();
}

void ApplySizeLimits(Window& window)
{
    if (!IsTopLevel(window) || !window.widget)
        return;
    HWND handle = window.handle;
    MINMAXINFO limits{};
    // These defaults are what the procedure sees and may overwrite. The track-size maximum starts
    // at twice the screen size in each direction.
    RECT work = GetWorkArea();
    limits.maxSize = POINT{work.Width(), work.Height()};
    limits.maxPosition = POINT{0, 0};
    limits.minTrackSize = POINT{1, 1};
    limits.maxTrackSize = POINT{std::max(1, GetSystemMetrics(SM_CXSCREEN) * 2), std::max(1, GetSystemMetrics(SM_CYSCREEN) * 2)};
    Send(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // The procedure may have destroyed the window or dropped WS_THICKFRAME, so the record is
    // looked up again. Limits apply only to a sizable window.
    Window* again = Find(handle);
    if (!again || !(again->style & WS_THICKFRAME))
        return;
    QSize minimum(std::max(0, limits.minTrackSize.x), std::max(0, limits.minTrackSize.y));
    // Negative minimums become 0, and the maximum is clamped to 1..QWIDGETSIZE_MAX. expandedTo
    // below keeps the maximum from falling under the minimum.
    QSize maximum(std::clamp(limits.maxTrackSize.x, 1, QWIDGETSIZE_MAX), std::clamp(limits.maxTrackSize.y, 1, QWIDGETSIZE_MAX));
    again->widget->setMinimumSize(minimum);
    again->widget->setMaximumSize(maximum.expandedTo(minimum));
}

std::vector<HWND> ChildWindows(const Window& window)
{
    std::vector<HWND> result;
    if (!window.widget)
        return result;
    const QObjectList& children = window.widget->children();
    // Qt keeps widget children in stacking order, with the raised one last, so walking in reverse
    // yields the top child first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!(*it)->isWidgetType())
            continue;
        WindowWidget* backing = WidgetOf(static_cast<QWidget*>(*it));
        if (!backing || !backing->hwnd)
            continue;
        Window* child = Find(backing->hwnd);
        // Widgets with no live record, or whose record names another parent, are left out.
        if (child && child->parent == window.handle)
            result.push_back(child->handle);
    }
    return result;
}

}  // namespace detail

using namespace detail;

bool SetWindowText(HWND handle, std::u16string_view text)
{
    if (!Find(handle))
        return false;
    // Copied so the procedure receives a null-terminated buffer, which a string_view does not
    // promise.
    std::u16string terminated(text);
    return Send(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(terminated.c_str())) != 0;
}

std::u16string GetWindowText(HWND handle)
{
    if (!Find(handle))
        return {};
    // A negative length from the procedure counts as 0. The buffer has one extra slot for the
    // terminator, and its full size is passed as WPARAM.
    auto length = static_cast<size_t>(std::max<LRESULT>(0, Send(handle, WM_GETTEXTLENGTH, 0, 0)));
    std::u16string text(length + 1, u'\0');
    auto copied = static_cast<size_t>(std::max<LRESULT>(0, Send(handle, WM_GETTEXT, text.size(),
                                                                  reinterpret_cast<LPARAM>(text.data()))));
    // Trimmed to the smaller of the two counts, so a procedure claiming more than it announced
    // cannot lengthen the result.
    text.resize(std::min(copied, length));
    return text;
}

int GetWindowTextLength(HWND handle)
{
    return Find(handle) ? static_cast<int>(Send(handle, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

// The menu flag is ignored and only the layer's own edges are added. Example: (0,0,100,50) with a
// client edge becomes (-2,-2,102,52).
bool AdjustWindowRectEx(RECT* rect, uint32_t style, bool, uint32_t exStyle)
{
    if (!rect)
        return false;
    int inset = InsetForStyle(style, exStyle);
    rect->left -= inset;
    rect->top -= inset;
    rect->right += inset;
    rect->bottom += inset;
    return true;
}

bool GetWindowRect(HWND handle, RECT* rect)
{
    Window* window = Find(handle);
    if (!window || !rect)
        return false;
    // A top-level window's rectangle leaves out the title bar and frame that the desktop's window
    // manager draws around it: their size is the manager's and unknown until shown, so every
    // size and position of the layer is one of what the program itself draws in.
    QRect frame(window->widget->mapToGlobal(QPoint(0, 0)), window->widget->size());
    *rect = RECT{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
    return true;
}

// Client rectangles always start at (0,0), with the inset already removed from the size.
bool GetClientRect(HWND handle, RECT* rect)
{
    Window* window = Find(handle);
    if (!window || !rect)
        return false;
    QSize size = ClientSize(*window);
    *rect = RECT{0, 0, size.width(), size.height()};
    return true;
}

// The inset turns client coordinates into widget coordinates before Qt maps them to the screen.
bool ClientToScreen(HWND handle, POINT* point)
{
    Window* window = Find(handle);
    if (!window || !point)
        return false;
    int inset = ClientInset(*window);
    QPoint global = window->widget->mapToGlobal(
        QPoint(BoundedCoordinate(point->x) + inset, BoundedCoordinate(point->y) + inset));
    *point = POINT{global.x(), global.y()};
    return true;
}

bool ScreenToClient(HWND handle, POINT* point)
{
    Window* window = Find(handle);
    if (!window || !point)
        return false;
    QPoint local = ToClient(*window, window->widget->mapFromGlobal(
                                         QPoint(BoundedCoordinate(point->x), BoundedCoordinate(point->y))));
    *point = POINT{local.x(), local.y()};
    return true;
}

// A null from or to means the screen. Each point goes through screen coordinates, and both handles
// are checked before any point is changed.
bool MapWindowPoints(HWND from, HWND to, POINT* points, int count)
{
    if ((from && !Find(from)) || (to && !Find(to)) || (!points && count > 0))
        return false;
    for (int i = 0; i < count; ++i) {
        if (from)
            ClientToScreen(from, &points[i]);
        if (to)
            ScreenToClient(to, &points[i]);
    }
    return true;
}

bool SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    Window* window = Find(handle);
    // Only the UI thread may move widgets; calls from any other thread fail with false.
    if (!window || !IsUiThread())
        return false;
    QWidget* widget = window->widget;
    x = BoundedCoordinate(x);
    y = BoundedCoordinate(y);
    width = BoundedSize(width);
    height = BoundedSize(height);
    if (!(flags & SWP_NOZORDER)) {
        // Topmost status changes the style only of a top-level window. For a child it only raises
        // the window among its siblings.
        if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
            uint32_t exStyle = insertAfter == HWND_TOPMOST ? (window->exStyle | WS_EX_TOPMOST)
                                                           : (window->exStyle & ~WS_EX_TOPMOST);
            if (exStyle != window->exStyle && window->parent == nullptr) {
                window->exStyle = exStyle;
                ApplyStyles(*window);
            }
            window->parent ? widget->raise() : RaiseTopLevel(widget);
        } else if (insertAfter == HWND_TOP) {
            window->parent ? widget->raise() : RaiseTopLevel(widget);
        } else if (insertAfter == HWND_BOTTOM) {
            widget->lower();
        } else if (Window* above = Find(insertAfter);
                   above && above->widget && above->widget->parentWidget() == widget->parentWidget()) {
            widget->stackUnder(above->widget);
        }
    }
    // Geometry is skipped only when both SWP_NOMOVE and SWP_NOSIZE are set.
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
        // For a child, x and y are in the parent's client coordinates and are shifted by the
        // parent's inset. Width and height are the whole widget, its own edges included.
        if (window->parent) {
            Window* parent = Find(window->parent);
            int inset = parent ? ClientInset(*parent) : 0;
            QRect rect = widget->geometry();
            if (!(flags & SWP_NOMOVE))
                rect.moveTopLeft(QPoint(x + inset, y + inset));
            if (!(flags & SWP_NOSIZE))
                rect.setSize(QSize(width, height));
            if (rect != widget->geometry())
                widget->setGeometry(rect);
        } else {
            // For a top-level window, the position is that of the widget inside the window
            // manager's frame, matching GetWindowRect.
            if (!(flags & SWP_NOMOVE))
                widget->setGeometry(QRect(QPoint(x, y), widget->size()));
            if (!(flags & SWP_NOSIZE)) {
                QSize client(width, height);
                // A non-sizable window has its fixed size lifted so the resize can take place, and
                // FixSizeUnlessSizable pins the new size afterwards.
                if (!(window->style & WS_THICKFRAME)) {
                    widget->setMinimumSize(0, 0);
                    widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                } else {
                    // A sizable window asks its procedure for limits, which may destroy it. The
                    // resize that follows is still bound by those limits, so the result may differ
                    // from the request.
                    ApplySizeLimits(*window);
                    if ((window = Find(handle)) == nullptr)
                        return false;
                }
                widget->resize(client);
                FixSizeUnlessSizable(*window);
            }
        }
    }
    if (flags & SWP_SHOWWINDOW) {
        window->style |= WS_VISIBLE;
        // SWP_NOACTIVATE maps to Qt's show-without-activating attribute for this show.
        widget->setAttribute(Qt::WA_ShowWithoutActivating, (flags & SWP_NOACTIVATE) != 0);
        widget->show();
    } else if (flags & SWP_HIDEWINDOW) {
        window->style &= ~WS_VISIBLE;
        widget->hide();
    }
    // The record is looked up again before one report at the end, so a call that both moves and
    // sizes sends at most one WM_SIZE and one WM_MOVE.
    if ((window = Find(handle)) != nullptr)
        ReportGeometry(*window);
    return true;
}

bool MoveWindow(HWND handle, int x, int y, int width, int height, bool)
{
    // The repaint flag is ignored, and the stacking order is left untouched.
    return SetWindowPos(handle, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool ShowWindow(HWND handle, int command)
{
    Window* window = Find(handle);
    if (!window || !IsUiThread())
        return false;
    bool wasVisible = (window->style & WS_VISIBLE) != 0;
    bool show = command != SW_HIDE;
    // WM_SHOWWINDOW goes out only on a real change and not while the window is being destroyed. If
    // the procedure destroyed it, the previous visibility is still returned.
    if (show != wasVisible && !window->destroying) {
        Send(handle, WM_SHOWWINDOW, show ? 1 : 0, 0);
        if ((window = Find(handle)) == nullptr)
            return wasVisible;
    }
    QWidget* widget = window->widget;
    if (!show) {
        window->style &= ~WS_VISIBLE;
        widget->hide();
        return wasVisible;
    }
    window->style |= WS_VISIBLE;
    // A child only becomes shown. Maximize, minimize and restore commands affect top-level windows
    // only.
    if (window->parent) {
        widget->show();
    } else {
        // WS_EX_NOACTIVATE suppresses activation for every command. SW_SHOWMINNOACTIVE both
        // minimizes and avoids activation.
        bool noActivate = command == SW_SHOWNA || command == SW_SHOWNOACTIVATE || command == SW_SHOWMINNOACTIVE ||
                          (window->exStyle & WS_EX_NOACTIVATE);
        widget->setAttribute(Qt::WA_ShowWithoutActivating, noActivate);
        switch (command) {
        case SW_SHOWMAXIMIZED: widget->showMaximized(); break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE: widget->showMinimized(); break;
        case SW_RESTORE:
        case SW_SHOWNORMAL: widget->showNormal(); break;
        default: widget->show(); break;
        }
        if (!noActivate) {
            RaiseTopLevel(widget);
            widget->activateWindow();
        }
    }
    if ((window = Find(handle)) != nullptr)
        ReportGeometry(*window);
    return wasVisible;
}

bool IsWindowVisible(HWND handle)
{
    // Goes by the WS_VISIBLE bits of the window and each parent, not by Qt's visibility. Owners do
    // not count, and a parent that cannot be found gives false.
    for (Window* window = Find(handle); window; window = Find(window->parent)) {
        if (!(window->style & WS_VISIBLE))
            return false;
        if (!window->parent)
            return true;
    }
    return false;
}

bool IsIconic(HWND handle)
{
    Window* window = Find(handle);
    // Children are never reported as minimized or maximized.
    return window && !window->parent && window->widget->isMinimized();
}

bool IsZoomed(HWND handle)
{
    Window* window = Find(handle);
    return window && !window->parent && window->widget->isMaximized();
}

bool EnableWindow(HWND handle, bool enable)
{
    Window* window = Find(handle);
    if (!window)
        return false;
    // Returns the previous disabled state. The body runs only on a real change, which is when
    // wasDisabled equals enable.
    bool wasDisabled = (window->style & WS_DISABLED) != 0;
    if (wasDisabled == enable) {
        if (enable)
            window->style &= ~WS_DISABLED;
        else
            window->style |= WS_DISABLED;
        window->widget->setEnabled(enable);
        // Focus leaves a window, or any of its descendants, before WM_ENABLE tells the procedure
        // it was disabled.
        if (!enable && GetFocus() && (GetFocus() == handle || IsChild(handle, GetFocus())))
            SetFocus(nullptr);
        Send(handle, WM_ENABLE, enable ? 1 : 0, 0);
    }
    return wasDisabled;
}

bool IsWindowEnabled(HWND handle)
{
    Window* window = Find(handle);
    return window && !(window->style & WS_DISABLED);
}

HWND GetParent(HWND handle)
{
    Window* window = Find(handle);
    if (!window)
        return nullptr;
    // A top-level window reports its owner here, which may be null.
    return window->parent ? window->parent : window->owner;
}

HWND SetParent(HWND handle, HWND newParent)
{
    Window* window = Find(handle);
    Window* parent = Find(newParent);
    // Only a window that is already a child can move, and only to another live window that is
    // neither itself nor one of its descendants.
    if (!window || !parent || !window->parent || handle == newParent || IsChild(handle, newParent))
        return nullptr;
    // Nothing moves into or out of a tree being destroyed: the tree's widgets go together.
    if (window->destroying || parent->destroying)
        return nullptr;
    HWND previous = window->parent;
    Window* previousParent = Find(previous);
    // The client position is kept across the move. Example: pos (12,12) under a parent with inset
    // 2 is client (10,10); under a new parent with inset 3 it becomes (13,13).
    QPoint client = window->widget->pos() - QPoint(previousParent ? ClientInset(*previousParent) : 0,
                                                   previousParent ? ClientInset(*previousParent) : 0);
    window->parent = newParent;
    window->widget->setParent(parent->widget);
    int inset = ClientInset(*parent);
    window->widget->move(client + QPoint(inset, inset));
    // Qt hides a widget whose parent changes, so it is shown again when its style says visible.
    if (window->style & WS_VISIBLE)
        window->widget->show();
    return previous;
}

HWND GetAncestor(HWND handle, UINT relation)
{
    Window* window = Find(handle);
    if (!window)
        return nullptr;
    switch (relation) {
    case GA_PARENT: return window->parent;
    case GA_ROOT:
        while (window->parent)
            window = Find(window->parent);
        return window->handle;
    case GA_ROOTOWNER:
        // GA_ROOTOWNER follows the parent link first and the owner link only at a top-level
        // window.
        while (window->parent || window->owner)
            window = Find(window->parent ? window->parent : window->owner);
        return window->handle;
    default: return nullptr;
    }
}

HWND GetWindow(HWND handle, UINT relation)
{
    Window* window = Find(handle);
    if (!window)
        return nullptr;
    if (relation == GW_CHILD) {
        std::vector<HWND> children = ChildWindows(*window);
        return children.empty() ? nullptr : children.front();
    }
    if (relation == GW_OWNER)
        return window->owner;
    std::vector<HWND> siblings;
    // Children are listed top first, while top-level siblings follow the order of AllWindows,
    // oldest first.
    if (Window* parent = Find(window->parent)) {
        siblings = ChildWindows(*parent);
    } else {
        for (HWND other : AllWindows()) {
            if (Window* candidate = Find(other); candidate && !candidate->parent)
                siblings.push_back(other);
        }
    }
    auto at = std::find(siblings.begin(), siblings.end(), handle);
    switch (relation) {
    case GW_HWNDFIRST: return siblings.empty() ? nullptr : siblings.front();
    case GW_HWNDLAST: return siblings.empty() ? nullptr : siblings.back();
    // A handle missing from the list has no next or previous window.
    case GW_HWNDNEXT: return (at == siblings.end() || at + 1 == siblings.end()) ? nullptr : *(at + 1);
    case GW_HWNDPREV: return (at == siblings.end() || at == siblings.begin()) ? nullptr : *(at - 1);
    default: return nullptr;
    }
}

HWND GetDlgItem(HWND parent, int id)
{
    Window* window = Find(parent);
    if (!window)
        return nullptr;
    // When several children share an id, the topmost one wins.
    for (HWND child : ChildWindows(*window)) {
        if (Find(child)->id == id)
            return child;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND handle)
{
    Window* window = Find(handle);
    // A top-level window always reports 0, whatever its id field holds.
    return window && window->parent ? static_cast<int>(window->id) : 0;
}

bool IsChild(HWND parent, HWND handle)
{
    Window* window = Find(handle);
    // Only the parent chain is followed, never owners, and a window is not its own child.
    while (window && window->parent) {
        if (window->parent == parent)
            return true;
        window = Find(window->parent);
    }
    return false;
}

HWND WindowFromPoint(POINT point)
{
    // The point is in screen coordinates. The deepest widget found there is walked up to the
    // nearest one backed by a live window, so a control's inner Qt widgets resolve to the control.
    QWidget* widget = QApplication::widgetAt(QPoint(point.x, point.y));
    for (; widget; widget = widget->parentWidget()) {
        if (WindowWidget* backing = WidgetOf(widget); backing && backing->hwnd && Find(backing->hwnd))
            return backing->hwnd;
    }
    return nullptr;
}

}  // namespace plat
