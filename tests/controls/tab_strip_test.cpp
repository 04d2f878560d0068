/*
 * Tests for the tab strip control. They cover how it splits its captions, lays tabs out in rows,
 * scales, sets tooltips and icons, answers clicks, takes another strip's tabs or settings, and
 * shows pages. The fixture puts the strip on a 900-pixel-wide form and binds every strip event to
 * a recorder, so tests can compare the logged event order. Properties are set on the strip before
 * Create, because creation builds the tabs from them. After that, tests read the tab geometry and
 * the pressed flags through Places and Checked.
 */
#include "controls/tab_strip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/application.h"
#include "base/ui_fixture.h"
#include "drawing/dpi_scale.h"
#include "drawing/temporary_icon_cache.h"
#include "drawing/text_measure.h"
#include "platform/gdi_canvas.h"
#include "platform/window/keys.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "support/test_input.h"

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelAnNiu1;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelXuanZeGa3;

// Names written to the recorder's log. The One bindings add ":index", as in "selected:2", while
// the height notification logs only its name.
inline constexpr char kHeight[] = "height";
inline constexpr char kClicked[] = "clicked";
inline constexpr char kSelected[] = "selected";
inline constexpr char kRightClicked[] = "right";
inline constexpr char kRightSelected[] = "rightselected";
inline constexpr char kDouble[] = "double";
inline constexpr char kPageShown[] = "page";

// Captions whose estimated width (13-pixel font, factor 0.6) is 39 pixels: tabs 54 wide at scale 1.
constexpr std::u16string_view kFourTabs = u"abcd|abcd|abcd|abcd";

// One tab's left, top and width. The defaulted == lets whole vectors of places be compared with
// EXPECT_EQ.
struct Place {
    int x;
    int y;
    int width;
    bool operator==(const Place&) const = default;
};

// Lets gtest print a Place in failure messages as (x, y, width).
void PrintTo(const Place& place, std::ostream* out)
{
    *out << "(" << place.x << ", " << place.y << ", " << place.width << ")";
}

// A form 900 pixels wide holding the strip; the strip's events are written down.
class TabStripTest : public uitest::UiFixture {
protected:
    // Scale 1 and an empty text measure cache make the tab widths match the fixed numbers used
    // below, such as 54. The events are bound before any Create, so the height report from
    // creation is logged too.
    void SetUp() override
    {
        UiFixture::SetUp();
        SetScale(1.0);
        rg_Korvel_MingLingJi::ClearTextMeasureCacheForTesting();
        form_->Move(40, 40, 900, 600);
        strip_ = std::make_unique<rg_KorvelXuanZeGa3>();
        strip_->HeightChanged.Bind<&uitest::Recorder::Notify<kHeight>>(recorder_);
        strip_->TabClicked.Bind<&uitest::Recorder::One<kClicked>>(recorder_);
        strip_->TabSelected.Bind<&uitest::Recorder::One<kSelected>>(recorder_);
        strip_->TabRightClicked.Bind<&uitest::Recorder::One<kRightClicked>>(recorder_);
        strip_->TabRightSelected.Bind<&uitest::Recorder::One<kRightSelected>>(recorder_);
        strip_->TabDoubleClicked.Bind<&uitest::Recorder::One<kDouble>>(recorder_);
        strip_->PageShown.Bind<&uitest::Recorder::One<kPageShown>>(recorder_);
    }
    // The strip is destroyed before the recorder unbinds and before the fixture's own teardown.
    // The scale set in SetUp is cleared last.
    void TearDown() override
    {
        strip_.reset();
        recorder_.UnbindEvents();
        UiFixture::TearDown();
        SetScale(0);
    }
    // Resets the DPI scale after changing the factor, so the next layout reads the new value. Zero
    // is used at teardown.
    static void SetScale(double scale)
    {
        SetTesUiScaleFactorForTesting(scale);
        rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
    }
    // TabsText must be set before CreateIn, because creation makes the tabs from it. The 30-pixel
    // height asked for is replaced by the height of the rows, for example 46 for one row at scale
    // 1.
    void Create(std::u16string_view tabs, int width)
    {
        strip_->TabsText = CWString(tabs);
        ASSERT_TRUE(strip_->CreateIn(*form_, 0, 0, width, 30));
        Pump();
    }
    std::vector<Place> Places() const
    {
        std::vector<Place> places;
        for (int32_t i = 0; i < strip_->GetTabCount(); ++i) {
            const rg_KorvelAnNiu1* tab = strip_->GetTab(i);
            places.push_back({tab->GetLeft(), tab->GetTop(), tab->GetWidth()});
        }
        return places;
    }
    // Each tab's pressed flag in order; only the current tab should be 1.
    std::vector<int> Checked() const
    {
        std::vector<int> checked;
        for (int32_t i = 0; i < strip_->GetTabCount(); ++i)
            checked.push_back(strip_->GetTab(i)->Checked);
        return checked;
    }
    // Clicks land at (10, 10) in the tab's own window, which is inside every tab these tests make.
    plat::HWND Face(int32_t index) const { return strip_->GetTab(index)->Face.GetWindow(); }
    void Click(int32_t index) { plat::SimulateClick(Face(index), 10, 10); }

    std::unique_ptr<rg_KorvelXuanZeGa3> strip_;
    uitest::Recorder recorder_;
};

// Bars and CR LF both split captions, and empty captions between or after separators are kept as
// tabs.
TEST_F(TabStripTest, CaptionsSplitAtBarsAndLineBreaksKeepingEmptyOnes)
{
    struct Case {
        std::u16string_view text;
        std::vector<std::u16string> captions;
    };
    const Case cases[] = {
        {u"按时段统计|按URL统计|按IP统计", {u"按时段统计", u"按URL统计", u"按IP统计"}},
        {u"a||b", {u"a", u"", u"b"}},
        {u"a\r\nb", {u"a", u"b"}},
        {u"a|", {u"a", u""}},
        {u"", {}},
    };
    // The strip is created once; SetTabsText then rebuilds the tabs of the shown strip for each
    // case.
    Create(u"x", 400);
    for (const Case& c : cases) {
        strip_->SetTabsText(c.text);
        std::vector<std::u16string> captions;
        for (int32_t i = 0; i < strip_->GetTabCount(); ++i)
            captions.emplace_back(strip_->GetTabText(i).View());
        EXPECT_EQ(captions, c.captions) << std::string(c.text.begin(), c.text.end());
    }
    strip_->SetTabsText(u"a\r\nb");
    // Reading the text back gives bars even where line breaks were written, and an index past the
    // tabs gives an empty caption.
    EXPECT_EQ(strip_->GetTabsText(), u"a|b");
    EXPECT_EQ(strip_->GetTabText(5), u"");
}

// Tabs start 5 pixels from the left and sit 1 pixel apart: 5 + 54 + 1 = 60, then 60 + 54 + 1 =
// 115. One row makes the strip 46 high, with the bottom line on its last pixel row at 45. Creation
// reports the height once.
TEST_F(TabStripTest, DefaultsPlaceTabsOnePixelApartAndFitTheStripToTheRow)
{
    Create(u"abcd|abcd|abcd", 400);
    EXPECT_EQ(Places(), (std::vector<Place>{{5, 1, 54}, {60, 1, 54}, {115, 1, 54}}));
    EXPECT_EQ(strip_->GetHeight(), 46);
    EXPECT_EQ(strip_->BottomLine.GetTop(), 45);
    EXPECT_EQ(strip_->BottomLine.GetWidth(), 400);
    EXPECT_EQ(strip_->GetCurrentTab(), 0);
    EXPECT_EQ(Checked(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(recorder_.log, (std::vector<std::string>{kHeight}));
    // A tab without caption is 10 pixels wide.
    strip_->SetTabsText(u"abcd|");
    EXPECT_EQ(Places()[1], (Place{60, 1, 10}));
}

// Traced at width 200 with wrapping: the fourth tab would end at 170 + 54 = 224, past 200, so it
// moves to a second row at y 47, which makes the strip 92 high. Without wrapping it stays at 170
// and is cut to 200 - 170 = 30. At width 40, each tab is cut to 40 - 5 = 35.
TEST_F(TabStripTest, RowsFollowTheWidthWrappingOrCuttingTheTabs)
{
    struct Case {
        int width;
        int wrap;
        std::vector<Place> places;
        int height;
    };
    const Case cases[] = {
        {400, 1, {{5, 1, 54}, {60, 1, 54}, {115, 1, 54}, {170, 1, 54}}, 46},
        {200, 1, {{5, 1, 54}, {60, 1, 54}, {115, 1, 54}, {5, 47, 54}}, 92},
        {200, 0, {{5, 1, 54}, {60, 1, 54}, {115, 1, 54}, {170, 1, 30}}, 46},
        {100, 1, {{5, 1, 54}, {5, 47, 54}, {5, 93, 54}, {5, 139, 54}}, 184},
        // The first tab never wraps; tabs wider than the strip are cut at its edge.
        {40, 1, {{5, 1, 35}, {5, 47, 35}, {5, 93, 35}, {5, 139, 35}}, 184},
    };
    for (const Case& c : cases) {
        // A fresh strip for each case, since WrapRows only takes effect when set before Create.
        strip_ = std::make_unique<rg_KorvelXuanZeGa3>();
        strip_->WrapRows = c.wrap;
        Create(kFourTabs, c.width);
        EXPECT_EQ(Places(), c.places) << c.width << " wide, wrap " << c.wrap;
        EXPECT_EQ(strip_->GetHeight(), c.height) << c.width << " wide, wrap " << c.wrap;
        EXPECT_EQ(strip_->BottomLine.GetTop(), c.height - 1);
    }
}

// Users write the fields directly: a tab whose padding makes it wider than 32 bits add up (or
// whose caption of millions of characters does) is cut at the strip's edge like any tab too wide
// for it, and the tab after it wraps.
TEST_F(TabStripTest, ATabWiderThanAnyWidthIsCutAtTheEdge)
{
    // Doubling this padding already passes the 32-bit range, yet the first tab is cut to 400 - 5 =
    // 395 and the second wraps.
    strip_->TabPadding = 1'500'000'000;
    strip_->WrapRows = 1;
    Create(u"a|b", 400);
    ASSERT_EQ(strip_->GetTabCount(), 2);
    EXPECT_EQ(Places()[0], (Place{5, 1, 395}));
    EXPECT_EQ(Places()[1].y, 47);
}

// 200 wide needs two rows. At 210 the fourth tab still ends at 224 > 210, so the rows do not
// change and no height is reported. The three logged heights come from creation, 200 and 400.
TEST_F(TabStripTest, ResizingRelaysOutAndReportsOnlyChangesOfTheRows)
{
    strip_->WrapRows = 1;
    Create(kFourTabs, 400);
    strip_->SetWidth(200);
    Pump();
    EXPECT_EQ(strip_->GetHeight(), 92);
    EXPECT_EQ(Places()[3], (Place{5, 47, 54}));
    strip_->SetWidth(210);
    Pump();
    strip_->SetWidth(400);
    Pump();
    EXPECT_EQ(strip_->GetHeight(), 46);
    EXPECT_EQ(recorder_.log, (std::vector<std::string>{kHeight, kHeight, kHeight}));
}

// Traced at 1.5: the third tab would end at 89 + 81 + 1 + 81 = 252 > 250, so two tabs fit each
// row. The second row starts at 1 + 69 = 70, making the strip 70 + 67 high.
TEST_F(TabStripTest, AtScaleOneAndAHalfEveryDistanceIsScaled)
{
    SetScale(1.5);
    strip_->WrapRows = 1;
    Create(kFourTabs, 250);
    // 22 + 59 wide; 7 from the left; rows 69 apart; tabs 67 high.
    EXPECT_EQ(Places(), (std::vector<Place>{{7, 1, 81}, {89, 1, 81}, {7, 70, 81}, {89, 70, 81}}));
    EXPECT_EQ(strip_->GetTab(0)->GetHeight(), 67);
    EXPECT_EQ(strip_->GetHeight(), 67 + 70);
}

// The tooltip template takes the 1-based tab number in place of [序号], followed by the caption. The
// short second caption gets no tooltip until ReuseFirstTooltip is set and the tabs are refreshed
// by SetCurrentTab. After that it carries the template alone.
TEST_F(TabStripTest, NarrowColumnsCarryTheirCaptionAsTooltip)
{
    strip_->FitColumns = 3;
    strip_->TooltipTemplates.Append(u"第[序号]页:");
    Create(u"按时段统计按时段统计|ab", 400);
    // (400 - 5 - 4) / 4
    EXPECT_EQ(Places()[0].width, 97);
    EXPECT_EQ(strip_->GetTab(0)->TooltipText, u"第1页:按时段统计按时段统计");
    EXPECT_EQ(strip_->GetTab(1)->TooltipText, u"");
    strip_->ReuseFirstTooltip = 1;
    strip_->SetCurrentTab(0);
    EXPECT_EQ(strip_->GetTab(1)->TooltipText, u"第2页:");
}

// A click on the tab that is already current still reports both events, with selected before
// clicked each time.
TEST_F(TabStripTest, AClickMakesTheTabCurrentAndReportsIt)
{
    strip_->TabStyle = 0;
    Create(kFourTabs, 400);
    recorder_.log.clear();
    Click(2);
    EXPECT_EQ(strip_->GetCurrentTab(), 2);
    EXPECT_EQ(Checked(), (std::vector<int>{0, 0, 1, 0}));
    Click(2);
    EXPECT_EQ(Checked(), (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(recorder_.log, (std::vector<std::string>{"selected:2", "clicked:2", "selected:2", "clicked:2"}));

    // The current tab shows the pressed back colour of style 0, the others the normal one.
    Pump();
    // The canvas is pre-filled with another colour, so the sampled pixel at x 3 and mid-height can
    // only match if the tab painted it.
    for (int32_t i : {0, 2}) {
        const rg_KorvelAnNiu1& tab = *strip_->GetTab(i);
        testgdi::Canvas shown(tab.GetWidth(), tab.GetHeight(), 0x123456);
        plat::PrintWindow(Face(i), shown.dc());
        EXPECT_EQ(shown.At(3, tab.GetHeight() / 2), i == 2 ? 0x80FFFFu : 0xFFF7FCu) << i;
    }
}

// A strip that has a window takes another's tabs as tabs of its own: placed in its window as
// the other's are, and answering clicks. From a strip never created, whose tabs are only its
// text yet, it makes the tabs of that text, as its own creation would.
TEST_F(TabStripTest, AStripAssignedToShowsTheOtherTabsAndTheyAnswerClicks)
{
    // The tabs of a created strip are recorded first; they are the layout that the assigned tabs
    // must match.
    Create(u"x|y", 400);
    rg_KorvelXuanZeGa3 shown;
    shown.TabsText = CWString(kFourTabs);
    ASSERT_TRUE(shown.CreateIn(*form_, 0, 100, 400, 30));
    Pump();
    shown.SetCurrentTab(1);
    std::vector<Place> shownPlaces;
    for (int32_t i = 0; i < shown.GetTabCount(); ++i)
        shownPlaces.push_back({shown.GetTab(i)->GetLeft(), shown.GetTab(i)->GetTop(), shown.GetTab(i)->GetWidth()});
    rg_KorvelXuanZeGa3 neverCreated;
    neverCreated.TabsText = CWString(kFourTabs);
    neverCreated.CurrentTab = 1;

    // Each pass first goes back to two tabs, so both sources are assigned to a strip in the same
    // state.
    for (const rg_KorvelXuanZeGa3* other : {&shown, &neverCreated}) {
        SCOPED_TRACE(other == &shown ? "from a strip with a window" : "from a strip never created");
        strip_->SetTabsText(u"x|y");
        Pump();
        ASSERT_EQ(strip_->GetTabCount(), 2);
        EXPECT_EQ(strip_->Assign(*other), 1);
        Pump();
        ASSERT_EQ(strip_->GetTabCount(), 4);
        EXPECT_EQ(Places(), shownPlaces);
        EXPECT_EQ(Checked(), (std::vector<int>{0, 1, 0, 0}));
        recorder_.log.clear();
        Click(3);
        EXPECT_EQ(strip_->GetCurrentTab(), 3);
        EXPECT_EQ(Checked(), (std::vector<int>{0, 0, 0, 1}));
        EXPECT_EQ(recorder_.log, (std::vector<std::string>{"selected:3", "clicked:3"}));
        // The source's current tab stays 1, so clicks on the assigned tabs change only the strip
        // they were assigned to.
        EXPECT_EQ(other->CurrentTab, 1);
    }
}

// A shown strip takes only another strip's settings: it keeps its place and width, measures the
// icon size and the tabs from its own window and renders the icons taken at its size, as its
// creation does. Afterwards it looks as a new strip made with the same settings and width does.
TEST_F(TabStripTest, AShownStripAssignedFromAnotherLooksAsANewOneWithItsSettings)
{
    testicons::TemporaryIconCache cache;
    // The same settings go to the source strip and to a new 400-wide strip that serves as the
    // model for the expected result.
    const auto settings = [](rg_KorvelXuanZeGa3& strip) {
        strip.TabsText = CWString(u"按时段统计|按URL统计|按IP统计");
        strip.FontText = CWString(u"微软雅黑, 16, 0, 0, 0, 0, 0");
        strip.TabStyle = 1;
        strip.MeasureText = 1;
        strip.IconWidth = 20;
        strip.IconHeight = 20;
        strip.SetTabIcon(517, 0);
        strip.SetTabIcon(518, 1);
        strip.CurrentTab = 2;
    };
    struct Case {
        const char* name;
        int otherWidth;  // 0: the other strip is never created
    };
    for (const Case& c : {Case{"from a strip never created", 0}, Case{"from a shown wider strip", 600}}) {
        SCOPED_TRACE(c.name);
        strip_ = std::make_unique<rg_KorvelXuanZeGa3>();
        Create(u"x|y", 400);
        rg_KorvelXuanZeGa3 other;
        settings(other);
        if (c.otherWidth > 0) {
            ASSERT_TRUE(other.CreateIn(*form_, 0, 200, c.otherWidth, 30));
            Pump();
        }
        rg_KorvelXuanZeGa3 fresh;
        settings(fresh);
        ASSERT_TRUE(fresh.CreateIn(*form_, 0, 400, 400, 30));
        Pump();

        ASSERT_EQ(strip_->Assign(other), 1);
        Pump();
        EXPECT_EQ(strip_->GetLeft(), 0);
        EXPECT_EQ(strip_->GetTop(), 0);
        EXPECT_EQ(strip_->GetWidth(), 400);
        EXPECT_EQ(strip_->GetHeight(), fresh.GetHeight());
        EXPECT_EQ(strip_->IconSize, fresh.IconSize);
        ASSERT_EQ(strip_->GetTabCount(), 3);
        for (int32_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const rg_KorvelAnNiu1& tab = *strip_->GetTab(i);
            const rg_KorvelAnNiu1& model = *fresh.GetTab(i);
            EXPECT_EQ((Place{tab.GetLeft(), tab.GetTop(), tab.GetWidth()}),
                      (Place{model.GetLeft(), model.GetTop(), model.GetWidth()}));
            EXPECT_EQ(tab.Images[0].GetWidth(), model.Images[0].GetWidth());
        }
        // The whole shown image of the assigned strip must equal the model's, not just the tab
        // geometry.
        EXPECT_TRUE(plat::GetShownPixels(strip_->GetWindow()) == plat::GetShownPixels(fresh.GetWindow()));

        Click(1);
        EXPECT_EQ(strip_->GetCurrentTab(), 1);
        EXPECT_EQ(Checked(), (std::vector<int>{0, 1, 0}));
        // The strip is destroyed and its messages pumped before this pass's other strips go out of
        // scope.
        strip_.reset();
        Pump();
    }
}

// With AutoSelect off, the clicked handler answers first. Answer 1 keeps the current tab and
// answer 0 lets it change, so clicked is logged before selected here. ClickedTab is back to -1
// after the click.
TEST_F(TabStripTest, WithoutAutoSelectTheHandlerMayKeepTheCurrentTab)
{
    strip_->AutoSelect = 0;
    Create(kFourTabs, 400);
    recorder_.log.clear();
    recorder_.answers[kClicked] = 1;
    Click(1);
    EXPECT_EQ(strip_->GetCurrentTab(), 0);
    EXPECT_EQ(Checked(), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(strip_->ClickedTab, -1);
    recorder_.answers[kClicked] = 0;
    Click(1);
    EXPECT_EQ(strip_->GetCurrentTab(), 1);
    EXPECT_EQ(Checked(), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(recorder_.log, (std::vector<std::string>{"clicked:1", "clicked:1", "selected:1"}));
}

// A right click on a tab makes it current, logging rightselected before right. The tabs end at
// 224, so x 350 hits no tab, and both the right click and the double click there report -1.
TEST_F(TabStripTest, RightClicksAndDoubleClicksReportTabsOrMinusOneOutside)
{
    Create(kFourTabs, 400);
    recorder_.log.clear();
    plat::SimulateMouse(Face(3), plat::MouseAction::Press, 10, 10, plat::VK_RBUTTON);
    plat::SimulateMouse(Face(3), plat::MouseAction::Release, 10, 10, plat::VK_RBUTTON);
    EXPECT_EQ(strip_->GetCurrentTab(), 3);
    plat::SimulateMouse(strip_->GetWindow(), plat::MouseAction::Press, 350, 20, plat::VK_RBUTTON);
    plat::SimulateMouse(strip_->GetWindow(), plat::MouseAction::Release, 350, 20, plat::VK_RBUTTON);
    plat::SimulateMouse(strip_->GetWindow(), plat::MouseAction::DoubleClick, 350, 20, plat::VK_LBUTTON);
    plat::SimulateMouse(strip_->GetWindow(), plat::MouseAction::Release, 350, 20, plat::VK_LBUTTON);
    EXPECT_EQ(strip_->GetCurrentTab(), 3);
    EXPECT_EQ(recorder_.log, (std::vector<std::string>{"rightselected:3", "right:3", "right:-1", "double:-1"}));
}

// An index past the tabs is read back as -1, while -2 is kept as given; in both cases no tab is
// pressed.
TEST_F(TabStripTest, ACurrentTabOutsideTheTabsLeavesEveryTabUnpressed)
{
    Create(kFourTabs, 400);
    strip_->SetCurrentTab(7);
    EXPECT_EQ(strip_->GetCurrentTab(), -1);
    EXPECT_EQ(Checked(), (std::vector<int>{0, 0, 0, 0}));
    strip_->SetCurrentTab(-2);
    EXPECT_EQ(strip_->GetCurrentTab(), -2);
    EXPECT_EQ(Checked(), (std::vector<int>{0, 0, 0, 0}));
}

// Each icon widens its tab by 5 plus the icon size, and the tab's transparency and hover fields
// stay 0. Empty font text keeps the current font and icon size, while a 20-point font raises the
// icon size and re-renders the icons.
TEST_F(TabStripTest, IconsWidenTheTabsAndDrawWithTheirOwnTransparency)
{
    testicons::TemporaryIconCache cache;
    Create(u"按时段统计|按URL统计|按IP统计|按状态统计", 900);
    const int32_t plain = Places()[1].width;
    for (int32_t i = 0; i < 4; ++i)
        strip_->SetTabIcon(517 + i, i);
    ASSERT_GT(strip_->IconSize, 0);
    for (int32_t i = 0; i < 4; ++i) {
        const rg_KorvelAnNiu1& tab = *strip_->GetTab(i);
        EXPECT_EQ(tab.Images[0].GetWidth(), strip_->IconSize) << i;
        EXPECT_EQ(tab.TransparentColor, 0);
        EXPECT_EQ(tab.HoverBrightness, 0);
    }
    EXPECT_EQ(Places()[1].width, plain + 5 + strip_->IconSize);
    // A font without text keeps the font and measures the icon size again.
    const int32_t size = strip_->IconSize;
    strip_->SetTabFont(u"", false, false);
    EXPECT_EQ(strip_->FontText, u"微软雅黑, 13, 0, 0, 0, 0, 0");
    EXPECT_EQ(strip_->IconSize, size);
    strip_->SetTabFont(u"微软雅黑, 20, 0, 0, 0, 0, 0", false, false);
    EXPECT_EQ(strip_->FontSize, 20);
    EXPECT_GT(strip_->IconSize, size);
    EXPECT_EQ(strip_->GetTab(2)->Images[0].GetWidth(), strip_->IconSize);

    // Icons given before the window exists are rendered when it is made.
    strip_ = std::make_unique<rg_KorvelXuanZeGa3>();
    // An icon set before creation is rendered at creation for its tab only. With ReuseFirstIcon, a
    // tab with no icon of its own shares tab 0's image handle.
    strip_->SetTabIcon(518, 1);
    Create(u"a|b|c", 400);
    EXPECT_TRUE(strip_->GetTab(0)->Images[0].IsEmpty());
    EXPECT_EQ(strip_->GetTab(1)->Images[0].GetWidth(), strip_->IconSize);
    EXPECT_TRUE(strip_->GetTab(2)->Images[0].IsEmpty());
    strip_->ReuseFirstIcon = 1;
    strip_->SetTabIcon(517, 0);
    EXPECT_EQ(strip_->GetTab(2)->Images[0].GetHandle(), strip_->GetTab(0)->Images[0].GetHandle());
}

// Pages map tab indexes to layouts; only the current tab's page gets a window at first.
// FixedHeight keeps the 300 set here, and the frame makes the page 398 wide and 252 high, starting
// below the bottom line at 45.
TEST_F(TabStripTest, WithAFixedHeightTheCurrentTabsPageFillsTheFramedArea)
{
    rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi first;
    rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi second;
    strip_->Pages[0] = &first;
    strip_->Pages[2] = &second;
    strip_->FixedHeight = 1;
    strip_->FrameVisible = 1;
    Create(u"abcd|abcd|abcd", 400);
    strip_->SetHeight(300);
    Pump();
    EXPECT_EQ(strip_->GetHeight(), 300);
    ASSERT_TRUE(first.HasWindow());
    EXPECT_FALSE(second.HasWindow());
    // Below the tabs, inside the one-pixel frame.
    EXPECT_EQ(first.GetLeft(), 1);
    EXPECT_EQ(first.GetTop(), 46);
    EXPECT_EQ(first.GetWidth(), 398);
    EXPECT_EQ(first.GetHeight(), 300 - 2 - 1 - 45);
    EXPECT_TRUE(strip_->FrameBottom.IsVisible());
    EXPECT_EQ(strip_->FrameBottom.GetTop(), 299);
    EXPECT_EQ(strip_->FrameRight.GetLeft(), 399);
    EXPECT_EQ(strip_->FrameLeft.GetTop(), 45);

    recorder_.log.clear();
    Click(2);
    // The second page gets its window only on its first selection, as a child of the strip. The
    // page event is logged before selected and clicked.
    ASSERT_TRUE(second.HasWindow());
    EXPECT_EQ(plat::GetParent(second.GetWindow()), strip_->GetWindow());
    EXPECT_TRUE(second.IsVisible());
    EXPECT_FALSE(first.IsVisible());
    Click(0);
    EXPECT_TRUE(first.IsVisible());
    EXPECT_FALSE(second.IsVisible());
    EXPECT_EQ(recorder_.log, (std::vector<std::string>{"page:2", "selected:2", "clicked:2", "page:0", "selected:0",
                                                       "clicked:0"}));
    // Reset here so the strip is destroyed while the pages it points to still exist; they are
    // locals destroyed before TearDown.
    strip_.reset();
}

// The pages are the owner's controls, shown in the window of the strip that holds them: a copy
// of the strip, or a strip assigned from it, neither takes them in nor moves them.
TEST_F(TabStripTest, CopiesLeaveThePagesToTheStripThatHoldsThem)
{
    rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi first;
    rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi second;
    strip_->Pages[0] = &first;
    strip_->Pages[1] = &second;
    strip_->FixedHeight = 1;
    Create(u"abcd|abcd", 400);
    strip_->SetHeight(300);
    Pump();
    ASSERT_TRUE(first.HasWindow());
    // The page's place before copying, so the test can show that neither copy moves it.
    const plat::RECT placed{first.GetLeft(), first.GetTop(), first.GetWidth(), first.GetHeight()};

    // The copy is made from the shown strip and created later in a window of its own.
    rg_KorvelXuanZeGa3 copy(*strip_);
    rg_KorvelXuanZeGa3 assigned;
    assigned.FixedHeight = 1;
    assigned.TabsText = CWString(u"x|y");
    ASSERT_TRUE(assigned.CreateIn(*form_, 0, 320, 300, 200));
    Pump();
    EXPECT_EQ(assigned.Assign(*strip_), 1);
    ASSERT_TRUE(copy.CreateIn(*form_, 0, 320, 400, 300));
    Pump();
    for (rg_KorvelXuanZeGa3* other : {&copy, &assigned}) {
        EXPECT_EQ(other->CurrentPage, nullptr);
        EXPECT_TRUE(other->PageList.empty());
        plat::SimulateClick(other->GetTab(1)->Face.GetWindow(), 10, 10);
        Pump();
        EXPECT_EQ(other->GetCurrentTab(), 1);
    }
    EXPECT_FALSE(second.HasWindow());
    EXPECT_EQ(plat::GetParent(first.GetWindow()), strip_->GetWindow());
    EXPECT_TRUE(first.IsVisible());
    EXPECT_EQ((plat::RECT{first.GetLeft(), first.GetTop(), first.GetWidth(), first.GetHeight()}), placed);
    // Reset before the local pages are destroyed, for the same reason as above.
    strip_.reset();
}

// Rebuilds the strip's tabs from inside one of its events.
class Rebuilder : public CTesObject, public CTesEventReceiver {
public:
    // Unbinds on destruction, because each rebuilder is a loop local that can go before the strip
    // it was bound to.
    ~Rebuilder() override { UnbindEvents(); }
    // Replaces the four tabs with five from inside the event and records the index it was given.
    // It returns answer as the handler's reply, which decides the current tab when AutoSelect is
    // off.
    int32_t Rebuild(CTesObject* source, int32_t index)
    {
        static_cast<rg_KorvelXuanZeGa3*>(source)->SetTabsText(u"一|二|三|四|五");
        indexes.push_back(index);
        return answer;
    }
    int32_t answer = 0;
    std::vector<int32_t> indexes;
};

TEST_F(TabStripTest, AHandlerMayRebuildTheTabsInsideTheirClick)
{
    struct Case {
        int32_t autoSelect;
        bool inSelected;  // else in TabClicked
        int32_t answer;
        int32_t current;  // after the click
    };
    // With AutoSelect on, tab 1 becomes current even though the tabs were rebuilt during its
    // event. With it off, the current tab stays 0 for both answers.
    const Case cases[] = {{1, true, 0, 1}, {1, false, 0, 1}, {0, false, 1, 0}, {0, false, 0, 0}};
    for (const Case& c : cases) {
        strip_ = std::make_unique<rg_KorvelXuanZeGa3>();
        strip_->AutoSelect = c.autoSelect;
        Rebuilder rebuilder;
        rebuilder.answer = c.answer;
        (c.inSelected ? strip_->TabSelected : strip_->TabClicked).Bind<&Rebuilder::Rebuild>(rebuilder);
        Create(kFourTabs, 400);
        Click(1);
        Pump();
        const std::string label = std::to_string(c.autoSelect) + (c.inSelected ? " selected" : " clicked");
        EXPECT_EQ(rebuilder.indexes, (std::vector<int32_t>{1})) << label;
        ASSERT_EQ(strip_->GetTabCount(), 5) << label;
        EXPECT_EQ(strip_->GetTabText(4), u"五");
        EXPECT_EQ(strip_->GetCurrentTab(), c.current) << label;
        EXPECT_EQ(strip_->ClickedTab, -1);
        std::vector<int> pressed(5, 0);
        // The expected pressed flags: 1 only at the tab that should be current.
        pressed[static_cast<size_t>(c.current)] = 1;
        EXPECT_EQ(Checked(), pressed) << label;
        // Unbinding stops the rebuild from running again, so the click on tab 4 shows that the
        // rebuilt tabs answer clicks themselves.
        strip_->TabSelected.Unbind();
        strip_->TabClicked.Unbind();
        Click(4);
        EXPECT_EQ(strip_->GetCurrentTab(), 4) << label;
    }
}

}  // namespace
