// Renders tabs.png of bench/control_sheet: real tab strips on a white page of an offscreen form,
// as the statistics view builds its view strip (four captions, the icons 517-520, one tab
// current), one with the mouse over a tab, a narrow one wrapping into two rows, and the other
// colour styles. Each strip is put in its state by the calls and window messages the program and
// the user give it; the page is copied as it shows.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/container.h"
#include "base/edit_box.h"
#include "base/win_form.h"
#include "bench/sheets/control_sheets.h"
#include "bench/sheets/icon_cache_folder.h"
#include "bench/sheets/sheet_canvas.h"
#include "bench/sheets/sheet_page.h"
#include "bench/sheets/sheet_session.h"
#include "controls/tab_strip.h"
#include "drawing/dpi_scale.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

namespace {

using rg_Korvel_MingLingJi::ScaleForDpi;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelXuanZeGa3;
using rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi;

constexpr std::u16string_view kViewTabs = u"按时段统计|按URL统计|按IP统计|按状态统计";
constexpr int32_t kFirstIcon = 517;

// Design pixels; everything is scaled by the UI scale factor.
constexpr int kMargin = 16;
constexpr int kPageWidth = 760;
constexpr int kLabelHeight = 22;
constexpr int kRowGap = 18;

enum class State { Plain, Hover };

struct Row {
    const char16_t* label;
    int width;        // of the strip
    int style;        // TabStyle
    int current;
    bool icons;
    bool wrap;
    State state = State::Plain;
};

const Row kRows[] = {
    {u"statistics view: icons 517-520, 按URL统计 current", 720, -1, 1, true, false},
    {u"the mouse over 按IP统计", 720, -1, 0, true, false, State::Hover},
    {u"narrow (330 wide), wrapping into two rows", 330, -1, 2, true, true},
    {u"TabStyle 1", 720, 1, 0, false, false},
    {u"TabStyle 2", 720, 2, 3, false, false},
    {u"TabStyle 3", 720, 3, 1, false, false},
};

// The strips and their labels on the page, top to bottom; returns the page's height.
int Compose(rg_ZuJianBuJuQi& page, PageParts& parts)
{
    const int left = ScaleForDpi(kMargin);
    int top = ScaleForDpi(kMargin);
    auto label = [&](std::u16string_view text) {
        AddPageLabel(page, parts, left, top, ScaleForDpi(kPageWidth - 2 * kMargin), ScaleForDpi(kLabelHeight), text);
        top += ScaleForDpi(kLabelHeight);
    };
    label(u"rg_KorvelXuanZeGa3: the tab strip (TabHeight 45, font 微软雅黑 13)");
    top += ScaleForDpi(6);
    for (const Row& row : kRows) {
        label(row.label);
        auto strip = std::make_unique<rg_KorvelXuanZeGa3>();
        strip->TabStyle = row.style;
        strip->WrapRows = row.wrap ? 1 : 0;
        strip->CurrentTab = row.current;
        strip->TabsText = CWString(kViewTabs);
        // The strip fits its own height to its rows when it is first shown.
        if (!strip->CreateIn(page, left, top, ScaleForDpi(row.width), ScaleForDpi(46)))
            return 0;
        for (int32_t i = 0; row.icons && i < 4; ++i)
            strip->SetTabIcon(kFirstIcon + i, i);
        PumpSheetMessages();
        if (row.state == State::Hover) {
            const rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelAnNiu1& tab = *strip->GetTab(2);
            const plat::LPARAM middle = plat::MAKELPARAM(tab.GetClientWidth() / 2, tab.GetClientHeight() / 2);
            plat::SendMessage(tab.Face.GetWindow(), plat::WM_MOUSEMOVE, 0, middle);
        }
        top += strip->GetHeight() + ScaleForDpi(kRowGap);
        parts.push_back(std::move(strip));
    }
    return top + ScaleForDpi(kMargin) - ScaleForDpi(kRowGap);
}

}  // namespace

bool RenderTabsSheet(const std::string& folder)
{
    TemporaryIconCache cache;
    GdiplusSession gdiplus;
    return RenderPageSheet(folder + "tabs.png", ScaleForDpi(kPageWidth), ScaleForDpi(900), u"tabs", Compose);
}
