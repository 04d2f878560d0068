// Renders inputbox.png of bench/control_sheet: the input box as ShowInputBox opens it in input
// mode, with a prompt, a text of several lines and the snippet row holding two custom snippets
// (from the settings), the separator and two snippets of the caller, one of them current.
#include <cstdio>

#include "bench/sheets/control_sheets.h"
#include "bench/sheets/sheet_canvas.h"
#include "bench/sheets/sheet_session.h"
#include "controls/input_box.h"
#include "foundation/ini_file.h"
#include "platform/window/window.h"

namespace {

using rg_Korvel_MingLingJi::InputBoxRequest;
using rg_Korvel_MingLingJi::rg_KorvelPeiZhiLei;
using rg_Korvel_MingLingJi::rg_KorvelShuRuKuangLei;

constexpr char16_t kSection[] = u"蜘蛛过滤";

}  // namespace

bool RenderInputBoxSheet(const std::string& folder)
{
    rg_KorvelPeiZhiLei settings;
    settings.SetCurrentSection(kSection);
    settings.WriteMultiLineValue(u"自定义", u"Baiduspider\r\nGooglebot");

    rg_KorvelShuRuKuangLei box;
    box.SetSettings(&settings);
    InputBoxRequest request;
    request.content = u"GET /index.html HTTP/1.1\r\n127.0.0.1 - - [12/Dec/2026:20:00:00 +0800] \"GET / HTTP/1.1\" 200\r\n"
                      u"每行一个关键词，选中上面的常用指令可以直接填入。";
    request.prompt = u"请输入要过滤的蜘蛛名称（每行一个），也可以从常用指令中选择：";
    request.title = u"过滤蜘蛛";
    request.inputMode = true;
    request.snippetItems = u"bingbot|0|\r\nYandexBot|0|";
    request.snippetCaption = u"常用指令";
    request.snippetSection = kSection;
    if (!box.Open(request)) {
        std::fprintf(stderr, "control_sheet: no window for the input box\n");
        return false;
    }
    box.Snippets.SelectIndex(0);
    for (int i = 0; i < 5; ++i)
        PumpSheetMessages();

    plat::HWND window = box.GetWindow();
    plat::RECT frame;
    plat::GetWindowRect(window, &frame);
    SheetCanvas sheet(frame.Width(), frame.Height());
    sheet.Grab(window, 0, 0, frame.Width(), frame.Height());
    box.DestroyWindow();
    const std::string path = folder + "inputbox.png";
    if (!sheet.SavePng(path)) {
        std::fprintf(stderr, "control_sheet: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
