// Tooltip controls over Qt's tool tips, coloured per tooltip control.
#include "platform/window/tooltip.h"

#include <QHelpEvent>
#include <QPalette>
#include <QToolTip>

#include <map>

#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/system_colors.h"
#include "platform/window/builtin_controls.h"
#include "platform/window/qt_text.h"
#include "platform/window/window_internal.h"

namespace plat {
namespace detail {
namespace {

struct TooltipState {
    std::map<HWND, std::u16string> tools;
    COLORREF textColor = GetSysColor(COLOR_INFOTEXT);
    COLORREF backColor = GetSysColor(COLOR_INFOBK);
    RECT margin{3, 3, 3, 3};
    HWND shownFor = nullptr;
    QPoint shownAt;
};

TooltipState* StateOf(HWND tooltip)
{
    Window* window = Find(tooltip);
    if (!window || window->windowClass->builtin != BuiltinKind::Tooltip)
        return nullptr;
    return static_cast<TooltipState*>(window->builtinState.get());
}

void Show(TooltipState& state, HWND tool, const QPoint& global, QWidget* widget)
{
    const std::u16string& text = state.tools[tool];
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipText, gdi::ToQColor(state.textColor));
    palette.setColor(QPalette::ToolTipBase, gdi::ToQColor(state.backColor));
    // A shown tip keeps the palette it was made with; hide it so the colour applies.
    if (state.shownFor != tool)
        QToolTip::hideText();
    QToolTip::setPalette(palette);
    QToolTip::showText(global, ToQString(text), widget);
    state.shownFor = tool;
    state.shownAt = global;
}

}  // namespace

LRESULT TooltipProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        if (Window* window = Find(handle))
            window->builtinState = std::make_shared<TooltipState>();
    }
    if (message == WM_DESTROY) {
        if (TooltipState* state = StateOf(handle)) {
            for (const auto& [tool, text] : state->tools) {
                if (Window* toolWindow = Find(tool); toolWindow && toolWindow->tooltip == handle)
                    toolWindow->tooltip = nullptr;
            }
            if (state->shownFor)
                QToolTip::hideText();
        }
    }
    return DefWindowProc(handle, message, wParam, lParam);
}

bool ShowToolTipFor(Window& tool, QHelpEvent* event)
{
    TooltipState* state = StateOf(tool.tooltip);
    if (!state || !state->tools.count(tool.handle)) {
        QToolTip::hideText();
        return false;
    }
    Show(*state, tool.handle, event->globalPos(), tool.widget);
    return true;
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
    if (state->shownFor == tool && QToolTip::isVisible())
        Show(*state, tool, state->shownAt, toolWindow->widget);
    return true;
}

bool RemoveTool(HWND tooltip, HWND tool)
{
    TooltipState* state = StateOf(tooltip);
    if (!state || !state->tools.erase(tool))
        return false;
    if (Window* toolWindow = Find(tool); toolWindow && toolWindow->tooltip == tooltip)
        toolWindow->tooltip = nullptr;
    if (state->shownFor == tool) {
        QToolTip::hideText();
        state->shownFor = nullptr;
    }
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
    state->textColor = color & 0xFFFFFF;
    return true;
}

COLORREF GetTooltipTextColor(HWND tooltip)
{
    TooltipState* state = StateOf(tooltip);
    return state ? state->textColor : 0;
}

bool SetTooltipMargin(HWND tooltip, const RECT& margin)
{
    TooltipState* state = StateOf(tooltip);
    if (!state)
        return false;
    state->margin = margin;
    return true;
}

RECT GetTooltipMargin(HWND tooltip)
{
    TooltipState* state = StateOf(tooltip);
    return state ? state->margin : RECT{};
}

}  // namespace plat
