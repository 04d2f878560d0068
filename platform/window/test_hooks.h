// Hooks that let tests catch what would leave the process: message boxes, shell opens, clipboard.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/window/types.h"

namespace plat {

struct MessageBoxRequest {
    HWND owner = nullptr;
    std::u16string text;
    std::u16string caption;
    UINT type = 0;
};
// While a hook is set, MessageBox hands it the request and returns its answer instead of showing
// a box. An empty function removes the hook.
void SetMessageBoxHook(std::function<int(const MessageBoxRequest&)> hook);

struct ShellRequest {
    HWND owner = nullptr;
    std::u16string verb;
    std::u16string file;
    std::u16string parameters;
    int show = 0;
};
// While a hook is set, ShellExecute hands it the request and returns its answer (above 32 for
// success) instead of starting anything.
void SetShellExecuteHook(std::function<intptr_t(const ShellRequest&)> hook);

// While on, the clipboard functions use a clipboard of the process's own that nothing else sees.
void UseTestClipboard(bool on);

}  // namespace plat
