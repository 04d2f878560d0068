/*
 * A window control that shows its text as a clickable link and paints itself in a normal, visited
 * or hover colour. Mouse moves feed the hover tracker and mark the box hovered, and the tracker's
 * leave event clears that mark. A left click the base control does not consume calls Follow.
 * Follow fires EventHyperlink and, if no handler takes it, opens the target in the browser; when
 * either succeeds, the link is marked visited. Each setting change and each hover or visited
 * change invalidates the window, so WM_PAINT redraws with the current colour.
 */
#include "drawing/hyperlink_box.h"

#include "foundation/shell_open.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/system_colors.h"
#include "platform/system/shell.h"
#include "platform/window/cursor.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"

namespace rg_tessur_MFCJieMian_base {

rg_ChaoJiLianJieKuang::rg_ChaoJiLianJieKuang()
{
    // Binds the leave event to this object, so the hover colour is dropped when the pointer
    // leaves.
    m_Hover.EventLeave.Bind<&rg_ChaoJiLianJieKuang::OnHoverLeft>(*this);
    SetCursor(plat::IDC_HAND);
}

// The event receiver starts fresh and the hover and visited flags keep their defaults. Only the
// link settings are copied, and the leave event is bound again, to the new object.
rg_ChaoJiLianJieKuang::rg_ChaoJiLianJieKuang(const rg_ChaoJiLianJieKuang& other)
    : CTesWinControl(other),
      CTesEventReceiver(),
      m_Url(other.m_Url),
      m_WebLink(other.m_WebLink),
      m_NormalColor(other.m_NormalColor),
      m_VisitedColor(other.m_VisitedColor),
      m_HoverColor(other.m_HoverColor),
      m_BackColor(other.m_BackColor)
{
    m_Hover.EventLeave.Bind<&rg_ChaoJiLianJieKuang::OnHoverLeft>(*this);
}

rg_ChaoJiLianJieKuang& rg_ChaoJiLianJieKuang::operator=(const rg_ChaoJiLianJieKuang& other)
{
    if (this == &other)
        return *this;
    CTesWinControl::operator=(other);
    CopyLinkSettings(other);
    return *this;
}

void rg_ChaoJiLianJieKuang::TakeSettings(const CTesWinControl& other)
{
    CTesWinControl::TakeSettings(other);
    // Link settings are copied only when the other control is also a link box and is not this one.
    if (const auto* link = dynamic_cast<const rg_ChaoJiLianJieKuang*>(&other); link && link != this)
        CopyLinkSettings(*link);
}

void rg_ChaoJiLianJieKuang::CopyLinkSettings(const rg_ChaoJiLianJieKuang& other)
{
    m_Url = other.m_Url;
    m_WebLink = other.m_WebLink;
    m_NormalColor = other.m_NormalColor;
    m_VisitedColor = other.m_VisitedColor;
    m_HoverColor = other.m_HoverColor;
    m_BackColor = other.m_BackColor;
    Repaint();
}

rg_ChaoJiLianJieKuang::~rg_ChaoJiLianJieKuang()
{
    // Event links are undone before the members are destroyed.
    UnbindEvents();
    StopListening();
}

void rg_ChaoJiLianJieKuang::SetUrl(std::u16string_view url)
{
    m_Url = CWString(url);
    Repaint();
}

void rg_ChaoJiLianJieKuang::SetWebLink(bool on)
{
    m_WebLink = on;
    Repaint();
}

CWString rg_ChaoJiLianJieKuang::Target() const
{
    if (m_WebLink)
        return m_Url;
    CWString target(u"mailto:");
    target.Append(GetText());
    return target;
}

void rg_ChaoJiLianJieKuang::SetNormalColor(plat::COLORREF color)
{
    m_NormalColor = color;
    Repaint();
}

void rg_ChaoJiLianJieKuang::SetVisitedColor(plat::COLORREF color)
{
    m_VisitedColor = color;
    Repaint();
}

void rg_ChaoJiLianJieKuang::SetHoverColor(plat::COLORREF color)
{
    m_HoverColor = color;
    Repaint();
}

void rg_ChaoJiLianJieKuang::SetBackColor(plat::COLORREF color)
{
    m_BackColor = color;
    Repaint();
}

plat::COLORREF rg_ChaoJiLianJieKuang::CurrentTextColor() const
{
    if (m_Hovered)
        return m_HoverColor == kSystemColor ? plat::GetSysColor(plat::COLOR_HIGHLIGHT) : (m_HoverColor & 0xFFFFFF);
    return (m_Visited ? m_VisitedColor : m_NormalColor) & 0xFFFFFF;
}

void rg_ChaoJiLianJieKuang::Follow()
{
    const CWString target = Target();
    // An empty target resets the visited state instead of firing anything.
    if (target.IsEmpty()) {
        m_Visited = false;
        Repaint();
        return;
    }
    LifeMark mark(*this);
    // A handler may destroy the box, so the mark is checked before any member is touched again.
    const int32_t handled = EventHyperlink.Fire(this, 0, target);
    if (!mark.IsAlive())
        return;
    // The browser is tried only when no handler returned nonzero.
    if (handled != 0 || rg_Korvel_MingLingJi::OpenUrlInBrowser(target.View(), plat::SW_SHOW) != 0) {
        m_Visited = true;
        Repaint();
    }
}

void rg_ChaoJiLianJieKuang::Repaint()
{
    // Nothing is invalidated before the window exists.
    if (plat::HWND window = GetWindow())
        plat::InvalidateRect(window, nullptr, true);
}

void rg_ChaoJiLianJieKuang::SetHovered(bool hovered)
{
    // An unchanged state returns early, so repeated mouse moves do not repaint each time.
    if (m_Hovered == hovered)
        return;
    m_Hovered = hovered;
    Repaint();
}

int32_t rg_ChaoJiLianJieKuang::OnHoverLeft(CTesObject*, CTesWinControl*, CTesWinControl*, int32_t)
{
    SetHovered(false);
    return 0;
}

void rg_ChaoJiLianJieKuang::PaintText(plat::HWND window)
{
    plat::PAINTSTRUCT paint;
    plat::HDC dc = plat::BeginPaint(window, &paint);
    plat::RECT client;
    plat::GetClientRect(window, &client);
    const plat::COLORREF back =
        m_BackColor == kSystemColor ? plat::GetSysColor(plat::COLOR_BTNFACE) : (m_BackColor & 0xFFFFFF);
    plat::HBRUSH brush = plat::CreateSolidBrush(back);
    // The whole client area is filled first, which is why WM_ERASEBKGND can skip erasing.
    plat::FillRect(dc, client, brush);
    plat::DeleteObject(brush);
    CWString text = GetText();
    // An empty caption shows the target instead.
    if (text.IsEmpty())
        text = Target();
    plat::HFONT previousFont = nullptr;
    // The previous font is put back before EndPaint, so the device context is left as it was
    // found.
    if (plat::HFONT font = GetFontHandle())
        previousFont = plat::SelectObject(dc, font);
    plat::SetBkMode(dc, plat::TRANSPARENT);
    plat::SetTextColor(dc, CurrentTextColor());
    // The text is drawn on a single line, centred both ways. DT_NOPREFIX draws an ampersand as
    // itself instead of underlining the next letter.
    plat::DrawText(dc, text.View(), &client, plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE | plat::DT_NOPREFIX);
    if (previousFont)
        plat::SelectObject(dc, previousFont);
    plat::EndPaint(window, &paint);
}

bool rg_ChaoJiLianJieKuang::HandleWindowMessage(TesWindowMessage& message, LifeMark& mark)
{
    switch (message.message) {
    case plat::WM_ERASEBKGND:
        message.result = 1;  // the paint fills the whole box
        return true;
    case plat::WM_PAINT:
        PaintText(message.hwnd);
        return true;
    case plat::WM_MOUSEMOVE: {
        // The tracker is told first, then the box is marked hovered, and the base control still
        // handles the message.
        m_Hover.OnMouseMove(this, plat::GET_X_LPARAM(message.lParam), plat::GET_Y_LPARAM(message.lParam));
        SetHovered(true);
        return CTesWinControl::HandleWindowMessage(message, mark);
    }
    case plat::WM_LBUTTONDOWN: {
        // A click the base control consumes, or one that destroyed the box, does not follow the
        // link.
        if (CTesWinControl::HandleWindowMessage(message, mark) || !mark.IsAlive())
            return true;
        Follow();
        return true;
    }
    default: return CTesWinControl::HandleWindowMessage(message, mark);
    }
}

}  // namespace rg_tessur_MFCJieMian_base
