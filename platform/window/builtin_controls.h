// Procedures and widgets of the standard controls the layer implements itself (private to the
// layer; uses Qt).
#pragma once

#include <QWidget>

#include "platform/window/types.h"

class QHelpEvent;

namespace plat::detail {

struct Window;
class WindowWidget;

LRESULT EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TooltipProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT RichEditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The widget of an edit box.
WindowWidget* CreateEditWidget(Window& window, QWidget* parent, Qt::WindowFlags flags);
// The widget of a rich edit box.
WindowWidget* CreateRichEditWidget(Window& window, QWidget* parent, Qt::WindowFlags flags);
// The widget of an edit box with ES_MULTILINE: the rich edit box's, whose procedure then serves
// the edit box too.
WindowWidget* CreateMultiLineEditWidget(Window& window, QWidget* parent, Qt::WindowFlags flags);
// The colours of a multi-line edit box's parent applied before Qt paints it; false when the
// window is not one.
bool PrepareMultiLineEditPaint(Window& window);
// Colours of an edit box's parent (WM_CTLCOLOREDIT) applied before Qt paints it.
void PrepareEditPaint(Window& window);

// What an edit box's parent answers WM_CTLCOLOREDIT (WM_CTLCOLORSTATIC when the box is read-only
// or disabled) with, or the default procedure when it answers nothing.
struct EditColours {
    COLORREF back = 0;
    bool hollow = false;  // the brush paints nothing: the parent shows through
    COLORREF ink = 0;
};
EditColours AskEditColours(Window& window);
// Shows (or hides) the tooltip of a tool window for a help event; false when it has none.
bool ShowToolTipFor(Window& tool, QHelpEvent* event);
// Hides the tip when it shows for the tool (null: whatever it shows for).
void HideToolTipOf(HWND tool);
void DestroyToolTipWindow();

}  // namespace plat::detail
