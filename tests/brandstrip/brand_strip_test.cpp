/*
 * Tests the brand strip on the fixture's form: where its children stand at each scale, which
 * bitmap tier it loads, how creation rewrites the owner's title and arms its timers, what links,
 * icon buttons and extra slots open or report, and how the logo moves from tick to tick. Strip
 * events are bound to a recorder before the strip's window exists, so the log also holds what
 * creation fires. Logo tests call OnTimer themselves with the scroll timer's period at 0, so each
 * tick is one call. The direction is a static member of the strip class; the fixture sets it back
 * to rightward before each test.
 */
#include "brandstrip/brand_strip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "brand_strip_fixture.h"
#include "brandstrip/maker_addresses.h"
#include "brandstrip/product_texts.h"
#include "controls/input_box.h"
#include "platform/window/message_loop.h"
#include "platform/window/messages.h"
#include "platform/window/timers.h"
#include "platform/window/window.h"

namespace {

using rg_Korvel_GongNengChuangKou::AppDescriptionText;
using rg_Korvel_GongNengChuangKou::rg_ChaoJiLianJieKuang;
using rg_Korvel_GongNengChuangKou::rg_KorvelAnNiu1;
using rg_Korvel_GongNengChuangKou::rg_KorvelPinPaiHengFuLei1;
using rg_Korvel_MingLingJi::GlobalInputBox;
using striptest::Scaled;

inline constexpr char kCreated[] = "created";
inline constexpr char kRightClicked[] = "right";
inline constexpr char kPressed[] = "pressed";
inline constexpr char kExplanation[] = "explanation";
inline constexpr char kSlot[] = "slot";

// Compared as a whole, so a mismatch prints all four values through the operator<< below.
struct Rect {
    int left;
    int top;
    int width;
    int height;
    bool operator==(const Rect&) const = default;
};

Rect RectOf(const CTesWinControl& control)
{
    return {control.GetLeft(), control.GetTop(), control.GetWidth(), control.GetHeight()};
}

std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << "(" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << ")";
}

class BrandStripTest : public striptest::BrandStripFixture {
protected:
    void TearDown() override
    {
        // Unbinding comes first because the fixture's TearDown destroys the strip, and its events
        // must no longer reach a recorder that is being torn down.
        recorder_.UnbindEvents();
        // A failed explanation test can leave the shared input box open, which would spill into
        // the next test.
        if (GlobalInputBox().HasWindow())
            GlobalInputBox().DestroyWindow();
        AppDescriptionText.Clear();
        BrandStripFixture::TearDown();
    }

    // Binds the strip's events to the recorder before its window is made.
    void Record(rg_KorvelPinPaiHengFuLei1& strip)
    {
        strip.StripCreated.Bind<&uitest::Recorder::Notify<kCreated>>(recorder_);
        strip.LinkRightClicked.Bind<&uitest::Recorder::Notify<kRightClicked>>(recorder_);
        strip.StripPressed.Bind<&uitest::Recorder::Notify<kPressed>>(recorder_);
        strip.ExplanationRequested.Bind<&uitest::Recorder::Notify<kExplanation>>(recorder_);
        // One<kSlot> logs the tag with the slot's index, as in "slot:2", whereas the Notify
        // handlers above log the bare tag.
        strip.SlotClicked.Bind<&uitest::Recorder::One<kSlot>>(recorder_);
    }

    uitest::Recorder recorder_;
};

// --- layout ------------------------------------------------------------------------------------

class BrandStripLayoutTest : public BrandStripTest, public testing::WithParamInterface<double> {};

TEST_P(BrandStripLayoutTest, ChildrenStandAtTheirDesignRectanglesTimesTheScale)
{
    const double s = GetParam();
    // The logo stays where the layout puts it.
    MakeStrip(s, [](rg_KorvelPinPaiHengFuLei1& strip) { strip.ScrollTimer.SetPeriod(0); });
    rg_KorvelPinPaiHengFuLei1& strip = *strip_;
    // Each edge is rounded half up on its own: at 1.5, a design width of 96 gives 144.
    auto design = [s](int l, int t, int w, int h) {
        return Rect{Scaled(l, s), Scaled(t, s), Scaled(w, s), Scaled(h, s)};
    };
    struct Expected {
        const char* name;
        const CTesWinControl& control;
        Rect rect;
    };
    const Expected children[] = {
        {"ExplanationLink", strip.ExplanationLink, design(9, 66, 96, 22)},
        {"ChatLink", strip.ChatLink, design(112, 66, 96, 22)},
        {"ProductPageLink", strip.ProductPageLink, design(212, 66, 96, 22)},
        {"NewsLink", strip.NewsLink, design(314, 66, 96, 22)},
        {"ExplanationIconButton", strip.ExplanationIconButton, design(9, 1, 96, 64)},
        {"ChatIconButton", strip.ChatIconButton, design(112, 1, 96, 64)},
        {"ProductPageIconButton", strip.ProductPageIconButton, design(212, 1, 96, 64)},
        {"NewsIconButton", strip.NewsIconButton, design(314, 1, 96, 64)},
        {"LogoButton", strip.LogoButton, design(467, 8, 210, 70)},
        {"LogoLeftLimitLabel", strip.LogoLeftLimitLabel, design(413, 0, 13, 96)},
    };
    for (const Expected& child : children)
        EXPECT_EQ(RectOf(child.control), child.rect) << child.name;

    // The strip keeps its own height, with the bottom line along its bottom edge.
    const int lineTop = static_cast<int>(91 * s);
    EXPECT_EQ(strip.GetLeft(), 0);
    EXPECT_EQ(strip.GetWidth(), Scaled(1502, s));
    EXPECT_EQ(strip.GetHeight(), lineTop + 2);
    EXPECT_EQ(strip.BottomLine.GetTop(), lineTop);
    EXPECT_EQ(strip.BottomLine.GetWidth(), strip.GetClientWidth());
    EXPECT_FALSE(strip.LogoLeftLimitLabel.IsVisible());
    EXPECT_TRUE(strip.LogoButton.IsVisible());
    EXPECT_EQ(strip.DefaultWidth(), Scaled(1086, s));
    EXPECT_EQ(strip.DefaultHeight(), Scaled(91, s));

    // Whatever height the owner asks for, and whatever width.
    for (int height : {40, 300, lineTop + 2}) {
        strip.Move(kTesDefault, kTesDefault, Scaled(1200, s), height);
        Pump();
        EXPECT_EQ(strip.GetHeight(), lineTop + 2) << height;
        EXPECT_EQ(strip.BottomLine.GetWidth(), Scaled(1200, s)) << height;
    }
}

TEST_P(BrandStripLayoutTest, BitmapsComeFromTheTierOfTheScale)
{
    const double s = GetParam();
    MakeStrip(s);
    // The tier picks the column in each row below: at 1.3 it is 2, so the logo must be 318 × 105.
    const int tier = rg_KorvelPinPaiHengFuLei1::ImageTier(s);
    struct Group {
        const rg_KorvelAnNiu1& button;
        int widths[5];
        int heights[5];
    };
    const Group groups[] = {
        {strip_->LogoButton, {209, 262, 318, 368, 422}, {70, 87, 105, 122, 140}},
        {strip_->ExplanationIconButton, {52, 64, 80, 96, 112}, {52, 64, 80, 96, 112}},
        {strip_->ProductPageIconButton, {69, 85, 106, 128, 148}, {52, 64, 80, 96, 112}},
        {strip_->ChatIconButton, {43, 54, 68, 82, 96}, {51, 64, 80, 96, 112}},
    };
    for (const Group& group : groups) {
        EXPECT_EQ(group.button.Images[0].GetWidth(), group.widths[tier]);
        EXPECT_EQ(group.button.Images[0].GetHeight(), group.heights[tier]);
    }
    // The news icon is rendered from its SVG at 55 × 55 design pixels.
    EXPECT_EQ(strip_->NewsIconButton.Images[0].GetWidth(), static_cast<int>(55 * s));
    EXPECT_FALSE(strip_->NewsIconButton.ImageSvg[0].IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Scales, BrandStripLayoutTest, testing::Values(1.0, 1.3, 1.5, 2.0));

TEST(BrandStripTierTest, TheScaleChoosesOneOfFiveTiers)
{
    // Each pair is a scale and the tier it must give; 1.01 shows that any scale just above 1.0
    // already leaves tier 0.
    const std::pair<double, int> cases[] = {{1.0, 0}, {1.01, 1}, {1.25, 1}, {1.3, 2}, {1.5, 2},
                                            {1.75, 3}, {1.8, 4}, {3.0, 4}};
    for (auto [scale, tier] : cases)
        EXPECT_EQ(rg_KorvelPinPaiHengFuLei1::ImageTier(scale), tier) << scale;
}

TEST_F(BrandStripTest, CreationFillsTheVersionIntoTheOwnersTitleAndArmsTheFetchOnce)
{
    // Both placeholders must be replaced, not only the first.
    form_->SetText(u"[版本名称] Korvel·Brenwick v[版本名称]");
    MakeStrip(1.0, [this](rg_KorvelPinPaiHengFuLei1& strip) { Record(strip); });
    EXPECT_EQ(std::u16string(form_->GetText().View()), u"3.5.0.0 Korvel·Brenwick v3.5.0.0");
    // Only the creation event is logged, and only once.
    EXPECT_EQ(recorder_.log, std::vector<std::string>{kCreated});
    EXPECT_EQ(strip_->FetchTimer.GetPeriod(), 2000);
    EXPECT_TRUE(strip_->FetchTimer.IsRunning());
    EXPECT_EQ(strip_->ScrollTimer.GetPeriod(), 20);
    EXPECT_TRUE(strip_->ScrollTimer.IsRunning());
}

TEST_F(BrandStripTest, ATitleWithoutThePlaceholderIsLeftAlone)
{
    form_->SetText(u"日志分析 v3");
    MakeStrip(1.0);
    EXPECT_EQ(std::u16string(form_->GetText().View()), u"日志分析 v3");
    // Called again on a title with no placeholder, the replacement reports that it changed
    // nothing.
    EXPECT_FALSE(rg_Korvel_GongNengChuangKou::ReplaceVersionPlaceholder(form_->GetWindow()));
}

TEST_F(BrandStripTest, ANegativeFetchDelayLeavesTheFetchTimerStopped)
{
    // A negative delay gives the fetch timer no period, so creation leaves it stopped.
    MakeStrip(1.0, [](rg_KorvelPinPaiHengFuLei1& strip) { strip.FetchDelaySeconds = -3; });
    EXPECT_EQ(strip_->FetchTimer.GetPeriod(), 0);
    EXPECT_FALSE(strip_->FetchTimer.IsRunning());
}

TEST_F(BrandStripTest, AProductPageOfMinusOneHidesTheLinkAndItsButton)
{
    // Set inside `before`, the hide happens before the window exists.
    MakeStrip(1.0, [](rg_KorvelPinPaiHengFuLei1& strip) { strip.SetProductPageLink(u"-1"); });
    EXPECT_FALSE(strip_->ProductPageLink.IsVisible());
    EXPECT_FALSE(strip_->ProductPageIconButton.IsVisible());
    EXPECT_EQ(std::u16string(strip_->ProductPageLink.GetUrl().View()), u"-1");
    EXPECT_EQ(std::u16string(strip_->ProductPageUrl.View()), u"-1");
    // Set before the window existed, the left limit stays where the layout put it.
    EXPECT_EQ(strip_->LogoLeftLimitLabel.GetLeft(), 413);

    // With windows, the limit follows the last visible icon, 20 pixels to its right.
    strip_->SetProductPageLink(u"-1");
    // The chat icon, at 112 with width 96, is now the last visible one, so the limit is at 112 +
    // 96 + 20 = 228.
    EXPECT_EQ(strip_->LogoLeftLimitLabel.GetLeft(), 112 + 96 + 20);
    strip_->SetProductPageLink(rg_Korvel_GongNengChuangKou::kProductPage);
    EXPECT_TRUE(strip_->ProductPageLink.IsVisible());
    EXPECT_TRUE(strip_->ProductPageIconButton.IsVisible());
    EXPECT_EQ(strip_->LogoLeftLimitLabel.GetLeft(), 212 + 96 + 20);
}

TEST_F(BrandStripTest, TooltipsAndLinkTextsAreTheStrips)
{
    MakeStrip(1.0);
    struct Expected {
        plat::HWND window;
        std::u16string_view tooltip;
    };
    const Expected tips[] = {
        {strip_->ProductPageLink.GetWindow(), u"进入软件主页可以查看最新版本"},
        {strip_->ProductPageIconButton.Face.GetWindow(), u"进入软件主页可以查看最新版本"},
        {strip_->ExplanationLink.GetWindow(), u"显示有关软件的使用说明"},
        {strip_->ExplanationIconButton.Face.GetWindow(), u"显示有关软件的使用说明"},
        {strip_->ChatLink.GetWindow(), u"使用QQ联系客服"},
        {strip_->ChatIconButton.Face.GetWindow(), u"使用QQ联系客服"},
        {strip_->NewsLink.GetWindow(), u"最新推荐包括官方新出软件、升级记录等信息。"},
        {strip_->NewsIconButton.Face.GetWindow(), u"最新推荐包括官方新出软件、升级记录等信息。"},
        {strip_->LogoButton.Face.GetWindow(), u"点击进入官网首页"},
    };
    for (const Expected& tip : tips)
        EXPECT_EQ(plat::SimulateTooltipRequest(tip.window, 5, 5).text, tip.tooltip);
    EXPECT_EQ(std::u16string(strip_->ProductPageLink.GetText().View()), u"软件主页");
    EXPECT_EQ(std::u16string(strip_->ExplanationLink.GetText().View()), u"疑点说明");
    EXPECT_EQ(std::u16string(strip_->NewsLink.GetText().View()), u"最新推荐");
    EXPECT_EQ(std::u16string(strip_->ChatLink.GetText().View()), rg_Korvel_GongNengChuangKou::kChatAccount);
}

// --- links and buttons -------------------------------------------------------------------------

TEST_F(BrandStripTest, LinksAndIconButtonsOpenTheirPagesThroughTheShell)
{
    // The product page is set before creation, as the main window does.
    MakeStrip(1.0, [](rg_KorvelPinPaiHengFuLei1& strip) {
        strip.SetProductPageLink(rg_Korvel_GongNengChuangKou::kProductPage);
    });
    using namespace rg_Korvel_GongNengChuangKou;
    struct Case {
        const char* name;
        plat::HWND window;
        std::u16string_view opens;
    };
    const Case cases[] = {
        {"product link", strip_->ProductPageLink.GetWindow(), kProductPage},
        {"chat link", strip_->ChatLink.GetWindow(), kChatPage},
        {"news link", strip_->NewsLink.GetWindow(), kNewsListPage},
        {"logo", strip_->LogoButton.Face.GetWindow(), kMakerHomePage},
        {"globe", strip_->ProductPageIconButton.Face.GetWindow(), kProductPage},
        {"chat icon", strip_->ChatIconButton.Face.GetWindow(), kChatPage},
        {"news icon", strip_->NewsIconButton.Face.GetWindow(), kNewsListPage},
    };
    for (const Case& c : cases) {
        // Cleared per case so each click must open exactly one address.
        opened_.clear();
        Click(c.window);
        EXPECT_EQ(opened_, std::vector<std::u16string>{std::u16string(c.opens)}) << c.name;
    }
    EXPECT_TRUE(strip_->ProductPageLink.IsVisited());
    EXPECT_TRUE(strip_->ChatLink.IsVisited());
    EXPECT_TRUE(strip_->NewsLink.IsVisited());
    // The explanation link opens nothing through the shell, so it is never marked as visited.
    EXPECT_FALSE(strip_->ExplanationLink.IsVisited());
}

// A shown strip assigned from another keeps its own news fetch (its timer is not armed by the
// other's) and its layout, and its icon buttons look as those of a new strip do, even when the
// other was never created.
TEST_F(BrandStripTest, AShownStripAssignedToKeepsItsFetchAndLooksLikeANewOne)
{
    // Run once with the other strip never created and once with it shown, because its timer
    // running must not carry over in either case.
    for (bool otherShown : {false, true}) {
        SCOPED_TRACE(otherShown);
        MakeStrip(1.0, [](rg_KorvelPinPaiHengFuLei1& strip) { strip.FetchDelaySeconds = -3; });
        rg_KorvelPinPaiHengFuLei1 other;
        other.FetchDelaySeconds = 3600;
        if (otherShown) {
            ASSERT_TRUE(other.CreateInDesign(*form_, 0, 100, 1200, 73));
            Pump();
            ASSERT_TRUE(other.FetchTimer.IsRunning());
        }
        // The strip's own delay is -3, so after the assignment the delay value is the other's
        // 3600, but no timer is armed from it.
        ASSERT_EQ(strip_->Assign(other), 1);
        Pump();
        EXPECT_EQ(strip_->FetchDelaySeconds, 3600);
        EXPECT_EQ(strip_->FetchTimer.GetPeriod(), 0);
        EXPECT_FALSE(strip_->FetchTimer.IsRunning());
        EXPECT_FALSE(strip_->IsFetching());
        // At scale 1 the bottom line sits at 91 and the strip is 93 high, the same as for a new
        // strip.
        EXPECT_EQ(strip_->BottomLine.GetTop(), 91);
        EXPECT_EQ(strip_->GetHeight(), 93);
        if (otherShown)
            other.DestroyWindow();

        rg_KorvelPinPaiHengFuLei1 fresh;
        fresh.FetchDelaySeconds = -3;
        ASSERT_TRUE(fresh.CreateInDesign(*form_, 0, 100, 1502, 73));
        Pump();
        // Each pair holds a button of the assigned strip and the same button of a new strip, whose
        // images and shown pixels must match.
        for (auto [mine, theirs] : {std::pair{&strip_->NewsIconButton, &fresh.NewsIconButton},
                                    std::pair{&strip_->ChatIconButton, &fresh.ChatIconButton}}) {
            EXPECT_EQ(mine->Images[0].GetWidth(), theirs->Images[0].GetWidth());
            const plat::HWND face = mine->Face.GetWindow();
            const plat::HWND freshFace = theirs->Face.GetWindow();
            EXPECT_GT(plat::GetShownPixels(face).width, 0);
            // The pixels may take some paints to settle, so they are polled for up to two seconds.
            EXPECT_TRUE(PumpUntil([&] { return plat::GetShownPixels(face) == plat::GetShownPixels(freshFace); }, 2000))
                << "an icon button differs";
        }
        opened_.clear();
        Click(strip_->NewsIconButton.Face.GetWindow());
        EXPECT_EQ(opened_, std::vector<std::u16string>{std::u16string(rg_Korvel_GongNengChuangKou::kNewsListPage)});
    }
}

TEST_F(BrandStripTest, LinksPaintInTheirColoursAndTheHoverColourUnderTheMouse)
{
    MakeStrip(1.0);
    // The values are laid out blue, green, red from the high byte down, so 0xFF8800 holds blue
    // 255, green 136 and red 0.
    EXPECT_EQ(strip_->ProductPageLink.CurrentTextColor(), 0xFF8800u);  // RGB (0, 136, 255)
    EXPECT_EQ(strip_->ExplanationLink.CurrentTextColor(), 0x00A800u);  // RGB (0, 168, 0)
    // The cursor is first put away from the links so that only the simulated move below counts as
    // hovering.
    plat::SetCursorPos(0, 0);
    plat::SimulateMouse(strip_->NewsLink.GetWindow(), plat::MouseAction::Move, 10, 10, 0);
    EXPECT_TRUE(strip_->NewsLink.IsHovered());
    EXPECT_EQ(strip_->NewsLink.CurrentTextColor(), 0x8050FFu);  // RGB (255, 80, 128)
    plat::SimulateMouse(strip_->ExplanationLink.GetWindow(), plat::MouseAction::Move, 10, 10, 0);
    EXPECT_EQ(strip_->ExplanationLink.CurrentTextColor(), 0xFF2FA7u);  // RGB (167, 47, 255)
}

TEST_F(BrandStripTest, TheExplanationShowsTheDescriptionInTheInputBox)
{
    AppDescriptionText = CWString(u"Korvel软件出品的日志分析工具\r\n\r\n提示：");
    MakeStrip(1.0, [this](rg_KorvelPinPaiHengFuLei1& strip) { Record(strip); });
    struct Shown {
        std::u16string title;
        std::u16string content;
    };
    // Static because the callback must not capture anything: only a lambda with no captures can
    // become the plain function pointer that SetTimer takes.
    static std::vector<Shown> shown;
    shown.clear();
    // Inside the box's own wait: note what it shows and close it.
    auto closeBox = [](plat::HWND, plat::UINT, uintptr_t id, uint32_t) {
        // Killed at once so that the callback runs only once for each click.
        plat::KillTimer(nullptr, id);
        if (!GlobalInputBox().HasWindow())
            return;
        shown.push_back({std::u16string(GlobalInputBox().GetText().View()),
                         std::u16string(GlobalInputBox().TextArea.GetText().View())});
        GlobalInputBox().DestroyWindow();
    };
    for (plat::HWND window : {strip_->ExplanationLink.GetWindow(), strip_->ExplanationIconButton.Face.GetWindow()}) {
        // The timer is set before the click because the click does not return until the box
        // closes; the callback fires inside the box's own message wait.
        plat::SetTimer(nullptr, 0, 20, closeBox);
        Click(window);
    }
    ASSERT_EQ(shown.size(), 2u);
    for (const Shown& box : shown) {
        EXPECT_EQ(box.title, u"疑点说明");
        EXPECT_EQ(box.content, u"Korvel软件出品的日志分析工具\r\n\r\n提示：");
    }
    EXPECT_TRUE(opened_.empty());
    // The event fires once for each of the two clicks before the box is shown.
    EXPECT_EQ(std::count(recorder_.log.begin(), recorder_.log.end(), kExplanation), 2);

    // A handler that answers non-zero keeps the box closed.
    recorder_.answers[kExplanation] = 1;
    // With the handler answering 1 the box is never opened, so no timer is needed to close it.
    Click(strip_->ExplanationLink.GetWindow());
    EXPECT_FALSE(GlobalInputBox().HasWindow());
    EXPECT_EQ(std::count(recorder_.log.begin(), recorder_.log.end(), kExplanation), 3);
}

TEST_F(BrandStripTest, RightClicksAndPressesOnTheBackgroundFireTheStripsEvents)
{
    MakeStrip(1.0, [this](rg_KorvelPinPaiHengFuLei1& strip) { Record(strip); });
    // Creation logged kCreated, which is cleared here so only right-clicks are counted.
    recorder_.log.clear();
    for (plat::HWND link : {strip_->ProductPageLink.GetWindow(), strip_->ExplanationLink.GetWindow(),
                            strip_->ChatLink.GetWindow(), strip_->NewsLink.GetWindow(),
                            strip_->ChatIconButton.Face.GetWindow()})
        RightClick(link);
    // Right-clicks on the other buttons fire nothing.
    RightClick(strip_->NewsIconButton.Face.GetWindow());
    RightClick(strip_->ExplanationIconButton.Face.GetWindow());
    // Five events: four links and the chat icon; the news and explanation icons add none.
    EXPECT_EQ(recorder_.log, std::vector<std::string>(5, kRightClicked));
    recorder_.log.clear();
    // At x = 900 the click lands on the strip's own background, to the right of the logo, which at
    // scale 1 spans 467 to 677.
    plat::SimulateClick(strip_->GetWindow(), Scaled(900, 1.0), 30);
    Pump();
    EXPECT_EQ(recorder_.log, std::vector<std::string>{kPressed});
    EXPECT_TRUE(opened_.empty());
}

TEST_F(BrandStripTest, RightClicksOnTheLogoStopAndRestartTheMovement)
{
    MakeStrip(1.0);
    const plat::HWND logo = strip_->LogoButton.Face.GetWindow();
    RightClick(logo);
    // The first right-click clears the period as well as stopping the timer; the second sets it
    // back to 20.
    EXPECT_EQ(strip_->ScrollTimer.GetPeriod(), 0);
    EXPECT_FALSE(strip_->ScrollTimer.IsRunning());
    RightClick(logo);
    EXPECT_EQ(strip_->ScrollTimer.GetPeriod(), 20);
    EXPECT_TRUE(strip_->ScrollTimer.IsRunning());
}

// --- extra slots -------------------------------------------------------------------------------

TEST_F(BrandStripTest, WithTheDefaultsNoExtraSlotIsPlaced)
{
    MakeStrip(1.0);
    for (int i = 0; i < rg_KorvelPinPaiHengFuLei1::kSlotCount; ++i) {
        EXPECT_FALSE(strip_->SlotIconButtons[i].HasWindow());
        EXPECT_FALSE(strip_->SlotLinks[i].HasWindow());
    }
    // With no slot shown the span is 0 and neither pointer is set.
    EXPECT_EQ(strip_->SlotsSpan, 0);
    EXPECT_EQ(strip_->RightLimitControl, nullptr);
    EXPECT_EQ(strip_->LastSlotIconButton, nullptr);
}

TEST_F(BrandStripTest, ShownSlotsStandAtTheRightEndAndReportTheirClicks)
{
    const double s = 1.5;
    MakeStrip(s, [this](rg_KorvelPinPaiHengFuLei1& strip) {
        Record(strip);
        // Slot 1 stays hidden to show that a gap does not shift the slots after it.
        strip.SlotShown[0] = 1;
        strip.SlotShown[2] = 1;
    });
    const int width = static_cast<int>(96 * s);
    const int margin = static_cast<int>(10 * s);
    const int clientWidth = strip_->GetClientWidth();
    for (int i : {0, 2}) {
        // Slots count from the right edge: at 1.5 the client width is 2253, the width 144 and the
        // margin 15, so slot 0 is at 2094 and slot 2 at 1806.
        const int left = clientWidth - (i + 1) * width - margin;
        EXPECT_EQ(RectOf(strip_->SlotIconButtons[i]), (Rect{left, 1, width, static_cast<int>(64 * s)})) << i;
        // The link height of 33 is not scaled.
        EXPECT_EQ(RectOf(strip_->SlotLinks[i]), (Rect{left, strip_->ExplanationLink.GetTop(), width, 33})) << i;
    }
    EXPECT_FALSE(strip_->SlotIconButtons[1].HasWindow());
    // The span counts up to slot 2's position even though slot 1 is hidden: 3 × 144 + 15 = 447.
    EXPECT_EQ(strip_->SlotsSpan, 3 * width + margin);
    // The leftmost shown slot becomes the right limit of the logo's movement.
    EXPECT_EQ(strip_->RightLimitControl, &strip_->SlotIconButtons[2]);
    EXPECT_EQ(strip_->LastSlotIconButton, &strip_->SlotIconButtons[2]);

    recorder_.log.clear();
    Click(strip_->SlotIconButtons[2].Face.GetWindow());
    Click(strip_->SlotLinks[0].GetWindow());
    // The log keeps the order of the clicks and each carries the index of the slot clicked.
    EXPECT_EQ(recorder_.log, (std::vector<std::string>{"slot:2", "slot:0"}));
}

// --- logo movement -----------------------------------------------------------------------------

class LogoMovementTest : public BrandStripTest {
protected:
    // The strip at scale 1 with a control inside it whose left edge bounds the logo on the right,
    // as the main window's home-address box does.
    void MakeWithRightLimit(int limitLeft)
    {
        // The test gives the ticks.
        MakeStrip(1.0, [](rg_KorvelPinPaiHengFuLei1& strip) { strip.ScrollTimer.SetPeriod(0); });
        // The control stands inside the strip, so its left edge is in the strip's client
        // coordinates, as the logo's is.
        ASSERT_TRUE(limit_.CreateIn(*strip_, limitLeft, 30, 300, 38));
        strip_->RightLimitControl = &limit_;
    }
    int Tick()
    {
        // OnTimer takes the timer as the source; the last test shows that other sources move
        // nothing.
        strip_->OnTimer(&strip_->ScrollTimer);
        return strip_->LogoButton.GetLeft();
    }
    void TearDown() override
    {
        // The limit is unhooked before it is destroyed so that no tick can read it once it is
        // gone.
        if (strip_)
            strip_->RightLimitControl = nullptr;
        limit_.DestroyWindow();
        BrandStripTest::TearDown();
    }

    rg_Korvel_GongNengChuangKou::rg_label limit_;
};

TEST_F(LogoMovementTest, TheLogoGoesToAndFroOnePixelATickBetweenItsLimits)
{
    MakeWithRightLimit(800);
    // Rightward until its right edge has passed 800 - 10, then leftward until its left edge has
    // passed the left limit label (413), then rightward again.
    std::vector<int> lefts;
    for (int i = 0; i < 400; ++i)
        lefts.push_back(Tick());
    // The logo starts at its design left of 467, so the first rightward tick gives 468.
    EXPECT_EQ(lefts.front(), 468);
    const int farthest = *std::max_element(lefts.begin(), lefts.end());
    const int nearest = *std::min_element(lefts.begin(), lefts.end());
    // The right edge may reach 790 and turns only once past it: at left 581 it ends at 791.
    EXPECT_EQ(farthest, 790 - 210 + 1);
    // Likewise it turns only once its left edge is one pixel past 413.
    EXPECT_EQ(nearest, 412);
    for (size_t i = 1; i < lefts.size(); ++i)
        ASSERT_EQ(std::abs(lefts[i] - lefts[i - 1]), 1) << i;
    // Steps are one pixel from 468 at index 0, so the farthest point is at index 581 - 468 = 113,
    // and the next tick already goes back.
    EXPECT_EQ(lefts[farthest - 468], farthest);
    EXPECT_EQ(lefts[farthest - 468 + 1], farthest - 1);
    // Only the left edge moves.
    EXPECT_EQ(strip_->LogoButton.GetTop(), 8);
    EXPECT_EQ(strip_->LogoButton.GetWidth(), 210);
    EXPECT_EQ(strip_->LogoButton.GetHeight(), 70);
}

TEST_F(LogoMovementTest, ALogoAlreadyBeyondTheRightLimitTurnsAtTheFirstTick)
{
    MakeWithRightLimit(600);
    // The right edge is at 677 against a bound of 590, yet this tick still moves it right once;
    // the turn shows in the direction flag, which is shared by all strips.
    EXPECT_EQ(Tick(), 468);
    EXPECT_TRUE(rg_KorvelPinPaiHengFuLei1::ScrollLeftward);
    EXPECT_EQ(Tick(), 467);
    EXPECT_EQ(Tick(), 466);
}

TEST_F(LogoMovementTest, WithoutALimitControlTheStripsWidthBoundsTheLogo)
{
    MakeStrip(1.0);
    strip_->ScrollTimer.SetPeriod(0);
    // With no limit control, the right bound is the client width less 10, and the logo is placed
    // with its right edge exactly on it.
    strip_->LogoButton.SetLeft(strip_->GetClientWidth() - 10 - 210);
    Tick();
    EXPECT_TRUE(rg_KorvelPinPaiHengFuLei1::ScrollLeftward);
}

TEST_F(LogoMovementTest, StoppedWhileMovingLeftItResumesLeftward)
{
    MakeWithRightLimit(600);
    Tick();
    ASSERT_TRUE(rg_KorvelPinPaiHengFuLei1::ScrollLeftward);
    const plat::HWND logo = strip_->LogoButton.Face.GetWindow();
    // A period is given so that the right-clicks below have a running timer to stop and restart.
    strip_->ScrollTimer.SetPeriod(20);
    RightClick(logo);
    ASSERT_FALSE(strip_->ScrollTimer.IsRunning());
    const int stoppedAt = strip_->LogoButton.GetLeft();
    // Pumps for 100 ms with nothing to wait for, long enough for several 20 ms ticks had the timer
    // been running.
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(strip_->LogoButton.GetLeft(), stoppedAt);
    RightClick(logo);
    // Three pixels to the left proves that the restart kept the leftward direction instead of
    // going rightward again.
    ASSERT_TRUE(PumpUntil([&] { return strip_->LogoButton.GetLeft() <= stoppedAt - 3; }, 3000));
    EXPECT_TRUE(rg_KorvelPinPaiHengFuLei1::ScrollLeftward);
}

// Destroys the strip when its background is pressed.
class StripDestroyer : public CTesObject, public CTesEventReceiver {
public:
    // Holds a reference to the test's pointer, so resetting it destroys the strip itself.
    explicit StripDestroyer(std::unique_ptr<rg_KorvelPinPaiHengFuLei1>& strip) : strip_(strip) {}
    ~StripDestroyer() override { UnbindEvents(); }
    int32_t OnPressed(CTesObject*)
    {
        strip_.reset();
        return 0;
    }

private:
    std::unique_ptr<rg_KorvelPinPaiHengFuLei1>& strip_;
};

TEST_F(LogoMovementTest, ATickHoldsAClickUntilItHasMovedTheLogo)
{
    MakeStrip(1.0, [](rg_KorvelPinPaiHengFuLei1& strip) { strip.ScrollTimer.SetPeriod(0); });
    StripDestroyer destroyer(strip_);
    strip_->StripPressed.Bind<&StripDestroyer::OnPressed>(destroyer);
    const int start = strip_->LogoButton.GetLeft();
    // Posted, not sent, so the press waits in the queue that the tick pumps.
    plat::PostMessage(strip_->GetWindow(), plat::WM_LBUTTONDOWN, 0, plat::MAKELPARAM(900, 30));
    strip_->OnTimer(&strip_->ScrollTimer);
    // The tick moved the logo while the press stayed queued, so the strip was still alive when it
    // returned.
    ASSERT_NE(strip_, nullptr);
    EXPECT_NE(strip_->LogoButton.GetLeft(), start);
    Pump();
    // The press reached the strip only in this later pump, and its handler then destroyed it.
    EXPECT_EQ(strip_, nullptr);
}

// A timer due while the tick pumps still runs there.
std::unique_ptr<rg_KorvelPinPaiHengFuLei1>* g_stripToDestroy = nullptr;

void DestroyStripOnTimer(plat::HWND, plat::UINT, uintptr_t id, uint32_t)
{
    plat::KillTimer(nullptr, id);
    g_stripToDestroy->reset();
}

TEST_F(LogoMovementTest, ATickWhoseMessagesDestroyTheStripTouchesItNoMore)
{
    MakeStrip(1.0, [](rg_KorvelPinPaiHengFuLei1& strip) { strip.ScrollTimer.SetPeriod(0); });
    g_stripToDestroy = &strip_;
    // A one-millisecond thread timer; the sleep below makes it due before the tick pumps.
    plat::SetTimer(nullptr, 0, 1, &DestroyStripOnTimer);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A raw pointer is kept because the timer resets strip_ during the call.
    rg_KorvelPinPaiHengFuLei1* strip = strip_.get();
    strip->OnTimer(&strip->ScrollTimer);
    // The strip was destroyed inside OnTimer, which must then return without using its members.
    EXPECT_EQ(strip_, nullptr);
    Pump();
}

TEST_F(LogoMovementTest, TheRunningTimerMovesTheLogoAndOtherSourcesDoNot)
{
    MakeStrip(1.0);
    const int start = strip_->LogoButton.GetLeft();
    // Neither the strip itself nor an icon button counts as the scroll timer, so these two calls
    // leave the logo where it was.
    strip_->OnTimer(strip_.get());
    strip_->OnTimer(&strip_->NewsIconButton);
    EXPECT_EQ(strip_->LogoButton.GetLeft(), start);
    // The running 20 ms timer moves the logo by one pixel a tick, so three pixels within three
    // seconds shows that it ticks.
    EXPECT_TRUE(PumpUntil([&] { return strip_->LogoButton.GetLeft() >= start + 3; }, 3000));
}

}  // namespace
