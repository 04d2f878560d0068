/*
 * Implements the top-level form on top of the container. Property setters turn the border style
 * and box flags into style bits through FormStyle and FormExStyle, and ApplyStyles writes them
 * onto a live window. Creation runs the base steps with FillCreateRecord and AfterCreate
 * overridden, so the window is made hidden and shows only on the first SetVisible(true), in its
 * initial state. HandleWindowMessage routes closing, session end, activation, menu selection and
 * size limits to the form's events and passes everything else to the container. The keyboard
 * filter handles Escape and Tab cycling. m_ShownOnce, m_FirstActivated, m_InActivation and
 * m_Tooltip belong to each form's own window life.
 */
#include "base/win_form.h"

#include <algorithm>
#include <vector>

#include "base/application.h"
#include "platform/window/application.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"
#include "platform/window/message_loop.h"
#include "platform/window/messages.h"
#include "platform/window/styles.h"
#include "platform/window/tooltip.h"
#include "platform/window/window.h"

using rg_tessur_MFCJieMian_base::rg_ChuangKouWeiZhiXianZhiXinXi;

namespace {

constexpr uint32_t kSizableDialogFrame = 0x440000;  // WS_THICKFRAME | WS_DLGFRAME
constexpr uint32_t kDialogFrame = 0x400000;         // WS_DLGFRAME
// Flags in the high word of WM_MENUSELECT's wParam: the item opens a pop-up, or belongs to the
// system menu.
constexpr uint32_t MF_POPUP = 0x0010;
constexpr uint32_t MF_SYSMENU = 0x2000;

// The windows that can take the focus by Tab, in the order Tab visits them: a depth-first walk
// of the form's children, each level from the top of its z-order.
void CollectTabStops(plat::HWND parent, std::vector<plat::HWND>& out)
{
    for (plat::HWND child = plat::GetWindow(parent, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT)) {
        // The check comes before the recursion, so a hidden or disabled child drops its whole
        // subtree.
        if (!plat::IsWindowVisible(child) || !plat::IsWindowEnabled(child))
            continue;
        if (plat::GetWindowLongPtr(child, plat::GWL_STYLE) & plat::WS_TABSTOP)
            out.push_back(child);
        // A tab-stop container is followed by its own tab stops, so a window inside it comes later
        // in the list than the container.
        CollectTabStops(child, out);
    }
}

}  // namespace

// m_FirstActivated, m_InActivation, m_ShownOnce and m_Tooltip keep their defaults, so the copy
// gets its own first show, first activation and tooltip.
CTesWinForm::CTesWinForm(const CTesWinForm& other)
    : rg_ZuJianBuJuQi(other),
      m_BorderStyle(other.m_BorderStyle),
      m_ControlBox(other.m_ControlBox),
      m_MaxButton(other.m_MaxButton),
      m_MinButton(other.m_MinButton),
      m_InitialState(other.m_InitialState),
      m_CloseOnEscape(other.m_CloseOnEscape)
{
}

CTesWinForm& CTesWinForm::operator=(const CTesWinForm& other)
{
    if (this == &other)
        return *this;
    rg_ZuJianBuJuQi::operator=(other);
    // Only the properties are taken; the copied values reach this form's window bits at the next
    // setter or TakeSettings.
    CopyFormProperties(other);
    return *this;
}

void CTesWinForm::CopyFormProperties(const CTesWinForm& other)
{
    m_BorderStyle = other.m_BorderStyle;
    m_ControlBox = other.m_ControlBox;
    m_MaxButton = other.m_MaxButton;
    m_MinButton = other.m_MinButton;
    m_InitialState = other.m_InitialState;
    m_CloseOnEscape = other.m_CloseOnEscape;
}

CTesWinForm::~CTesWinForm()
{
    // StopListening comes first, so the window's messages stop reaching this form while its events
    // are unbound.
    StopListening();
    UnbindEvents();
}

void CTesWinForm::TakeSettings(const CTesWinControl& other)
{
    rg_ZuJianBuJuQi::TakeSettings(other);
    // From a control that is not a form, only the container settings are taken; taking from itself
    // changes nothing more.
    const auto* form = dynamic_cast<const CTesWinForm*>(&other);
    if (!form || form == this)
        return;
    CopyFormProperties(*form);
    // Without a window ApplyStyles returns at once, and the properties act at creation through
    // FillCreateRecord.
    ApplyStyles();
}

// --- properties ------------------------------------------------------------------------------

void CTesWinForm::SetBorderStyle(int32_t style)
{
    // Out-of-range values go to the nearest end: 9 becomes 6, -1 becomes 0.
    m_BorderStyle = std::clamp(style, 0, 6);
    ApplyStyles();
}

void CTesWinForm::SetControlBox(bool on)
{
    m_ControlBox = on;
    ApplyStyles();
}

void CTesWinForm::SetMaxButton(bool on)
{
    m_MaxButton = on;
    ApplyStyles();
}

void CTesWinForm::SetMinButton(bool on)
{
    m_MinButton = on;
    ApplyStyles();
}

void CTesWinForm::SetInitialState(int32_t state)
{
    // Nothing is applied here; the state is read only on the first show.
    m_InitialState = std::clamp(state, 0, 3);
}

uint32_t CTesWinForm::FormStyle() const
{
    uint32_t style = plat::WS_CLIPCHILDREN;
    switch (m_BorderStyle) {
    // A frameless form is a bare pop-up: caption and boxes are ignored.
    case 0: return style | plat::WS_POPUP;
    case 1:
    case 3:
    case 5: style |= kSizableDialogFrame; break;
    default: style |= kDialogFrame; break;
    }
    // With border style 2, empty text and no control box the result is WS_CLIPCHILDREN |
    // kDialogFrame only.
    if (!GetText().IsEmpty() || m_ControlBox)
        style |= plat::WS_CAPTION;
    if (m_ControlBox)
        style |= plat::WS_SYSMENU;
    if (m_MaxButton)
        style |= plat::WS_MAXIMIZEBOX;
    if (m_MinButton)
        style |= plat::WS_MINIMIZEBOX;
    return style;
}

uint32_t CTesWinForm::FormExStyle() const
{
    switch (m_BorderStyle) {
    case 3:
    case 4: return plat::WS_EX_TOOLWINDOW;
    case 5:
    case 6: return plat::WS_EX_CLIENTEDGE;
    default: return 0;
    }
}

void CTesWinForm::ApplyStyles()
{
    plat::HWND window = GetWindow();
    if (!window)
        return;
    // The bits the properties own are replaced; the others (visibility, minimised and the like)
    // stay as the window has them.
    constexpr uint32_t kOwned = plat::WS_POPUP | plat::WS_CAPTION | plat::WS_THICKFRAME | plat::WS_SYSMENU |
                                plat::WS_MAXIMIZEBOX | plat::WS_MINIMIZEBOX;
    constexpr uint32_t kOwnedEx = plat::WS_EX_TOOLWINDOW | plat::WS_EX_CLIENTEDGE;
    auto style = static_cast<uint32_t>(plat::GetWindowLongPtr(window, plat::GWL_STYLE));
    auto exStyle = static_cast<uint32_t>(plat::GetWindowLongPtr(window, plat::GWL_EXSTYLE));
    // Only the bits in kOwned and kOwnedEx are cleared before the new ones are added.
    plat::SetWindowLongPtr(window, plat::GWL_STYLE, (style & ~kOwned) | FormStyle());
    plat::SetWindowLongPtr(window, plat::GWL_EXSTYLE, (exStyle & ~kOwnedEx) | FormExStyle());
    // SWP_FRAMECHANGED makes the system recompute the frame for the new bits; the other flags keep
    // place, size, z-order and activation.
    plat::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                       plat::SWP_NOMOVE | plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE |
                           plat::SWP_FRAMECHANGED);
}

// --- window ------------------------------------------------------------------------------------

bool CTesWinForm::Create(CTesWinForm* owner, int32_t left, int32_t top, int32_t width, int32_t height)
{
    if (HasWindow())
        return false;
    TesCreateRecord record;
    record.parent = owner;
    // An owner without a window gives an unowned window.
    record.parentWindow = owner ? owner->GetWindow() : nullptr;
    record.left = left;
    record.top = top;
    record.width = width;
    record.height = height;
    return CreateFromRecord(record);
}

int32_t CTesWinForm::CreateMainWindow(CTesWinForm& form)
{
    // On failure the main window stays as it was.
    if (!form.Create())
        return 0;
    SetTesMainWindow(&form);
    return 1;
}

void CTesWinForm::FillCreateRecord(TesCreateRecord& record)
{
    rg_ZuJianBuJuQi::FillCreateRecord(record);
    // A top-level window: no child bit, and shown only after the layout has run.
    record.style = FormStyle();
    record.exStyle = (record.exStyle & ~(plat::WS_EX_TOOLWINDOW | plat::WS_EX_CLIENTEDGE)) | FormExStyle();
    // FormStyle gave the form a caption for the control box, so an empty text is filled with the
    // application's title.
    if (record.caption.IsEmpty() && m_ControlBox)
        record.caption = TesApplicationTitle();
}

void CTesWinForm::AfterCreate(TesCreateRecord& record)
{
    // The visibility asked for before creation is read first and written back after the base
    // steps, since the record created the window hidden.
    const bool show = (Data().style & plat::WS_VISIBLE) != 0;
    rg_ZuJianBuJuQi::AfterCreate(record);
    CMfcWndObject& data = Data();
    data.style = show ? (data.style | plat::WS_VISIBLE) : (data.style & ~plat::WS_VISIBLE);
    // This goes through the first-show path below, which applies the initial state.
    if (show && HasWindow())
        SetVisible(true);
}

void CTesWinForm::SetVisible(bool visible)
{
    plat::HWND window = GetWindow();
    // Hiding, no window, or any show after the first take the container's plain path.
    if (!window || !visible || m_ShownOnce) {
        rg_ZuJianBuJuQi::SetVisible(visible);
        return;
    }
    // Set before showing, so a show re-entered from the window's messages takes the plain path.
    m_ShownOnce = true;
    // The base SetVisible is not called here, so the stored visibility is set directly.
    Data().style |= plat::WS_VISIBLE;
    switch (m_InitialState) {
    case 1: {
        const plat::RECT work = plat::GetWorkArea();
        plat::RECT rect;
        plat::GetWindowRect(window, &rect);
        // Work area (0, 0, 1920, 1040) and an 800 x 600 window give left 560 and top 220.
        plat::SetWindowPos(window, nullptr, work.left + (work.Width() - rect.Width()) / 2,
                           work.top + (work.Height() - rect.Height()) / 2, 0, 0,
                           plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
        plat::ShowWindow(window, plat::SW_SHOW);
        break;
    }
    case 2: plat::ShowWindow(window, plat::SW_SHOWMINIMIZED); break;
    case 3: plat::ShowWindow(window, plat::SW_SHOWMAXIMIZED); break;
    default: plat::ShowWindow(window, plat::SW_SHOW); break;
    }
}

void CTesWinForm::Close()
{
    if (plat::HWND window = GetWindow())
        plat::SendMessage(window, plat::WM_CLOSE, 0, 0);
}

plat::HWND CTesWinForm::GetFormTooltip()
{
    plat::HWND window = GetWindow();
    if (!window)
        return nullptr;
    // The tooltip is made on first use and made again when its window was destroyed.
    if (!m_Tooltip || !plat::IsWindow(m_Tooltip))
        m_Tooltip = plat::CreateTooltip(window);
    return m_Tooltip;
}

void CTesWinForm::OnWindowGone(plat::HWND window)
{
    rg_ZuJianBuJuQi::OnWindowGone(window);
    // The tooltip window goes with the form's window; the next GetFormTooltip makes a new one.
    m_Tooltip = nullptr;
}

// --- messages ----------------------------------------------------------------------------------

bool CTesWinForm::HandleWindowMessage(TesWindowMessage& message, LifeMark& mark)
{
    switch (message.message) {
    case plat::WM_CLOSE: return HandleClose(message, mark);
    case plat::WM_QUERYENDSESSION:
        if (EventCloseRequest.Fire(this, 0) == 0)
            return false;  // the default answers that the session may end
        // A non-zero answer from EventCloseRequest gives result 0, refusing the session end;
        // EventClosing is not asked here.
        message.result = 0;
        return true;
    case plat::WM_ACTIVATE:
        HandleActivate(message, mark);
        // False lets default processing handle the activation as well.
        return false;
    case plat::WM_MENUSELECT: {
        const uint32_t flags = plat::HIWORD(message.wParam);
        // A closed menu comes as flags 0xFFFF with a null menu handle in lParam.
        const bool closing = flags == 0xFFFF && message.lParam == 0;
        const int32_t item =
            closing || (flags & MF_POPUP) || (flags & MF_SYSMENU) ? 0 : plat::LOWORD(message.wParam);
        EventMenuSelect.Fire(this, 0, item);
        return false;
    }
    case plat::WM_GETMINMAXINFO: return HandleSizeLimits(message);
    default: return rg_ZuJianBuJuQi::HandleWindowMessage(message, mark);
    }
}

bool CTesWinForm::HandleClose(const TesWindowMessage& message, LifeMark& mark)
{
    // Each handler may refuse, or may have destroyed the window (or this form) already.
    if (EventClosing.Fire(this, 0) != 0 || !mark.IsAlive() || !plat::IsWindow(message.hwnd))
        return true;
    if (EventCloseRequest.Fire(this, 0) != 0 || !mark.IsAlive() || !plat::IsWindow(message.hwnd))
        return true;
    return false;  // the default processing destroys the window
}

void CTesWinForm::HandleActivate(const TesWindowMessage& message, LifeMark& mark)
{
    // Keeps a WM_ACTIVATE caused by a handler from firing the events again inside the first.
    if (m_InActivation)
        return;
    m_InActivation = true;
    if (plat::LOWORD(message.wParam) != plat::WA_INACTIVE) {
        if (!m_FirstActivated) {
            m_FirstActivated = true;
            EventFirstActivation.Fire(this, 0);
        }
        if (mark.IsAlive())
            EventActivated.Fire(this, 0);
    } else {
        EventDeactivated.Fire(this, 0);
    }
    // A form destroyed by a handler must not be written to, so the flag is cleared only while
    // alive.
    if (mark.IsAlive())
        m_InActivation = false;
}

bool CTesWinForm::HandleSizeLimits(TesWindowMessage& message)
{
    auto* limits = reinterpret_cast<plat::MINMAXINFO*>(message.lParam);
    if (!limits)
        return false;
    rg_ChuangKouWeiZhiXianZhiXinXi record;
    record.MaxWidth = limits->maxSize.x;
    record.MaxHeight = limits->maxSize.y;
    record.MaxLeft = limits->maxPosition.x;
    record.MaxTop = limits->maxPosition.y;
    // The handler sees a minimum tracking size of 1 x 1, not the system's, and that value is
    // written back when it answers non-zero.
    record.MinTrackWidth = 1;
    record.MinTrackHeight = 1;
    record.MaxTrackWidth = limits->maxTrackSize.x;
    record.MaxTrackHeight = limits->maxTrackSize.y;
    // Zero leaves the structure untouched for default processing.
    if (EventSizeLimits.Fire(this, 0, &record) == 0)
        return false;
    limits->maxSize = plat::POINT{record.MaxWidth, record.MaxHeight};
    limits->maxPosition = plat::POINT{record.MaxLeft, record.MaxTop};
    limits->minTrackSize = plat::POINT{record.MinTrackWidth, record.MinTrackHeight};
    limits->maxTrackSize = plat::POINT{record.MaxTrackWidth, record.MaxTrackHeight};
    message.result = 0;
    return true;
}

int32_t CTesWinForm::FilterKeyboardMessage(plat::MSG& message)
{
    // Key-up, characters and mouse messages always go on.
    if (message.message != plat::WM_KEYDOWN)
        return 1;
    plat::HWND window = GetWindow();
    if (!window)
        return 1;
    if (message.wParam == static_cast<plat::WPARAM>(plat::VK_ESCAPE) && m_CloseOnEscape) {
        // Posted, so the close runs after the filter returns and the key-down is taken.
        plat::PostMessage(window, plat::WM_CLOSE, 0, 0);
        return 0;
    }
    // GetKeyState is negative while a key is down, so Ctrl+Tab and Alt+Tab are left to the focused
    // window.
    if (message.wParam == static_cast<plat::WPARAM>(plat::VK_TAB) && plat::GetKeyState(plat::VK_CONTROL) >= 0 &&
        plat::GetKeyState(plat::VK_MENU) >= 0)
        return MoveTabFocus(plat::GetKeyState(plat::VK_SHIFT) < 0) ? 0 : 1;
    return 1;
}

bool CTesWinForm::MoveTabFocus(bool backwards)
{
    std::vector<plat::HWND> stops;
    CollectTabStops(GetWindow(), stops);
    if (stops.empty())
        return false;
    // The tab stop that holds the focus, or contains the window that does.
    plat::HWND focus = plat::GetFocus();
    auto current = stops.end();
    for (auto it = stops.begin(); it != stops.end(); ++it) {
        // The last match wins, which is the innermost tab stop holding the focus, since children
        // follow their container.
        if (*it == focus || plat::IsChild(*it, focus))
            current = it;
    }
    const auto count = static_cast<ptrdiff_t>(stops.size());
    // With 4 stops, forward from index 3 gives (3 + 1) % 4 = 0, backward from 0 gives (0 + 3) % 4
    // = 3; without a match it starts at the first or the last.
    ptrdiff_t index = current == stops.end() ? (backwards ? count - 1 : 0)
                                             : ((current - stops.begin()) + (backwards ? count - 1 : 1)) % count;
    plat::SetFocus(stops[static_cast<size_t>(index)]);
    return true;
}
