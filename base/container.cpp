/*
 * Implements the layouter's window behaviour: its message handler turns window messages into the
 * component's events, paints the background in its colour and lets labels and edit boxes choose
 * their colours. Returning false passes a message on to default handling.
 */
#include "base/container.h"

#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/system_colors.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"

namespace rg_tessur_MFCJieMian_base {

rg_ZuJianBuJuQi::~rg_ZuJianBuJuQi()
{
    // Stops listening and unbinds while this object is still whole, so no message or event reaches
    // a half-destroyed component.
    StopListening();
    UnbindEvents();
}

void rg_ZuJianBuJuQi::SetBackColor(plat::COLORREF color)
{
    m_BackColor = color;
    // Invalidating with erase repaints the client area in the new colour through WM_ERASEBKGND.
    if (plat::HWND window = GetWindow())
        plat::InvalidateRect(window, nullptr, true);
}

void rg_ZuJianBuJuQi::TakeSettings(const CTesWinControl& other)
{
    CTesWinContainer::TakeSettings(other);
    // Taking settings from itself skips the colour.
    if (const auto* container = dynamic_cast<const rg_ZuJianBuJuQi*>(&other); container && container != this)
        SetBackColor(container->m_BackColor);
}

bool rg_ZuJianBuJuQi::HandleWindowMessage(TesWindowMessage& message, LifeMark& mark)
{
    switch (message.message) {
    case plat::WM_CREATE:
        CreateChildren();
        // CreateChildren can end this object; the ready event fires only if it is still alive.
        if (mark.IsAlive())
            EventReady.Fire(this, 0);
        return false;
    case plat::WM_DESTROY: EventDestroyed.Fire(this, 0); return false;
    case plat::WM_MOVE: EventMoved.Fire(this, 0); return false;
    case plat::WM_SIZE: EventSized.Fire(this, 0); return false;
    case plat::WM_SHOWWINDOW:
        (message.wParam ? EventShown : EventHidden).Fire(this, 0);
        return false;
    case plat::WM_COMMAND:
        // A non-zero lParam comes from a child control, not a menu or accelerator, and is left to
        // default handling.
        if (message.lParam != 0)
            return false;
        return EventCommand.Fire(this, 0, static_cast<int32_t>(plat::LOWORD(message.wParam))) != 0;
    case plat::WM_ERASEBKGND: {
        const plat::COLORREF color =
            m_BackColor == 0xFF000000 ? plat::GetSysColor(plat::COLOR_BTNFACE) : (m_BackColor & 0xFFFFFF);
        plat::HBRUSH brush = plat::CreateSolidBrush(color);
        plat::RECT client;
        plat::GetClientRect(message.hwnd, &client);
        plat::FillRect(reinterpret_cast<plat::HDC>(message.wParam), client, brush);
        plat::DeleteObject(brush);
        // Result 1 reports the background as erased.
        message.result = 1;
        return true;
    }
    case plat::WM_CTLCOLORSTATIC:
    case plat::WM_CTLCOLOREDIT: {
        // A label or edit box chooses its own colours, as its parent is asked for them.
        CTesWinControl* child = FromWindow(reinterpret_cast<plat::HWND>(message.lParam));
        plat::LRESULT brush = 0;
        if (child && child->ChooseColors(message.message, reinterpret_cast<plat::HDC>(message.wParam), &brush)) {
            message.result = brush;
            return true;
        }
        return false;
    }
    default: return CTesWinControl::HandleWindowMessage(message, mark);
    }
}

}  // namespace rg_tessur_MFCJieMian_base
