/*
 * Builds and runs the brand strip. Construction picks each bitmap group's image for the current UI
 * scale and gives the children their looks and tooltips. CreateChildren creates the fixed children
 * at design positions scaled by DpiScale. OnCreated fires StripCreated, then places the optional
 * slot buttons from the right edge and arms the fetch timer. Clicks on links and buttons go
 * through OnButtonClick and ShowExplanation, which open a page, show the explanation box or fire
 * SlotClicked. Copy and assignment both run TakeSettings and CopyFrom, which pair the two strips'
 * children by their index in ChildrenOf.
 */
#include "brandstrip/brand_strip.h"

#include <algorithm>

#include "base/app_instance.h"
#include "base/child_controls.h"
#include "brandstrip/maker_addresses.h"
#include "brandstrip/news_fetch.h"
#include "brandstrip/product_texts.h"
#include "controls/input_box.h"
#include "drawing/composite_defaults.h"
#include "drawing/dpi_scale.h"
#include "foundation/shell_open.h"
#include "platform/window/cursor.h"
#include "platform/window/window.h"

namespace rg_Korvel_GongNengChuangKou {
namespace {

using rg_Korvel_MingLingJi::DpiScale;
using rg_Korvel_MingLingJi::TruncateToInt32;
using rg_KorvelMingLingJi_ChuangKouZuJian::RoundScaled;

// The one background colour of the strip, its links, its icon buttons' backs and borders and the
// bottom line.
constexpr plat::COLORREF kWhite = 0xFFFFFF;
// Link colours (COLORREF): the blue links, the green explanation link.
constexpr plat::COLORREF kLinkBlue = 0xFF8800;
constexpr plat::COLORREF kLinkBlueHover = 0x8050FF;
constexpr plat::COLORREF kLinkGreen = 0x00A800;
constexpr plat::COLORREF kLinkGreenHover = 0xFF2FA7;
constexpr int32_t kHoverBrightness = 30;
constexpr int32_t kNewsIconSize = 55;

constexpr std::u16string_view kProductTip = u"进入软件主页可以查看最新版本";
constexpr std::u16string_view kExplanationTip = u"显示有关软件的使用说明";
constexpr std::u16string_view kChatTip = u"使用QQ联系客服";
constexpr std::u16string_view kNewsTip = u"最新推荐包括官方新出软件、升级记录等信息。";
constexpr std::u16string_view kLogoTip = u"点击进入官网首页";

// Design geometry shared by the rows: links under 96 × 64 icon buttons.
constexpr int32_t kLinkTop = 66;
constexpr int32_t kLinkHeight = 22;
constexpr int32_t kColumnWidth = 96;
constexpr int32_t kIconTop = 1;
constexpr int32_t kIconHeight = 64;
// The four columns start at 9, 112, 212 and 314 design pixels and are each 96 wide, so each link
// sits exactly under the icon button with the same left.
constexpr int32_t kExplanationLeft = 9;
constexpr int32_t kChatLeft = 112;
constexpr int32_t kProductLeft = 212;
constexpr int32_t kNewsLeft = 314;

// Child ids, in the order of creation.
enum ChildId : intptr_t {
    // Counting from 101 gives the slot icon ids 114 to 117 and the slot link ids 118 to 121. Only
    // the timers, the limit label, the bottom line and the slots pass their id to CreateIn.
    kProductLinkId = 101,
    kExplanationLinkId,
    kChatLinkId,
    kScrollTimerId,
    kLimitLabelId,
    kLogoId,
    kProductIconId,
    kChatIconId,
    kExplanationIconId,
    kBottomLineId,
    kNewsLinkId,
    kNewsIconId,
    kFetchTimerId,
    kFirstSlotIconId,
    // Offsetting by kSlotCount keeps the two ranges of slot ids from overlapping whatever
    // kSlotCount is.
    kFirstSlotLinkId = kFirstSlotIconId + rg_KorvelPinPaiHengFuLei1::kSlotCount,
};

}  // namespace

// ImageResourceIds holds four groups of five consecutive ids: 0–4 logo, 5–9 question, 10–14 globe
// and 15–19 chat. A tier picks within each group; at tier 2 the logo takes kLogoImages + 2.
rg_KorvelPinPaiHengFuLei1::rg_KorvelPinPaiHengFuLei1()
{
    for (int32_t i = 0; i < 5; ++i) {
        ImageResourceIds[i] = kLogoImages + i;
        ImageResourceIds[5 + i] = kQuestionImages + i;
        ImageResourceIds[10 + i] = kGlobeImages + i;
        ImageResourceIds[15 + i] = kChatImages + i;
    }
    ProductPageLink.SetText(u"软件主页");
    ExplanationLink.SetText(u"疑点说明");
    ChatLink.SetText(kChatAccount);
    ChatLink.SetUrl(kChatPage);
    NewsLink.SetText(u"最新推荐");
    NewsLink.SetUrl(kNewsListPage);
    // OnButtonRightClick on the logo toggles this period between kScrollPeriod and 0.
    ScrollTimer.SetPeriod(kScrollPeriod);
    LogoLeftLimitLabel.Hide();
    BottomLine.SetBackColor(kWhite);
    BottomLine.SetBorderStyle(2);
    SetBackColor(kWhite);

    // The tier comes from the scale at construction; nothing here picks the bitmaps again if the
    // scale changes later.
    const int32_t tier = ImageTier(DpiScale());
    LogoButton.SetBitmapFromResource(ImageResourceIds[tier]);
    ExplanationIconButton.SetBitmapFromResource(ImageResourceIds[5 + tier]);
    ProductPageIconButton.SetBitmapFromResource(ImageResourceIds[10 + tier]);
    ChatIconButton.SetBitmapFromResource(ImageResourceIds[15 + tier]);
    DescribeChildren();
}

// Product, chat and news links get the blue pair and the explanation link gets the green pair. The
// news button's 55-pixel icon size and its SVG go into ImageSvg[0].
void rg_KorvelPinPaiHengFuLei1::DescribeChildren()
{
    for (rg_ChaoJiLianJieKuang* link : {&ProductPageLink, &ChatLink, &NewsLink})
        StyleLink(*link, kLinkBlue, kLinkBlueHover);
    StyleLink(ExplanationLink, kLinkGreen, kLinkGreenHover);
    for (rg_KorvelAnNiu1* button :
         {&LogoButton, &ProductPageIconButton, &ChatIconButton, &ExplanationIconButton, &NewsIconButton})
        StyleIconButton(*button);
    NewsIconButton.IconWidth = kNewsIconSize;
    NewsIconButton.IconHeight = kNewsIconSize;
    NewsIconButton.IconBackground = -1;
    CTesAppInstance::LoadResource(kNewsIcon, NewsIconButton.ImageSvg[0]);
    ProductPageLink.SetTooltip(kProductTip);
    ProductPageIconButton.SetTooltip(kProductTip);
    ExplanationLink.SetTooltip(kExplanationTip);
    ExplanationIconButton.SetTooltip(kExplanationTip);
    ChatLink.SetTooltip(kChatTip);
    ChatIconButton.SetTooltip(kChatTip);
    NewsLink.SetTooltip(kNewsTip);
    NewsIconButton.SetTooltip(kNewsTip);
    LogoButton.SetTooltip(kLogoTip);
}

// Delegating to the default constructor first gives the copy its own bitmap ids and child looks
// before the other strip's settings overwrite them.
rg_KorvelPinPaiHengFuLei1::rg_KorvelPinPaiHengFuLei1(const rg_KorvelPinPaiHengFuLei1& other)
    : rg_KorvelPinPaiHengFuLei1()
{
    TakeSettings(other);
}

// Uses the same path as the copy; CopyFrom returns at once on self-assignment.
rg_KorvelPinPaiHengFuLei1& rg_KorvelPinPaiHengFuLei1::operator=(const rg_KorvelPinPaiHengFuLei1& other)
{
    TakeSettings(other);
    return *this;
}

// The dynamic_cast lets any control be passed: from a non-strip only the container's settings are
// taken.
void rg_KorvelPinPaiHengFuLei1::TakeSettings(const CTesWinControl& other)
{
    rg_ZuJianBuJuQi::TakeSettings(other);
    if (const auto* strip = dynamic_cast<const rg_KorvelPinPaiHengFuLei1*>(&other))
        CopyFrom(*strip);
}

// Written as a template so const and non-const strips give lists in the same order. CopyFrom pairs
// entries by index, so the 21 entries must stay in member order and the four slot entries of each
// kind must match kSlotCount.
template <class Self>
auto rg_KorvelPinPaiHengFuLei1::ChildrenOf(Self& self)
{
    return ChildList(self.ProductPageLink, self.ExplanationLink, self.ChatLink, self.ScrollTimer,
                     self.LogoLeftLimitLabel, self.LogoButton, self.ProductPageIconButton, self.ChatIconButton,
                     self.ExplanationIconButton, self.BottomLine, self.NewsLink, self.NewsIconButton, self.FetchTimer,
                     self.SlotIconButtons[0], self.SlotIconButtons[1], self.SlotIconButtons[2],
                     self.SlotIconButtons[3], self.SlotLinks[0], self.SlotLinks[1], self.SlotLinks[2],
                     self.SlotLinks[3]);
}

void rg_KorvelPinPaiHengFuLei1::CopyFrom(const rg_KorvelPinPaiHengFuLei1& other)
{
    if (this == &other)
        return;
    // Whether this strip already has its window decides three things below: the fetch timer's
    // treatment, whether SlotsSpan is taken and the relayout at the end.
    const bool ownWindows = HasWindow();
    const auto mine = ChildrenOf(*this);
    const auto theirs = ChildrenOf(other);
    for (size_t i = 0; i < mine.size(); ++i) {
        // The news is fetched once per creation of this strip's window: its fetch timer stays
        // as that left it.
        if (ownWindows && mine[i] == &FetchTimer)
            FetchTimer.CTesWinControl::TakeSettings(other.FetchTimer);
        else
            mine[i]->TakeSettings(*theirs[i]);
    }
    FetchDelaySeconds = other.FetchDelaySeconds;
    ImageResourceIds = other.ImageResourceIds;
    ProductPageUrl = other.ProductPageUrl;
    SlotWidth = other.SlotWidth;
    if (!ownWindows)
        SlotsSpan = other.SlotsSpan;  // with windows, measured where this strip's slots stand
    SlotShown = other.SlotShown;
    // A reference to one of the other strip's children becomes one to this strip's own; a control
    // of the owner's stays for the owner to hand in.
    if (CTesWinControl* limit = CounterpartOf(other.RightLimitControl, mine, theirs))
        RightLimitControl = limit;
    // Unlike RightLimitControl, LastSlotIconButton is assigned unconditionally, so it becomes null
    // when the other's pointer names none of its children.
    LastSlotIconButton = dynamic_cast<rg_KorvelAnNiu1*>(CounterpartOf(other.LastSlotIconButton, mine, theirs));
    // The children keep their windows' visibility: the product page's link shows as the address
    // taken asks.
    if (ownWindows) {
        // The local copy is needed because SetProductPageLink assigns ProductPageUrl from the view
        // it is given. A view into ProductPageUrl itself would point into the string being
        // replaced.
        const CWString url = ProductPageUrl;
        SetProductPageLink(url.View());
        MeasureOwnWindows();
    }
}

// Handlers are unbound before the fetch ends, so nothing the fetch's end causes can reach a
// handler on this half-destroyed strip.
rg_KorvelPinPaiHengFuLei1::~rg_KorvelPinPaiHengFuLei1()
{
    // No handler may run on a strip whose members are going, and no fetch may outlive it.
    UnbindEvents();
    StopListening();
    EndNewsFetch();
}

// The bounds are inclusive: 1.25 gives tier 1 and 1.3 gives tier 2.
int32_t rg_KorvelPinPaiHengFuLei1::ImageTier(double scale)
{
    if (scale <= 1.0)
        return 0;
    if (scale <= 1.25)
        return 1;
    if (scale <= 1.5)
        return 2;
    if (scale <= 1.75)
        return 3;
    return 4;
}

// For example, at scale 1.5 a design width of 1086 becomes 1629.
bool rg_KorvelPinPaiHengFuLei1::CreateInDesign(CTesWinControl& parent, int32_t left, int32_t top, int32_t width,
                                               int32_t height, intptr_t id)
{
    return CreateIn(parent, RoundScaled(left), RoundScaled(top), RoundScaled(width), RoundScaled(height), id);
}

int32_t rg_KorvelPinPaiHengFuLei1::DefaultWidth() const
{
    return RoundScaled(kDesignWidth);
}

int32_t rg_KorvelPinPaiHengFuLei1::DefaultHeight() const
{
    return RoundScaled(kDesignHeight);
}

// Truncates rather than rounds: at scale 1.25 it gives 113 (91 × 1.25 = 113.75), so the strip is
// 115 high.
int32_t rg_KorvelPinPaiHengFuLei1::LineTop()
{
    return TruncateToInt32(kDesignHeight * DpiScale());
}

// --- creation ----------------------------------------------------------------------------------

void rg_KorvelPinPaiHengFuLei1::BindEvents()
{
    // Slot buttons and slot links are not bound here; PlaceSlots binds them as it creates them.
    EventReady.Bind<&rg_KorvelPinPaiHengFuLei1::OnCreated>(*this);
    EventSized.Bind<&rg_KorvelPinPaiHengFuLei1::OnResized>(*this);
    EventLeftDown.Bind<&rg_KorvelPinPaiHengFuLei1::OnStripLeftDown>(*this);
    for (rg_ChaoJiLianJieKuang* link : {&ProductPageLink, &ExplanationLink, &ChatLink, &NewsLink}) {
        link->EventLeftDown.Bind<&rg_KorvelPinPaiHengFuLei1::OnLinkLeftDown>(*this);
        link->EventRightDown.Bind<&rg_KorvelPinPaiHengFuLei1::OnLinkRightDown>(*this);
    }
    // Both timers share OnTimer, which tells them apart by source.
    for (rg_timer* timer : {&ScrollTimer, &FetchTimer})
        timer->EventTick.Bind<&rg_KorvelPinPaiHengFuLei1::OnTimer>(*this);
    for (rg_KorvelAnNiu1* button :
         {&LogoButton, &ProductPageIconButton, &ChatIconButton, &ExplanationIconButton, &NewsIconButton}) {
        button->Clicked.Bind<&rg_KorvelPinPaiHengFuLei1::OnButtonClick>(*this);
        button->RightClicked.Bind<&rg_KorvelPinPaiHengFuLei1::OnButtonRightClick>(*this);
    }
}

// The visited colour equals the normal one, so a link keeps its colour after use.
void rg_KorvelPinPaiHengFuLei1::StyleLink(rg_ChaoJiLianJieKuang& link, plat::COLORREF normal, plat::COLORREF hover)
{
    link.SetFont(kLinkFont);
    link.SetBackColor(kWhite);
    link.SetWebLink(true);
    link.SetNormalColor(normal);
    link.SetVisitedColor(normal);
    link.SetHoverColor(hover);
}

// Every link takes kLinkTop, kLinkHeight and the column width; only its left differs.
void rg_KorvelPinPaiHengFuLei1::CreateLink(rg_ChaoJiLianJieKuang& link, std::u16string_view tooltip, int32_t left)
{
    link.CreateIn(*this, RoundScaled(left), RoundScaled(kLinkTop), RoundScaled(kColumnWidth),
                  RoundScaled(kLinkHeight));
    link.SetTooltip(tooltip);
}

// White backs and borders in all three looks blend the button into the strip's background.
void rg_KorvelPinPaiHengFuLei1::StyleIconButton(rg_KorvelAnNiu1& button)
{
    for (int look = 0; look < 3; ++look) {
        button.BackColors[look] = kWhite;
        button.BorderColors[look] = kWhite;
    }
    button.Margin = 0;
    button.HoverBrightness = kHoverBrightness;
    button.Face.SetCursor(plat::IDC_HAND);
}

void rg_KorvelPinPaiHengFuLei1::CreateIconButton(rg_KorvelAnNiu1& button, std::u16string_view tooltip, int32_t left,
                                                 int32_t top, int32_t width, int32_t height)
{
    StyleIconButton(button);
    button.CreateIn(*this, RoundScaled(left), RoundScaled(top), RoundScaled(width), RoundScaled(height));
    button.SetTooltip(tooltip);
}

// The children are created in ChildId order. The link styling repeats DescribeChildren's so a
// strip whose settings were replaced since construction still gets these looks.
void rg_KorvelPinPaiHengFuLei1::CreateChildren()
{
    rg_ZuJianBuJuQi::CreateChildren();
    BindEvents();
    for (rg_ChaoJiLianJieKuang* link : {&ProductPageLink, &ChatLink, &NewsLink})
        StyleLink(*link, kLinkBlue, kLinkBlueHover);
    StyleLink(ExplanationLink, kLinkGreen, kLinkGreenHover);

    CreateLink(ProductPageLink, kProductTip, kProductLeft);
    CreateLink(ExplanationLink, kExplanationTip, kExplanationLeft);
    CreateLink(ChatLink, kChatTip, kChatLeft);
    ScrollTimer.CreateIn(*this, 0, 0, 0, 0, kScrollTimerId);
    // Design left 413 only until SetProductPageLink moves the label to 20 device pixels right of
    // the product or chat button.
    LogoLeftLimitLabel.CreateIn(*this, RoundScaled(413), 0, RoundScaled(13), RoundScaled(96), kLimitLabelId);
    CreateIconButton(LogoButton, kLogoTip, 467, 8, 210, 70);
    CreateIconButton(ProductPageIconButton, kProductTip, kProductLeft, kIconTop, kColumnWidth, kIconHeight);
    CreateIconButton(ChatIconButton, kChatTip, kChatLeft, kIconTop, kColumnWidth, kIconHeight);
    CreateIconButton(ExplanationIconButton, kExplanationTip, kExplanationLeft, kIconTop, kColumnWidth, kIconHeight);
    BottomLine.CreateIn(*this, 0, RoundScaled(90), RoundScaled(1677), RoundScaled(2), kBottomLineId);
    CreateLink(NewsLink, kNewsTip, kNewsLeft);
    NewsIconButton.IconWidth = kNewsIconSize;
    NewsIconButton.IconHeight = kNewsIconSize;
    NewsIconButton.IconBackground = -1;
    CreateIconButton(NewsIconButton, kNewsTip, kNewsLeft, kIconTop, kColumnWidth, kIconHeight);
    NewsIconButton.SetImageFromResource(kNewsIcon);
    // Kept at 0 until OnCreated sets the period from FetchDelaySeconds.
    FetchTimer.SetPeriod(0);
    FetchTimer.CreateIn(*this, 0, 0, 0, 0, kFetchTimerId);
}

// The LifeMark tells whether a StripCreated handler destroyed the strip; then nothing more of it
// is touched.
int32_t rg_KorvelPinPaiHengFuLei1::OnCreated(CTesObject*)
{
    const bool limitWasEmpty = RightLimitControl == nullptr;
    LifeMark mark(*this);
    StripCreated.Fire(this, 0);
    if (!mark.IsAlive() || !HasWindow())
        return 0;
    // The parent window is taken only once the strip's own window is known to exist.
    ReplaceVersionPlaceholder(plat::GetParent(GetWindow()));
    MeasureOwnWindows();
    PlaceSlots(limitWasEmpty);
    // Multiplying in 64 bits and clamping avoids overflow. With 2 seconds the period is 2000 ms, a
    // negative value gives 0 and anything above 2147483 seconds gives INT32_MAX.
    const int64_t delay = static_cast<int64_t>(FetchDelaySeconds) * 1000;
    FetchTimer.SetPeriod(static_cast<int32_t>(std::clamp<int64_t>(delay, 0, INT32_MAX)));
    return 0;
}

// Slot i stands i + 1 slot widths plus a 10-pixel margin left of the client's right edge. At scale
// 1 with width 96 and client width 1086, slot 0 is at 980 and slot 1 at 884. A hidden slot leaves
// its place empty instead of shifting the others.
void rg_KorvelPinPaiHengFuLei1::PlaceSlots(bool limitWasEmpty)
{
    const double scale = DpiScale();
    const int32_t width = TruncateToInt32(scale * SlotWidth);
    const int32_t margin = TruncateToInt32(10 * scale);
    const int32_t clientWidth = GetClientWidth();
    for (int32_t i = 0; i < kSlotCount; ++i) {
        if (SlotShown[i] == 0)
            continue;
        const int32_t left = clientWidth - (i + 1) * width - margin;
        rg_KorvelAnNiu1& icon = SlotIconButtons[i];
        icon.CreateIn(*this, left, 1, width, TruncateToInt32(64 * scale), kFirstSlotIconId + i);
        icon.Show();
        icon.Clicked.Bind<&rg_KorvelPinPaiHengFuLei1::OnButtonClick>(*this);
        icon.RightClicked.Bind<&rg_KorvelPinPaiHengFuLei1::OnButtonRightClick>(*this);
        // Slots run leftward as i grows, so after the loop SlotsSpan and LastSlotIconButton belong
        // to the leftmost shown slot.
        SlotsSpan = clientWidth - icon.GetLeft();
        if (limitWasEmpty)
            RightLimitControl = &icon;
        LastSlotIconButton = &icon;
        rg_ChaoJiLianJieKuang& link = SlotLinks[i];
        // Slot links share ExplanationLink's top, so ExplanationLink must already be created.
        link.CreateIn(*this, left, ExplanationLink.GetTop(), width, TruncateToInt32(22 * scale), kFirstSlotLinkId + i);
        link.Show();
        link.EventLeftDown.Bind<&rg_KorvelPinPaiHengFuLei1::OnLinkLeftDown>(*this);
        link.EventRightDown.Bind<&rg_KorvelPinPaiHengFuLei1::OnLinkRightDown>(*this);
    }
}

int32_t rg_KorvelPinPaiHengFuLei1::OnResized(CTesObject*)
{
    MeasureOwnWindows();
    return 0;
}

void rg_KorvelPinPaiHengFuLei1::MeasureOwnWindows()
{
    if (!HasWindow())
        return;
    // Refits the line to the client width on every resize; SetHeight runs only when the height
    // differs.
    BottomLine.Move(kTesDefault, LineTop(), GetClientWidth(), -1);
    const int32_t height = LineTop() + 2;
    if (GetHeight() != height)
        SetHeight(height);
}

// --- links and buttons -------------------------------------------------------------------------

void rg_KorvelPinPaiHengFuLei1::SetProductPageLink(std::u16string_view url)
{
    // Only the exact text "-1" hides; an empty address leaves both controls shown.
    const bool visible = url != u"-1";
    ProductPageLink.SetVisible(visible);
    ProductPageIconButton.SetVisible(visible);
    ProductPageLink.SetUrl(url);
    ProductPageUrl = CWString(url);
    // With the product column hidden, the limit label follows the chat button instead. At scale 1
    // that puts it at 112 + 96 + 20 = 228 rather than 328.
    const rg_KorvelAnNiu1& before = visible ? ProductPageIconButton : ChatIconButton;
    // Unscaled on purpose: the gap is 20 device pixels at every scale.
    if (LogoLeftLimitLabel.HasWindow() && before.HasWindow())
        LogoLeftLimitLabel.SetLeft(before.GetLeft() + before.GetWidth() + 20);
}

// Each fixed button opens the address of its own link, except the logo, which opens
// kMakerHomePage. The explanation button goes through ShowExplanation with ExplanationLink as
// source, so both controls share one path. A slot button fires SlotClicked with its index, and an
// unknown source changes nothing.
int32_t rg_KorvelPinPaiHengFuLei1::OnButtonClick(CTesObject* source)
{
    auto open = [](std::u16string_view url) { rg_Korvel_MingLingJi::OpenUrlInBrowser(url, -1); };
    if (source == &LogoButton) {
        open(kMakerHomePage);
    } else if (source == &ProductPageIconButton) {
        open(ProductPageLink.GetUrl().View());
    } else if (source == &ChatIconButton) {
        open(ChatLink.GetUrl().View());
    } else if (source == &NewsIconButton) {
        open(NewsLink.GetUrl().View());
    } else if (source == &ExplanationIconButton) {
        ShowExplanation(&ExplanationLink);
    } else {
        for (int32_t i = 0; i < kSlotCount; ++i) {
            if (source == &SlotIconButtons[i]) {
                SlotClicked.Fire(this, 0, i);
                break;
            }
        }
    }
    return 0;
}

// Right clicks on the other buttons do nothing.
int32_t rg_KorvelPinPaiHengFuLei1::OnButtonRightClick(CTesObject* source)
{
    if (source == &LogoButton)
        ScrollTimer.SetPeriod(ScrollTimer.GetPeriod() == 0 ? kScrollPeriod : 0);
    else if (source == &ChatIconButton)
        LinkRightClicked.Fire(this, 0);
    return 0;
}

int32_t rg_KorvelPinPaiHengFuLei1::ShowExplanation(CTesObject* source)
{
    if (source == &ExplanationLink) {
        // A handler returning non-zero takes over and the built-in box is not shown.
        if (ExplanationRequested.Fire(this, 0) != 0)
            return 0;
        // Runs its own message loop; nothing of the strip is touched after it returns, since the
        // strip may be gone by then.
        const CWString content = AppDescriptionText;
        rg_Korvel_MingLingJi::ShowInputBox(content.View(), u"", u"疑点说明", nullptr, u"", u"", u"");
        return 0;
    }
    // Any other link is matched against the slot links; the product, chat and news links fall
    // through and do nothing here.
    for (int32_t i = 0; i < kSlotCount; ++i) {
        if (source == &SlotLinks[i]) {
            SlotClicked.Fire(this, 0, i);
            break;
        }
    }
    return 0;
}

int32_t rg_KorvelPinPaiHengFuLei1::OnLinkLeftDown(CTesObject* source, int32_t, int32_t, int32_t)
{
    return ShowExplanation(source);
}

int32_t rg_KorvelPinPaiHengFuLei1::OnLinkRightDown(CTesObject*, int32_t, int32_t, int32_t)
{
    LinkRightClicked.Fire(this, 0);
    return 0;
}

// Only clicks on the strip's own background reach here; its children receive their own clicks.
int32_t rg_KorvelPinPaiHengFuLei1::OnStripLeftDown(CTesObject*, int32_t, int32_t, int32_t)
{
    StripPressed.Fire(this, 0);
    return 0;
}

}  // namespace rg_Korvel_GongNengChuangKou
