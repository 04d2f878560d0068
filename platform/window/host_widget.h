// The widget behind a window of a program-registered class (private to the layer; uses Qt).
#pragma once

#include <QWidget>

#include "platform/window/window_internal.h"

namespace plat::detail {

// Every Qt event goes through HandleWidgetEvent, which turns it into messages for the window's
// procedure; the procedure (and DefWindowProc) decide what is drawn and done.
class HostWidget : public QWidget, public WindowWidget {
public:
    HostWidget(HWND handle, QWidget* parent, Qt::WindowFlags flags);

    QWidget* Widget() override { return this; }
    bool BaseEvent(QEvent* event) override { return QWidget::event(event); }

protected:
    bool event(QEvent* event) override { return HandleWidgetEvent(*this, event); }
    // Tab goes to the window as a key, as the program does its own focus moves.
    bool focusNextPrevChild(bool) override { return false; }
};

}  // namespace plat::detail
