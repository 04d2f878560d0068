// The open-file and save-file dialogs, with hooks through which tests choose in place of a person.
#pragma once

#include <functional>
#include <string>

namespace plat {

// A native window handle (opaque; null = none), as the window layer declares it.
struct HWND__;
using HWND = HWND__*;

// What a file dialog is asked for and what it answers.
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

// Shows the save-file dialog for one file, new or existing (replacing an existing one is
// confirmed in the dialog). True with `fileName` set when the user chose a file; false when the
// user cancelled or no dialog can be shown.
bool GetSaveFileName(OpenFileRequest& request);
// While set, GetSaveFileName calls the hook instead of showing a dialog. Tests only.
void SetSaveFileNameHook(std::function<bool(OpenFileRequest&)> hook);

}  // namespace plat
