// A window's text and rectangle, read from the window itself.
#pragma once

#include "base/value_boxes.h"
#include "base/wstring.h"
#include "platform/window/types.h"

namespace rg_Korvel_MingLingJi {

// The window's text; empty for a window that is not valid.
CWString GetWindowTextOf(plat::HWND window);

// The window rectangle (windowArea non-zero, with borders) or the client rectangle, in screen
// coordinates. With `relative` non-zero and a parent, the parent's left and top of the same kind
// are subtracted. All zero for a window that is not valid.
rg_tessur_base::rg_JuXingLei GetWindowRectangle(plat::HWND window, int windowArea, int relative);

// The tooltip control of the form the window lies in (the nearest enclosing top-level control
// that has one); null when there is none.
plat::HWND FormTooltipOf(plat::HWND window);

}  // namespace rg_Korvel_MingLingJi
