#include "brandstrip/product_texts.h"

#include "base/win_control.h"
#include "platform/window/window.h"

namespace rg_Korvel_GongNengChuangKou {

CWString AppDescriptionText;

bool ReplaceVersionPlaceholder(plat::HWND window)
{
    if (!window || !plat::IsWindow(window))
        return false;
    // Through the window's control when it has one, so that the control's own copy of its text
    // follows.
    CTesWinControl* control = CTesWinControl::FromWindow(window);
    CWString title = control ? control->GetText() : CWString(plat::GetWindowText(window));
    if (title.Replace(kVersionPlaceholder, kProductVersion) == 0)
        return false;
    if (control)
        control->SetText(title.View());
    else
        plat::SetWindowText(window, title.View());
    return true;
}

}  // namespace rg_Korvel_GongNengChuangKou
