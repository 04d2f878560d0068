// DefWindowProc: the default processing of messages that the program's windows rely on.
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/system_colors.h"
#include "platform/window/cursor.h"
#include "platform/window/paint.h"
#include "platform/window/qt_text.h"
#include "platform/window/window_internal.h"

namespace plat {
namespace {

constexpr WPARAM SC_CLOSE = 0xF060;

// Every window keeps its text for WM_GETTEXT, but only a top-level window that has a widget also
// shows it as its title.
void StoreText(detail::Window& window, std::u16string_view text)
{
    window.text.assign(text);
    if (!window.parent && window.widget)
        window.widget->setWindowTitle(ToQString(text));
}

// A null lParam reads as empty text; otherwise the text must end with a zero char16_t.
std::u16string_view TerminatedText(LPARAM lParam)
{
    return lParam ? std::u16string_view(reinterpret_cast<const char16_t*>(lParam)) : std::u16string_view();
}

LRESULT EraseBackground(HWND handle, detail::Window& window, HDC dc)
{
    // Paints the class background brush over the whole client area. A missing brush, one whose
    // info cannot be read, or a BS_NULL brush leaves the area untouched and returns 0, meaning
    // nothing was erased.
    HBRUSH brush = window.windowClass->info.background;
    int style = BS_NULL;
    if (!brush || !GetBrushInfo(brush, &style, nullptr) || style == BS_NULL)
        return 0;
    RECT client;
    GetClientRect(handle, &client);
    FillRect(dc, client, brush);
    return 1;
}

// Sets the system text and background colours on the DC and returns the system brush for the
// background as the answer to the control-colour message.
LRESULT ControlColors(HDC dc, int textIndex, int backIndex)
{
    SetTextColor(dc, GetSysColor(textIndex));
    SetBkColor(dc, GetSysColor(backIndex));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(backIndex));
}

}  // namespace

LRESULT DefWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    detail::Window* window = detail::Find(handle);
    if (!window)
        return 0;
    switch (message) {
    case WM_NCCREATE: {
        auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (create)
            StoreText(*window, create->name);
        return 1;
    }
    case WM_CLOSE:
        DestroyWindow(handle);
        return 0;
    case WM_QUERYENDSESSION:
        return 1;
    case WM_SETTEXT:
        StoreText(*window, TerminatedText(lParam));
        return 1;
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(window->text.size());
    case WM_GETTEXT: {
        if (!lParam || wParam == 0)
            return 0;
        // wParam is the buffer size in char16_t, including the terminator. With wParam 4 and text
        // "hello", this copies "hel", writes a zero at index 3 and returns 3.
        size_t count = std::min<size_t>(wParam - 1, window->text.size());
        auto* buffer = reinterpret_cast<char16_t*>(lParam);
        std::copy_n(window->text.data(), count, buffer);
        buffer[count] = u'\0';
        return static_cast<LRESULT>(count);
    }
    case WM_SETFONT:
        window->font = reinterpret_cast<HFONT>(wParam);
        // A nonzero low word of lParam asks for a repaint of the whole window after the font
        // changes.
        if (LOWORD(static_cast<uintptr_t>(lParam)))
            InvalidateRect(handle, nullptr, true);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(window->font);
    case WM_ERASEBKGND:
        return EraseBackground(handle, *window, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(handle, &paint);
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_SETCURSOR: {
        // The parent decides first; a window sets its own class cursor only for itself.
        if (window->parent && detail::Send(window->parent, message, wParam, lParam))
            return 1;
        // The window is looked up again because the parent's handler may have destroyed it during
        // the send.
        window = detail::Find(handle);
        // The cursor applies only when the message is about this window itself and the mouse is
        // over its client area; otherwise 0 tells the caller nothing was set.
        if (window && reinterpret_cast<HWND>(wParam) == handle && LOWORD(static_cast<uintptr_t>(lParam)) == HTCLIENT &&
            window->cursor) {
            SetCursor(window->cursor);
            return 1;
        }
        return 0;
    }
    case WM_MOUSEWHEEL:
        // Wheel and context-menu messages go to the parent; a top-level window answers 0.
        return window->parent ? detail::Send(window->parent, message, wParam, lParam) : 0;
    case WM_CONTEXTMENU:
        return window->parent ? detail::Send(window->parent, message, wParam, lParam) : 0;
    case WM_CTLCOLORSTATIC:
        return ControlColors(reinterpret_cast<HDC>(wParam), COLOR_WINDOWTEXT, COLOR_BTNFACE);
    case WM_CTLCOLOREDIT:
        return ControlColors(reinterpret_cast<HDC>(wParam), COLOR_WINDOWTEXT, COLOR_WINDOW);
    case WM_SETREDRAW:
        // Only painting stops and resumes: a hidden window stays hidden, a shown one shown.
        window->widget->setUpdatesEnabled(wParam != 0);
        return 0;
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_SYSCOMMAND:
        // The low four bits of wParam are masked off before the command is compared, and a close
        // command becomes WM_CLOSE, which by default destroys the window.
        if ((wParam & 0xFFF0) == SC_CLOSE)
            detail::Send(handle, WM_CLOSE, 0, 0);
        return 0;
    default:
        return 0;
    }
}

}  // namespace plat
