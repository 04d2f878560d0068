/*
 * Passes clipboard text to and from the platform layer, wrapping the fetched text in a CWString.
 */
#include "foundation/clipboard_text.h"

#include "platform/system/clipboard.h"

namespace rg_Korvel_MingLingJi {

void SetClipboardText(std::u16string_view text)
{
    plat::SetClipboardText(text);
}

CWString GetClipboardText()
{
    return CWString(plat::GetClipboardText());
}

}  // namespace rg_Korvel_MingLingJi
