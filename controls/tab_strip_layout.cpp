// The tab strip's layout: tabs placed left to right in rows, the strip sized to its rows or the
// page area below the tabs framed, and the current tab's page shown there.
#include <algorithm>
#include <string>

#include "base/win_form.h"
#include "controls/tab_strip.h"
#include "drawing/dpi_scale.h"
#include "drawing/text_measure.h"
#include "foundation/text_cutting.h"
#include "platform/window/styles.h"
#include "platform/window/window.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
namespace {

using rg_Korvel_MingLingJi::DpiScale;
using rg_Korvel_MingLingJi::ScaleForDpi;
using rg_Korvel_MingLingJi::TruncateToInt32;

// PlaceTabButton stores this into TabHeight whenever TabHeight is below 1.
constexpr int32_t kDefaultTabHeight = 45;
// Bounds for the clamped width of a tab.
constexpr int64_t kWidestTab = 1 << 24;
// Shown on the current tab while its page's window is being created.
constexpr std::u16string_view kLoadingCaption = u"载入..";
// Replaced in a tooltip template by the tab's 1-based number.
constexpr std::u16string_view kNumberMarker = u"[序号]";
// Border and edge styles a page loses when it is shown inside the strip.
constexpr intptr_t kPageBorderStyle = 0x800000;
constexpr intptr_t kPageEdgeStyles = 0x20201;

// Converts design pixels to device pixels using the current DPI scale.
int32_t Scaled(int32_t pixels)
{
    return TruncateToInt32(pixels * DpiScale());
}

}  // namespace

int32_t rg_KorvelXuanZeGa3::Relayout(const rg_KorvelAnNiu1* tab, bool findOnly)
{
    // The cursor is reset even when the function returns early below.
    NextX = Scaled(FirstTabLeft);
    RowY = Scaled(1);
    // The tab becomes current even when the layout cannot run. An unknown tab is ignored.
    if (tab) {
        const int32_t index = IndexOf(tab);
        if (index >= 0) {
            if (findOnly)
                return index;
            CurrentTab = index;
        }
    }
    // No placement happens before the first showing, with layout disabled, or without a window.
    // The result is then 0.
    if (LayoutEnabled == 0 || Ready == 0 || !HasWindow())
        return 0;

    // Placing tabs paints them and may create pages, and their handlers may destroy the strip.
    LifeMark mark(*this);
    // PlacePage sets CurrentPage again when it reaches the current tab, if that tab has a page.
    CurrentPage = nullptr;
    // A nested Relayout started from inside a placement clears Placing when it finishes. This loop
    // then stops, because the inner pass has already placed every tab.
    Placing = 1;
    for (int32_t i = 0; i < GetTabCount(); ++i) {
        if (Placing == 0)
            return CurrentTab;  // a layout started inside a placement has done the work
        rg_KorvelAnNiu1* placed = GetTab(i);
        if (!placed)
            break;
        PlaceTabButton(*placed, i);
        if (!mark.IsAlive())
            return 0;
    }
    Placing = 0;

    // The last row's top plus one tab height, minus 1. At scale 1 with TabHeight 45 and one row at
    // y 1, this gives 45. A wrapped second row at 47 gives 91.
    StripHeight = Scaled(TabHeight) + LastRowY - 1;
    BottomLine.Move(0, StripHeight, GetClientWidth(), -1);
    // FitHeight reads the bottom line's new top, so the line must be moved first.
    FitHeight();

    bool newlyShown = false;
    ShowCurrentPage(newlyShown);
    // Every page except the current one is hidden.
    for (CTesWinControl* page : PageList) {
        if (page != CurrentPage)
            page->Hide();
    }
    // PageShown fires only when the page was hidden before this layout.
    if (CurrentPage && newlyShown) {
        PageShown.Fire(this, 0, CurrentTab);
        if (!mark.IsAlive())
            return 0;
    }
    // HeightChanged fires only when the height differs from the one last reported.
    if (StripHeight != LastStripHeight) {
        LastStripHeight = StripHeight;
        HeightChanged.Fire(this, 0);
        if (!mark.IsAlive())
            return 0;
    }
    return GetCurrentTab();
}

void rg_KorvelXuanZeGa3::FitHeight()
{
    // The strip ends one pixel below the top of the bottom line.
    const int32_t fitted = BottomLine.GetTop() + 1;
    // Without a fixed height the strip follows its rows. SkipResize makes OnResize ignore the size
    // change this causes.
    if (FixedHeight == 0) {
        if (GetHeight() != fitted) {
            SkipResize = 1;
            SetHeight(fitted);
        }
        return;
    }
    if (FrameVisible == 0) {
        FrameBottom.Hide();
        FrameLeft.Hide();
        FrameRight.Hide();
        return;
    }
    const int32_t width = GetClientWidth();
    const int32_t height = GetClientHeight();
    // The bottom line lies on the last client row. The side lines run from StripHeight down to the
    // bottom.
    FrameBottom.Move(0, height - 1, width, -1);
    FrameLeft.Move(0, StripHeight, -1, height - StripHeight);
    FrameRight.Move(width - 1, StripHeight, -1, height - StripHeight);
    // Visibility is judged by FrameBottom alone, and all three lines are shown together.
    if (!FrameBottom.IsVisible()) {
        FrameBottom.Show();
        FrameLeft.Show();
        FrameRight.Show();
    }
}

void rg_KorvelXuanZeGa3::ShowCurrentPage(bool& newlyShown)
{
    // If the current tab has no page, nothing is shown here.
    if (!CurrentPage)
        return;
    const int32_t frame = FrameVisible ? 1 : 0;
    const int32_t tabHeight = Scaled(TabHeight);
    // The page fills the area below the rows, inset by one pixel on each side when the frame is
    // visible. For example, a 400 by 300 client with one row at y 1, TabHeight 45 at scale 1 and a
    // frame gives 1, 46, 398, 252.
    const int32_t left = frame;
    const int32_t top = tabHeight + LastRowY;
    const int32_t width = GetClientWidth() - 2 * frame;
    const int32_t height = GetClientHeight() - 2 * frame - LastRowY - tabHeight;
    CTesWinControl& page = *CurrentPage;
    // The page is moved only when its place or size changed.
    if (page.GetLeft() != left || page.GetTop() != top || page.GetWidth() != width || page.GetHeight() != height)
        page.Move(left, top, width, height);
    // Pages that are not forms lose the border and edge styles listed above. Forms keep theirs.
    if (plat::HWND window = page.GetWindow(); window && !page.IsKindOf(CTesWinForm::ClassInfo())) {
        const intptr_t style = plat::GetWindowLongPtr(window, plat::GWL_STYLE);
        if (style & kPageBorderStyle)
            plat::SetWindowLongPtr(window, plat::GWL_STYLE, style & ~kPageBorderStyle);
        const intptr_t exStyle = plat::GetWindowLongPtr(window, plat::GWL_EXSTYLE);
        if (exStyle & kPageEdgeStyles)
            plat::SetWindowLongPtr(window, plat::GWL_EXSTYLE, exStyle & ~kPageEdgeStyles);
    }
    // Read before Show, so that Relayout can tell a page that has just appeared.
    newlyShown = !page.IsVisible();
    page.Show();
}

int32_t rg_KorvelXuanZeGa3::PlaceTabButton(rg_KorvelAnNiu1& tab, int32_t index)
{
    if (TabHeight < 1)
        TabHeight = kDefaultTabHeight;
    tab.RedrawEnabled = 0;

    bool withoutImage = false;
    GiveIcon(tab, index, withoutImage);

    const CWString caption = tab.GetText();
    // MeasureText 1 measures the caption in the meter's font. Otherwise the width is estimated
    // from FontSize with a factor of 0.6.
    const int32_t textWidth = MeasureText == 1
                                  ? rg_Korvel_MingLingJi::MeasureTextWidth(Meter, caption.View(), FontText)
                                  : rg_Korvel_MingLingJi::EstimateTextWidth(caption.View(), FontSize, 0.6);
    // A padding of 15, or 10 for an empty caption, plus both sides' TabPadding. For example, at
    // scale 1 a 60-pixel caption with no padding and no image wants 75.
    int64_t wanted = int64_t{Scaled(textWidth >= 1 ? 15 : 10)} + int64_t{Scaled(TabPadding)} * 2 + textWidth;
    if (!withoutImage)
        wanted += int64_t{Scaled(tab.Gap)} + tab.Images[0].GetWidth();
    // A caption of millions of characters, or a padding written beyond any screen, adds up beyond
    // 32 bits; no strip shows a tab that wide, it is cut at the strip's edge below in any case.
    int32_t width = static_cast<int32_t>(std::clamp<int64_t>(wanted, -kWidestTab, kWidestTab));

    CWString tooltipAddition;
    const int32_t clientWidth = GetClientWidth();
    // When the wanted width is more than an equal share, the tab is shrunk to the share and its
    // caption added to its tooltip. For example, client 600, FitColumns 3, TabMargin 5 and wanted
    // 200: 150 < 200, so the width is (600 - 5 - 3 - 1) / 4 = 147.
    if (FitColumns > 0 && clientWidth / (FitColumns + 1) < width) {
        width = (clientWidth - TabMargin - FitColumns - 1) / (FitColumns + 1);
        tooltipAddition = caption;
    }

    if (clientWidth < NextX + width) {
        // Only with WrapRows and not for the first tab: the next row starts lower by one tab
        // height plus 1, and at 5 rather than at FirstTabLeft.
        if (index != 0 && WrapRows) {
            RowY += ScaleForDpi(TabHeight + 1);
            NextX = ScaleForDpi(5);
        }
        // A tab that still does not fit is cut to the width left before the strip's right edge.
        if (clientWidth < NextX + width)
            width = clientWidth - NextX;
    }
    tab.Move(NextX, RowY, width, Scaled(TabHeight));
    // Each tab is followed by a gap of one scaled pixel.
    NextX += Scaled(1) + width;
    LastRowY = RowY;

    // The tab paints once it is placed (PlacePage), pressed or not.
    tab.Checked = index == CurrentTab ? 1 : 0;
    GiveTooltip(tab, index, tooltipAddition);
    PlacePage(tab, index);
    return NextX;
}

void rg_KorvelXuanZeGa3::GiveIcon(rg_KorvelAnNiu1& tab, int32_t index, bool& withoutImage)
{
    auto takeLookFields = [&] {
        if (tab.TransparentColor != IconTransparentColor) {
            tab.TransparentColor = IconTransparentColor;
            tab.Paint();
        }
        tab.HoverBrightness = IconBrightness;
        // Whether a tab has an image is judged from the image it ends up with.
        withoutImage = tab.Images[0].IsEmpty();
    };
    // With NoIcons the tabs keep whatever images they already have.
    if (NoIcons == 1) {
        takeLookFields();
        return;
    }
    const rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei first = Icons.GetPicture(0);
    const bool firstUsable = Icons.GetCount() > 0 && !first.IsEmpty();
    // A tab beyond the icons reuses the first icon when allowed. Otherwise its image is cleared
    // and its width leaves room for no image.
    if (index >= Icons.GetCount()) {
        if (ReuseFirstIcon && firstUsable) {
            tab.Images[0] = first;
        } else {
            tab.SetBitmapFromResource(0);
            withoutImage = true;
        }
        return;
    }
    const rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei own = Icons.GetPicture(index);
    // An empty own icon is replaced by the first icon when ReuseFirstIcon is set and the first
    // icon is not empty.
    tab.Images[0] = own.IsEmpty() && ReuseFirstIcon && firstUsable ? first : own;
    takeLookFields();
}

void rg_KorvelXuanZeGa3::GiveTooltip(rg_KorvelAnNiu1& tab, int32_t index, const CWString& addition)
{
    const int64_t templates = TooltipTemplates.GetCount();
    int64_t chosen = -1;
    // A tab uses its own template, or the first template for tabs beyond them when
    // ReuseFirstTooltip is set.
    if (index < templates)
        chosen = index;
    else if (ReuseFirstTooltip && templates > 0)
        chosen = 0;
    if (chosen < 0) {
        // Without a template the tooltip is only the addition, which is empty unless FitColumns
        // shrank the tab.
        tab.SetTooltip(addition.View());
        return;
    }
    // For example, a template reading "Tab " followed by the marker gives "Tab 3" for index 2, and
    // the addition is appended to it.
    CWString text = rg_Korvel_MingLingJi::ReplaceText(TooltipTemplates.GetAt(chosen), kNumberMarker,
                                                      CWString(index + 1).View());
    text.Append(addition);
    tab.SetTooltip(text.View());
}

void rg_KorvelXuanZeGa3::PlacePage(rg_KorvelAnNiu1& tab, int32_t index)
{
    // PageList is rebuilt on every layout, starting from the first tab.
    if (index == 0)
        PageList.clear();
    // Only the first kPageCount tabs can have pages.
    CTesWinControl* page = index < kPageCount ? Pages[static_cast<size_t>(index)] : nullptr;
    tab.RedrawEnabled = 1;
    if (!page) {
        tab.Paint();
        return;
    }
    PageList.push_back(page);
    // A page's window is created only when its tab is current for the first time. The 500 by 500
    // size is replaced by ShowCurrentPage.
    if (index == CurrentTab && !page->HasWindow()) {
        const CWString caption = tab.GetText();
        tab.SetText(kLoadingCaption);
        page->CreateIn(*this, 0, 0, 500, 500, kLooseChildId);
        tab.SetText(caption.View());
    } else {
        tab.Paint();
    }
    // A page whose window lives under another parent is moved into the strip's window.
    if (plat::HWND window = page->GetWindow(); window && plat::GetParent(window) != GetWindow())
        plat::SetParent(window, GetWindow());
    if (index == CurrentTab)
        CurrentPage = page;
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
