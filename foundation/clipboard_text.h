// The clipboard's text.
#pragma once

#include <string_view>

#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

// Puts the text on the clipboard as Unicode text.
void SetClipboardText(std::u16string_view text);

// The clipboard's text; empty when the clipboard holds none.
CWString GetClipboardText();

}  // namespace rg_Korvel_MingLingJi
