// Clipboard text.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Puts Unicode text on the clipboard (UI thread); false when there is no clipboard.
bool SetClipboardText(std::u16string_view text);
// The clipboard's text; empty when it holds none.
std::u16string GetClipboardText();

}  // namespace plat
