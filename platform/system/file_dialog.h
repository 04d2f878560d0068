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
    // Without the dot. The open dialog tries it on a name typed without extension that names no
    // file; the save dialog appends it to such a name when the chosen type has no extension of
    // its own (else the type's extension is appended).
    std::u16string defaultExtension;
    std::u16string title;             // the dialog's caption; the system's default when empty
    std::u16string fileName;          // in: the initial file; out: the chosen file's full path
    // The folder the dialog starts in. When empty, it is filled in before the dialog shows (or the
    // hook runs): the folder of the last file chosen in this run, else the user's home folder.
    std::u16string initialFolder;
};

// The dialogs are the layer's own (Qt's, not the desktop's), with Qt's texts in Chinese.
//
// Shows the open-file dialog for one existing file; a typed name that names a file is taken as
// typed. True with `fileName` set when the user chose a file; false when the user cancelled or no
// dialog can be shown.
bool GetOpenFileName(OpenFileRequest& request);
// While set, GetOpenFileName calls the hook instead of showing a dialog. Tests only.
void SetOpenFileNameHook(std::function<bool(OpenFileRequest&)> hook);

// Shows the save-file dialog for one file, new or existing (replacing an existing one is
// confirmed in the dialog). True with `fileName` set when the user chose a file; false when the
// user cancelled or no dialog can be shown.
bool GetSaveFileName(OpenFileRequest& request);
// While set, GetSaveFileName calls the hook instead of showing a dialog. Tests only.
void SetSaveFileNameHook(std::function<bool(OpenFileRequest&)> hook);
// Forgets the folder last used, so the next dialog starts in the home folder. Tests only.
void ForgetFileDialogFolderForTesting();

}  // namespace plat
