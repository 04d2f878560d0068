// Opening a web address in the default browser, or a folder with the desktop.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

// The web portal whose "www." form is shortened before opening (see OpenUrlInShell).
inline constexpr std::u16string_view kPortalHost = u"hao123.com";

// Opens `address` and returns 1 when the desktop took it, 0 otherwise.
// - A web address (http:// or https://, scheme in any case) goes to the default browser. Every
//   "://www." + kPortalHost + "/" in it is first rewritten, in `address` itself, to "://" +
//   kPortalHost + "/".
// - An existing folder is opened with the desktop's file manager, unless its path holds "://"
//   (the shell would take it for an address).
// - Anything else is refused: addresses come from log lines and lists, and handing such a text
//   to the desktop could start a program it names.
// When the address is refused or opening fails, the address is put on the clipboard and the
// user is told so in a message box; the result is then 0. `parameters` is passed along for
// the callers' sake (they all pass an empty text).
int32_t OpenUrlInShell(CWString& address, std::u16string_view parameters);

// Hands a web address (http:// or https://, scheme in any case) to the default browser with the
// window show state (negative: SW_SHOWDEFAULT). Returns 1 when the desktop took it, 0 when it
// failed or the text is no web address; nothing is said to the user either way.
int32_t OpenUrlInBrowser(std::u16string_view url, int32_t showState);

}  // namespace rg_Korvel_MingLingJi
