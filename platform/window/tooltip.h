// Tooltip controls: one per form, with a text per tool window and a text colour.
#pragma once

#include <string>
#include <string_view>

#include "platform/window/types.h"

namespace plat {

// A hidden tooltip control owned by a top-level window (destroyed with it); null on failure.
HWND CreateTooltip(HWND owner);
// Gives a tool window a tip text (an empty text removes its tool); the tip shows while the mouse
// rests on the tool window. False for an invalid tooltip or tool.
bool SetToolText(HWND tooltip, HWND tool, std::u16string_view text);
bool RemoveTool(HWND tooltip, HWND tool);
std::u16string GetToolText(HWND tooltip, HWND tool);
bool SetTooltipTextColor(HWND tooltip, COLORREF color);
COLORREF GetTooltipTextColor(HWND tooltip);
// Space between the tip's border and its text, in pixels.
bool SetTooltipMargin(HWND tooltip, const RECT& margin);
RECT GetTooltipMargin(HWND tooltip);

}  // namespace plat
