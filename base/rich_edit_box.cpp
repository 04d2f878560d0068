/*
 * Wraps the system rich edit control as a window component. Its styles are kept in the shared
 * window data until the window exists, while read-only state, background colour and selection are
 * also sent by message to a live window. Each style setter goes through SetStyleBit. Multi-line
 * and word wrap together decide the horizontal scrolling bits in ApplyWrapStyle, so either setter
 * recomputes them. AfterCreate sends the stored colour once the window exists, then lets the base
 * class finish.
 */
#include "base/rich_edit_box.h"

#include "base/edit_box.h"
#include "platform/window/messages.h"
#include "platform/window/styles.h"
#include "platform/window/window.h"

namespace rg_tessur_MFCJieMian_base {

namespace {

// Setting or clearing multi-line changes all four bits together, so a one-line box also loses its
// vertical scroll bar.
constexpr uint32_t kMultiLineStyle =
    plat::ES_MULTILINE | plat::ES_AUTOVSCROLL | plat::ES_WANTRETURN | plat::WS_VSCROLL;
constexpr uint32_t kNoWrapStyle = plat::ES_AUTOHSCROLL | plat::WS_HSCROLL;

}  // namespace

rg_ChaoJiBianJiKuang::rg_ChaoJiBianJiKuang()
{
    Data().style = CMfcWndObject::kDefaultStyle | plat::WS_TABSTOP | plat::ES_AUTOHSCROLL;
    Data().exStyle = plat::WS_EX_CLIENTEDGE;
}

void rg_ChaoJiBianJiKuang::SetStyleBit(uint32_t bit, bool on)
{
    CMfcWndObject& data = Data();
    data.style = on ? (data.style | bit) : (data.style & ~bit);
}

void rg_ChaoJiBianJiKuang::SetMultiLine(bool multiLine)
{
    SetStyleBit(kMultiLineStyle, multiLine);
    // The wrap bits depend on the line mode, so they are recomputed after every change of it.
    ApplyWrapStyle();
}

bool rg_ChaoJiBianJiKuang::IsMultiLine() const
{
    return (Data().style & plat::ES_MULTILINE) != 0;
}

void rg_ChaoJiBianJiKuang::SetWordWrap(bool wrap)
{
    m_WordWrap = wrap;
    ApplyWrapStyle();
}

void rg_ChaoJiBianJiKuang::ApplyWrapStyle()
{
    // A one-line box always scrolls sideways, without a scroll bar; a multi-line one that does
    // not wrap gets the bar.
    SetStyleBit(kNoWrapStyle, false);
    // Example: a multi-line box with wrap off ends with ES_AUTOHSCROLL and WS_HSCROLL set; with
    // wrap on, both stay cleared from the first step.
    if (!IsMultiLine())
        SetStyleBit(plat::ES_AUTOHSCROLL, true);
    else if (!m_WordWrap)
        SetStyleBit(kNoWrapStyle, true);
}

void rg_ChaoJiBianJiKuang::SetKeepSelection(bool keep)
{
    SetStyleBit(plat::ES_NOHIDESEL, keep);
}

void rg_ChaoJiBianJiKuang::SetReadOnly(bool readOnly)
{
    SetStyleBit(plat::ES_READONLY, readOnly);
    // The stored style only matters for a window not yet created; a live window needs
    // EM_SETREADONLY.
    if (plat::HWND window = GetWindow())
        plat::SendMessage(window, plat::EM_SETREADONLY, readOnly ? 1 : 0, 0);
}

bool rg_ChaoJiBianJiKuang::IsReadOnly() const
{
    // A live window's own style is read, since EM_SETREADONLY changes it there.
    if (plat::HWND window = GetWindow())
        return (plat::GetWindowLongPtr(window, plat::GWL_STYLE) & plat::ES_READONLY) != 0;
    return (Data().style & plat::ES_READONLY) != 0;
}

void rg_ChaoJiBianJiKuang::SetBackColor(plat::COLORREF color)
{
    // Only the low 24 colour bits are kept: 0xFF123456 becomes 0x123456.
    m_BackColor = color & 0xFFFFFF;
    if (plat::HWND window = GetWindow())
        plat::SendMessage(window, plat::EM_SETBKGNDCOLOR, 0, static_cast<plat::LPARAM>(m_BackColor));
}

void rg_ChaoJiBianJiKuang::GetSelection(int32_t* start, int32_t* end) const
{
    plat::CHARRANGE range;
    if (plat::HWND window = GetWindow())
        plat::SendMessage(window, plat::EM_EXGETSEL, 0, reinterpret_cast<plat::LPARAM>(&range));
    if (start)
        *start = range.cpMin;
    if (end)
        *end = range.cpMax;
}

void rg_ChaoJiBianJiKuang::SetSelection(int32_t start, int32_t end)
{
    plat::CHARRANGE range{start, end};
    if (plat::HWND window = GetWindow())
        plat::SendMessage(window, plat::EM_EXSETSEL, 0, reinterpret_cast<plat::LPARAM>(&range));
}

plat::HWND rg_ChaoJiBianJiKuang::CreateNativeWindow(TesCreateRecord& record)
{
    return CreateSystemControl(*this, record);
}

void rg_ChaoJiBianJiKuang::AfterCreate(TesCreateRecord& record)
{
    // A colour set before creation was only stored, so it is sent now.
    if (plat::HWND window = GetWindow())
        plat::SendMessage(window, plat::EM_SETBKGNDCOLOR, 0, static_cast<plat::LPARAM>(m_BackColor));
    CTesWinControl::AfterCreate(record);
}

}  // namespace rg_tessur_MFCJieMian_base
