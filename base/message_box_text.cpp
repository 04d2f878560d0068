/*
 * Shows a message box for an owner window, falling back to the main window and then to the active
 * window. After the box closes, the keyboard focus is put back on the window that held it before,
 * if that window still exists and lost the focus.
 */
#include "base/message_box_text.h"

#include "base/application.h"
#include "base/win_form.h"
#include "platform/system/message_box.h"
#include "platform/window/input.h"
#include "platform/window/window.h"

int32_t MessageBoxText(std::u16string_view text, uint32_t type, std::u16string_view caption, plat::HWND owner)
{
    if (!owner || !plat::IsWindow(owner)) {
        CTesWinForm* main = TesMainWindow();
        owner = main ? main->GetWindow() : nullptr;
    }
    if (!owner)
        owner = plat::GetActiveWindow();
    const plat::HWND focus = plat::GetFocus();
    const int32_t answer = plat::MessageBox(owner, text, caption, type);
    if (focus && plat::IsWindow(focus) && plat::GetFocus() != focus)
        plat::SetFocus(focus);
    return answer;
}
