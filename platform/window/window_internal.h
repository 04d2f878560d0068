// The records behind window handles and the widgets that back them (private to the layer; uses Qt).
#pragma once

#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/message_loop.h"
#include "platform/window/window.h"

namespace plat::detail {

// Classes that the layer implements itself; every other class is the program's.
enum class BuiltinKind { None, Edit, Static, Tooltip, RichEdit };

struct WindowClassRecord {
    WindowClass info;
    BuiltinKind builtin = BuiltinKind::None;
    int windowCount = 0;
};

class WindowWidget;

// A paint event being turned into WM_PAINT.
struct PaintState {
    QPainter* painter = nullptr;
    QRect update;  // client coordinates
    HDC dc = nullptr;
};

struct Window {
    HWND handle = nullptr;
    WindowClassRecord* windowClass = nullptr;
    WindowWidget* backing = nullptr;
    QPointer<QWidget> widget;
    WNDPROC procedure = nullptr;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    intptr_t id = 0;
    intptr_t userData = 0;
    std::vector<intptr_t> extra;
    std::u16string text;
    HWND parent = nullptr;  // of a child
    HWND owner = nullptr;   // of a top-level window
    HFONT font = nullptr;   // WM_SETFONT
    HCURSOR cursor = nullptr;
    HWND tooltip = nullptr;  // the tooltip control that has a tool for this window
    std::shared_ptr<void> builtinState;

    bool destroying = false;
    bool geometryHeld = false;  // a kHeldGeometryMessage waits in the queue
    bool sizeReported = false;
    bool positionReported = false;
    QSize reportedSize;
    WPARAM reportedSizeKind = SIZE_RESTORED;  // minimising keeps the size but is reported too
    QPoint reportedPosition;
    PaintState* paint = nullptr;
    int procedureCalls = 0;  // calls of the window's procedure in progress
};

// Counts a procedure call in progress on a window (null: none) for as long as it lives, so that
// the record and widget of a window destroyed meanwhile are freed only afterwards, even when the
// call throws.
class ProcedureCallScope {
public:
    explicit ProcedureCallScope(Window* window) : window_(window)
    {
        if (window_)
            ++window_->procedureCalls;
    }
    ~ProcedureCallScope()
    {
        if (window_)
            --window_->procedureCalls;
    }
    ProcedureCallScope(const ProcedureCallScope&) = delete;
    ProcedureCallScope& operator=(const ProcedureCallScope&) = delete;

private:
    Window* window_;
};

// The live window of a handle, or null (UI thread).
Window* Find(HWND handle);
// Adds a new window to the table and gives it its handle; removes one (to free it later).
HWND AddWindow(std::unique_ptr<Window> window);
std::unique_ptr<Window> RemoveWindow(HWND handle);
// Every live window, oldest first.
std::vector<HWND> AllWindows();
// Whether a handle is live (any thread).
bool IsLive(HWND handle);
WindowClassRecord* FindClass(std::u16string_view name);
void RegisterBuiltinClasses();

// Calls the window's procedure, keeping the record alive while it runs.
LRESULT CallProcedure(Window& window, UINT message, WPARAM wParam, LPARAM lParam);
// Sends a message by handle (0 when the window is gone).
LRESULT Send(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

// Runs a function on the UI thread while the calling thread waits; when the message queue stops
// before it ran (or has stopped), it does not run.
void RunOnUiThreadAndWait(const std::function<void()>& function);

// Offers a message to the pre-translate hook and dispatches it unless the hook takes it. Returns
// false when the hook took it. The two messages of the layer below are carried out here instead.
bool DeliverQueued(MSG& message, LRESULT* result = nullptr);

// The user's input that arrived while a pump held it and waits in the posted queue: a drop
// (wParam: its HDROP, freed once its WM_DROPFILES has been dispatched) and a new size or place
// of a top-level window (reported then with its size at that time). Never reach a procedure.
inline constexpr UINT kHeldDropMessage = 0x03E0;
inline constexpr UINT kHeldGeometryMessage = 0x03E1;

// The farthest window coordinate and the largest window size the layer keeps, Qt's own limit of
// a widget's size: a position plus a size, an inset and the offsets of a few parents stay far
// inside int. Coordinates and sizes given to the layer are clamped to them.
constexpr int kMaxWindowExtent = QWIDGETSIZE_MAX;
int BoundedCoordinate(int value);  // -kMaxWindowExtent .. kMaxWindowExtent
int BoundedSize(int value);        // 0 .. kMaxWindowExtent

// Pixels between the widget's edge and the client area (borders and edges).
int ClientInset(const Window& window);
int InsetForStyle(uint32_t style, uint32_t exStyle);
QSize ClientSize(const Window& window);
// Sends WM_SIZE and WM_MOVE for a change of the client size or position since the last report.
void ReportGeometry(Window& window);
// Brings a top-level widget to the front (where the platform can).
void RaiseTopLevel(QWidget* widget);
// Qt window flags for a top-level window's styles.
Qt::WindowFlags TopLevelFlags(uint32_t style, uint32_t exStyle, bool owned);
void ApplyStyles(Window& window);
// Asks a top-level window for its size limits (WM_GETMINMAXINFO) and applies them to a sizable
// one.
void ApplySizeLimits(Window& window);
// Paints the non-client edges of a window with a painter on its widget.
void PaintEdges(const Window& window, QPainter& painter);

// Handles of the window tree: the live windows among a window's child widgets, top first.
std::vector<HWND> ChildWindows(const Window& window);
std::vector<HWND> OwnedWindows(HWND owner);

// Window destruction bookkeeping: widgets and records are freed once nothing runs in them.
void CollectDestroyed();
// Records of destroyed windows still waiting for a procedure call to return.
size_t PendingDestroyedRecords();
void DestroyAllWindows();

// Focus and state tracking by the input side.
void FocusChangedByQt(HWND gained, HWND lost);
void ForgetWindowInput(HWND handle);
void RecordMouseInput(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint& globalPosition);
void RecordKeyInput(int virtualKey, bool down, Qt::KeyboardModifiers modifiers);
void SetCursorTarget(HWND handle);
void ActivationChangedByQt(HWND handle, bool active);
void KillWindowTimers(HWND handle);
HWND CaptureWindow();
// The window whose cursor SetCursor sets: the capture window, else the one under the mouse.
HWND CursorTarget();

// A dropped-files record for WM_DROPFILES (freed by DragFinish).
HDROP CreateDrop(std::vector<std::u16string> files, POINT point, bool inClient);
// Asks every top-level window whether the session may end (WM_QUERYENDSESSION).
bool QueryEndSession();

// Start-up and shutdown of the parts of the windowing side.
void StartMessageLoop();
void StopMessageLoop();
void StartInputTracking();
void StopInputTracking();
void StopTimers();

// Position of the mouse in a window's client coordinates, from widget coordinates.
QPoint ToClient(const Window& window, const QPoint& widgetPoint);

// The widget behind a window, with the state of the Qt event being turned into messages.
class WindowWidget {
public:
    explicit WindowWidget(HWND handle) : hwnd(handle) {}
    virtual ~WindowWidget() = default;
    virtual QWidget* Widget() = 0;
    // Qt's own handling of an event (the widget class's base event function).
    virtual bool BaseEvent(QEvent* event) = 0;

    // Lets Qt handle the event being translated, when `message` is the message made from it.
    // Built-in controls call this from their default processing.
    void RunDefault(UINT message);

    HWND hwnd;                     // null once the window is destroyed
    int eventsInProgress = 0;      // Qt events being handled on this widget
    QEvent* currentEvent = nullptr;
    UINT currentMessage = 0;
    bool defaultRan = false;
};

WindowWidget* WidgetOf(QWidget* widget);
// Turns a Qt event on a window's widget into messages; returns what QWidget::event would.
bool HandleWidgetEvent(WindowWidget& widget, QEvent* event);
// Makes the widget for a new window.
WindowWidget* CreateWidget(Window& window, QWidget* parent, Qt::WindowFlags flags);

}  // namespace plat::detail
