// The hint written into the main window's title, and the process-wide pointer to the main
// window through which it is written.
#pragma once

#include <string_view>

#include "base/wstring.h"

class CTesWinForm;

namespace rg_Korvel_MingLingJi {

// The main window's form, null until it stores itself here once its layout is ready; never
// cleared afterwards. Its text is the title the hint is written into.
extern CTesWinForm* MainWindowPointer;

// The main window's title as the first ShowTitleHint call found it; never cleared, so every
// restore writes the title as first captured.
extern CWString SavedMainTitle;

// Writes SavedMainTitle + " - " + hint into the main window's title, with "等待 " + seconds +
// " 秒后，" before the hint when `seconds` reads as a number above 0 (decimal text, leading
// blanks skipped, reading stops at the first unit that cannot continue the number). An empty
// hint restores the saved title. It keeps no timer: a caller that waits writes the hint again.
// Without a registered main window it says so in a message box and changes nothing.
void ShowTitleHint(std::u16string_view hint, std::u16string_view seconds);

}  // namespace rg_Korvel_MingLingJi
