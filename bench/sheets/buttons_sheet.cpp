// Renders buttons.png of bench/control_sheet: real owner-drawn buttons on an offscreen form, each
// put in its look by the mouse messages a user's input gives (a move for hover, a press for
// pressed) or by the fields the program writes (disabled, checked), and copied from its face as it
// shows.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/app_instance.h"
#include "base/win_form.h"
#include "bench/sheets/control_sheets.h"
#include "bench/sheets/icon_cache_folder.h"
#include "bench/sheets/sheet_canvas.h"
#include "bench/sheets/sheet_session.h"
#include "drawing/button.h"
#include "drawing/dpi_scale.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

namespace {

using rg_Korvel_MingLingJi::ScaleForDpi;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelAnNiu1;

// Design pixels of the layout; everything is scaled by the UI scale factor.
constexpr int kMargin = 16;
constexpr int kRowLabelWidth = 190;
constexpr int kColumnGap = 20;
constexpr int kRowGap = 14;
constexpr int kHeaderHeight = 24;

// One row of the sheet: a button made so, shown in the looks of its kind from left to right.
struct Row {
    const char16_t* label;
    int width;
    int height;
    const char16_t* caption;
    int icon = 0;             // RCDATA id of the SVG image; 0: none
    bool toggle = false;      // toggle looks (checked) instead of pressed and disabled
    int checkKind = 0;
    bool roundGlyph = false;
    int hoverBrightness = 0;
    bool flat = false;        // border colours equal to the background colours
    int iconSize = 0;         // 0: the line height
    bool leftAligned = false;
};

const Row kRows[] = {
    {u"caption only", 120, 34, u"导出"},
    {u"icon 502 + caption", 120, 34, u"导出", 502},
    {u"icon 501, hover +40", 150, 34, u"访问占比图", 501, false, 0, false, 40},
    {u"icon 500, wide", 290, 34, u"导入日志开始分析(可拖入日志)", 500},
    {u"flat (border = back)", 150, 34, u"精细统计", 503, false, 0, false, 0, true},
    {u"two lines, icon 24", 200, 56, u"导入日志\r\n开始分析(可拖入)", 500, false, 0, false, 0, false, 24},
    {u"toggle, square glyph", 150, 34, u"精细统计", 0, true, 2},
    {u"toggle, round glyph", 150, 34, u"访问占比图", 0, true, 2, true},
    {u"toggle, round, kind 1", 150, 34, u"导出", 0, true, 1, true},
    {u"toggle with icon", 150, 34, u"访问占比图", 501, true},
    {u"icon only", 34, 34, u"", 503},
    {u"left-aligned", 150, 34, u"导出", 502, false, 0, false, 0, false, 0, true},
};

enum class Look { Normal, Hover, Pressed, Disabled, Checked, CheckedHover };

const std::vector<Look> kPlainLooks = {Look::Normal, Look::Hover, Look::Pressed, Look::Disabled};
const std::vector<Look> kToggleLooks = {Look::Normal, Look::Hover, Look::Checked, Look::CheckedHover};

std::u16string LookName(Look look)
{
    switch (look) {
    case Look::Normal: return u"normal";
    case Look::Hover: return u"hover";
    case Look::Pressed: return u"pressed";
    case Look::Disabled: return u"disabled";
    case Look::Checked: return u"checked";
    case Look::CheckedHover: return u"checked, hover";
    }
    return u"";
}

// The fields a program writes before it creates such a button.
void SetUp(rg_KorvelAnNiu1& button, const Row& row)
{
    const std::u16string_view caption = row.caption;
    button.Caption = CWString(caption);
    button.MultiLine = caption.find(u'\n') != std::u16string_view::npos ? 1 : 0;
    if (row.icon != 0)
        CTesAppInstance::LoadResource(row.icon, button.ImageSvg[0]);
    button.ToggleMode = row.toggle ? 1 : 0;
    button.CheckKind = row.checkKind;
    button.RoundGlyph = row.roundGlyph ? 1 : 0;
    button.HoverBrightness = row.hoverBrightness;
    for (int look = 0; row.flat && look < 4; ++look)
        button.BorderColors[look] = button.BackColors[look];
    button.IconWidth = row.iconSize;
    button.IconHeight = row.iconSize;
    button.CenterContent = row.leftAligned ? 0 : 1;
}

// A mouse message to the middle of the button's face, as the system sends it.
void MouseAtMiddle(rg_KorvelAnNiu1& button, plat::UINT message, plat::WPARAM keys)
{
    const plat::LPARAM middle = plat::MAKELPARAM(button.GetClientWidth() / 2, button.GetClientHeight() / 2);
    plat::SendMessage(button.Face.GetWindow(), message, keys, middle);
}

// Puts a shown button into the look by the input or the fields that give it.
void ApplyLook(rg_KorvelAnNiu1& button, Look look)
{
    switch (look) {
    case Look::Normal: break;
    case Look::Hover: MouseAtMiddle(button, plat::WM_MOUSEMOVE, 0); break;
    case Look::Pressed:
        MouseAtMiddle(button, plat::WM_MOUSEMOVE, 0);
        MouseAtMiddle(button, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON);
        break;
    case Look::Disabled:
        button.State = 3;
        button.Paint();
        break;
    case Look::Checked:
        button.Checked = 1;
        button.Paint();
        break;
    case Look::CheckedHover:
        button.Checked = 1;
        MouseAtMiddle(button, plat::WM_MOUSEMOVE, 0);
        break;
    }
}

// Lays the rows out on the form and the sheet; returns the sheet's height. Without a sheet only
// measures.
int Compose(CTesWinForm& form, SheetCanvas* sheet, int* widthOut)
{
    const int left = ScaleForDpi(kMargin);
    int top = ScaleForDpi(kMargin);
    int widest = 0;
    if (sheet)
        sheet->Text(left, top, u"rg_KorvelAnNiu1: looks of the owner-drawn button");
    top += ScaleForDpi(kHeaderHeight + 8);
    for (const Row& row : kRows) {
        const int width = ScaleForDpi(row.width);
        const int height = ScaleForDpi(row.height);
        int x = left + ScaleForDpi(kRowLabelWidth);
        if (sheet)
            sheet->Text(left, top + (height - ScaleForDpi(18)) / 2, row.label);
        for (Look look : row.toggle ? kToggleLooks : kPlainLooks) {
            if (sheet) {
                sheet->Text(x, top, LookName(look), SheetCanvas::kMuted);
                rg_KorvelAnNiu1 button;
                SetUp(button, row);
                const int buttonTop = top + ScaleForDpi(kHeaderHeight - 4);
                if (button.CreateIn(form, x, buttonTop, width, height)) {
                    PumpSheetMessages();
                    ApplyLook(button, look);
                    sheet->Grab(button.Face.GetWindow(), x, buttonTop, width, height);
                }
            }
            x += std::max(width, ScaleForDpi(110)) + ScaleForDpi(kColumnGap);
        }
        widest = std::max(widest, x);
        top += ScaleForDpi(kHeaderHeight - 4) + height + ScaleForDpi(kRowGap);
    }
    *widthOut = widest + left;
    return top + ScaleForDpi(kMargin);
}

}  // namespace

bool RenderButtonsSheet(const std::string& folder)
{
    TemporaryIconCache cache;
    GdiplusSession gdiplus;

    int width = 0;
    bool written = false;
    {
        CTesWinForm form;
        form.SetText(u"buttons");
        const int height = Compose(form, nullptr, &width);
        if (form.Create(nullptr, 0, 0, width + 40, height + 60)) {
            PumpSheetMessages();
            SheetCanvas sheet(width, height, ScaleForDpi(13));
            Compose(form, &sheet, &width);
            written = sheet.SavePng(folder + "buttons.png");
            std::printf("%sbuttons.png: %d x %d\n", folder.c_str(), width, height);
        }
    }
    PumpSheetMessages();
    if (!written)
        std::fprintf(stderr, "control_sheet: cannot write %sbuttons.png\n", folder.c_str());
    return written;
}
