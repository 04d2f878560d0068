#include "base/edit_box.h"

#include <algorithm>

#include "platform/gdi/device_context.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/system_colors.h"
#include "platform/window/input.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"
#include "platform/window/styles.h"
#include "platform/window/window.h"

namespace rg_tessur_MFCJieMian_base {

plat::HWND CreateSystemControl(CTesWinControl& control, const TesCreateRecord& record)
{
    plat::HWND window =
        plat::CreateWindowEx(record.exStyle, record.className, record.caption.View(), record.style, record.left,
                             record.top, record.width, record.height, record.parentWindow, record.id, nullptr);
    if (window && !SubclassTesWindow(window, &control, record.tag)) {
        plat::DestroyWindow(window);
        return nullptr;
    }
    return window;
}

namespace {

plat::COLORREF Resolve(plat::COLORREF color, int systemIndex)
{
    return color == 0xFF000000 ? plat::GetSysColor(systemIndex) : (color & 0xFFFFFF);
}

}  // namespace

// --- edit box --------------------------------------------------------------------------------

rg_edit_box::rg_edit_box()
{
    Data().style = CMfcWndObject::kDefaultStyle | plat::WS_TABSTOP | plat::ES_AUTOHSCROLL;
    Data().exStyle = plat::WS_EX_CLIENTEDGE;
}

plat::HWND rg_edit_box::CreateNativeWindow(TesCreateRecord& record)
{
    return CreateSystemControl(*this, record);
}

void rg_edit_box::SelectAll()
{
    if (plat::HWND window = GetWindow())
        plat::SendMessage(window, plat::EM_SETSEL, 0, -1);
}

void rg_edit_box::ScrollToCaret()
{
    if (plat::HWND window = GetWindow())
        plat::SendMessage(window, plat::EM_SCROLLCARET, 0, 0);
}

void rg_edit_box::Focus()
{
    if (plat::HWND window = GetWindow())
        plat::SetFocus(window);
}

// --- label -------------------------------------------------------------------------------------

rg_label::rg_label(const rg_label& other)
    : CTesWinControl(other),
      m_BackColor(other.m_BackColor),
      m_TextColor(other.m_TextColor),
      m_BorderStyle(other.m_BorderStyle)
{
}

rg_label& rg_label::operator=(const rg_label& other)
{
    if (this == &other)
        return *this;
    CTesWinControl::operator=(other);
    m_BackColor = other.m_BackColor;
    m_TextColor = other.m_TextColor;
    m_BorderStyle = other.m_BorderStyle;
    return *this;
}

rg_label::~rg_label()
{
    StopListening();
    if (m_Brush)
        plat::DeleteObject(m_Brush);
}

void rg_label::SetBackColor(plat::COLORREF color)
{
    m_BackColor = color;
    Repaint();
}

void rg_label::SetTextColor(plat::COLORREF color)
{
    m_TextColor = color;
    Repaint();
}

void rg_label::SetBorderStyle(int32_t style)
{
    m_BorderStyle = std::clamp(style, 0, 2);
    ApplyBorder();
}

void rg_label::Repaint()
{
    if (plat::HWND window = GetWindow())
        plat::InvalidateRect(window, nullptr, true);
}

void rg_label::ApplyBorder()
{
    CMfcWndObject& data = Data();
    data.style &= ~plat::WS_BORDER;
    data.exStyle &= ~plat::WS_EX_STATICEDGE;
    if (m_BorderStyle == 1)
        data.style |= plat::WS_BORDER;
    else if (m_BorderStyle == 2)
        data.exStyle |= plat::WS_EX_STATICEDGE;
    plat::HWND window = GetWindow();
    if (!window)
        return;
    auto style = static_cast<uint32_t>(plat::GetWindowLongPtr(window, plat::GWL_STYLE)) & ~plat::WS_BORDER;
    auto exStyle = static_cast<uint32_t>(plat::GetWindowLongPtr(window, plat::GWL_EXSTYLE)) & ~plat::WS_EX_STATICEDGE;
    plat::SetWindowLongPtr(window, plat::GWL_STYLE, style | (data.style & plat::WS_BORDER));
    plat::SetWindowLongPtr(window, plat::GWL_EXSTYLE, exStyle | (data.exStyle & plat::WS_EX_STATICEDGE));
    Repaint();
}

void rg_label::FillCreateRecord(TesCreateRecord& record)
{
    CTesWinControl::FillCreateRecord(record);
    record.style &= ~plat::WS_BORDER;
    record.exStyle &= ~plat::WS_EX_STATICEDGE;
    if (m_BorderStyle == 1)
        record.style |= plat::WS_BORDER;
    else if (m_BorderStyle == 2)
        record.exStyle |= plat::WS_EX_STATICEDGE;
}

plat::HWND rg_label::CreateNativeWindow(TesCreateRecord& record)
{
    return CreateSystemControl(*this, record);
}

bool rg_label::ChooseColors(plat::UINT, plat::HDC dc, plat::LRESULT* brush)
{
    const plat::COLORREF back = Resolve(m_BackColor, plat::COLOR_BTNFACE);
    if (!m_Brush || m_BrushColor != back) {
        if (m_Brush)
            plat::DeleteObject(m_Brush);
        m_Brush = plat::CreateSolidBrush(back);
        m_BrushColor = back;
    }
    plat::SetTextColor(dc, Resolve(m_TextColor, plat::COLOR_WINDOWTEXT));
    plat::SetBkColor(dc, back);
    *brush = reinterpret_cast<plat::LRESULT>(m_Brush);
    return true;
}

}  // namespace rg_tessur_MFCJieMian_base
