// Opening an address or a path with the desktop's default handler, as the shell's "open" verb
// does, with a hook through which tests see what would leave the process.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace plat {

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWDEFAULT = 10;

// Failure results of ShellExecute (success is any value above 32).
inline constexpr intptr_t SE_ERR_FNF = 2;       // the file or folder does not exist
inline constexpr intptr_t SE_ERR_NOASSOC = 31;  // nothing could handle it

// Hands `file` to the desktop: an address containing "://" goes to the default handler of its
// scheme (the browser for web addresses); anything else must be an existing local file or
// folder and is opened with its default application. Only the verbs "open" and "Open" (and an
// empty verb) are known. `parameters` and `directory` are accepted for the callers' sake; no
// program is started with them. Returns a value above 32 when the handler was started, else
// SE_ERR_FNF or SE_ERR_NOASSOC. It does not wait for the handler.
intptr_t ShellExecute(std::u16string_view verb, std::u16string_view file,
                      std::u16string_view parameters, std::u16string_view directory, int show);

// One call of ShellExecute as a test hook sees it.
struct ShellExecuteCall {
    std::u16string verb;
    std::u16string file;
    std::u16string parameters;
    std::u16string directory;
    int show = 0;
};

// While a hook is set, ShellExecute calls it instead of the desktop and returns its result.
// An empty hook restores the desktop. Tests only.
using ShellExecuteHook = std::function<intptr_t(const ShellExecuteCall&)>;
void SetShellExecuteHook(ShellExecuteHook hook);

}  // namespace plat
