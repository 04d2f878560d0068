/*
 * Creates the Qt widget that backs a window and lets a window procedure fall back on Qt's own
 * handling. Edit and rich edit classes get their own widgets, and every other class gets a
 * HostWidget. The class background decides whether Qt must clear the area before painting.
 * RunDefault runs the base handling for the event being translated at most once.
 */
#include "platform/window/host_widget.h"

#include "platform/gdi/objects.h"
#include "platform/window/builtin_controls.h"
#include "platform/window/styles.h"

namespace plat::detail {

HostWidget::HostWidget(HWND handle, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), WindowWidget(handle)
{
    // Qt then sends moves with no button held, which the procedure sees as plain mouse moves.
    setMouseTracking(true);
    // Clicks and Tab do not move Qt's focus; the layer moves it itself with setFocus.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

WindowWidget* WidgetOf(QWidget* widget)
{
    return dynamic_cast<WindowWidget*>(widget);
}

void WindowWidget::RunDefault(UINT message)
{
    // Runs only for the message being handled, and only once per event; a second call, or a call
    // for another message, does nothing.
    if (currentEvent && message == currentMessage && !defaultRan) {
        defaultRan = true;
        BaseEvent(currentEvent);
    }
}

WindowWidget* CreateWidget(Window& window, QWidget* parent, Qt::WindowFlags flags)
{
    WindowWidget* backing = nullptr;
    if (window.windowClass->builtin == BuiltinKind::Edit && (window.style & ES_MULTILINE))
        backing = CreateMultiLineEditWidget(window, parent, flags);
    else if (window.windowClass->builtin == BuiltinKind::Edit)
        backing = CreateEditWidget(window, parent, flags);
    else if (window.windowClass->builtin == BuiltinKind::RichEdit)
        backing = CreateRichEditWidget(window, parent, flags);
    else
        backing = new HostWidget(window.handle, parent, flags);
    // A window with a solid class background paints all of itself; others let what lies below
    // show through.
    int style = BS_NULL;
    // Without a class brush, style stays BS_NULL and the widget is left transparent.
    if (window.windowClass->info.background)
        GetBrushInfo(window.windowClass->info.background, &style, nullptr);
    backing->Widget()->setAttribute(Qt::WA_OpaquePaintEvent, style != BS_NULL);
    return backing;
}

}  // namespace plat::detail
