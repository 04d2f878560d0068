/*
 * Splits a "|"-separated caption text into one toggle button per caption, styles each button from
 * a fixed colour table, binds it to the strip's click handlers and leaves placement to Relayout.
 * Settings made before the strip has a window are kept as text and fields. Creation
 * (CreateChildren, then OnCreated) makes the lines and the meter, builds the tabs and measures
 * fonts and icons. Copies go through CopyFrom, which treats a strip with a window differently from
 * one without. Left and right clicks share ClickTab, which uses a life mark and the m_Rebuilds
 * counter in case a handler destroys the strip or replaces its tabs.
 */
#include "controls/tab_strip.h"

#include "base/app_instance.h"
#include "base/split.h"
#include "drawing/composite_defaults.h"
#include "drawing/text_measure.h"
#include "foundation/text_cutting.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
namespace {

// ColourLines gives this colour to the bottom line and the three frame lines. A tab style whose
// bottomLine entry is 0 or more later overrides it for the bottom line.
constexpr plat::COLORREF kLineColor = 0xFFA8DA;

// The colours of a tab style for the normal, hover and pressed looks, and the bottom line's.
struct TabLook {
    // ApplyTabStyle gives tabs of such a style kDefaultFont, whatever FontText holds.
    bool ownFont;  // the style's own font instead of the strip's
    // Copied by index into the tab's CaptionColors, in the same normal, hover, pressed order as
    // backs and borders.
    int32_t captions[3];
    int32_t backs[3];
    int32_t borders[3];
    // ApplyTabStyle recolours BottomLine only when this is 0 or more, so -1 keeps the line's
    // current colour.
    int32_t bottomLine;  // -1: unchanged
};

// Indexed by style number 0 to 3. ApplyTabStyle ignores any other number, and a tab with such a
// style keeps the colours it already had.
constexpr TabLook kTabLooks[] = {
    {false, {0, 0xFF0090, 0x0000FF}, {0xFFF7FC, 0xFFF7FC, 0x80FFFF}, {0xFFA8DA, 0xFFA8DA, 0xC080FF}, -1},
    {true, {0xFFFFFF, 0x00FFFF, 0x00FFFF}, {0x241FAC, 0x241FAC, 0x0000FF}, {0x8FA1EF, 0x8FA1EF, 0x0000FF}, -1},
    {false, {0, 0xFF0090, 0}, {0xFAF5ED, 0xFAF5ED, 0x80FFFF}, {0xAD9EB1, 0xAD9EB1, 0xC080FF}, 0xAD9EB1},
    {false, {0, 0xFF0000, 0xFFFFFF}, {0xFFCD95, 0xFFCD95, 0xC06000}, {0xFFC1C1, 0xFF0000, 0xFFFFFF}, 0xFFCD95},
};

// The size part of a font text: the integer between its first and second comma.
int32_t FontSizeOf(std::u16string_view fontText)
{
    // With no comma there is no size part, so the result is 0.
    const size_t first = fontText.find(u',');
    if (first == std::u16string_view::npos)
        return 0;
    const size_t second = fontText.find(u',', first + 1);
    // With no second comma the part runs to the end of the text. For example, "X, 13" gives " 13",
    // which is trimmed to "13" and read as 13.
    std::u16string_view part = fontText.substr(first + 1, second == std::u16string_view::npos ? second : second - first - 1);
    // Only leading spaces are skipped. Anything after the digits ends the reading below.
    while (!part.empty() && part.front() == u' ')
        part.remove_prefix(1);
    int64_t value = 0;
    // One minus sign directly after the spaces makes the result negative.
    bool negative = !part.empty() && part.front() == u'-';
    if (negative)
        part.remove_prefix(1);
    for (char16_t unit : part) {
        // Reading stops at the first non-digit, so "12px" gives 12. No digit is added once the
        // value is above 100000000, so the value stays at most 1000000009 and fits the 32-bit
        // result.
        if (unit < u'0' || unit > u'9' || value > 100000000)
            break;
        value = value * 10 + (unit - u'0');
    }
    return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace

rg_KorvelXuanZeGa3::rg_KorvelXuanZeGa3()
{
    SetBackColor(0xFF000000);
}

// Delegates to the default constructor, so the back colour and the field defaults are in place
// before TakeSettings overwrites them.
rg_KorvelXuanZeGa3::rg_KorvelXuanZeGa3(const rg_KorvelXuanZeGa3& other) : rg_KorvelXuanZeGa3()
{
    TakeSettings(other);
}

rg_KorvelXuanZeGa3& rg_KorvelXuanZeGa3::operator=(const rg_KorvelXuanZeGa3& other)
{
    // On self-assignment this reaches CopyFrom, which returns at once.
    TakeSettings(other);
    return *this;
}

rg_KorvelXuanZeGa3::~rg_KorvelXuanZeGa3()
{
    // No tab or child event may reach the strip once its members start to go.
    UnbindEvents();
    StopListening();
}

void rg_KorvelXuanZeGa3::CopyFrom(const rg_KorvelXuanZeGa3& other)
{
    if (this == &other)
        return;
    // The pages are the owner's controls, shown in the other strip's window: they stay there, and
    // this strip keeps the pages its own owner gave it.
    TabsText = other.TabsText;
    CurrentTab = other.CurrentTab;
    TabHeight = other.TabHeight;
    FontText = other.FontText;
    FontSize = other.FontSize;
    MeasureText = other.MeasureText;
    TabStyle = other.TabStyle;
    TabStyles = other.TabStyles;
    TabPadding = other.TabPadding;
    TabMargin = other.TabMargin;
    TabCenterContent = other.TabCenterContent;
    IconTransparentColor = other.IconTransparentColor;
    IconBrightness = other.IconBrightness;
    Icons = other.Icons;
    IconWidth = other.IconWidth;
    IconHeight = other.IconHeight;
    NoIcons = other.NoIcons;
    ReuseFirstIcon = other.ReuseFirstIcon;
    FirstTabLeft = other.FirstTabLeft;
    WrapRows = other.WrapRows;
    FitColumns = other.FitColumns;
    FixedHeight = other.FixedHeight;
    FrameVisible = other.FrameVisible;
    TooltipTemplates = other.TooltipTemplates;
    ReuseFirstTooltip = other.ReuseFirstTooltip;
    AutoSelect = other.AutoSelect;
    AutoSelectRight = other.AutoSelectRight;
    LayoutEnabled = other.LayoutEnabled;
    // Only the lines' colours are copied. The lines themselves remain this strip's own children.
    BottomLine.SetBackColor(other.BottomLine.GetBackColor());
    FrameBottom.SetBackColor(other.FrameBottom.GetBackColor());
    FrameLeft.SetBackColor(other.FrameLeft.GetBackColor());
    FrameRight.SetBackColor(other.FrameRight.GetBackColor());
    // The spares are copied through their own CopyFrom and are never given windows.
    SpareButton.CopyFrom(other.SpareButton);
    SpareDropDown.CopyFrom(other.SpareDropDown);
    if (!HasWindow()) {
        // The other's tab buttons are cloned without windows; its measures and layout state
        // describe what this strip is made with.
        Meter.SetFont(other.Meter.GetFontText().View());
        // The tab array is replaced, so the rebuild is counted. A click in progress on this strip
        // then treats its tab as gone.
        ++m_Rebuilds;
        Tabs = other.Tabs;
        IconSize = other.IconSize;
        Ready = other.Ready;
        StripHeight = other.StripHeight;
        NextX = other.NextX;
        RowY = other.RowY;
        LastRowY = other.LastRowY;
        Placing = other.Placing;
        LastStripHeight = other.LastStripHeight;
        SkipResize = other.SkipResize;
        ClickedTab = other.ClickedTab;
        return;
    }
    // A strip that has a window keeps its measures and layout state, and makes the other's tabs
    // in its window: clones of the other's buttons, or, when the other has not made its tabs yet
    // (it never had a window), the tabs of its text, as its window would have made them.
    if (other.GetTabCount() == 0 && !other.HasWindow() && !TabsText.IsEmpty()) {
        // Nor has it coloured its lines: they take the colour its window would give them, which
        // the tabs' styles may change.
        ColourLines();
        // Builds with noRelayout. MeasureOwnWindows below measures and lays out once the font is
        // in place.
        MakeTabsOfText();
    } else {
        // Counted as a rebuild for the same reason as in the windowless case.
        ++m_Rebuilds;
        Tabs = other.Tabs;
        for (int64_t i = 0; i < Tabs.GetCount(); ++i) {
            // Each cloned button gets a window at the place it had in the other strip, together
            // with this strip's click bindings.
            if (auto* tab = Tabs.GetAs<rg_KorvelAnNiu1>(i))
                MakeTabWindow(*tab, tab->GetLeft(), tab->GetTop(), tab->GetWidth(), tab->GetHeight());
        }
    }
    // Measures the icon size with the copied font and lays out the new tabs.
    MeasureOwnWindows();
}

void rg_KorvelXuanZeGa3::TakeSettings(const CTesWinControl& other)
{
    rg_ZuJianBuJuQi::TakeSettings(other);
    // Any container passes its general settings. The tab fields are copied only when the other
    // control is a tab strip.
    if (const auto* strip = dynamic_cast<const rg_KorvelXuanZeGa3*>(&other))
        CopyFrom(*strip);
}

// --- creation ----------------------------------------------------------------------------------

void rg_KorvelXuanZeGa3::CreateChildren()
{
    rg_ZuJianBuJuQi::CreateChildren();
    ColourFormTooltip(GetWindow());
    // Binds the strip's and the lines' handlers before the children's windows below are created.
    BindEvents();
    // Colours the lines before they get windows. A tab style applied later may still change the
    // bottom line's colour.
    ColourLines();
    // The 1 by 1 size is a placeholder. Relayout moves the bottom line under the last row of tabs.
    BottomLine.CreateIn(*this, 0, 0, 1, 1, kBottomLineId);
    // The meter stays hidden because it is used only to measure text for icon sizes and, with
    // MeasureText, caption widths.
    Meter.Hide();
    Meter.SetAutoRedraw(true);
    Meter.SetFont(kDefaultFont);
    Meter.CreateIn(*this, 0, 0, 1, 1, kMeterId);
    // The frame lines start hidden. FitHeight shows them only when FixedHeight and FrameVisible
    // are both set.
    for (rg_label* line : {&FrameBottom, &FrameLeft, &FrameRight})
        line->Hide();
    // FrameBottom is the only line that can take focus by tab key, and OnFrameFocus and
    // OnFrameBlur fire events only for it.
    FrameBottom.SetTabStop(true);
    FrameBottom.CreateIn(*this, 0, 0, 1, 1, kFrameBottomId);
    FrameLeft.CreateIn(*this, 0, 0, 1, 1, kFrameLeftId);
    FrameRight.CreateIn(*this, 0, 0, 1, 1, kFrameRightId);
}

void rg_KorvelXuanZeGa3::ColourLines()
{
    for (rg_label* line : {&BottomLine, &FrameBottom, &FrameLeft, &FrameRight})
        line->SetBackColor(kLineColor);
}

void rg_KorvelXuanZeGa3::BindEvents()
{
    EventReady.Bind<&rg_KorvelXuanZeGa3::OnCreated>(*this);
    EventShown.Bind<&rg_KorvelXuanZeGa3::OnShown>(*this);
    EventSized.Bind<&rg_KorvelXuanZeGa3::OnResize>(*this);
    EventLeftDoubleClick.Bind<&rg_KorvelXuanZeGa3::OnStripDoubleClick>(*this);
    EventRightDown.Bind<&rg_KorvelXuanZeGa3::OnStripRightDown>(*this);
    // All four lines get focus handlers, but the handlers ignore every source except FrameBottom.
    for (rg_label* line : {&BottomLine, &FrameBottom, &FrameLeft, &FrameRight}) {
        line->EventFocusGained.Bind<&rg_KorvelXuanZeGa3::OnFrameFocus>(*this);
        line->EventFocusLost.Bind<&rg_KorvelXuanZeGa3::OnFrameBlur>(*this);
    }
}

int32_t rg_KorvelXuanZeGa3::OnCreated(CTesObject*)
{
    // Tabs built from text get the font through MakeTabsOfText. Without tabs, only the font is
    // applied.
    if (!TabsText.IsEmpty())
        MakeTabsOfText();
    else if (!FontText.IsEmpty())
        UseFont(FontText.View());
    // Relayout does nothing here until the first OnShown sets Ready.
    MeasureOwnWindows();
    return 0;
}

void rg_KorvelXuanZeGa3::MakeTabsOfText()
{
    // Takes a copy because BuildTabs assigns TabsText while it is still reading the text. A view
    // into TabsText itself could then point at freed storage.
    const CWString text = TabsText;
    // Lays out nothing itself. The caller's MeasureOwnWindows does the layout.
    BuildTabs(text.View(), true);
    if (!FontText.IsEmpty())
        UseFont(FontText.View());
}

void rg_KorvelXuanZeGa3::MeasureOwnWindows()
{
    if (!HasWindow())
        return;
    // The meter measures in the tabs' font; the icons are rendered at the line height it gives.
    Meter.SetFont(FontText.IsEmpty() ? kDefaultFont : FontText.View());
    // IconSize is the measured height of one line of sample text. It is the square icon size
    // unless IconWidth and IconHeight are both set.
    IconSize = rg_Korvel_MingLingJi::MeasureTextHeight(Meter, rg_Korvel_MingLingJi::LineHeightSampleText().View(),
                                                       FontText);
    ResizeIcons();
    Relayout(nullptr, false);
}

int32_t rg_KorvelXuanZeGa3::OnShown(CTesObject*)
{
    // Only the first showing sets Ready, which Relayout requires, so no layout runs before the
    // strip is first shown. Later showings do not lay out again.
    if (Ready == 0) {
        Ready = 1;
        Relayout(nullptr, false);
    }
    return 0;
}

int32_t rg_KorvelXuanZeGa3::OnResize(CTesObject*)
{
    // FitHeight sets SkipResize just before it changes the strip's height. The resize that follows
    // is ignored, so the strip's own fitting does not start another layout.
    if (SkipResize) {
        SkipResize = 0;
        return 0;
    }
    // A client area of zero width or height skips the layout.
    if (GetClientWidth() != 0 && GetClientHeight() != 0)
        Relayout(nullptr, false);
    return 0;
}

// --- tabs --------------------------------------------------------------------------------------

void rg_KorvelXuanZeGa3::SetTabsText(std::u16string_view text)
{
    // With a window the tabs are built and laid out at once. Without one, the text waits for
    // OnCreated.
    if (HasWindow())
        BuildTabs(text, false);
    else
        TabsText = CWString(text);
}

void rg_KorvelXuanZeGa3::BuildTabs(std::u16string_view text, bool noRelayout)
{
    // "\r\n" becomes "|", so "A\r\nB|C" gives the three captions A, B and C, and the joined form
    // is what TabsText keeps.
    const CWString joined = rg_Korvel_MingLingJi::ReplaceText(CWString(text), u"\r\n", u"|");
    rg_tessur_base::rg_WenBenShuZuLei captions;
    ::SplitTextByText(joined, captions, u"|");

    // Counted before the old buttons are destroyed, so that a ClickTab still running on one of
    // them sees its tab as gone.
    ++m_Rebuilds;
    for (int64_t i = 0; i < Tabs.GetCount(); ++i) {
        if (auto* tab = Tabs.GetAs<rg_KorvelAnNiu1>(i))
            tab->DestroyWindow();
    }
    Tabs.Clear();
    for (int64_t i = 0; i < captions.GetCount(); ++i) {
        auto tab = TesCreate<rg_KorvelAnNiu1>();
        // The tag is the tab's index. StyleTabButton looks up the tab's entry of TabStyles by this
        // tag.
        tab->SetTag(i);
        // The reference is taken before the handle moves into Tabs, because the handle itself is
        // not used after the move.
        rg_KorvelAnNiu1& placed = *tab;
        Tabs.Append(std::move(tab));
        StyleTabButton(placed, captions.GetView(i));
    }
    TabsText = joined;
    if (!noRelayout)
        Relayout(nullptr, false);
}

void rg_KorvelXuanZeGa3::StyleTabButton(rg_KorvelAnNiu1& tab, std::u16string_view caption)
{
    tab.TransparentColor = IconTransparentColor;
    tab.Margin = TabMargin;
    tab.CenterContent = TabCenterContent;
    tab.HoverBrightness = IconBrightness;
    if (!caption.empty())
        tab.SetText(caption);
    // The buttons stay pressed or unpressed as their Checked field says. The layout sets Checked
    // from CurrentTab.
    tab.ToggleMode = 1;

    int32_t style = TabStyle;
    // With TabStyle -1 each tab takes its own entry of TabStyles, keyed by its tag.
    if (style == -1)
        style = TabStyles[static_cast<int32_t>(tab.GetTag())];
    ApplyTabStyle(tab, style);

    tab.NoTabStop = 1;
    // Painting waits until PlacePage turns redraw back on after the tab has been placed.
    tab.RedrawEnabled = 0;
    // The 50 by 20 size is a placeholder. PlaceTabButton gives the real size.
    MakeTabWindow(tab, 0, 0, 50, 20);
}

void rg_KorvelXuanZeGa3::MakeTabWindow(rg_KorvelAnNiu1& tab, int32_t left, int32_t top, int32_t width, int32_t height)
{
    // Every tab button shares kLooseChildId with the pages, so tabs are told apart by object, as
    // IndexOf does, and not by id.
    tab.CreateIn(*this, left, top, width, height, kLooseChildId);
    // Only the button is kept out of the tab order; its face may not take focus by tab key.
    tab.Face.SetTabStop(false);
    tab.Clicked.Bind<&rg_KorvelXuanZeGa3::OnTabClicked>(*this);
    tab.RightClicked.Bind<&rg_KorvelXuanZeGa3::OnTabRightClicked>(*this);
    tab.DoubleClicked.Bind<&rg_KorvelXuanZeGa3::OnTabDoubleClicked>(*this);
}

void rg_KorvelXuanZeGa3::ApplyTabStyle(rg_KorvelAnNiu1& tab, int32_t style)
{
    // Out-of-range styles, including -1 from a missing TabStyles entry, change nothing.
    if (style < 0 || style >= static_cast<int32_t>(std::size(kTabLooks)))
        return;
    const TabLook& look = kTabLooks[style];
    tab.FontText = look.ownFont ? CWString(kDefaultFont) : FontText;
    for (int i = 0; i < 3; ++i) {
        tab.CaptionColors[i] = look.captions[i];
        tab.BackColors[i] = look.backs[i];
        tab.BorderColors[i] = look.borders[i];
    }
    // Every tab applies its own style here. With mixed styles, the last tab whose style has a
    // bottom-line colour decides the line's colour.
    if (look.bottomLine >= 0)
        BottomLine.SetBackColor(static_cast<plat::COLORREF>(look.bottomLine));
}

rg_KorvelAnNiu1* rg_KorvelXuanZeGa3::GetTab(int32_t index) const
{
    // Returns null for any index outside 0 to the tab count minus 1.
    if (index < 0 || index >= GetTabCount())
        return nullptr;
    return Tabs.GetAs<rg_KorvelAnNiu1>(index);
}

void rg_KorvelXuanZeGa3::SetTabText(int32_t index, std::u16string_view text)
{
    if (rg_KorvelAnNiu1* tab = GetTab(index))
        tab->SetText(text);
}

CWString rg_KorvelXuanZeGa3::GetTabText(int32_t index) const
{
    const rg_KorvelAnNiu1* tab = GetTab(index);
    // An index outside the tabs gives an empty text.
    return tab ? tab->GetText() : CWString();
}

void rg_KorvelXuanZeGa3::SetCurrentTab(int32_t index)
{
    CurrentTab = index;
    Relayout(nullptr, false);
}

int32_t rg_KorvelXuanZeGa3::GetCurrentTab() const
{
    // For example, CurrentTab 5 with three tabs gives -1.
    return CurrentTab >= GetTabCount() ? -1 : CurrentTab;
}

int32_t rg_KorvelXuanZeGa3::IndexOf(const rg_KorvelAnNiu1* tab) const
{
    // A null tab ends the loop at once and gives -1. Tabs are matched by address, so a button from
    // an earlier build is never found.
    for (int32_t i = 0; tab && i < GetTabCount(); ++i) {
        if (Tabs.Get(i) == tab)
            return i;
    }
    return -1;
}

// --- icons and font ----------------------------------------------------------------------------

void rg_KorvelXuanZeGa3::SetTabIcon(int32_t resourceId, int32_t index)
{
    // Icons carry their own transparency, so the transparent colour and hover brightness go to 0
    // for every tab.
    IconTransparentColor = 0;
    IconBrightness = 0;
    CTesMem noBytes;
    // Without a window no size has been measured. MeasureOwnWindows renders all icons again at
    // creation.
    if (!HasWindow())
        Icons.SetPicture(index, resourceId, noBytes, -1, 0, 0, 0);
    else if (IconWidth != 0 && IconHeight != 0)
        Icons.SetPicture(index, resourceId, noBytes, IconWidth, IconHeight, 0, 0);
    else
        Icons.SetPicture(index, resourceId, noBytes, IconSize, IconSize, 1, 0);
    // Does nothing before the strip is ready and has a window.
    Relayout(nullptr, false);
}

void rg_KorvelXuanZeGa3::ResizeIcons()
{
    if (IconWidth != 0 && IconHeight != 0)
        Icons.ResizeAll(IconWidth, IconHeight, 0);
    else
        Icons.ResizeAll(IconSize, IconSize, 1);
}

void rg_KorvelXuanZeGa3::UseFont(std::u16string_view fontText)
{
    // A copy, because assigning FontText below would otherwise invalidate a view into FontText.
    const CWString font(fontText);  // the text may be FontText itself
    FontText = font;
    // For example, "X, 15, 0" gives FontSize 15, which EstimateTextWidth uses for caption widths.
    FontSize = FontSizeOf(font.View());
    Meter.SetFont(font.View());
    for (int32_t i = 0; i < GetTabCount(); ++i) {
        rg_KorvelAnNiu1* tab = GetTab(i);
        // Tabs with windows change their font at once. Cloned tabs without windows keep the text
        // for when they are created.
        if (tab->HasWindow())
            tab->SetFont(font.View(), false, false);
        else
            tab->FontText = font;
    }
}

void rg_KorvelXuanZeGa3::SetTabFont(std::u16string_view fontText, bool noRelayout, bool forceIcons)
{
    // An empty text keeps the current font, but the icon size is still measured again.
    if (!fontText.empty())
        UseFont(fontText);
    IconSize = rg_Korvel_MingLingJi::MeasureTextHeight(Meter, rg_Korvel_MingLingJi::LineHeightSampleText().View(),
                                                       FontText);
    // Icons of a fixed width and height are rendered again only when forceIcons asks for it.
    if (HasWindow() && (IconWidth == 0 || IconHeight == 0 || forceIcons))
        ResizeIcons();
    if (!noRelayout)
        Relayout(nullptr, false);
}

// --- clicks ------------------------------------------------------------------------------------

void rg_KorvelXuanZeGa3::ClickTab(CTesObject* source, int32_t autoSelect, CTesEventSlot<int32_t>& clicked,
                                  CTesEventSlot<int32_t>& selected, bool flipsChecked)
{
    auto* tab = TesCast<rg_KorvelAnNiu1>(source);
    // Ignores sources that are not among the current tabs, such as a button left over from an
    // earlier build.
    if (IndexOf(tab) < 0)
        return;
    // A handler may destroy the strip or rebuild its tabs, which deletes the clicked tab: after
    // each event neither may be touched unless both are still there.
    LifeMark mark(*this);
    // If the count changes during an event, a handler rebuilt the tabs and the clicked button no
    // longer exists.
    const uint64_t rebuilds = m_Rebuilds;
    auto tabGone = [&] { return !mark.IsAlive() || m_Rebuilds != rebuilds; };

    // With auto-select the tab becomes current and is laid out before any event. TabSelected fires
    // before TabClicked, and TabClicked's result is ignored.
    if (autoSelect == 1) {
        const int32_t index = Relayout(tab, false);
        if (!mark.IsAlive())
            return;
        selected.Fire(this, 0, index);
        if (!mark.IsAlive())
            return;
        clicked.Fire(this, 0, index);
        return;
    }
    // findOnly leaves CurrentTab unchanged, so the handler still sees the old current tab.
    const int32_t index = Relayout(tab, true);
    // The clicked index stays readable here while the click handler runs.
    ClickedTab = index;
    const int32_t keep = clicked.Fire(this, 0, index);
    if (!mark.IsAlive())
        return;
    // A non-zero result keeps the current tab. Checked is set back to whether the tab is current,
    // so clicking tab 2 while tab 0 is current leaves tab 2 unpressed.
    if (keep != 0) {
        // Only left clicks reset Checked.
        if (flipsChecked && !tabGone()) {
            const int32_t checked = index == GetCurrentTab() ? 1 : 0;
            if (tab->Checked != checked) {
                tab->Checked = checked;
                tab->Paint();
            }
        }
    } else if (!tabGone()) {
        Relayout(tab, false);
        if (!mark.IsAlive())
            return;
        selected.Fire(this, 0, index);
        if (!mark.IsAlive())
            return;
    }
    // Skipped when the strip was destroyed during an event.
    ClickedTab = -1;
}

int32_t rg_KorvelXuanZeGa3::OnTabClicked(CTesObject* source)
{
    ClickTab(source, AutoSelect, TabClicked, TabSelected, true);
    return 0;
}

int32_t rg_KorvelXuanZeGa3::OnTabRightClicked(CTesObject* source)
{
    ClickTab(source, AutoSelectRight, TabRightClicked, TabRightSelected, false);
    return 0;
}

int32_t rg_KorvelXuanZeGa3::OnTabDoubleClicked(CTesObject*)
{
    // Reports the current tab, not the index of the button that was clicked.
    TabDoubleClicked.Fire(this, 0, GetCurrentTab());
    return 0;
}

int32_t rg_KorvelXuanZeGa3::OnStripDoubleClick(CTesObject* source, int32_t, int32_t, int32_t)
{
    // Only double clicks on the strip itself count, not those on its children, and they report -1.
    if (source == this)
        TabDoubleClicked.Fire(this, 0, -1);
    return 0;
}

int32_t rg_KorvelXuanZeGa3::OnStripRightDown(CTesObject* source, int32_t, int32_t, int32_t)
{
    // A right press on the strip outside any tab reports -1 through TabRightClicked.
    if (source == this)
        TabRightClicked.Fire(this, 0, -1);
    return 0;
}

int32_t rg_KorvelXuanZeGa3::OnFrameFocus(CTesObject* source)
{
    // Only FrameBottom's focus changes are reported.
    if (source == &FrameBottom)
        FrameFocused.Fire(this, 0);
    return 0;
}

int32_t rg_KorvelXuanZeGa3::OnFrameBlur(CTesObject* source)
{
    if (source == &FrameBottom)
        FrameUnfocused.Fire(this, 0);
    return 0;
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
