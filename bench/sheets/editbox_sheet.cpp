// Renders editbox.png of bench/control_sheet: the super edit box as the input box uses it (white
// and editable, then read-only on grey), each with Chinese and ASCII text, part of it selected,
// and the right-click menu that a click on the selection opens, where it opens.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/win_form.h"
#include "bench/sheets/control_sheets.h"
#include "bench/sheets/sheet_canvas.h"
#include "bench/sheets/sheet_session.h"
#include "drawing/dpi_scale.h"
#include "drawing/super_edit_box.h"
#include "platform/gdi/system_colors.h"
#include "platform/system/clipboard.h"
#include "platform/window/input.h"
#include "platform/window/menus.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"

namespace {

using rg_Korvel_MingLingJi::ScaleForDpi;
using rg_KorvelMingLingJi_ChangYongJiChengLei::rg_KorvelChaoJiBianJiKuang1;

struct BoxScene {
    const char16_t* label;
    const char16_t* text;
    int32_t selectionStart;
    int32_t selectionEnd;
    bool readOnly;
    plat::COLORREF back;
    int clickX;  // where the right click lands, in design pixels of the box's client area
    int clickY;
};

constexpr BoxScene kScenes[] = {
    {u"输入模式 (editable, white): text selected, right-click menu open",
     u"GET /index.html HTTP/1.1 200 5120\r\n日志分析：访问来源统计与蜘蛛识别\r\n"
     u"第三行 mixed 中英文 text wraps when the line grows longer than the box is wide.",
     39, 45, false, 0xFFFFFF, 150, 30},
    {u"信息模式 (read-only, #ECECEC): copy and select all only",
     u"只读文本可以选择和复制，不能修改。\r\nRead-only text: 127.0.0.1 - - [12/Dec/2026:20:00:00 +0800]",
     0, 4, true, 0xECECEC, 40, 12},
};

// Draws one box with its menu open at (left, top) of the picture; returns the height used.
int DrawScene(SheetCanvas& picture, CTesWinForm& form, const BoxScene& scene, int left, int top)
{
    picture.Text(left - ScaleForDpi(8), top, scene.label);
    const int boxTop = top + ScaleForDpi(32);
    rg_KorvelChaoJiBianJiKuang1 box;
    box.SetMultiLine(true);
    box.SetKeepSelection(true);
    box.SetReadOnly(scene.readOnly);
    box.SetBackColor(scene.back);
    box.SetText(scene.text);
    if (!box.CreateIn(form, ScaleForDpi(10), ScaleForDpi(10), ScaleForDpi(380), ScaleForDpi(110)))
        return 0;
    box.SetSelection(scene.selectionStart, scene.selectionEnd);
    PumpSheetMessages();
    plat::HWND window = box.GetWindow();
    plat::RECT frame;
    plat::GetWindowRect(window, &frame);

    int bottom = boxTop + frame.Height();
    // The box sits on a form, whose face shows around it.
    const int margin = ScaleForDpi(8);
    picture.Fill(plat::RECT{left - margin, boxTop - margin, left + frame.Width() + margin, bottom + margin},
                 plat::GetSysColor(plat::COLOR_BTNFACE));
    plat::SetPopupMenuHookForTesting([&](plat::ShownPopupMenu& menu) {
        // The box as it shows while its menu is open (focused, the selection highlighted), then
        // the menu where it opened, over it.
        picture.Grab(window, left, boxTop, frame.Width(), frame.Height());
        const plat::POINT at = menu.Position();
        plat::SIZE size;
        menu.Print(picture.dc(), left + at.x - frame.left, boxTop + at.y - frame.top, &size);
        bottom = std::max(bottom, boxTop + at.y - frame.top + size.cy);
    });
    // A right click as the desktop delivers it: the pointer moves there, then the button goes
    // down and up on the box.
    plat::POINT click{ScaleForDpi(scene.clickX), ScaleForDpi(scene.clickY)};
    const plat::LPARAM where = plat::MAKELPARAM(click.x, click.y);
    plat::ClientToScreen(window, &click);
    plat::SetCursorPos(click.x, click.y);
    plat::SendMessage(window, plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, where);
    plat::SendMessage(window, plat::WM_RBUTTONUP, 0, where);
    plat::SetPopupMenuHookForTesting(nullptr);
    return bottom - top;
}

}  // namespace

bool RenderEditBoxSheet(const std::string& folder)
{
    const int width = ScaleForDpi(440);
    const int height = ScaleForDpi(600);
    CTesWinForm form;
    form.SetBorderStyle(0);
    if (!form.Create(nullptr, 0, 0, width, height)) {
        std::fprintf(stderr, "control_sheet: no window for the edit boxes\n");
        return false;
    }
    PumpSheetMessages();
    // Something to paste, so that the menu of the editable box offers it.
    plat::SetClipboardText(u"粘贴的文本");

    SheetCanvas picture(width, height, ScaleForDpi(13));
    int top = ScaleForDpi(16);
    for (const BoxScene& scene : kScenes) {
        top += DrawScene(picture, form, scene, ScaleForDpi(24), top) + ScaleForDpi(24);
        PumpSheetMessages();
    }
    const std::string path = folder + "editbox.png";
    if (!picture.SavePng(path, top)) {
        std::fprintf(stderr, "control_sheet: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
