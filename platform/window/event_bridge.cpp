// Qt events on a window's widget turned into the window's messages: the one place of the mapping.
#include <QApplication>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QUrl>
#include <QWheelEvent>

#include "platform/gdi/device_context.h"
#include "platform/window/builtin_controls.h"
#include "platform/window/drop_files.h"
#include "platform/window/input.h"
#include "platform/window/key_map.h"
#include "platform/window/keys.h"
#include "platform/window/paint_in_progress.h"
#include "platform/window/qt_text.h"
#include "platform/window/window_internal.h"

namespace plat::detail {
namespace {

// Marks the Qt event that a message is being made from, so that a built-in control's default
// processing can hand it back to Qt.
class EventScope {
public:
    EventScope(WindowWidget& widget, QEvent* event, UINT message)
        : widget_(widget), event_(widget.currentEvent), message_(widget.currentMessage), ran_(widget.defaultRan)
    {
        widget.currentEvent = event;
        widget.currentMessage = message;
        widget.defaultRan = false;
    }
    ~EventScope()
    {
        widget_.currentEvent = event_;
        widget_.currentMessage = message_;
        widget_.defaultRan = ran_;
    }

private:
    WindowWidget& widget_;
    QEvent* event_;
    UINT message_;
    bool ran_;
};

WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        keys |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

UINT ButtonMessage(Qt::MouseButton button, QEvent::Type type, bool doubleClicks)
{
    UINT down = 0;
    switch (button) {
    case Qt::LeftButton: down = WM_LBUTTONDOWN; break;
    case Qt::RightButton: down = WM_RBUTTONDOWN; break;
    case Qt::MiddleButton: down = WM_MBUTTONDOWN; break;
    default: return 0;
    }
    switch (type) {
    case QEvent::MouseButtonPress: return down;
    case QEvent::MouseButtonRelease: return down + 1;
    case QEvent::MouseButtonDblClick: return doubleClicks ? down + 2 : down;
    default: return 0;
    }
}

// Mouse messages go to the capture window when there is one, else to the window under the mouse.
HWND MouseTarget(HWND own, const QPoint& global, QPoint* client)
{
    HWND capture = CaptureWindow();
    HWND target = capture && Find(capture) ? capture : own;
    Window* window = Find(target);
    *client = ToClient(*window, window->widget->mapFromGlobal(global));
    return target;
}

bool HandleMouse(WindowWidget& widget, QMouseEvent* event)
{
    HWND own = widget.hwnd;
    QPoint global = event->globalPosition().toPoint();
    if (!event->spontaneous())
        RecordMouseInput(event->buttons(), event->modifiers(), global);
    QPoint client;
    HWND target = MouseTarget(own, global, &client);
    Window* window = Find(target);
    UINT message = event->type() == QEvent::MouseMove
                       ? WM_MOUSEMOVE
                       : ButtonMessage(event->button(), event->type(),
                                       (window->windowClass->info.style & CS_DBLCLKS) != 0);
    event->accept();
    if (!message)
        return true;
    if (!CaptureWindow() && (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN ||
                             message == WM_MBUTTONDOWN)) {
        SetCursorTarget(target);
        Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, message));
        if (!Find(target))
            return true;
    }
    MSG msg;
    msg.hwnd = target;
    msg.message = message;
    msg.wParam = MouseKeys(event->buttons(), event->modifiers());
    msg.lParam = MAKELPARAM(client.x(), client.y());
    msg.pt = POINT{global.x(), global.y()};
    if (target == own) {
        EventScope scope(widget, event, message);
        DeliverQueued(msg);
    } else {
        DeliverQueued(msg);
    }
    // Whatever Qt's own handling said, the event must not travel on to the parent widget: the
    // parent hears of it only through DefWindowProc, as on the system we stand in for.
    event->accept();
    return true;
}

bool HandleWheel(WindowWidget& widget, QWheelEvent* event)
{
    QPoint global = event->globalPosition().toPoint();
    if (!event->spontaneous())
        RecordMouseInput(event->buttons(), event->modifiers(), global);
    event->accept();
    int delta = event->angleDelta().y();
    if (delta == 0)
        return true;
    QPoint client;
    HWND target = MouseTarget(widget.hwnd, global, &client);
    MSG msg;
    msg.hwnd = target;
    msg.message = WM_MOUSEWHEEL;
    msg.wParam = MAKEWPARAM(static_cast<int>(MouseKeys(event->buttons(), event->modifiers())), delta);
    msg.lParam = MAKELPARAM(global.x(), global.y());
    msg.pt = POINT{global.x(), global.y()};
    {
        EventScope scope(widget, event, WM_MOUSEWHEEL);
        DeliverQueued(msg);
    }
    event->accept();
    return true;
}

bool HandleKey(WindowWidget& widget, QKeyEvent* event)
{
    HWND own = widget.hwnd;
    bool down = event->type() == QEvent::KeyPress;
    int virtualKey = VirtualKeyFromQt(event->key(), event->modifiers());
    if (!event->spontaneous())
        RecordKeyInput(virtualKey, down, event->modifiers());
    event->accept();
    bool alt = (event->modifiers() & Qt::AltModifier) || virtualKey == VK_MENU;
    constexpr int kF10 = VK_F1 + 9;  // F10 opens the menu bar: a system key
    UINT message = down ? ((alt || virtualKey == kF10) ? WM_SYSKEYDOWN : WM_KEYDOWN)
                        : (alt ? WM_SYSKEYUP : WM_KEYUP);
    uint32_t flags = 1u | ((event->nativeScanCode() & 0xFF) << 16);
    if (!down)
        flags |= (1u << 30) | (1u << 31);
    else if (event->isAutoRepeat())
        flags |= 1u << 30;
    MSG msg;
    msg.hwnd = own;
    msg.message = message;
    msg.wParam = static_cast<WPARAM>(virtualKey);
    msg.lParam = static_cast<LPARAM>(flags);
    bool dispatched = false;
    {
        EventScope scope(widget, event, message);
        dispatched = DeliverQueued(msg);
    }
    event->accept();
    if (!down || !dispatched)
        return true;
    // What TranslateMessage would post: the characters the key typed (Delete types none).
    QString text = event->text();
    for (QChar character : text) {
        if (character.unicode() == 0x7F || !Find(own))
            continue;
        MSG typed = msg;
        typed.message = alt ? WM_SYSCHAR : WM_CHAR;
        typed.wParam = character.unicode();
        EventScope scope(widget, event, typed.message);
        DeliverQueued(typed);
    }
    event->accept();
    return true;
}

bool HandleInputMethod(WindowWidget& widget, QInputMethodEvent* event)
{
    // Text committed by an input method arrives as characters, as typed text would; the text
    // still being composed is Qt's to show.
    HWND own = widget.hwnd;
    for (QChar character : event->commitString()) {
        if (!Find(own))
            break;
        // Committed text comes past Qt's holding of input: in held work it waits as keys do.
        if (IsInputHeld()) {
            PostMessage(own, WM_CHAR, character.unicode(), 1);
            continue;
        }
        MSG typed;
        typed.hwnd = own;
        typed.message = WM_CHAR;
        typed.wParam = character.unicode();
        typed.lParam = 1;
        EventScope scope(widget, event, WM_CHAR);
        DeliverQueued(typed);
    }
    if (Find(own)) {
        QInputMethodEvent composing(event->preeditString(), event->attributes());
        widget.BaseEvent(&composing);
    }
    event->accept();
    return true;
}

bool HandleFocus(WindowWidget& widget, QFocusEvent* event)
{
    HWND own = widget.hwnd;
    if (event->type() == QEvent::FocusIn) {
        FocusChangedByQt(own, nullptr);
    } else if (event->reason() != Qt::PopupFocusReason) {
        HWND gained = nullptr;
        if (QWidget* next = QApplication::focusWidget(); next && event->reason() != Qt::ActiveWindowFocusReason) {
            if (WindowWidget* backing = WidgetOf(next))
                gained = backing->hwnd;
        }
        FocusChangedByQt(gained, own);
    }
    return Find(own) ? widget.BaseEvent(event) : true;
}

bool HandlePaint(WindowWidget& widget, Window& window, QPaintEvent* event)
{
    HWND own = window.handle;
    PaintInProgress painting;
    if (window.windowClass->builtin == BuiltinKind::Edit) {
        PrepareEditPaint(window);
        widget.BaseEvent(event);
        if (Window* again = Find(own)) {
            QPainter painter(again->widget);
            PaintEdges(*again, painter);
        }
        return true;
    }
    QPainter painter(window.widget);
    PaintEdges(window, painter);
    int inset = ClientInset(window);
    QRect client(QPoint(0, 0), ClientSize(window));
    painter.translate(inset, inset);
    painter.setClipRect(client, Qt::IntersectClip);
    PaintState state;
    state.painter = &painter;
    state.update = event->rect().translated(-inset, -inset).intersected(client);
    PaintState* outer = window.paint;
    window.paint = &state;
    Send(own, WM_PAINT, 0, 0);
    if (Window* again = Find(own))
        again->paint = outer;
    if (state.dc)
        DeleteDC(state.dc);
    return true;
}

std::vector<std::u16string> LocalFiles(const QMimeData* data)
{
    std::vector<std::u16string> paths;
    if (data && data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile())
                paths.push_back(ToU16(url.toLocalFile()));
        }
    }
    return paths;
}

// The files of the drag in progress as they were read when it entered or moved. On X11 a source
// may no longer hand its data over once it has sent the drop, though it was told the drop was
// taken; the drag's data cannot change on the way, so the drop takes the files read before.
struct DragFiles {
    const QMimeData* data = nullptr;
    std::vector<std::u16string> paths;
};

DragFiles& CurrentDragFiles()
{
    static DragFiles files;
    return files;
}

std::vector<std::u16string> FilesOfDrag(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    std::vector<std::u16string> paths = LocalFiles(data);
    DragFiles& seen = CurrentDragFiles();
    if (event->type() == QEvent::DragEnter || (event->type() == QEvent::DragMove && !paths.empty())) {
        seen = DragFiles{data, paths};
    } else if (event->type() == QEvent::Drop) {
        if (paths.empty() && seen.data == data)
            paths = std::move(seen.paths);
        seen = DragFiles{};
    }
    return paths;
}

bool HandleDrag(Window& window, QDropEvent* event)
{
    std::vector<std::u16string> paths = FilesOfDrag(event);
    // A drop is always taken as a copy: a source told "move" may delete or move the user's log
    // once the drop is done. A source that offers no copy is refused.
    if (!(window.exStyle & WS_EX_ACCEPTFILES) || paths.empty() || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return true;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (event->type() != QEvent::Drop)
        return true;
    QPoint client = ToClient(window, event->position().toPoint());
    QSize size = ClientSize(window);
    bool inside = client.x() >= 0 && client.y() >= 0 && client.x() < size.width() && client.y() < size.height();
    HDROP drop = CreateDrop(std::move(paths), POINT{client.x(), client.y()}, inside);
    // A drop in the middle of work waits for it like a click (the posted message frees it).
    if (IsInputHeld()) {
        if (!PostMessage(window.handle, kHeldDropMessage, reinterpret_cast<WPARAM>(drop), 0))
            DragFinish(drop);
        return true;
    }
    MSG msg;
    msg.hwnd = window.handle;
    msg.message = WM_DROPFILES;
    msg.wParam = reinterpret_cast<WPARAM>(drop);
    DeliverQueued(msg);
    // The record lives for this message only: freed here whether a handler finished it, took the
    // message without finishing it, or nothing handled it at all (freeing twice is harmless).
    DragFinish(drop);
    return true;
}

}  // namespace

bool HandleWidgetEvent(WindowWidget& widget, QEvent* event)
{
    struct EventInProgress {
        WindowWidget& widget;
        explicit EventInProgress(WindowWidget& w) : widget(w) { ++widget.eventsInProgress; }
        ~EventInProgress() { --widget.eventsInProgress; }
    } inProgress(widget);

    Window* window = Find(widget.hwnd);
    if (!window || window->destroying) {
        // A destroyed window's widget waiting to be deleted: input goes nowhere.
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::Close:
            event->ignore();
            return true;
        default:
            return widget.BaseEvent(event);
        }
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        HideToolTipOf(window->handle);
        return HandleMouse(widget, static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return HandleMouse(widget, static_cast<QMouseEvent*>(event));
    case QEvent::Leave:
        HideToolTipOf(window->handle);
        return widget.BaseEvent(event);
    case QEvent::Wheel:
        return HandleWheel(widget, static_cast<QWheelEvent*>(event));
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return HandleKey(widget, static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        return HandleInputMethod(widget, static_cast<QInputMethodEvent*>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        return HandleFocus(widget, static_cast<QFocusEvent*>(event));
    case QEvent::Paint:
        return HandlePaint(widget, *window, static_cast<QPaintEvent*>(event));
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange: {
        HWND own = window->handle;
        bool result = widget.BaseEvent(event);
        Window* again = Find(own);
        if (!again)
            return result;
        // The user resizing the window in the middle of work: its layout would run inside the
        // layout under way, which then finishes with the size it read before. The program's own
        // moves report their geometry themselves.
        if (!again->parent && IsInputHeld()) {
            if (!again->geometryHeld)
                again->geometryHeld = PostMessage(own, kHeldGeometryMessage, 0, 0);
        } else {
            ReportGeometry(*again);
        }
        return result;
    }
    case QEvent::Close:
        // The window manager's close button: the program decides through WM_CLOSE.
        event->ignore();
        Send(window->handle, WM_CLOSE, 0, 0);
        return true;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: {
        HWND own = window->handle;
        bool result = widget.BaseEvent(event);
        if (Window* again = Find(own); again && !again->parent)
            ActivationChangedByQt(own, event->type() == QEvent::WindowActivate);
        return result;
    }
    case QEvent::ToolTip:
        // A window without a tool shows no tip, not its parent's.
        ShowToolTipFor(*window, static_cast<QHelpEvent*>(event));
        event->accept();
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return HandleDrag(*window, static_cast<QDropEvent*>(event));
    default:
        return widget.BaseEvent(event);
    }
}

}  // namespace plat::detail
