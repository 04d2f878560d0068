/*
 * Reads a window's text, its rectangle in screen coordinates or relative to its parent, and the
 * tooltip of the form that contains it. Client rectangles are shifted by the client origin, and
 * relative rectangles subtract the parent's rectangle of the same kind. The tooltip search walks
 * up the parents until a control that has a tooltip or a top-level window is reached.
 */
#include "drawing/window_queries.h"

#include "base/win_control.h"
#include "platform/window/styles.h"
#include "platform/window/window.h"

namespace rg_Korvel_MingLingJi {

namespace {

// The window's rectangle of the kind asked for, in screen coordinates; false for no window.
bool ScreenRect(plat::HWND window, bool windowArea, plat::RECT& rect)
{
    // GetWindowRect already gives screen coordinates, but the client rectangle starts at 0,0 and
    // must be shifted.
    if (windowArea)
        return plat::GetWindowRect(window, &rect);
    if (!plat::GetClientRect(window, &rect))
        return false;
    // The client origin in screen coordinates shifts all four edges: origin (100,50) turns
    // 0,0,200,80 into 100,50,300,130.
    plat::POINT origin{0, 0};
    plat::ClientToScreen(window, &origin);
    rect.left += origin.x;
    rect.right += origin.x;
    rect.top += origin.y;
    rect.bottom += origin.y;
    return true;
}

}  // namespace

CWString GetWindowTextOf(plat::HWND window)
{
    return CWString(plat::GetWindowText(window));
}

rg_tessur_base::rg_JuXingLei GetWindowRectangle(plat::HWND window, int windowArea, int relative)
{
    rg_tessur_base::rg_JuXingLei result;
    plat::RECT rect{};
    if (!ScreenRect(window, windowArea != 0, rect))
        return result;
    plat::RECT parentRect{};
    if (relative != 0) {
        // Without a parent, or when the parent's rectangle cannot be read, the screen rectangle is
        // returned unchanged.
        if (plat::HWND parent = plat::GetParent(window); parent && ScreenRect(parent, windowArea != 0, parentRect)) {
            rect.left -= parentRect.left;
            rect.right -= parentRect.left;
            rect.top -= parentRect.top;
            rect.bottom -= parentRect.top;
        }
    }
    result.Left = rect.left;
    result.Top = rect.top;
    result.Right = rect.right;
    result.Bottom = rect.bottom;
    return result;
}

plat::HWND FormTooltipOf(plat::HWND window)
{
    // The window itself is tried first, then each parent, and the first tooltip found wins.
    for (plat::HWND current = window; current; current = plat::GetParent(current)) {
        if (CTesWinControl* control = CTesWinControl::FromWindow(current)) {
            if (plat::HWND tooltip = control->GetFormTooltip())
                return tooltip;
        }
        // This test comes after the tooltip lookup, so the top-level window's own tooltip is still
        // considered before the walk stops.
        if (!(plat::GetWindowLongPtr(current, plat::GWL_STYLE) & plat::WS_CHILD))
            break;
    }
    return nullptr;
}

}  // namespace rg_Korvel_MingLingJi
