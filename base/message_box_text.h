// MessageBoxText: a message box owned by the right window, with the keyboard focus given back.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/window/types.h"

// Shows a modal message box (MB_ type bits) and returns the pressed button's id. The owner is
// the given window, else the application's main window, else the active window, else none.
// The window that had the keyboard focus has it again afterwards.
int32_t MessageBoxText(std::u16string_view text, uint32_t type, std::u16string_view caption,
                       plat::HWND owner = nullptr);
