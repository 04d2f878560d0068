// The product's own texts that the brand strip shows: its version and its description.
#pragma once

#include <string_view>

#include "base/wstring.h"
#include "platform/window/types.h"

namespace rg_Korvel_GongNengChuangKou {

// The product version, as the main window's title shows it.
inline constexpr std::u16string_view kProductVersion = u"3.5.0.0";
// What the main window's title template holds in place of the version.
inline constexpr std::u16string_view kVersionPlaceholder = u"[版本名称]";

// The product description that the explanation link shows; the start-up routine sets it, and it
// stays empty until then. UI thread only.
extern CWString AppDescriptionText;

// Replaces every kVersionPlaceholder in the window's title by kProductVersion and sets the title
// again; a title without the placeholder (or no window) is left alone. True when it was set.
bool ReplaceVersionPlaceholder(plat::HWND window);

}  // namespace rg_Korvel_GongNengChuangKou
