// Renders dropdown.png of bench/control_sheet: real drop-down boxes in a form on the offscreen
// platform, opened and hovered by mouse messages sent to their faces, grabbed as they show
// themselves and placed on a labelled sheet: the row-category box closed and open with its icons,
// the home-address box with its caption and addresses, and a long numbered list that scrolls.
#include <cstdio>
#include <string>

#include "base/win_form.h"
#include "bench/sheets/control_sheets.h"
#include "bench/sheets/sheet_canvas.h"
#include "bench/sheets/sheet_session.h"
#include "controls/drop_down_box.h"
#include "drawing/dpi_scale.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

namespace {

using rg_Korvel_MingLingJi::ScaleForDpi;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelZuGeKuang1;

// Design pixels of the sheet.
constexpr int kMargin = 16;
constexpr int kTextHeight = 13;
constexpr int kBoxWidth = 260;
constexpr int kFaceHeight = 30;
constexpr int kColumnGap = 30;
constexpr int kFormHeight = 560;
constexpr int kHostHeight = 420;  // the numbered list opens into less room than it wants

// The row categories in their order, with the icon resource of each.
struct Category {
    int resource;
    const char16_t* name;
};
constexpr Category kCategories[] = {
    {504, u"谷歌蜘蛛(Googlebot)"}, {505, u"百度蜘蛛(Baiduspider)"}, {506, u"360蜘蛛(360Spider)"},
    {507, u"搜狗蜘蛛(Sogou)"},      {508, u"有道蜘蛛(YodaoBot)"},    {510, u"必应蜘蛛(Msnbot&Bing)"},
    {509, u"雅虎蜘蛛(Yahoo)"},      {511, u"其他蜘蛛"},              {512, u"宜搜蜘蛛(EasouSpider)"},
    {513, u"中国搜索(Chinaso)"},    {514, u"百度云加速蜘蛛"},        {515, u"其他蜘蛛"},
    {516, u"浏览器"},
};

// How a box is shown on the sheet.
struct BoxShot {
    const char16_t* label;
    bool open;
    int hoverRow;  // -1: the pointer on the face
};

void SendMouse(rg_KorvelZuGeKuang1& box, plat::UINT message, int x, int y)
{
    plat::SendMessage(box.Face.GetWindow(), message, message == plat::WM_LBUTTONDOWN ? plat::MK_LBUTTON : 0,
                      plat::MAKELPARAM(x, y));
}

// Opens the list by a click on the handle and puts the pointer on a row or on the face.
void Apply(rg_KorvelZuGeKuang1& box, const BoxShot& shot)
{
    const int handleX = box.GetClientWidth() - box.ClosedHeight / 4;
    const int faceY = box.ClosedHeight / 2;
    if (shot.open) {
        SendMouse(box, plat::WM_MOUSEMOVE, handleX, faceY);
        SendMouse(box, plat::WM_LBUTTONDOWN, handleX, faceY);
        SendMouse(box, plat::WM_LBUTTONUP, handleX, faceY);
    }
    if (shot.hoverRow >= 0) {
        const int y = box.ClosedHeight + box.RowHeight() * shot.hoverRow + box.RowHeight() / 2 + 2;
        SendMouse(box, plat::WM_MOUSEMOVE, ScaleForDpi(40), y);
    } else {
        SendMouse(box, plat::WM_MOUSEMOVE, ScaleForDpi(40), faceY);
    }
    PumpSheetMessages();
}

void FillCategories(rg_KorvelZuGeKuang1& box)
{
    std::u16string text;
    for (int i = 0; i < static_cast<int>(std::size(kCategories)); ++i) {
        if (i > 0)
            text += u"\r\n";
        // Text, value and icon: the value and the icon are the category's number.
        const std::string number = std::to_string(i);
        const std::u16string digits(number.begin(), number.end());
        text += std::u16string(kCategories[i].name) + u"|" + digits + u"|" + digits;
    }
    box.SetItemsText(text);
    for (int i = 0; i < static_cast<int>(std::size(kCategories)); ++i)
        box.SetItemIcon(kCategories[i].resource, i);
}

class DropDownRenderer {
public:
    DropDownRenderer(CTesWinForm& host, SheetCanvas& sheet) : host_(host), sheet_(sheet) {}

    // Makes a box, lets `fill` give it its items and look, shows it as the shot says at (x, y) of
    // the sheet, and returns the height it took; -1 when it could not be made.
    template <class Fill>
    int Render(const BoxShot& shot, Fill fill, int x, int y)
    {
        rg_KorvelZuGeKuang1 box;
        fill(box);
        if (!box.CreateIn(host_, ScaleForDpi(kMargin), ScaleForDpi(kMargin), ScaleForDpi(kBoxWidth),
                          ScaleForDpi(kFaceHeight)))
            return -1;
        PumpSheetMessages();
        Apply(box, shot);
        sheet_.Text(x, y, shot.label);
        const int top = y + ScaleForDpi(kTextHeight) * 3 / 2;
        const int height = box.GetHeight();
        // What the box's window shows, the list and its scroll bar included.
        if (!sheet_.Grab(box.GetWindow(), x, top, box.GetWidth(), height))
            return -1;
        return top + height - y;
    }

private:
    CTesWinForm& host_;
    SheetCanvas& sheet_;
};

}  // namespace

bool RenderDropDownSheet(const std::string& folder)
{
    const int margin = ScaleForDpi(kMargin);
    const int column = ScaleForDpi(kBoxWidth + kColumnGap);
    const int width = 3 * column + margin;
    const int height = ScaleForDpi(kFormHeight);

    CTesWinForm host;
    if (!host.Create(nullptr, 0, 0, width, ScaleForDpi(kHostHeight))) {
        std::fprintf(stderr, "control_sheet: no form for the drop-down boxes\n");
        return false;
    }
    PumpSheetMessages();
    SheetCanvas sheet(width, height, ScaleForDpi(kTextHeight));
    sheet.Text(margin, margin, TitleAtScale(u"rg_KorvelZuGeKuang1", rg_Korvel_MingLingJi::DpiScale()));
    DropDownRenderer renderer(host, sheet);
    const int top = margin + ScaleForDpi(kTextHeight) * 2;
    const int gap = ScaleForDpi(kTextHeight);
    bool drawn = true;

    // First column: the category box closed, then open with the pointer on a row.
    auto categories = [](rg_KorvelZuGeKuang1& box) {
        FillCategories(box);
        box.SelectIndex(1);
    };
    int used = renderer.Render({u"list only, closed, pointer on the face", false, -1}, categories, margin, top);
    drawn = used > 0 && drawn;
    used = renderer.Render({u"row categories, open, pointer on row 4", true, 4}, categories, margin,
                           top + std::max(used, 0) + gap);
    drawn = used > 0 && drawn;

    // Second column: the home-address box, closed and open.
    auto home = [](rg_KorvelZuGeKuang1& box) {
        box.Mode = 1;
        box.UrlMode = 1;
        box.SetCaption(u"首页");
        box.SetItemsText(u"http://www.example.com/\r\nhttp://blog.example.org/index.html");
        box.SetText(u"http://www.example.com/");
        box.SetHintText(u"网站首页地址");
    };
    used = renderer.Render({u"editable with caption, closed", false, -1}, home, margin + column, top);
    drawn = used > 0 && drawn;
    used = renderer.Render({u"editable, open, pointer on row 1", true, 1}, home, margin + column,
                           top + std::max(used, 0) + gap);
    drawn = used > 0 && drawn;

    // Third column: a numbered list longer than the room below, with its scroll bar.
    auto numbered = [](rg_KorvelZuGeKuang1& box) {
        std::u16string text;
        for (int i = 1; i <= 30; ++i)
            text += (i > 1 ? u"\r\n" : u"") + std::u16string(u"常用片段 ") + static_cast<char16_t>(u'A' + (i - 1) % 26);
        text += u"\r\n[-]\r\n灰色的项|0|0|-1|1";
        box.NumberItems = 1;
        box.SetItemsText(text);
        box.SelectIndex(24);
    };
    used = renderer.Render({u"numbered, 32 items, scrolled to item 25", true, 2}, numbered, 2 * column + margin, top);
    drawn = used > 0 && drawn;

    const std::string path = folder + "dropdown.png";
    if (!sheet.SavePng(path)) {
        std::fprintf(stderr, "control_sheet: cannot write %s\n", path.c_str());
        return false;
    }
    if (!drawn)
        std::fprintf(stderr, "control_sheet: a drop-down box could not be rendered into %s\n", path.c_str());
    return drawn;
}
