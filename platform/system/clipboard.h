// The clipboard's text.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Puts the text on the clipboard as Unicode text; true on success. Without a GUI application
// the text is kept for this process only, so headless runs behave alike.
bool SetClipboardText(std::u16string_view text);
// The clipboard's text; empty when it holds none.
std::u16string GetClipboardText();

}  // namespace plat
