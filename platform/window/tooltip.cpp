// Tooltip controls: a tip window of the layer's own, coloured and spaced per tooltip control.
#include "platform/window/tooltip.h"

#include <QBasicTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QPalette>
#include <QTimerEvent>

#include <map>

#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/system_colors.h"
#include "platform/window/builtin_controls.h"
#include "platform/window/qt_text.h"
#include "platform/window/window_internal.h"

namespace plat {
namespace detail {
namespace {

// Per tooltip control, stored as the control's builtin state from WM_NCCREATE on; each tool window
// has at most one text, keyed by its handle.
struct TooltipState {
    std::map<HWND, std::u16string> tools;
    // Both colours are read from the system colours when the state is made, so later changes to
    // the system colours do not reach an existing control.
    COLORREF textColor = GetSysColor(COLOR_INFOTEXT);
    COLORREF backColor = GetSysColor(COLOR_INFOBK);
    RECT margin{3, 3, 3, 3};
};

// The one tip on show: a small frameless window below and to the right of the mouse. It goes
// away when the mouse leaves or presses on its tool, or after a while, as system tips do.
class TipLabel : public QLabel {
public:
    // One parentless label serves every tooltip control, so Show sets the colours and margins
    // again each time.
    TipLabel() : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("plat_tooltip"));
        // Showing the tip does not take activation or focus from the window under the mouse.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        setAutoFillBackground(true);
        // Tips may quote log text; markup in it is shown as text, never rendered or linked.
        setTextFormat(Qt::PlainText);
    }

    // The tip's top-left sits 2 pixels right of and 18 below the mouse, so a mouse at (100, 200)
    // puts it at (102, 218); each call restarts the five-second auto-hide.
    void Show(HWND tool, const TooltipState& state, const std::u16string& text, const QPoint& global)
    {
        QPalette colors = palette();
        colors.setColor(QPalette::WindowText, gdi::ToQColor(state.textColor));
        colors.setColor(QPalette::Window, gdi::ToQColor(state.backColor));
        setPalette(colors);
        setContentsMargins(state.margin.left, state.margin.top, state.margin.right, state.margin.bottom);
        setText(ToQString(text));
        // Sizes the label to the new text before it is placed.
        adjustSize();
        move(global + QPoint(2, 18));
        show();
        shownFor = tool;
        // Kept so that SetToolText can show a new text at the same place.
        shownAt = global;
        autoHide.start(5000, this);
    }

    void Hide()
    {
        hide();
        shownFor = nullptr;
        autoHide.stop();
    }

    HWND shownFor = nullptr;
    QPoint shownAt;

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() == autoHide.timerId())
            Hide();
    }

private:
    QBasicTimer autoHide;
};

// Made on first use by Tip() and freed by DestroyToolTipWindow; the next Tip() call after that
// makes a new one.
TipLabel* tip = nullptr;

TipLabel& Tip()
{
    if (!tip)
        tip = new TipLabel;
    return *tip;
}

// Gives null for a handle that is not a tooltip control, so each public function below returns its
// failure value for it; the kind check is what makes the static_cast valid.
TooltipState* StateOf(HWND tooltip)
{
    Window* window = Find(tooltip);
    if (!window || window->windowClass->builtin != BuiltinKind::Tooltip)
        return nullptr;
    return static_cast<TooltipState*>(window->builtinState.get());
}

}  // namespace

// Every message, WM_NCCREATE and WM_DESTROY included, still goes on to DefWindowProc.
LRESULT TooltipProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        if (Window* window = Find(handle))
            window->builtinState = std::make_shared<TooltipState>();
    }
    if (message == WM_DESTROY) {
        if (TooltipState* state = StateOf(handle)) {
            for (const auto& [tool, text] : state->tools) {
                // A tool whose link points to another tooltip control by now is left as it is.
                if (Window* toolWindow = Find(tool); toolWindow && toolWindow->tooltip == handle)
                    toolWindow->tooltip = nullptr;
                if (tip && tip->shownFor == tool)
                    tip->Hide();
            }
        }
    }
    return DefWindowProc(handle, message, wParam, lParam);
}

bool ShowToolTipFor(Window& tool, QHelpEvent* event)
{
    TooltipState* state = StateOf(tool.tooltip);
    // The default iterator is never compared: with no state, the check below stops at !state
    // first.
    auto entry = state ? state->tools.find(tool.handle) : std::map<HWND, std::u16string>::iterator();
    if (!state || entry == state->tools.end()) {
        HideToolTipOf(nullptr);  // the mouse rests somewhere without a tip
        return false;
    }
    Tip().Show(tool.handle, *state, entry->second, event->globalPos());
    return true;
}

// A null tool hides whatever tip is shown.
void HideToolTipOf(HWND tool)
{
    if (tip && (tool == nullptr || tip->shownFor == tool))
        tip->Hide();
}

void DestroyToolTipWindow()
{
    delete tip;
    tip = nullptr;
}

}  // namespace detail

using namespace detail;

HWND CreateTooltip(HWND owner)
{
    if (!IsWindow(owner))
        return nullptr;
    return CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, u"tooltips_class32", u"", WS_POPUP, 0, 0, 0, 0, owner, 0,
                          nullptr);
}

// An empty text removes the tool and still reports success, whether or not the tool existed.
bool SetToolText(HWND tooltip, HWND tool, std::u16string_view text)
{
    TooltipState* state = StateOf(tooltip);
    Window* toolWindow = Find(tool);
    if (!state || !toolWindow)
        return false;
    if (text.empty()) {
        RemoveTool(tooltip, tool);
        return true;
    }
    state->tools[tool] = std::u16string(text);
    toolWindow->tooltip = tooltip;
    // A tip on show for this tool changes its text at once.
    if (tip && tip->shownFor == tool)
        tip->Show(tool, *state, state->tools[tool], tip->shownAt);
    return true;
}

bool RemoveTool(HWND tooltip, HWND tool)
{
    TooltipState* state = StateOf(tooltip);
    if (!state || !state->tools.erase(tool))
        return false;
    if (Window* toolWindow = Find(tool); toolWindow && toolWindow->tooltip == tooltip)
        toolWindow->tooltip = nullptr;
    HideToolTipOf(tool);
    return true;
}

std::u16string GetToolText(HWND tooltip, HWND tool)
{
    TooltipState* state = StateOf(tooltip);
    if (!state)
        return {};
    auto found = state->tools.find(tool);
    return found == state->tools.end() ? std::u16string() : found->second;
}

bool SetTooltipTextColor(HWND tooltip, COLORREF color)
{
    TooltipState* state = StateOf(tooltip);
    if (!state)
        return false;
    // Only the low 24 bits (0x00BBGGRR) are kept, so 0x01FF0000 is stored as 0x00FF0000.
    state->textColor = color & 0xFFFFFF;
    return true;
}

COLORREF GetTooltipTextColor(HWND tooltip)
{
    TooltipState* state = StateOf(tooltip);
    // An invalid tooltip gives 0, which is also the colour black.
    return state ? state->textColor : 0;
}

bool SetTooltipMargin(HWND tooltip, const RECT& margin)
{
    TooltipState* state = StateOf(tooltip);
    if (!state)
        return false;
    // Stored as given and applied as the label's contents margins on the next Show.
    state->margin = margin;
    return true;
}

RECT GetTooltipMargin(HWND tooltip)
{
    TooltipState* state = StateOf(tooltip);
    return state ? state->margin : RECT{};
}

}  // namespace plat
