// The "Static" class: a text label painted with the colours its parent gives (WM_CTLCOLORSTATIC).
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/system_colors.h"
#include "platform/window/builtin_controls.h"
#include "platform/window/paint.h"
#include "platform/window/window_internal.h"

namespace plat::detail {
namespace {

void PaintLabel(HWND handle, Window& window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle, &paint);
    // The parent's answer is taken as the background brush. With no parent, or with a zero answer,
    // DefWindowProc's brush is used.
    LRESULT answer = window.parent ? Send(window.parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                          reinterpret_cast<LPARAM>(handle))
                                   : 0;
    if (!answer)
        answer = DefWindowProc(handle, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(handle));
    // The parent's handler can destroy the label, so the window is looked up again, and if it is
    // gone the paint is only ended.
    Window* again = Find(handle);
    if (!again) {
        EndPaint(handle, &paint);
        return;
    }
    RECT client;
    GetClientRect(handle, &client);
    FillRect(dc, client, reinterpret_cast<HBRUSH>(answer));
    if (again->font)
        SelectObject(dc, again->font);
    uint32_t type = again->style & SS_TYPEMASK;
    UINT format = DT_EXPANDTABS;
    format |= type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    // SS_CENTERIMAGE draws one vertically centred line. Otherwise text wraps at word breaks from
    // the top.
    format |= (again->style & SS_CENTERIMAGE) ? (DT_VCENTER | DT_SINGLELINE) : DT_WORDBREAK;
    if (again->style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    // A disabled label ignores any text colour the parent set.
    if (again->style & WS_DISABLED)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    RECT text = client;
    DrawText(dc, again->text, &text, format);
    // A shadow frame goes round the client area, then highlight lines cover its bottom and right
    // edges. For a 100 by 20 client these are row y=19 from x=1 and column x=99 from y=1, so the
    // shadow stays on the top and left.
    if (again->style & SS_SUNKEN) {
        RECT edge = client;
        FrameRect(dc, edge, GetSysColorBrush(COLOR_BTNSHADOW));
        RECT light{edge.left + 1, edge.top + 1, edge.right, edge.bottom};
        FrameRect(dc, RECT{light.left, light.bottom - 1, light.right, light.bottom}, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        FrameRect(dc, RECT{light.right - 1, light.top, light.right, light.bottom}, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    }
    EndPaint(handle, &paint);
}

}  // namespace

LRESULT StaticProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* window = Find(handle);
    if (!window)
        return 0;
    switch (message) {
    case WM_SETTEXT: {
        LRESULT result = DefWindowProc(handle, message, wParam, lParam);
        // The whole label is repainted so the new text shows.
        InvalidateRect(handle, nullptr, true);
        return result;
    }
    case WM_PAINT:
        PaintLabel(handle, *window);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the label fills its background when it paints
    case WM_LBUTTONDOWN:
        // Only labels with SS_NOTIFY see the mouse at all; the others let it through to the parent.
        if (window->parent)
            Send(window->parent, WM_COMMAND, MAKEWPARAM(static_cast<int>(window->id), STN_CLICKED),
                 reinterpret_cast<LPARAM>(handle));
        return 0;
    default:
        return DefWindowProc(handle, message, wParam, lParam);
    }
}

}  // namespace plat::detail
