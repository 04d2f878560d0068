// rg_KorvelPinPaiHengFuLei1, the brand strip across the top of the main window: the maker's
// links under their icon buttons, the news icon fetched once from the maker's storage, and the
// maker's logo moving slowly to and fro.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/container.h"
#include "base/edit_box.h"
#include "base/timer_component.h"
#include "base/wstring.h"
#include "drawing/button.h"
#include "drawing/hyperlink_box.h"

namespace rg_Korvel_GongNengChuangKou {

class NewsFetch;

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelAnNiu1;
using rg_tessur_MFCJieMian_base::rg_ChaoJiLianJieKuang;
using rg_tessur_MFCJieMian_base::rg_label;
using rg_tessur_MFCJieMian_base::rg_timer;

// The owner sets the product page with SetProductPageLink, then creates the strip's window with
// CreateInDesign (or CreateIn in device pixels). The strip lays its children out in design
// pixels × the UI scale factor (DpiScale) and keeps its own height at trunc(91 × scale) + 2,
// whatever the owner asks for; the owner sets only its width afterwards. The owner may put
// controls of its own into the strip's window (the main window puts its home-address box at the
// right end) and names the one that bounds the logo's way on the right in RightLimitControl,
// best from a handler of StripCreated. Everything belongs to the UI thread.
class rg_KorvelPinPaiHengFuLei1 : public rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi {
    TES_CLASS(rg_KorvelPinPaiHengFuLei1, rg_ZuJianBuJuQi, "rg_Korvel_GongNengChuangKou::rg_KorvelPinPaiHengFuLei1")

    // Design sizes.
    static constexpr int32_t kDesignWidth = 1086;
    static constexpr int32_t kDesignHeight = 91;
    static constexpr int32_t kScrollPeriod = 20;
    static constexpr int32_t kSlotCount = 4;
    static constexpr std::u16string_view kLinkFont = u"微软雅黑, 12, 0, 0, 0, 0, 0";
    // The first bitmap of each group; the tier is added (tier 0 to 4 by the UI scale).
    static constexpr int32_t kLogoImages = 536;
    static constexpr int32_t kQuestionImages = 541;
    static constexpr int32_t kGlobeImages = 546;
    static constexpr int32_t kChatImages = 551;
    static constexpr int32_t kNewsIcon = 535;

    // Which direction the logo moves in; one for the process, kept while the movement is stopped.
    static inline bool ScrollLeftward = false;

    rg_KorvelPinPaiHengFuLei1();
    ~rg_KorvelPinPaiHengFuLei1() override;
    // A copy takes the container's settings, every member and every child's settings; it has no
    // window, bindings or news fetch. References to the other's own children become references
    // to this strip's; a control of the owner's is not taken. Assignment takes the same and keeps
    // the strip's own windows and fetch (its fetch timer too) and where its slots stand
    // (SlotsSpan), then lays out its own windows (MeasureOwnWindows); each button child
    // measures and draws its own.
    rg_KorvelPinPaiHengFuLei1(const rg_KorvelPinPaiHengFuLei1& other);
    rg_KorvelPinPaiHengFuLei1& operator=(const rg_KorvelPinPaiHengFuLei1& other);
    // Every member and the children's settings; not the container's settings.
    void CopyFrom(const rg_KorvelPinPaiHengFuLei1& other);
    // The container's settings, then CopyFrom from a strip.
    void TakeSettings(const CTesWinControl& other) override;

    // The bitmap tier of a UI scale: 0 up to 1.0, 1 up to 1.25, 2 up to 1.5, 3 up to 1.75, else 4.
    static int32_t ImageTier(double scale);

    // Creates the strip's window as a child of `parent` at a rectangle in design pixels, each
    // value × the UI scale factor rounded half up (the strip's height then becomes its own).
    // False when the parent has no window or the strip has one already.
    bool CreateInDesign(CTesWinControl& parent, int32_t left, int32_t top, int32_t width, int32_t height,
                        intptr_t id = 0);

    // The product page of the "软件主页" link and its globe button; "-1" hides both. Called before
    // the window exists it sets what they are created with.
    void SetProductPageLink(std::u16string_view url);

    int32_t DefaultWidth() const override;
    int32_t DefaultHeight() const override;
    void CreateChildren() override;
    void BindEvents() override;
    // The bottom line at trunc(91 × scale) across the client width, and the strip's own height
    // two pixels below it. Creation, size changes and an assignment onto a strip with windows
    // run it.
    void MeasureOwnWindows() override;

    // Handlers, each returning 0.
    int32_t OnCreated(CTesObject* source);
    int32_t OnResized(CTesObject* source);
    int32_t OnButtonClick(CTesObject* source);
    int32_t OnButtonRightClick(CTesObject* source);
    int32_t ShowExplanation(CTesObject* source);
    // The tick of ScrollTimer (one step of the logo) or of FetchTimer (the news fetch); any other
    // source changes nothing.
    int32_t OnTimer(CTesObject* source);

    // Events, fired with the strip as source.
    TesNotifyEvent LinkRightClicked;         // right button on a link or the chat button
    CTesEventSlot<int32_t> SlotClicked;      // the extra slot's index
    TesNotifyEvent ExplanationRequested;     // non-zero: the explanation is not shown
    TesNotifyEvent StripPressed;             // left button on the strip's background
    TesNotifyEvent StripCreated;             // first thing once the children exist

    // Members, in declaration order.
    rg_ChaoJiLianJieKuang ProductPageLink;
    rg_ChaoJiLianJieKuang ExplanationLink;
    rg_ChaoJiLianJieKuang ChatLink;
    rg_timer ScrollTimer;
    rg_label LogoLeftLimitLabel;             // never shown: its left edge bounds the logo on the left
    rg_KorvelAnNiu1 LogoButton;
    rg_KorvelAnNiu1 ProductPageIconButton;
    rg_KorvelAnNiu1 ChatIconButton;
    rg_KorvelAnNiu1 ExplanationIconButton;
    rg_label BottomLine;
    rg_ChaoJiLianJieKuang NewsLink;
    rg_KorvelAnNiu1 NewsIconButton;
    rg_timer FetchTimer;
    int32_t FetchDelaySeconds = 2;
    CTesWinControl* RightLimitControl = nullptr;  // not owned; bounds the logo on the right
    std::array<int32_t, 20> ImageResourceIds{};
    CWString ProductPageUrl;
    int32_t SlotWidth = 96;
    rg_KorvelAnNiu1* LastSlotIconButton = nullptr;
    int32_t SlotsSpan = 0;
    std::array<rg_KorvelAnNiu1, kSlotCount> SlotIconButtons;
    std::array<rg_ChaoJiLianJieKuang, kSlotCount> SlotLinks;
    std::array<int32_t, kSlotCount> SlotShown{};

    // Whether the news fetch runs now (between FetchTimer's tick and the news text's arrival).
    bool IsFetching() const { return m_Fetch != nullptr; }

    // Stream form: the members in declaration order, each in its own form (the links, labels
    // and timers write nothing, the buttons theirs), integers as 4 bytes. The two control
    // references have 8-byte places written 0 and dropped when read: an address means nothing
    // to another process, so a load keeps the references the strip has. A loaded SlotShown
    // places its slots when the strip's window is created.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

protected:
    bool HandleWindowMessage(TesWindowMessage& message, LifeMark& mark) override;

private:
    template <class Stream, class Self>
    static bool TransferStreamForm(Stream& stream, Self& self);
    // The children in member order.
    template <class Self>
    static auto ChildrenOf(Self& self);

    // The looks, tooltips and news icon that creation gives the children, given already at
    // construction: they are settings, which a copy of a strip never created carries too.
    void DescribeChildren();
    void StyleIconButton(rg_KorvelAnNiu1& button);
    void StyleLink(rg_ChaoJiLianJieKuang& link, plat::COLORREF normal, plat::COLORREF hover);
    void CreateLink(rg_ChaoJiLianJieKuang& link, std::u16string_view tooltip, int32_t left);
    void CreateIconButton(rg_KorvelAnNiu1& button, std::u16string_view tooltip, int32_t left, int32_t top,
                          int32_t width, int32_t height);
    void PlaceSlots(bool limitWasEmpty);
    void MoveLogo();
    void StartNewsFetch();
    void TakeNewsReply(int32_t part);
    // Shows an icon reply on the news button, unless it does not render.
    void TakeNewsIcon(const CTesMem& svg);
    void EndNewsFetch();
    int32_t OnLinkLeftDown(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnLinkRightDown(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnStripLeftDown(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    // trunc(91 × scale): the top of the bottom line; the strip is 2 pixels higher.
    static int32_t LineTop();

    std::unique_ptr<NewsFetch> m_Fetch;
};

}  // namespace rg_Korvel_GongNengChuangKou
