// Message boxes, the clipboard's text, the open-file dialog and the asynchronous key state: the
// few desktop services that the command set's file, drop and shell helpers call, each with a
// hook through which tests answer in place of a person.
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

// Puts the text on the clipboard as Unicode text; true on success. Without a GUI application
// the text is kept for this process only, so headless runs behave alike.
bool SetClipboardText(std::u16string_view text);
// The clipboard's text; empty when it holds none.
std::u16string GetClipboardText();

// What the open-file dialog is asked for and what it answers.
struct OpenFileRequest {
    HWND owner = nullptr;
    // Pairs of description and pattern, all joined by "|": "日志文件(*.log)|*.log|全部文件(*.*)|*.*".
    // Several patterns of one pair are separated by ";".
    std::u16string filter;
    std::u16string defaultExtension;  // without the dot; appended to a name typed without one
    std::u16string title;             // the dialog's caption; the system's default when empty
    std::u16string fileName;          // in: the initial file; out: the chosen file's full path
};

// Shows the open-file dialog for one existing file. True with `fileName` set when the user
// chose a file; false when the user cancelled or no dialog can be shown.
bool GetOpenFileName(OpenFileRequest& request);
// While set, GetOpenFileName calls the hook instead of showing a dialog. Tests only.
void SetOpenFileNameHook(std::function<bool(OpenFileRequest&)> hook);

// The key's state at this moment: the high bit (0x8000) set while it is down. Ctrl, Shift and
// Alt are read from the desktop; tests may set any key.
int16_t GetAsyncKeyState(int virtualKey);
// Tests only: holds the key down (true) or releases it (false) until changed again.
void SetAsyncKeyStateForTesting(int virtualKey, bool down);
// Tests only: forgets every key set for testing.
void ResetAsyncKeyStateForTesting();

}  // namespace plat
