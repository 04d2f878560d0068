// rg_KorvelXuanZeGa3, the tab strip: one owner-drawn toggle button per caption of a "|"-separated
// text, one of them current, laid out left to right in one or several rows.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/container.h"
#include "base/edit_box.h"
#include "base/object_array.h"
#include "base/painter.h"
#include "base/text_array.h"
#include "base/wstring.h"
#include "controls/drop_down_box.h"
#include "drawing/button.h"
#include "drawing/picture_group.h"
#include "foundation/ordered_maps.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

using rg_tessur_MFCJieMian_base::rg_label;

// Users write the public fields directly (most of them before the strip is created) and then
// ask for a relayout. Every operation belongs to the UI thread.
class rg_KorvelXuanZeGa3 : public rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi {
    TES_CLASS(rg_KorvelXuanZeGa3, rg_ZuJianBuJuQi, "rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelXuanZeGa3")

    static constexpr std::u16string_view kDefaultFont = u"微软雅黑, 13, 0, 0, 0, 0, 0";
    static constexpr int32_t kPageCount = 100;
    static constexpr intptr_t kBottomLineId = 101;
    static constexpr intptr_t kMeterId = 102;
    static constexpr intptr_t kFrameBottomId = 103;
    static constexpr intptr_t kFrameLeftId = 104;
    static constexpr intptr_t kFrameRightId = 105;
    static constexpr intptr_t kLooseChildId = 0xFFFF;  // the tab buttons and the pages

    rg_KorvelXuanZeGa3();
    // A copy takes the container's settings and CopyFrom's: clones of the tab buttons, without
    // windows or bindings, and no pages.
    rg_KorvelXuanZeGa3(const rg_KorvelXuanZeGa3& other);
    rg_KorvelXuanZeGa3& operator=(const rg_KorvelXuanZeGa3& other);
    ~rg_KorvelXuanZeGa3() override;

    // Every field but the pages (the owner's controls) and the children's properties; a strip with
    // a window keeps its layout state, makes the tabs taken (or those of a text never built) and
    // measures from its own window (MeasureOwnWindows).
    void CopyFrom(const rg_KorvelXuanZeGa3& other);
    // The container's settings, then CopyFrom from a tab strip.
    void TakeSettings(const CTesWinControl& other) override;

    // Events: handlers get (receiver, the strip, pass-through) and then the arguments.
    TesNotifyEvent HeightChanged;                // the strip's height changed with its rows
    CTesEventSlot<int32_t> PageShown;            // tab index whose page was hidden and shows now
    CTesEventSlot<int32_t> TabClicked;           // tab index; with AutoSelect 0, non-zero keeps the current tab
    CTesEventSlot<int32_t> TabSelected;          // tab index a left click made current
    CTesEventSlot<int32_t> TabRightSelected;     // tab index a right click made current
    CTesEventSlot<int32_t> TabRightClicked;      // tab index, -1 outside the tabs; as TabClicked
    CTesEventSlot<int32_t> TabDoubleClicked;     // the current tab, -1 outside the tabs
    TesNotifyEvent FrameFocused;
    TesNotifyEvent FrameUnfocused;

    // The tabs: built at once when the window exists, else when it is created.
    void SetTabsText(std::u16string_view text);
    CWString GetTabsText() const { return TabsText; }
    // Destroys the old tab buttons and makes one per caption ("\r\n" separates like "|"; empty
    // captions are kept), then lays out unless noRelayout.
    void BuildTabs(std::u16string_view text, bool noRelayout);
    void SetTabText(int32_t index, std::u16string_view text);
    CWString GetTabText(int32_t index) const;
    // No range check: an index outside the tabs leaves every tab unpressed. Fires nothing.
    void SetCurrentTab(int32_t index);
    // CurrentTab, or -1 when it is not below the number of tabs.
    int32_t GetCurrentTab() const;
    int32_t GetTabCount() const { return static_cast<int32_t>(Tabs.GetCount()); }
    rg_KorvelAnNiu1* GetTab(int32_t index) const;
    // The tab's icon from the SVG of an RCDATA resource (icons carry their own transparency).
    void SetTabIcon(int32_t resourceId, int32_t index);
    // A non-empty font text becomes the tabs' font; the icon size is measured again and the icons
    // rendered at it; then a relayout unless noRelayout.
    void SetTabFont(std::u16string_view fontText, bool noRelayout, bool forceIcons);

    // Places every tab, sizes the strip to its rows (or frames the page area), shows the current
    // tab's page. `tab` (null: none) becomes current first; with findOnly only its index is
    // returned. The result is the current tab after the layout, 0 when the layout did not run.
    int32_t Relayout(const rg_KorvelAnNiu1* tab, bool findOnly);

    void CreateChildren() override;
    void BindEvents() override;
    // The meter's font from FontText, the icon size (IconSize) measured with it and every icon
    // rendered again at its size, then a relayout, which measures and places the tabs and sizes
    // the strip. Creation and a copy onto a strip with a window call it; nothing without a window.
    void MeasureOwnWindows() override;

    // Fields (unscaled design pixels unless said otherwise).
    CWString TabsText;
    CTesObjectArray Tabs;             // rg_KorvelAnNiu1 per caption; each one's tag is its index
    int32_t CurrentTab = 0;
    int32_t TabHeight = 45;           // below 1: 45
    CWString FontText{kDefaultFont};
    int32_t FontSize = 13;            // caption widths are estimated from it unless MeasureText
    int32_t MeasureText = 0;
    int32_t TabStyle = -1;            // 0-3 for every tab; -1: each tab's entry of TabStyles
    rg_KorvelMingLingJi_ChangYongJiChengLei::rg_ZhengShuDaoZhengShuHaXiBiao TabStyles;
    int32_t TabPadding = 0;
    int32_t TabMargin = 5;
    int32_t TabCenterContent = 1;
    int32_t IconTransparentColor = 0xFFFFFF;
    int32_t IconBrightness = 30;
    rg_KorvelTuPianZu Icons;
    int32_t IconSize = 0;             // measured line height, device pixels
    int32_t IconWidth = 0;
    int32_t IconHeight = 0;
    int32_t NoIcons = 0;
    int32_t ReuseFirstIcon = 0;
    int32_t FirstTabLeft = 5;
    int32_t WrapRows = 0;
    int32_t FitColumns = 0;
    int32_t FixedHeight = 0;
    int32_t FrameVisible = 0;
    rg_tessur_base::rg_WenBenShuZuLei TooltipTemplates;  // "[序号]" stands for the tab number
    int32_t ReuseFirstTooltip = 0;
    std::array<CTesWinControl*, kPageCount> Pages{};     // not owned
    int32_t AutoSelect = 1;
    int32_t AutoSelectRight = 1;
    int32_t LayoutEnabled = 1;
    int32_t Ready = 0;

    // Layout and click state (device pixels).
    int32_t StripHeight = 0;
    int32_t NextX = 0;
    int32_t RowY = 0;
    int32_t LastRowY = 0;
    int32_t Placing = 0;
    int32_t LastStripHeight = 0;
    int32_t SkipResize = 0;
    CTesWinControl* CurrentPage = nullptr;
    std::vector<CTesWinControl*> PageList;
    int32_t ClickedTab = -1;

    rg_label BottomLine;
    rg_tessur_MFCJieMian_base::rg_painter Meter;
    rg_label FrameBottom;
    rg_label FrameLeft;
    rg_label FrameRight;
    // Kept, copied and streamed, but never created or shown.
    rg_KorvelAnNiu1 SpareButton;
    rg_KorvelZuGeKuang1 SpareDropDown;

    // Stream form (integers 4 bytes): the container's form; the five frame parts' forms (empty);
    // Tabs (a count, then each button's form); CurrentTab, TabHeight; Pages (100 places of 8
    // bytes, written 0: a page's address means nothing to another process); Icons; IconSize,
    // IconWidth, IconHeight; TabsText; TabStyles (a map: empty form); TooltipTemplates;
    // WrapRows, a reserved 0, FirstTabLeft, FixedHeight, LayoutEnabled; SpareButton,
    // SpareDropDown; Placing, LastStripHeight, StripHeight, FrameVisible, SkipResize,
    // IconTransparentColor, IconBrightness; FontText; TabMargin, TabCenterContent, FontSize,
    // TabPadding; TabStyle; NextX, RowY, LastRowY, ReuseFirstIcon; ReuseFirstTooltip,
    // MeasureText, NoIcons, FitColumns; CurrentPage (8 bytes, 0); PageList (a count and 8 bytes
    // of 0 per page); AutoSelect, AutoSelectRight; ClickedTab; Ready. A loaded strip has no
    // pages: references from a stream are read and dropped. Loaded tabs are tagged with their
    // index.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

private:
    template <class Stream, class Self>
    static bool TransferStreamForm(Stream& stream, Self& self);

    // FontText, FontSize and the fonts of the meter and of every tab from the font text.
    void UseFont(std::u16string_view fontText);
    // The bottom line and the frame in their colour before any tab style changes it.
    void ColourLines();
    // The tabs of TabsText in the strip's window, in the strip's font, as its creation makes them.
    void MakeTabsOfText();
    void StyleTabButton(rg_KorvelAnNiu1& tab, std::u16string_view caption);
    // Creates the tab's window in the strip's and hears its clicks.
    void MakeTabWindow(rg_KorvelAnNiu1& tab, int32_t left, int32_t top, int32_t width, int32_t height);
    void ApplyTabStyle(rg_KorvelAnNiu1& tab, int32_t style);
    int32_t PlaceTabButton(rg_KorvelAnNiu1& tab, int32_t index);
    void GiveIcon(rg_KorvelAnNiu1& tab, int32_t index, bool& withoutImage);
    void GiveTooltip(rg_KorvelAnNiu1& tab, int32_t index, const CWString& addition);
    void PlacePage(rg_KorvelAnNiu1& tab, int32_t index);
    void FitHeight();
    void ShowCurrentPage(bool& newlyShown);
    int32_t IndexOf(const rg_KorvelAnNiu1* tab) const;
    // Renders every icon again at the icon size.
    void ResizeIcons();

    int32_t OnCreated(CTesObject* source);
    int32_t OnShown(CTesObject* source);
    int32_t OnResize(CTesObject* source);
    int32_t OnTabClicked(CTesObject* source);
    int32_t OnTabRightClicked(CTesObject* source);
    int32_t OnTabDoubleClicked(CTesObject* source);
    int32_t OnStripDoubleClick(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnStripRightDown(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnFrameFocus(CTesObject* source);
    int32_t OnFrameBlur(CTesObject* source);
    // The shared part of a left or right click on a tab.
    void ClickTab(CTesObject* source, int32_t autoSelect, CTesEventSlot<int32_t>& clicked,
                  CTesEventSlot<int32_t>& selected, bool flipsChecked);

    // Counts the rebuilds of the tabs, so that a click can tell that its handler replaced the
    // tab buttons (the clicked one is gone then).
    uint64_t m_Rebuilds = 0;
};

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
