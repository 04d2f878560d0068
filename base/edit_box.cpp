/*
 * Wraps the system's edit and static controls as window components. Each keeps its style bits and
 * colours in its own data before a window exists and, once one does, also writes them into the
 * live window. Both kinds create their window through CreateSystemControl. When asked for colours,
 * ChooseColors resolves the stored values, where 0xFF000000 picks a system colour, and PaintColors
 * hands the DC a cached solid brush that the control owns and deletes in its destructor.
 */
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
    // A window that cannot be subclassed would not reach the control, so it is destroyed and null
    // reports the failure.
    if (window && !SubclassTesWindow(window, &control, record.tag)) {
        plat::DestroyWindow(window);
        return nullptr;
    }
    return window;
}

namespace {

plat::COLORREF Resolve(plat::COLORREF color, int systemIndex)
{
    // Any other value loses its top byte: 0x12345678 becomes 0x345678.
    return color == 0xFF000000 ? plat::GetSysColor(systemIndex) : (color & 0xFFFFFF);
}

// Hands the DC the colours and `brush` a solid brush of the background, made again only when
// the colour changed.
void PaintColors(plat::COLORREF back, plat::COLORREF text, plat::HDC dc, plat::HBRUSH& brush,
                 plat::COLORREF& brushColor, plat::LRESULT* answer)
{
    // The brush is remade only when the background changed, so repeated colour requests reuse one
    // brush; the old one is deleted first, so at most one exists per control.
    if (!brush || brushColor != back) {
        if (brush)
            plat::DeleteObject(brush);
        brush = plat::CreateSolidBrush(back);
        brushColor = back;
    }
    plat::SetTextColor(dc, text);
    plat::SetBkColor(dc, back);
    *answer = reinterpret_cast<plat::LRESULT>(brush);
}

constexpr uint32_t kMultiLineStyle = plat::ES_MULTILINE | plat::ES_AUTOVSCROLL;

}  // namespace

// --- edit box --------------------------------------------------------------------------------

rg_edit_box::rg_edit_box()
{
    Data().style = CMfcWndObject::kDefaultStyle | plat::WS_TABSTOP | plat::ES_AUTOHSCROLL;
    Data().exStyle = plat::WS_EX_CLIENTEDGE;
}

// The brush is not copied: the copy starts with none and makes its own, so two objects never
// delete the same brush.
rg_edit_box::rg_edit_box(const rg_edit_box& other)
    : CTesWinControl(other),
      m_OwnColors(other.m_OwnColors),
      m_BackColor(other.m_BackColor),
      m_TextColor(other.m_TextColor)
{
}

rg_edit_box& rg_edit_box::operator=(const rg_edit_box& other)
{
    if (this == &other)
        return *this;
    CTesWinControl::operator=(other);
    m_OwnColors = other.m_OwnColors;
    m_BackColor = other.m_BackColor;
    m_TextColor = other.m_TextColor;
    return *this;
}

// Only this object holds m_Brush, since copies never take it, so deleting it here frees nothing
// another control uses.
rg_edit_box::~rg_edit_box()
{
    StopListening();
    if (m_Brush)
        plat::DeleteObject(m_Brush);
}

plat::HWND rg_edit_box::CreateNativeWindow(TesCreateRecord& record)
{
    return CreateSystemControl(*this, record);
}

void rg_edit_box::SetMultiLine(bool multiLine)
{
    CMfcWndObject& data = Data();
    // Multi-line drops horizontal auto-scroll so lines wrap at the width; single-line puts it
    // back. Only the stored style changes, so an existing window keeps its kind.
    if (multiLine)
        data.style = (data.style | kMultiLineStyle) & ~plat::ES_AUTOHSCROLL;
    else
        data.style = (data.style & ~kMultiLineStyle) | plat::ES_AUTOHSCROLL;
}

bool rg_edit_box::IsMultiLine() const
{
    // The live window's style wins over the stored one, which may have been changed after creation
    // without effect.
    if (plat::HWND window = GetWindow())
        return (plat::GetWindowLongPtr(window, plat::GWL_STYLE) & plat::ES_MULTILINE) != 0;
    return (Data().style & plat::ES_MULTILINE) != 0;
}

void rg_edit_box::RemoveFrame()
{
    constexpr uint32_t kEdges = plat::WS_EX_CLIENTEDGE | plat::WS_EX_STATICEDGE | plat::WS_EX_DLGMODALFRAME;
    Data().style &= ~plat::WS_BORDER;
    Data().exStyle &= ~kEdges;
    plat::HWND window = GetWindow();
    if (!window)
        return;
    const intptr_t style = plat::GetWindowLongPtr(window, plat::GWL_STYLE);
    plat::SetWindowLongPtr(window, plat::GWL_STYLE, style & ~static_cast<intptr_t>(plat::WS_BORDER));
    const intptr_t exStyle = plat::GetWindowLongPtr(window, plat::GWL_EXSTYLE);
    plat::SetWindowLongPtr(window, plat::GWL_EXSTYLE, exStyle & ~static_cast<intptr_t>(kEdges));
    // SWP_FRAMECHANGED makes the system recompute the frame, without which the border change would
    // not show; the other flags keep position, size, order and activation as they are.
    plat::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                       plat::SWP_NOMOVE | plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE |
                           plat::SWP_FRAMECHANGED);
}

void rg_edit_box::SetBackColor(plat::COLORREF color)
{
    // Setting either colour switches the box to its own colours; the other colour keeps its value,
    // which is the system marker by default.
    m_OwnColors = true;
    m_BackColor = color;
    Repaint();
}

void rg_edit_box::SetTextColor(plat::COLORREF color)
{
    m_OwnColors = true;
    m_TextColor = color;
    Repaint();
}

void rg_edit_box::TakeSettings(const CTesWinControl& other)
{
    CTesWinControl::TakeSettings(other);
    // From a control that is not an edit box, or from itself, only the base settings are taken.
    const auto* box = dynamic_cast<const rg_edit_box*>(&other);
    if (!box || box == this)
        return;
    m_OwnColors = box->m_OwnColors;
    m_BackColor = box->m_BackColor;
    m_TextColor = box->m_TextColor;
    Repaint();
}

void rg_edit_box::Repaint()
{
    if (plat::HWND window = GetWindow())
        plat::InvalidateRect(window, nullptr, true);
}

bool rg_edit_box::ChooseColors(plat::UINT, plat::HDC dc, plat::LRESULT* brush)
{
    // Without its own colours the box leaves the DC and brush untouched and returns false.
    if (!m_OwnColors)
        return false;
    PaintColors(Resolve(m_BackColor, plat::COLOR_BTNFACE), Resolve(m_TextColor, plat::COLOR_WINDOWTEXT), dc, m_Brush,
                m_BrushColor, brush);
    return true;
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
    // Out-of-range styles are clamped: 5 becomes 2, and -1 becomes 0.
    m_BorderStyle = std::clamp(style, 0, 2);
    ApplyBorder();
}

void rg_label::TakeSettings(const CTesWinControl& other)
{
    CTesWinControl::TakeSettings(other);
    const auto* label = dynamic_cast<const rg_label*>(&other);
    if (!label || label == this)
        return;
    m_BackColor = label->m_BackColor;
    m_TextColor = label->m_TextColor;
    SetBorderStyle(label->m_BorderStyle);
    Repaint();
}

void rg_label::Repaint()
{
    if (plat::HWND window = GetWindow())
        plat::InvalidateRect(window, nullptr, true);
}

void rg_label::ApplyBorder()
{
    CMfcWndObject& data = Data();
    // Both border bits are cleared first so that at most one is set: style 1 sets WS_BORDER, style
    // 2 the static edge.
    data.style &= ~plat::WS_BORDER;
    data.exStyle &= ~plat::WS_EX_STATICEDGE;
    if (m_BorderStyle == 1)
        data.style |= plat::WS_BORDER;
    else if (m_BorderStyle == 2)
        data.exStyle |= plat::WS_EX_STATICEDGE;
    plat::HWND window = GetWindow();
    if (!window)
        return;
    // Only the two border bits come from the stored style; every other live bit stays as the
    // window has it.
    auto style = static_cast<uint32_t>(plat::GetWindowLongPtr(window, plat::GWL_STYLE)) & ~plat::WS_BORDER;
    auto exStyle = static_cast<uint32_t>(plat::GetWindowLongPtr(window, plat::GWL_EXSTYLE)) & ~plat::WS_EX_STATICEDGE;
    plat::SetWindowLongPtr(window, plat::GWL_STYLE, style | (data.style & plat::WS_BORDER));
    plat::SetWindowLongPtr(window, plat::GWL_EXSTYLE, exStyle | (data.exStyle & plat::WS_EX_STATICEDGE));
    Repaint();
}

void rg_label::FillCreateRecord(TesCreateRecord& record)
{
    CTesWinControl::FillCreateRecord(record);
    // Overrides the border bits the base filled in, so a new window gets the border that
    // m_BorderStyle names.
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
    // A label always paints with its own colours; with both at the marker, these are the system's
    // button face and window text.
    PaintColors(Resolve(m_BackColor, plat::COLOR_BTNFACE), Resolve(m_TextColor, plat::COLOR_WINDOWTEXT), dc, m_Brush,
                m_BrushColor, brush);
    return true;
}

}  // namespace rg_tessur_MFCJieMian_base
