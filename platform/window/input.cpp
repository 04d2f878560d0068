// Focus, capture, activation, key state and cursor position as the layer tracks them.
#include "platform/window/input.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <array>
#include <atomic>

#include "platform/window/application.h"
#include "platform/window/key_map.h"
#include "platform/window/keys.h"
#include "platform/window/window_internal.h"

namespace plat {
namespace detail {
namespace {

HWND focusWindow = nullptr;
// The window that has heard WM_SETFOCUS and not yet WM_KILLFOCUS. It differs from focusWindow
// while the focus moves: a WM_KILLFOCUS handler may destroy the window about to get the focus,
// or move the focus elsewhere, before that window has heard of it.
HWND focusTold = nullptr;
HWND captureWindow = nullptr;
HWND activeWindow = nullptr;
HWND cursorTarget = nullptr;

// Bit 7: down; bit 0: toggled on (Caps Lock and the like). Any thread may read them.
std::array<std::atomic<uint8_t>, 256> keyStates{};
std::atomic<int> cursorX{0};
std::atomic<int> cursorY{0};

void SetKey(int virtualKey, bool down)
{
    if (virtualKey <= 0 || virtualKey > 255)
        return;
    auto& state = keyStates[static_cast<size_t>(virtualKey)];
    uint8_t value = state.load();
    bool wasDown = (value & 0x80) != 0;
    if (down && !wasDown)
        value ^= 1;  // toggle keys change on each press
    value = down ? (value | 0x80) : (value & 0x7F);
    state = value;
}

// The generic modifier keys and their left-hand variants follow the event's modifiers.
void SyncModifiers(Qt::KeyboardModifiers modifiers, int except)
{
    struct Modifier {
        Qt::KeyboardModifier flag;
        int generic;
        int left;
    };
    static constexpr Modifier kModifiers[] = {{Qt::ShiftModifier, VK_SHIFT, VK_LSHIFT},
                                              {Qt::ControlModifier, VK_CONTROL, VK_LCONTROL},
                                              {Qt::AltModifier, VK_MENU, VK_LMENU}};
    for (const Modifier& modifier : kModifiers) {
        if (modifier.generic == except)
            continue;
        bool down = (modifiers & modifier.flag) != 0;
        if (((keyStates[static_cast<size_t>(modifier.generic)].load() & 0x80) != 0) != down) {
            SetKey(modifier.generic, down);
            SetKey(modifier.left, down);
        }
    }
}

bool OnRealDisplay()
{
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

// Real input reaches the Qt window once before it reaches any widget; the layer records it
// there, so that keys typed into message boxes and releases outside the windows count too.
class InputRecorder : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWindowType())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            RecordKeyInput(VirtualKeyFromQt(key->key(), key->modifiers()), event->type() == QEvent::KeyPress,
                           key->modifiers());
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            RecordMouseInput(mouse->buttons(), mouse->modifiers(), mouse->globalPosition().toPoint());
            break;
        }
        default:
            break;
        }
        return false;
    }
};

InputRecorder* recorder = nullptr;

void ChangeFocus(HWND next, bool moveQtFocus)
{
    HWND previous = focusWindow;
    if (previous == next)
        return;
    focusWindow = next;
    if (previous && previous == focusTold) {
        focusTold = nullptr;
        if (Find(previous))
            Send(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(next), 0);
    }
    if (focusWindow != next)
        return;  // a handler moved the focus on
    if (Window* window = Find(next)) {
        if (moveQtFocus && window->widget)
            window->widget->setFocus(Qt::OtherFocusReason);
        focusTold = next;
        Send(next, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    } else if (moveQtFocus) {
        if (QWidget* focused = QApplication::focusWidget(); focused && WidgetOf(focused))
            focused->clearFocus();
    }
}

}  // namespace

void RecordKeyInput(int virtualKey, bool down, Qt::KeyboardModifiers modifiers)
{
    SetKey(virtualKey, down);
    if (virtualKey == VK_SHIFT)
        SetKey(VK_LSHIFT, down);
    else if (virtualKey == VK_CONTROL)
        SetKey(VK_LCONTROL, down);
    else if (virtualKey == VK_MENU)
        SetKey(VK_LMENU, down);
    SyncModifiers(modifiers, virtualKey);
}

void RecordMouseInput(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint& globalPosition)
{
    SetKey(VK_LBUTTON, (buttons & Qt::LeftButton) != 0);
    SetKey(VK_RBUTTON, (buttons & Qt::RightButton) != 0);
    SetKey(VK_MBUTTON, (buttons & Qt::MiddleButton) != 0);
    RecordMouseButtons((buttons & Qt::LeftButton) != 0, (buttons & Qt::RightButton) != 0,
                       (buttons & Qt::MiddleButton) != 0);
    SyncModifiers(modifiers, 0);
    cursorX = globalPosition.x();
    cursorY = globalPosition.y();
}

void FocusChangedByQt(HWND gained, HWND lost)
{
    if (gained) {
        if (focusWindow != gained)
            ChangeFocus(gained, false);
    } else if (lost && focusWindow == lost) {
        ChangeFocus(nullptr, false);
    }
}

void ActivationChangedByQt(HWND handle, bool active)
{
    if (active) {
        if (activeWindow == handle)
            return;
        activeWindow = handle;
        Send(handle, WM_ACTIVATE, WA_ACTIVE, 0);
    } else if (activeWindow == handle) {
        activeWindow = nullptr;
        Send(handle, WM_ACTIVATE, WA_INACTIVE, 0);
    }
}

void ForgetWindowInput(HWND handle)
{
    if (focusWindow == handle)
        ChangeFocus(nullptr, true);
    if (captureWindow == handle)
        ReleaseCapture();
    if (activeWindow == handle)
        activeWindow = nullptr;
    if (cursorTarget == handle)
        cursorTarget = nullptr;
}

void SetCursorTarget(HWND handle)
{
    cursorTarget = handle;
}

HWND CaptureWindow()
{
    return captureWindow;
}

HWND CursorTarget()
{
    return captureWindow ? captureWindow : cursorTarget;
}

void StartInputTracking()
{
    recorder = new InputRecorder;
    qApp->installEventFilter(recorder);
}

void StopInputTracking()
{
    delete recorder;
    recorder = nullptr;
    focusWindow = focusTold = captureWindow = activeWindow = cursorTarget = nullptr;
}

}  // namespace detail

using namespace detail;

HWND SetFocus(HWND window)
{
    // A window whose destruction has begun has already given up the focus for good.
    if (!IsUiThread() || (window && (!Find(window) || Find(window)->destroying)))
        return nullptr;
    HWND previous = focusWindow;
    ChangeFocus(window, true);
    return previous;
}

HWND GetFocus()
{
    return focusWindow;
}

HWND SetCapture(HWND window)
{
    // Nor may such a window take the capture: nothing would release it once the window is gone.
    if (!IsUiThread() || !Find(window) || Find(window)->destroying)
        return nullptr;
    HWND previous = captureWindow;
    captureWindow = window;
    if (previous && previous != window)
        Send(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    return previous;
}

bool ReleaseCapture()
{
    HWND previous = captureWindow;
    captureWindow = nullptr;
    if (previous)
        Send(previous, WM_CAPTURECHANGED, 0, 0);
    return true;
}

HWND GetCapture()
{
    return captureWindow;
}

HWND GetActiveWindow()
{
    return activeWindow;
}

HWND SetActiveWindow(HWND window)
{
    HWND previous = activeWindow;
    HWND root = GetAncestor(window, GA_ROOT);
    if (Window* record = Find(root); record && record->widget) {
        RaiseTopLevel(record->widget);
        record->widget->activateWindow();
    }
    return previous;
}

bool SetForegroundWindow(HWND window)
{
    if (!Find(window))
        return false;
    SetActiveWindow(window);
    return true;
}

HWND GetForegroundWindow()
{
    return activeWindow;
}

int16_t GetKeyState(int virtualKey)
{
    if (virtualKey <= 0 || virtualKey > 255)
        return 0;
    uint8_t value = keyStates[static_cast<size_t>(virtualKey)].load();
    bool down = (value & 0x80) != 0;
    // A key that tests hold down counts too. The asynchronous state of the modifier keys is the
    // desktop's, which the offscreen platform does not keep; there only the keys seen count.
    bool modifier = virtualKey == VK_SHIFT || virtualKey == VK_CONTROL || virtualKey == VK_MENU ||
                    (virtualKey >= VK_LSHIFT && virtualKey <= VK_RMENU);
    if (!down && IsUiThread() && (!modifier || OnRealDisplay()))
        down = GetAsyncKeyState(virtualKey) < 0;
    return static_cast<int16_t>((down ? 0x8000 : 0) | (value & 1));
}

bool GetCursorPos(POINT* point)
{
    if (!point)
        return false;
    if (IsUiThread() && OnRealDisplay()) {
        QPoint position = QCursor::pos();
        cursorX = position.x();
        cursorY = position.y();
    }
    *point = POINT{cursorX.load(), cursorY.load()};
    return true;
}

bool SetCursorPos(int x, int y)
{
    cursorX = x;
    cursorY = y;
    if (IsUiThread() && OnRealDisplay())
        QCursor::setPos(x, y);
    return true;
}

void ResetInputStateForTesting()
{
    for (auto& state : keyStates)
        state = 0;
    RecordMouseButtons(false, false, false);
    ResetKeyStateForTesting();
}

}  // namespace plat
