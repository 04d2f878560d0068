// The hint written into the main window's title, and the process-wide pointer to the main
// window through which it is written.
#pragma once

#include <string_view>

#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

// What the title hint and the drop collection need of the main window: its title.
// FIXME: the main window form registers itself here once its layout is ready; when the form
// class exists it should implement this (its window text is the title).
class MainWindowTitle {
public:
    virtual CWString GetText() const = 0;
    virtual void SetText(std::u16string_view title) = 0;

protected:
    ~MainWindowTitle() = default;
};

// The main window, null until it stores itself here; never cleared afterwards.
extern MainWindowTitle* MainWindowPointer;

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
