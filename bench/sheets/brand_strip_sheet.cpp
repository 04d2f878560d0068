// Renders brandstrip.png of bench/control_sheet: the brand strip as the main window holds it
// (created at 1502 × 73 design pixels, the home-address box inside it at its right end), once
// with the mouse over the news link and the globe button, and once without a product page. Each
// strip is put in its state by the calls and window messages the program and the user give it;
// the page is copied as it shows. The logo's movement is stopped by a right-click, so the logo
// stands where the layout puts it; nothing is fetched (the storage address leads nowhere).
#include <memory>
#include <string>

#include "bench/sheets/control_sheets.h"
#include "bench/sheets/icon_cache_folder.h"
#include "bench/sheets/sheet_page.h"
#include "bench/sheets/sheet_session.h"
#include "brandstrip/brand_strip.h"
#include "brandstrip/maker_addresses.h"
#include "controls/drop_down_box.h"
#include "drawing/composite_defaults.h"
#include "drawing/dpi_scale.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

namespace {

using rg_Korvel_GongNengChuangKou::rg_KorvelPinPaiHengFuLei1;
using rg_Korvel_MingLingJi::ScaleForDpi;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelZuGeKuang1;
using rg_KorvelMingLingJi_ChuangKouZuJian::RoundScaled;
using rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi;

// Design pixels; everything is scaled by the UI scale factor.
constexpr int kMargin = 16;
constexpr int kStripWidth = 1502;
constexpr int kPageWidth = kStripWidth + 2 * kMargin;
constexpr int kLabelHeight = 22;
constexpr int kRowGap = 18;

enum class State { Plain, Hover, NoProductPage };

struct Row {
    const char16_t* label;
    State state;
};

const Row kRows[] = {
    {u"as the main window holds it: product page set, the home-address box at the right end", State::Plain},
    {u"the mouse over 最新推荐 and over the globe button", State::Hover},
    {u"product page \"-1\": the 软件主页 link and its globe are hidden", State::NoProductPage},
};

void SendMouse(plat::HWND window, plat::UINT message, int x, int y)
{
    plat::SendMessage(window, message, 0, plat::MAKELPARAM(x, y));
}

// Makes the strip and what the main window puts into it at `top` of the page, in the state of the
// row; returns the strip, null on failure.
rg_KorvelPinPaiHengFuLei1* MakeRow(rg_ZuJianBuJuQi& page, PageParts& parts, int top, State state)
{
    auto owned = std::make_unique<rg_KorvelPinPaiHengFuLei1>();
    rg_KorvelPinPaiHengFuLei1& strip = *owned;
    parts.push_back(std::move(owned));
    strip.SetProductPageLink(state == State::NoProductPage ? std::u16string_view(u"-1")
                                                           : rg_Korvel_GongNengChuangKou::kProductPage);
    if (!strip.CreateIn(page, ScaleForDpi(kMargin), top, RoundScaled(kStripWidth), RoundScaled(73)))
        return nullptr;
    // Destroyed after the strip, so the strip never refers to a box that is gone.
    auto home = std::make_unique<rg_KorvelZuGeKuang1>();
    home->SetCaption(u"网站首页地址");
    home->Mode = 1;
    home->Relayout();
    home->SetItemsText(u"https://www.example.com/\r\nhttps://你的域名，用于双击URL打开");
    if (!home->CreateIn(strip, RoundScaled(862), RoundScaled(30), RoundScaled(372), RoundScaled(38)))
        return nullptr;
    home->SetText(u"https://www.example.com/");
    strip.RightLimitControl = home.get();
    parts.push_back(std::move(home));
    PumpSheetMessages();
    // A right-click on the logo stops its movement.
    const plat::HWND logo = strip.LogoButton.Face.GetWindow();
    SendMouse(logo, plat::WM_RBUTTONDOWN, 5, 5);
    SendMouse(logo, plat::WM_RBUTTONUP, 5, 5);
    if (state == State::Hover) {
        SendMouse(strip.NewsLink.GetWindow(), plat::WM_MOUSEMOVE, 10, 10);
        const auto& globe = strip.ProductPageIconButton;
        SendMouse(globe.Face.GetWindow(), plat::WM_MOUSEMOVE, globe.GetClientWidth() / 2, globe.GetClientHeight() / 2);
    }
    return &strip;
}

// The strips and their labels on the page, top to bottom; returns the page's height, 0 on failure.
int Compose(rg_ZuJianBuJuQi& page, PageParts& parts)
{
    const int left = ScaleForDpi(kMargin);
    int top = ScaleForDpi(kMargin);
    auto label = [&](std::u16string_view text) {
        AddPageLabel(page, parts, left, top, ScaleForDpi(kPageWidth - 2 * kMargin), ScaleForDpi(kLabelHeight), text);
        top += ScaleForDpi(kLabelHeight);
    };
    label(TitleAtScale(u"rg_KorvelPinPaiHengFuLei1: the brand strip (1502 × 73 design pixels asked for)",
                       rg_Korvel_MingLingJi::DpiScale()));
    top += ScaleForDpi(6);
    for (const Row& row : kRows) {
        label(row.label);
        const rg_KorvelPinPaiHengFuLei1* strip = MakeRow(page, parts, top, row.state);
        if (!strip)
            return 0;
        top += strip->GetHeight() + ScaleForDpi(kRowGap);
    }
    return top + ScaleForDpi(kMargin) - ScaleForDpi(kRowGap);
}

}  // namespace

bool RenderBrandStripSheet(const std::string& folder)
{
    TemporaryIconCache cache;
    GdiplusSession gdiplus;
    rg_Korvel_GongNengChuangKou::SetNewsStorageAddress(u"http://127.0.0.1:1");
    const bool written =
        RenderPageSheet(folder + "brandstrip.png", ScaleForDpi(kPageWidth), ScaleForDpi(600), u"brand strip", Compose);
    rg_Korvel_GongNengChuangKou::SetNewsStorageAddress(u"");
    return written;
}
