/*
 * Wraps one native window as a control whose settings are kept in the CMfcWndObject reached
 * through Data(): caption, style, position, font and cursor live there while no window exists, and
 * once one does, the getters read the window itself. Creation runs CreateIn, CreateFromRecord,
 * then FillCreateRecord, AdjustCreateSize, CreateNativeWindow and AfterCreate, each filling or
 * using one TesCreateRecord. Window messages reach OnWindowMessage through the listener registered
 * for the window. They are offered first to the raw-message event and then mapped to focus, key,
 * character, mouse, wheel and drop events. LifeMark objects let this code notice that an event
 * handler destroyed the control mid-message.
 */
#include "base/win_control.h"

#include <string>
#include <vector>

#include "base/event_keys.h"
#include "base/font_text.h"
#include "base/text_array.h"
#include "platform/gdi/objects.h"
#include "platform/window/application.h"
#include "platform/window/cursor.h"
#include "platform/window/drop_files.h"
#include "platform/window/input.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"
#include "platform/window/styles.h"
#include "platform/window/tooltip.h"
#include "platform/window/window.h"

namespace {

// The window's rectangle in its parent's client coordinates (the screen's for a top-level one).
plat::RECT RectInParent(plat::HWND window)
{
    plat::RECT rect;
    plat::GetWindowRect(window, &rect);
    // Only child windows are mapped into the parent; a top-level window keeps screen coordinates.
    if (plat::GetWindowLongPtr(window, plat::GWL_STYLE) & plat::WS_CHILD) {
        plat::POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        // A null source maps from screen coordinates, both corners in one call.
        plat::MapWindowPoints(nullptr, plat::GetParent(window), corners, 2);
        rect = plat::RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    return rect;
}

}  // namespace

// --- window data -------------------------------------------------------------------------

CMfcWndObject::~CMfcWndObject()
{
    // The window is destroyed only on the UI thread and only while its handle is still valid; the
    // font handle this data holds is deleted with it.
    if (window && plat::IsUiThread() && plat::IsWindow(window))
        plat::DestroyWindow(window);
    if (font)
        plat::DeleteObject(font);
}

// --- life marks ----------------------------------------------------------------------------

CTesWinControl::LifeMark::LifeMark(CTesWinControl& control) : m_Control(&control), m_Next(control.m_LifeMarks)
{
    // Marks form a stack through m_Next, newest first, pushed here and popped in the destructor.
    control.m_LifeMarks = this;
}

CTesWinControl::LifeMark::~LifeMark()
{
    // A null control means the control died first and its destructor already cleared this mark, so
    // the freed control is not touched.
    if (m_Control)
        m_Control->m_LifeMarks = m_Next;
}

// --- construction ----------------------------------------------------------------------------

CTesWinControl::CTesWinControl() : CTesRefObject(new CMfcWndObject) {}

// The listener part is default-made, so the copy does not receive the other's messages until it
// listens itself.
CTesWinControl::CTesWinControl(const CTesWinControl& other)
    : CTesRefObject(other),
      CTesWindowListener(),
      SpareText(other.SpareText),
      m_FontText(other.m_FontText),
      m_Tooltip(other.m_Tooltip)
{
}

CTesWinControl& CTesWinControl::operator=(const CTesWinControl& other)
{
    if (this == &other)
        return *this;
    // Unregisters from the window of the old data before that data is replaced.
    StopListening();
    CTesRefObject::operator=(other);
    SpareText = other.SpareText;
    m_FontText = other.m_FontText;
    m_Tooltip = other.m_Tooltip;
    return *this;
}

CTesWinControl::~CTesWinControl()
{
    StopListening();
    // Clearing every live mark lets OnWindowMessage calls still on the stack see, through IsAlive,
    // that the control is gone.
    for (LifeMark* mark = m_LifeMarks; mark; mark = mark->m_Next)
        mark->m_Control = nullptr;
}

void CTesWinControl::TakeSettings(const CTesWinControl& other)
{
    if (this == &other)
        return;
    // Whether this control is being destroyed is its own.
    SetFlags((other.GetFlags() & ~kFlagDestroying) | (GetFlags() & kFlagDestroying));
    SetTag(other.GetTag());
    SpareText = other.SpareText;
    // SetText stores the caption and, with a window, also shows it.
    SetText(other.GetText().View());
    // Fonts and tips are reapplied only when their text differs, so an equal font text does not
    // create a new font handle.
    if (m_FontText != other.m_FontText)
        SetFont(other.m_FontText.View());
    if (m_Tooltip != other.m_Tooltip)
        SetTooltip(other.m_Tooltip.View());
    CMfcWndObject& data = Data();
    data.cursor = other.Data().cursor;
    // A window's place and visibility are its own: its parent's layout or its user set them.
    if (HasWindow())
        return;
    // The other's window holds its current style and rectangle; without one, its data does.
    plat::HWND theirs = other.GetWindow();
    data.style = theirs ? static_cast<uint32_t>(plat::GetWindowLongPtr(theirs, plat::GWL_STYLE)) : other.Data().style;
    data.exStyle = theirs ? static_cast<uint32_t>(plat::GetWindowLongPtr(theirs, plat::GWL_EXSTYLE)) : other.Data().exStyle;
    // GetLeft and the other getters already fall back to the other's data when it has no window.
    data.left = other.GetLeft();
    data.top = other.GetTop();
    data.width = other.GetWidth();
    data.height = other.GetHeight();
}

// --- window ----------------------------------------------------------------------------------

plat::HWND CTesWinControl::GetWindow() const
{
    // A stored handle whose window no longer exists counts as none.
    plat::HWND window = Data().window;
    return window && plat::IsWindow(window) ? window : nullptr;
}

CTesWinControl* CTesWinControl::FromWindow(plat::HWND window)
{
    // Null when the window has no listener or its listener is not a control.
    return dynamic_cast<CTesWinControl*>(GetWindowListener(window));
}

bool CTesWinControl::CreateIn(CTesWinControl& parent, int32_t left, int32_t top, int32_t width, int32_t height,
                              intptr_t id)
{
    plat::HWND parentWindow = parent.GetWindow();
    // Fails when the parent has no window yet or when this control already has one.
    if (!parentWindow || HasWindow())
        return false;
    TesCreateRecord record;
    record.parent = &parent;
    record.parentWindow = parentWindow;
    record.left = left;
    record.top = top;
    record.width = width;
    record.height = height;
    record.id = id;
    return CreateFromRecord(record);
}

bool CTesWinControl::CreateFromRecord(TesCreateRecord& record)
{
    // The tag goes into the record so the creation parameters and the created event carry it.
    record.tag = GetTag();
    FillCreateRecord(record);
    AdjustCreateSize(record);
    plat::HWND window = CreateNativeWindow(record);
    // On failure Data().window stays unset, so the control remains windowless and can try again.
    if (!window || !plat::IsWindow(window))
        return false;
    Data().window = window;
    AfterCreate(record);
    // AfterCreate fires an event whose handlers may destroy the window, hence a fresh check
    // instead of true.
    return HasWindow();
}

void CTesWinControl::FillCreateRecord(TesCreateRecord& record)
{
    CMfcWndObject& data = Data();
    record.className.assign(WindowClassName());
    record.caption = data.caption;
    record.style = data.style;
    // A record with a parent window always makes a child window, whatever the stored style.
    if (record.parentWindow)
        record.style |= plat::WS_CHILD;
    record.exStyle = data.exStyle;
    // The font is made once from the font text and reused by later creations; ApplyFont replaces
    // it.
    if (!data.font)
        data.font = plat::CreateFontIndirect(FontFromText(m_FontText));
}

void CTesWinControl::AdjustCreateSize(TesCreateRecord& record)
{
    // Only sides given as kTesDefault are derived; with both given there is nothing to do.
    if (record.width != kTesDefault && record.height != kTesDefault)
        return;
    // A top-level window without a default size of its own gets the one the system picks.
    if (!(record.style & plat::WS_CHILD) && (DefaultWidth() <= 0 || DefaultHeight() <= 0))
        return;
    // The default size is the client area; AdjustWindowRectEx grows it by the frame that the style
    // and extended style add, and only the sides passed as kTesDefault take the grown width or
    // height.
    plat::RECT rect{0, 0, DefaultWidth(), DefaultHeight()};
    plat::AdjustWindowRectEx(&rect, record.style, false, record.exStyle);
    if (record.width == kTesDefault)
        record.width = rect.Width();
    if (record.height == kTesDefault)
        record.height = rect.Height();
}

plat::HWND CTesWinControl::CreateNativeWindow(TesCreateRecord& record)
{
    // Registers the class on first use; a failure here makes creation fail.
    if (!EnsureTesWindowClass(record.className))
        return nullptr;
    // params lives only for the CreateWindowEx call, which hands its address to the creation
    // messages.
    TesCreateParams params{this, record.tag};
    return plat::CreateWindowEx(record.exStyle, record.className, record.caption.View(), record.style, record.left,
                                record.top, record.width, record.height, record.parentWindow, record.id, &params);
}

void CTesWinControl::AfterCreate(TesCreateRecord& record)
{
    plat::HWND window = GetWindow();
    CMfcWndObject& data = Data();
    // The final 0 asks for no redraw while the window is new.
    plat::SendMessage(window, plat::WM_SETFONT, reinterpret_cast<plat::WPARAM>(data.font), 0);
    // The stored style follows the window from now on (the visible bit included).
    data.style = static_cast<uint32_t>(plat::GetWindowLongPtr(window, plat::GWL_STYLE));
    data.exStyle = static_cast<uint32_t>(plat::GetWindowLongPtr(window, plat::GWL_EXSTYLE));
    // Tips can be set only now, since ApplyTooltip needs the window.
    ApplyTooltip();
    // The created event fires only under a parent that has a window, which CreateIn supplies.
    if (record.parent && record.parent->HasWindow())
        EventCreated.Fire(this, 0, record.parent, record.tag);
}

void CTesWinControl::DestroyWindow()
{
    // Does nothing when there is no live window.
    if (plat::HWND window = GetWindow())
        plat::DestroyWindow(window);
}

void CTesWinControl::ListenToWindow()
{
    if (plat::HWND window = GetWindow())
        SetWindowListener(window, this);
}

void CTesWinControl::StopListening()
{
    plat::HWND window = Data().window;
    // Uses the stored handle even if the window is gone, and clears the listener only when it is
    // this control, so another listener on the same window stays.
    if (window && GetWindowListener(window) == this)
        SetWindowListener(window, nullptr);
}

bool CTesWinControl::IsListening() const
{
    plat::HWND window = GetWindow();
    return window && GetWindowListener(window) == this;
}

void CTesWinControl::OnWindowAttached(plat::HWND window)
{
    Data().window = window;
}

void CTesWinControl::OnWindowGone(plat::HWND window)
{
    // A notice for another window leaves the stored one alone.
    if (Data().window == window)
        Data().window = nullptr;
}

// --- properties ------------------------------------------------------------------------------

CWString CTesWinControl::GetText() const
{
    // A live window's text wins over the stored caption, since the window's text can change
    // without SetText.
    if (plat::HWND window = GetWindow())
        return CWString(plat::GetWindowText(window));
    return Data().caption;
}

void CTesWinControl::SetText(std::u16string_view text)
{
    // The caption is kept in any case, so text set before creation becomes the window's caption.
    Data().caption = CWString(text);
    plat::HWND window = GetWindow();
    if (!window)
        return;
    plat::SetWindowText(window, text);
    // Non-containers are invalidated with erase so the new text shows; containers are not.
    if (!IsContainer())
        plat::InvalidateRect(window, nullptr, true);
}

void CTesWinControl::SetFont(std::u16string_view fontText)
{
    m_FontText = CWString(fontText);
    ApplyFont();
}

void CTesWinControl::ApplyFont()
{
    CMfcWndObject& data = Data();
    // The new font is made and sent before the old one is deleted, so the window never holds a
    // deleted handle; the 1 asks for a redraw.
    plat::HFONT font = plat::CreateFontIndirect(FontFromText(m_FontText));
    plat::HFONT previous = data.font;
    data.font = font;
    if (plat::HWND window = GetWindow())
        plat::SendMessage(window, plat::WM_SETFONT, reinterpret_cast<plat::WPARAM>(font), 1);
    if (previous)
        plat::DeleteObject(previous);
}

plat::HFONT CTesWinControl::GetFontHandle() const
{
    return Data().font;
}

int32_t CTesWinControl::GetLeft() const
{
    plat::HWND window = GetWindow();
    // Left and top come from the parent-relative rectangle; without a window, from the stored
    // position.
    return window ? RectInParent(window).left : Data().left;
}

int32_t CTesWinControl::GetTop() const
{
    plat::HWND window = GetWindow();
    return window ? RectInParent(window).top : Data().top;
}

// Width and height measure the window rectangle, frame included, while the client variants measure
// only the client area; without a window all four return the stored size.
int32_t CTesWinControl::GetWidth() const
{
    plat::HWND window = GetWindow();
    if (!window)
        return Data().width;
    plat::RECT rect;
    plat::GetWindowRect(window, &rect);
    return rect.Width();
}

int32_t CTesWinControl::GetHeight() const
{
    plat::HWND window = GetWindow();
    if (!window)
        return Data().height;
    plat::RECT rect;
    plat::GetWindowRect(window, &rect);
    return rect.Height();
}

int32_t CTesWinControl::GetClientWidth() const
{
    plat::HWND window = GetWindow();
    if (!window)
        return Data().width;
    plat::RECT rect;
    plat::GetClientRect(window, &rect);
    return rect.Width();
}

int32_t CTesWinControl::GetClientHeight() const
{
    plat::HWND window = GetWindow();
    if (!window)
        return Data().height;
    plat::RECT rect;
    plat::GetClientRect(window, &rect);
    return rect.Height();
}

void CTesWinControl::Move(int32_t left, int32_t top, int32_t width, int32_t height)
{
    const int32_t oldLeft = GetLeft();
    const int32_t oldTop = GetTop();
    const int32_t oldWidth = GetWidth();
    const int32_t oldHeight = GetHeight();
    // Left and top keep their value when kTesDefault, width and height when -1: a control at (10,
    // 5) sized 80 by 30, given (kTesDefault, 20, -1, -1), moves to (10, 20) and stays 80 by 30.
    const int32_t newLeft = left == kTesDefault ? oldLeft : left;
    const int32_t newTop = top == kTesDefault ? oldTop : top;
    const int32_t newWidth = width == -1 ? oldWidth : width;
    const int32_t newHeight = height == -1 ? oldHeight : height;
    // An unchanged rectangle makes no call at all.
    if (newLeft == oldLeft && newTop == oldTop && newWidth == oldWidth && newHeight == oldHeight)
        return;
    if (plat::HWND window = GetWindow()) {
        // With a window only the window moves; the stored fields stay as they are, since the
        // getters read the window.
        plat::MoveWindow(window, newLeft, newTop, newWidth, newHeight, true);
        return;
    }
    CMfcWndObject& data = Data();
    data.left = newLeft;
    data.top = newTop;
    data.width = newWidth;
    data.height = newHeight;
}

bool CTesWinControl::IsVisible() const
{
    if (plat::HWND window = GetWindow())
        return plat::IsWindowVisible(window);
    // Without a window the stored visible bit answers.
    return (Data().style & plat::WS_VISIBLE) != 0;
}

void CTesWinControl::SetVisible(bool visible)
{
    CMfcWndObject& data = Data();
    // The stored bit changes too, so a later creation shows or hides the window to match.
    data.style = visible ? (data.style | plat::WS_VISIBLE) : (data.style & ~plat::WS_VISIBLE);
    if (plat::HWND window = GetWindow())
        plat::ShowWindow(window, visible ? plat::SW_SHOW : plat::SW_HIDE);
}

void CTesWinControl::SetTabStop(bool tabStop)
{
    CMfcWndObject& data = Data();
    data.style = tabStop ? (data.style | plat::WS_TABSTOP) : (data.style & ~plat::WS_TABSTOP);
    // The bit is set both in the stored style and in the window's own style.
    if (plat::HWND window = GetWindow()) {
        auto style = static_cast<uint32_t>(plat::GetWindowLongPtr(window, plat::GWL_STYLE));
        style = tabStop ? (style | plat::WS_TABSTOP) : (style & ~plat::WS_TABSTOP);
        plat::SetWindowLongPtr(window, plat::GWL_STYLE, style);
    }
}

void CTesWinControl::BringToTop()
{
    // Raises the window in the z-order without moving, sizing or activating it.
    if (plat::HWND window = GetWindow())
        plat::SetWindowPos(window, plat::HWND_TOP, 0, 0, 0, 0,
                           plat::SWP_NOMOVE | plat::SWP_NOSIZE | plat::SWP_NOACTIVATE);
}

void CTesWinControl::SetCursor(int cursorId)
{
    // An id of 0 clears the cursor, so WM_SETCURSOR falls back to default processing.
    plat::HCURSOR cursor = cursorId ? plat::LoadCursor(cursorId) : nullptr;
    Data().cursor = cursor;
    plat::HWND window = GetWindow();
    if (!window || !cursor)
        return;
    plat::POINT point;
    // The new cursor shows at once only when the pointer is over this window; otherwise the next
    // WM_SETCURSOR sets it.
    if (plat::GetCursorPos(&point) && plat::WindowFromPoint(point) == window)
        plat::SetCursor(cursor);
}

void CTesWinControl::SetTooltip(std::u16string_view text)
{
    m_Tooltip = CWString(text);
    ApplyTooltip();
}

void CTesWinControl::ApplyTooltip()
{
    plat::HWND window = GetWindow();
    if (!window)
        return;
    // The nearest enclosing form keeps the tips of everything in it.
    plat::HWND tooltip = nullptr;
    // Walks up from this window through its parents, stopping at the first control that offers a
    // form tooltip or at the top-level window.
    for (plat::HWND current = window; current && !tooltip;) {
        if (CTesWinControl* control = FromWindow(current))
            tooltip = control->GetFormTooltip();
        if (!(plat::GetWindowLongPtr(current, plat::GWL_STYLE) & plat::WS_CHILD))
            break;
        current = plat::GetParent(current);
    }
    if (!tooltip)
        return;
    // The old tip is always removed, so an empty text leaves the window without one.
    plat::RemoveTool(tooltip, window);
    if (!m_Tooltip.IsEmpty())
        plat::SetToolText(tooltip, window, m_Tooltip.View());
}

void CTesWinControl::AcceptDroppedFiles()
{
    // The desktop here has no integrity levels between processes, so there is no message filter
    // to open for drops from a less privileged one.
    if (plat::HWND window = GetWindow())
        plat::DragAcceptFiles(window, true);
}

bool CTesWinControl::ChooseColors(plat::UINT, plat::HDC, plat::LRESULT*)
{
    // By default no colors are chosen.
    return false;
}

// --- messages to events ----------------------------------------------------------------------

bool CTesWinControl::OnWindowMessage(TesWindowMessage& message)
{
    // The mark is made before any handler runs, so it can report a control destroyed by one.
    LifeMark mark(*this);
    const int32_t raw =
        EventRawMessage.Fire(this, 0, message.hwnd, message.message, message.wParam, message.lParam, &message);
    // A nonzero answer or a destroyed control ends processing here, with the message counted as
    // handled.
    if (!mark.IsAlive() || raw != 0)
        return true;
    return HandleWindowMessage(message, mark);
}

bool CTesWinControl::HandleWindowMessage(TesWindowMessage& message, LifeMark& mark)
{
    const plat::WPARAM wParam = message.wParam;
    const plat::LPARAM lParam = message.lParam;
    // Coordinates are read signed from lParam, so positions left of or above the client area stay
    // negative.
    auto mouse = [&](TesMouseEvent& event) {
        return event.Fire(this, 0, plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam),
                          TesMouseModifiers(wParam)) != 0;
    };
    auto key = [&](TesKeyEvent& event) {
        const int virtualKey = static_cast<int>(wParam);
        return event.Fire(this, 0, TesEventKeyCode(virtualKey), TesKeyModifiers(virtualKey)) != 0;
    };
    switch (message.message) {
    case plat::WM_SETFOCUS: return EventFocusGained.Fire(this, 0) != 0;
    case plat::WM_KILLFOCUS: return EventFocusLost.Fire(this, 0) != 0;
    // Without a cursor of its own the message is not handled; with one, result 1 tells the system
    // the cursor is set.
    case plat::WM_SETCURSOR:
        if (!Data().cursor)
            return false;
        plat::SetCursor(Data().cursor);
        message.result = 1;
        return true;
    case plat::WM_KEYDOWN:
    case plat::WM_SYSKEYDOWN: return key(EventKeyDown);
    case plat::WM_KEYUP:
    case plat::WM_SYSKEYUP: return key(EventKeyUp);
    // The answer decides: negative swallows the character, positive replaces it with that value,
    // and 0 lets it through unchanged; an answer of 65 makes default processing see 65 instead of
    // the typed unit.
    case plat::WM_CHAR: {
        const int32_t answer = EventChar.Fire(this, 0, static_cast<int32_t>(wParam));
        if (answer < 0)
            return true;  // swallowed
        // The substitution is skipped when a handler destroyed the control.
        if (answer > 0 && mark.IsAlive())
            message.wParam = static_cast<plat::WPARAM>(answer);
        return false;
    }
    case plat::WM_MOUSEMOVE: return mouse(EventMouseMove);
    case plat::WM_LBUTTONDOWN: return mouse(EventLeftDown);
    case plat::WM_LBUTTONUP: return mouse(EventLeftUp);
    case plat::WM_LBUTTONDBLCLK: return mouse(EventLeftDoubleClick);
    case plat::WM_RBUTTONDOWN: return mouse(EventRightDown);
    case plat::WM_RBUTTONUP: return mouse(EventRightUp);
    case plat::WM_MBUTTONDOWN: return mouse(EventMiddleDown);
    case plat::WM_MBUTTONUP: return mouse(EventMiddleUp);
    case plat::WM_MOUSEWHEEL:
        // The delta is counted in notches: 240 gives 2, -120 gives -1, and a partial delta under
        // 120 gives 0.
        return EventWheel.Fire(this, 0, plat::GET_WHEEL_DELTA_WPARAM(wParam) / plat::WHEEL_DELTA,
                               TesMouseModifiers(static_cast<plat::WPARAM>(plat::GET_KEYSTATE_WPARAM(wParam)))) != 0;
    case plat::WM_DROPFILES: return HandleDroppedFiles(message);
    default: return false;
    }
}

bool CTesWinControl::HandleDroppedFiles(const TesWindowMessage& message)
{
    auto drop = reinterpret_cast<plat::HDROP>(message.wParam);
    // The all-ones index asks for the number of dropped files instead of a name.
    const uint32_t count = plat::DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    rg_tessur_base::rg_WenBenShuZuLei paths;
    bool anyName = false;
    std::u16string buffer;
    for (uint32_t i = 0; i < count; ++i) {
        // The length first: paths here may be longer than the classic 260 units.
        const uint32_t length = plat::DragQueryFile(drop, i, nullptr, 0);
        // One unit more than the length leaves room for the terminating zero.
        buffer.assign(length + 1, u'\0');
        const uint32_t copied = plat::DragQueryFile(drop, i, buffer.data(), length + 1);
        // Only the copied units are kept, without the terminator.
        paths.Append(std::u16string_view(buffer.data(), copied));
        anyName = anyName || copied > 0;
    }
    // The drop handle is released only after every path has been copied out of it.
    plat::DragFinish(drop);
    // The event fires only when at least one name was read.
    if (anyName)
        EventFilesDropped.Fire(this, 0, paths);
    return false;  // the default processing still sees the drop
}
