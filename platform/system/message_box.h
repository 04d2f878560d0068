// Modal message boxes, with a hook through which tests answer in place of a person.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace plat {

// A native window handle (opaque; null = none), as the window layer declares it.
struct HWND__;
using HWND = HWND__*;

// Message box types and answers, with their Windows values.
inline constexpr uint32_t MB_OK = 0x0;
inline constexpr uint32_t MB_OKCANCEL = 0x1;
inline constexpr uint32_t MB_YESNOCANCEL = 0x3;
inline constexpr uint32_t MB_YESNO = 0x4;
inline constexpr uint32_t MB_ICONERROR = 0x10;
inline constexpr uint32_t MB_ICONQUESTION = 0x20;
inline constexpr uint32_t MB_ICONWARNING = 0x30;
inline constexpr uint32_t MB_ICONINFORMATION = 0x40;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows a modal message box with the buttons and icon of `type` and returns the pressed
// button's id; 0 when no box can be shown (no GUI application). `owner` may be null.
int MessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, uint32_t type);

struct MessageBoxCall {
    HWND owner = nullptr;
    std::u16string text;
    std::u16string caption;
    uint32_t type = 0;
};
// While set, MessageBox calls the hook instead of showing a box and returns its answer. An
// empty hook restores the real box. Tests only.
void SetMessageBoxHook(std::function<int(const MessageBoxCall&)> hook);
// How many times the message box shown last laid out its text: each time its layout measured all
// the text it showed. Tests only.
int MessageBoxTextLayoutsForTesting();

}  // namespace plat
