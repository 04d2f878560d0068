#include "controls/pie_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "base/stream.h"
#include "base/ui_fixture.h"
#include "drawing/color_helpers.h"
#include "drawing/dpi_scale.h"
#include "platform/gdi_canvas.h"
#include "platform/gdiplus/startup.h"
#include "platform/system/clock.h"
#include "platform/window/paint.h"
#include "support/test_input.h"

namespace {

using rg_Korvel_MingLingJi::rg_KorvelBingXingTuLei;
using rg_Korvel_MingLingJi::rg_KorvelZuoBiao;
using rg_tessur_base::rg_WenBenShuZuLei;
using rg_tessur_base::rg_ZhengShuShuZuLei;
using testgdi::Canvas;

constexpr uint32_t kPalette[] = {0x5470C6, 0x91CC75, 0xFAC858, 0xEE6666, 0x73C0DE,
                                 0x3BA272, 0xFC8452, 0x9A60B4, 0xEA7CCC};

// Palette entry i as the screen shows it (COLORREF), plain or highlighted.
plat::COLORREF SliceColor(size_t slice, bool highlighted = false)
{
    const uint32_t rgb = kPalette[slice % 9];
    const uint32_t colorref = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    return highlighted ? rg_Korvel_MingLingJi::ColorWithMidLightness(colorref, 1) : colorref;
}

// Writes down the paths of every drop.
class DropRecorder : public CTesObject, public CTesEventReceiver {
public:
    ~DropRecorder() override { UnbindEvents(); }
    int32_t OnFiles(CTesObject*, const rg_WenBenShuZuLei& paths)
    {
        for (int64_t i = 0; i < paths.GetCount(); ++i)
            dropped.emplace_back(paths.GetView(i));
        return 0;
    }
    std::vector<std::u16string> dropped;
};

// A chart of 300 x 220 on a shown form at scale 1, GDI+ started. With that size the ring's
// centre is (150, 110), its middle radius 86 and its width 39.
class PieChartTest : public uitest::UiFixture {
protected:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 220;
    static constexpr int kCx = 150;
    static constexpr int kCy = 110;
    static constexpr int kRadius = 86;
    static constexpr int kRingWidth = 39;

    void SetUp() override
    {
        UiFixture::SetUp();
        SetTesUiScaleFactorForTesting(1.0);
        rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
        plat::GdiplusStartupInput input;
        ASSERT_EQ(plat::GdiplusStartup(&token_, &input, nullptr), plat::Ok);
        chart_ = std::make_unique<rg_KorvelBingXingTuLei>();
        ASSERT_TRUE(chart_->CreateIn(*form_, 0, 0, kWidth, kHeight));
        Pump();
    }
    void TearDown() override
    {
        chart_.reset();
        plat::GdiplusShutdown(token_);
        UiFixture::TearDown();
        SetTesUiScaleFactorForTesting(0);
        rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
    }

    void Show(std::vector<int32_t> shares, std::u16string title = u"占比")
    {
        rg_ZhengShuShuZuLei values;
        for (int32_t share : shares)
            values.Append(share);
        rg_WenBenShuZuLei legend;
        rg_KorvelZuoBiao none = TesAbsent<rg_KorvelZuoBiao>();
        chart_->Draw(CWString(title), legend, values, none, -1);
    }
    static bool PumpUntil(const std::function<bool()>& done, uint32_t milliseconds = 5000)
    {
        const uint32_t start = plat::GetTickCount();
        while (!done()) {
            if (plat::GetTickCount() - start > milliseconds)
                return false;
            plat::ProcessPendingMessages();
            plat::Sleep(2);
        }
        Pump();
        return true;
    }
    void WaitForTheAnimation()
    {
        ASSERT_TRUE(PumpUntil([&] { return !chart_->IsAnimating(); }, 40000));
        PumpUntil([] { return false; }, 30);  // the end message and the last repaint
    }
    plat::HWND Panel() const { return chart_->ChartPanel.GetWindow(); }
    // Every pixel a chart's panel shows, row by row.
    static std::vector<plat::COLORREF> Picture(rg_KorvelBingXingTuLei& chart)
    {
        Canvas canvas(kWidth, kHeight, 0x123456);
        plat::PrintWindow(chart.ChartPanel.GetWindow(), canvas.dc());
        std::vector<plat::COLORREF> pixels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                pixels.push_back(canvas.At(x, y));
        }
        return pixels;
    }
    std::unique_ptr<Canvas> Shown() const
    {
        auto canvas = std::make_unique<Canvas>(kWidth, kHeight, 0x123456);
        plat::PrintWindow(Panel(), canvas->dc());
        return canvas;
    }
    // The colour on the ring's middle circle at an angle in degrees, clockwise from 3 o'clock.
    static plat::COLORREF OnRing(const Canvas& canvas, double degrees, int radius = kRadius)
    {
        const double a = degrees * std::numbers::pi / 180;
        return canvas.At(kCx + static_cast<int>(std::lround(radius * std::cos(a))),
                         kCy + static_cast<int>(std::lround(radius * std::sin(a))));
    }
    void MoveTo(int x, int y) { plat::SimulateMouse(Panel(), plat::MouseAction::Move, x, y, 0); }

    uintptr_t token_ = 0;
    std::unique_ptr<rg_KorvelBingXingTuLei> chart_;
};

TEST_F(PieChartTest, AtScaleOneAndAHalfTheRingKeepsItsShareOfTheHeight)
{
    // The client height carries the scale already: at 1.5 the same 220 pixels give the same
    // 39-pixel ring (radius 84 with the scaled margin), not a ring scaled once more that would
    // reach into the hole.
    chart_.reset();
    SetTesUiScaleFactorForTesting(1.5);
    rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
    chart_ = std::make_unique<rg_KorvelBingXingTuLei>();
    ASSERT_TRUE(chart_->CreateIn(*form_, 0, 0, kWidth, kHeight));
    Pump();
    Show({1});
    WaitForTheAnimation();
    const auto canvas = Shown();
    for (double degrees : {45.0, 90.0, 135.0}) {
        EXPECT_EQ(OnRing(*canvas, degrees, 55), 0xFFFFFFu) << degrees;  // the hole
        EXPECT_NE(OnRing(*canvas, degrees, 84), 0xFFFFFFu) << degrees;  // the ring
    }
}

TEST_F(PieChartTest, SlicesCoverTheirSharesOfTheRingInPaletteOrder)
{
    struct Case {
        std::vector<int32_t> shares;
        std::vector<std::pair<double, size_t>> samples;  // angle, slice
    };
    const Case cases[] = {
        {{1, 3}, {{10, 0}, {45, 0}, {80, 0}, {100, 1}, {180, 1}, {270, 1}, {350, 1}}},
        {{1}, {{0.5, 0}, {90, 0}, {180, 0}, {270, 0}, {359, 0}}},
        // Ten equal shares: slice 9 takes the first colour again.
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {{18, 0}, {54, 1}, {90, 2}, {198, 5}, {306, 8}, {342, 9}}},
        // A share of nothing has no arc between its neighbours.
        {{1, 0, 1}, {{90, 0}, {270, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shares.size());
        Show(c.shares);
        WaitForTheAnimation();
        EXPECT_EQ(chart_->GetHoveredSlice(), -1);
        auto shown = Shown();
        for (auto [angle, slice] : c.samples)
            EXPECT_EQ(OnRing(*shown, angle), SliceColor(slice)) << angle << " degrees";
        // The title row's box is black at the bottom left, the first legend box in slice 0's colour.
        EXPECT_EQ(shown->At(15 + 14, kHeight - 15 - 10), 0x000000u);
        EXPECT_EQ(shown->At(15 + 14, 15 + 10), SliceColor(0));
    }
}

// Each value without a legend text of its own gets the value in decimal, in the caller's legend
// and the stored one, so that redrawing it later (the mouse on the second legend box, a resize)
// finds a text for every row.
TEST_F(PieChartTest, ALegendIsCompletedWithTheValues)
{
    struct Case {
        const char* name;
        std::vector<std::u16string> legend;
        int32_t values;  // 1, 2, ... values
        std::vector<std::u16string> completed;  // the first three texts
    };
    const Case cases[] = {
        {"empty legend", {}, 2, {u"1", u"2"}},
        {"one text for twelve values", {u"甲"}, 12, {u"甲", u"2", u"3"}},
        {"a text for every value", {u"甲", u"乙"}, 2, {u"甲", u"乙"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rg_ZhengShuShuZuLei values;
        for (int32_t v = 1; v <= c.values; ++v)
            values.Append(v);
        rg_WenBenShuZuLei legend;
        for (const std::u16string& text : c.legend)
            legend.Append(text);
        rg_KorvelZuoBiao none = TesAbsent<rg_KorvelZuoBiao>();
        chart_->Draw(CWString(u"标题"), legend, values, none, -1);
        ASSERT_EQ(legend.GetCount(), c.values);
        ASSERT_EQ(chart_->GetData().Legend.GetCount(), c.values);
        for (size_t i = 0; i < c.completed.size(); ++i) {
            EXPECT_EQ(legend.GetView(static_cast<int64_t>(i)), c.completed[i]) << i;
            EXPECT_EQ(chart_->GetData().Legend.GetView(static_cast<int64_t>(i)), c.completed[i]) << i;
        }
        WaitForTheAnimation();
        MoveTo(20, 47);  // the second legend box
        EXPECT_EQ(chart_->GetHoveredSlice(), 1);
        chart_->Move(0, 0, kWidth + 40 * (&c - cases + 1), kHeight);  // drawn and animated again
        WaitForTheAnimation();
    }
}

TEST_F(PieChartTest, SharesWithoutATotalOrVeryManySlicesStayInsideTheWindow)
{
    // Nothing to divide: a grey ring and the legend, no slice to hover.
    Show({0, 0});
    WaitForTheAnimation();
    auto shown = Shown();
    EXPECT_EQ(OnRing(*shown, 45), 0xE6E6E6u);
    MoveTo(kCx + kRadius, kCy);
    EXPECT_EQ(chart_->GetHoveredSlice(), -1);

    // Sixty tiny shares: the legend rows that do not fit above the title row are left out, so
    // the title row stays clear.
    Show(std::vector<int32_t>(60, 1));
    WaitForTheAnimation();
    shown = Shown();
    const int titleTop = kHeight - 15 - 20;
    EXPECT_EQ(shown->At(15 + 14, titleTop + 10), 0x000000u);
    for (int y = titleTop - 7; y < titleTop; ++y)
        EXPECT_EQ(shown->At(15 + 14, y), 0xFFFFFFu) << y;
    EXPECT_EQ(OnRing(*shown, 0.6), SliceColor(0));
    EXPECT_EQ(OnRing(*shown, 359.4), SliceColor(59));
}

TEST_F(PieChartTest, TheMouseOnALegendBoxHighlightsItsSlice)
{
    Show({1, 1, 1, 1});
    WaitForTheAnimation();
    MoveTo(15 + 14, 15 + 27 * 2 + 10);
    EXPECT_EQ(chart_->GetHoveredSlice(), 2);
    auto shown = Shown();
    EXPECT_EQ(OnRing(*shown, 225), SliceColor(2, true));
    EXPECT_EQ(OnRing(*shown, 45), SliceColor(0));
    // The highlighted arc is 10 pixels wider: 5 beyond the others on the outside.
    const int outside = kRadius + kRingWidth / 2 + 3;
    EXPECT_EQ(OnRing(*shown, 225, outside), SliceColor(2, true));
    EXPECT_EQ(OnRing(*shown, 45, outside), 0xFFFFFFu);
    // Its legend box grows by 2 pixels on every side (29 x 20 inside a white border of 2).
    const int lifted = shown->Count(SliceColor(2, true), plat::RECT{8, 15 + 27 * 2 - 6, 50, 15 + 27 * 2 + 26});
    const int plain = shown->Count(SliceColor(1), plat::RECT{8, 15 + 27 - 6, 50, 15 + 27 + 26});
    EXPECT_GT(plain, 400);
    EXPECT_GT(lifted, plain + 150);
}

TEST_F(PieChartTest, ATooltipOfTheSliceFollowsTheMouseAndFlipsAtTheEdges)
{
    Show({1, 3}, u"占比");
    WaitForTheAnimation();
    struct Case {
        int x, y;           // on slice 1
        bool right, below;  // where the tooltip should lie
    };
    const Case cases[] = {
        {kCx - kRadius, kCy, true, true},    // room on both sides
        {kCx - 30, kCy + 80, true, false},   // near the bottom: above the mouse
        {kCx + 80, kCy - 30, false, true},   // near the right edge: left of the mouse
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        MoveTo(c.x, c.y);  // highlights the slice (or keeps it)
        MoveTo(c.x, c.y + 1);  // the same slice: the tooltip
        EXPECT_EQ(chart_->GetHoveredSlice(), 1);
        auto shown = Shown();
        // The dot in front of the slice's name is the plain palette colour.
        const plat::RECT area{c.right ? c.x : 0, c.below ? c.y : 0, c.right ? kWidth : c.x, c.below ? kHeight : c.y};
        EXPECT_GT(shown->Count(SliceColor(1), area), 150);
        // The name and the value in black and grey.
        EXPECT_GT(shown->Count(0x000000, area), 20);
    }
    MoveTo(kCx, kCy);
    EXPECT_EQ(chart_->GetHoveredSlice(), -1);
}

// A shown chart assigned from another draws the data it took at its own size: once the
// animation has ended it shows what a new chart of its size with that data shows, and a tooltip
// goes over its own picture, not over one kept from the other's window.
TEST_F(PieChartTest, AShownChartAssignedToDrawsTheDataAtItsOwnSize)
{
    auto draw = [](rg_KorvelBingXingTuLei& chart, std::vector<int32_t> shares) {
        rg_ZhengShuShuZuLei values;
        for (int32_t share : shares)
            values.Append(share);
        rg_WenBenShuZuLei legend;
        rg_KorvelZuoBiao none = TesAbsent<rg_KorvelZuoBiao>();
        chart.Draw(CWString(u"来源"), legend, values, none, -1);
    };
    auto hover = [](rg_KorvelBingXingTuLei& chart, int x, int y) {
        plat::SimulateMouse(chart.ChartPanel.GetWindow(), plat::MouseAction::Move, x, y, 0);
        plat::SimulateMouse(chart.ChartPanel.GetWindow(), plat::MouseAction::Move, x, y + 1, 0);
    };
    for (bool otherShown : {false, true}) {
        SCOPED_TRACE(otherShown);
        chart_ = std::make_unique<rg_KorvelBingXingTuLei>();
        ASSERT_TRUE(chart_->CreateIn(*form_, 0, 0, kWidth, kHeight));
        Pump();
        Show({1, 3});
        WaitForTheAnimation();

        rg_KorvelBingXingTuLei other;
        if (otherShown) {
            ASSERT_TRUE(other.CreateIn(*form_, 0, 0, 150, 100));
            Pump();
        }
        draw(other, {2, 1, 1});
        if (otherShown) {
            ASSERT_TRUE(PumpUntil([&] { return !other.IsAnimating(); }, 40000));
            hover(other, 40, 50);
        }
        ASSERT_EQ(chart_->Assign(other), 1);
        WaitForTheAnimation();

        rg_KorvelBingXingTuLei fresh;
        ASSERT_TRUE(fresh.CreateIn(*form_, 0, 0, kWidth, kHeight));
        Pump();
        draw(fresh, {2, 1, 1});
        ASSERT_TRUE(PumpUntil([&] { return !fresh.IsAnimating(); }, 40000));
        PumpUntil([] { return false; }, 30);
        EXPECT_TRUE(Picture(*chart_) == Picture(fresh)) << "the chart differs from a new one";
        // Lower left of the ring. The charts skip a tooltip at the point of the last one drawn:
        // a point elsewhere in between lets each draw its own.
        const int x = kCx - 70;
        const int y = kCy + 50;
        hover(fresh, x + 10, y + 10);
        hover(*chart_, x, y);
        const int32_t hovered = chart_->GetHoveredSlice();
        const std::vector<plat::COLORREF> withTooltip = Picture(*chart_);
        hover(*chart_, x + 10, y + 10);
        hover(fresh, x, y);
        EXPECT_GE(hovered, 0);
        EXPECT_EQ(hovered, fresh.GetHoveredSlice());
        EXPECT_TRUE(withTooltip == Picture(fresh)) << "the tooltip's picture differs from a new chart's";
    }
}

// Assigned a chart without data while its own animation runs, a chart ends up blank as a new
// one is, not with the last frame of the data it had.
TEST_F(PieChartTest, AChartAssignedNoDataWhileItAnimatesEndsBlank)
{
    Show({1, 3, 2, 5});
    ASSERT_TRUE(chart_->IsAnimating());
    const rg_KorvelBingXingTuLei empty;
    ASSERT_EQ(chart_->Assign(empty), 1);
    WaitForTheAnimation();
    PumpUntil([] { return false; }, 30);

    rg_KorvelBingXingTuLei fresh;
    ASSERT_TRUE(fresh.CreateIn(*form_, 0, 0, kWidth, kHeight));
    Pump();
    EXPECT_TRUE(Picture(*chart_) == Picture(fresh)) << "the old data stays on show";
}

// The tooltip's text is drawn at one size at every UI scale: the dot in front of the slice's
// name, as high as a line of that text, covers as much at scale 2 as at scale 1.
TEST_F(PieChartTest, TheTooltipTextKeepsItsSizeAtEveryScale)
{
    auto tooltipDotPixels = [&](double scale, int nudge) {
        chart_.reset();
        SetTesUiScaleFactorForTesting(scale);
        rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
        chart_ = std::make_unique<rg_KorvelBingXingTuLei>();
        EXPECT_TRUE(chart_->CreateIn(*form_, 0, 0, kWidth, kHeight));
        Pump();
        Show({1, 3});
        WaitForTheAnimation();
        // The top of the ring is slice 1; a second point on it draws the tooltip.
        const int top = kCy - kRadius;
        MoveTo(kCx, top);
        MoveTo(kCx, top + nudge);  // another point than any tooltip before
        EXPECT_EQ(chart_->GetHoveredSlice(), 1);
        // Only the tooltip's dot and outline have slice 1's plain colour: the slice and its
        // legend box are lit.
        return Shown()->Count(SliceColor(1), plat::RECT{0, 0, kWidth, kHeight});
    };
    const int atOne = tooltipDotPixels(1.0, 1);
    const int atTwo = tooltipDotPixels(2.0, 2);
    EXPECT_GT(atOne, 150);
    // A text twice as high would give a dot of four times the area.
    EXPECT_LT(atTwo, atOne * 3 / 2);
}

TEST_F(PieChartTest, DestroyingTheChartOrItsWindowStopsTheAnimation)
{
    for (bool windowFirst : {false, true}) {
        SCOPED_TRACE(windowFirst);
        if (!chart_) {
            chart_ = std::make_unique<rg_KorvelBingXingTuLei>();
            ASSERT_TRUE(chart_->CreateIn(*form_, 0, 0, kWidth, kHeight));
        }
        Show(std::vector<int32_t>(40, 1));  // two seconds of animation
        ASSERT_TRUE(chart_->IsAnimating());
        PumpUntil([] { return false; }, 120);
        const uint32_t start = plat::GetTickCount();
        if (windowFirst) {
            chart_->DestroyWindow();
            EXPECT_FALSE(chart_->IsAnimating());
        }
        chart_.reset();
        // Stopped within the frame in progress, long before the animation's two seconds.
        EXPECT_LT(plat::GetTickCount() - start, 1500u);
        Pump();
    }
}

TEST_F(PieChartTest, ClosingTheFormStopsTheAnimation)
{
    Show(std::vector<int32_t>(40, 1));
    PumpUntil([] { return false; }, 80);
    form_.reset();
    EXPECT_FALSE(chart_->IsAnimating());
    chart_.reset();
}

TEST_F(PieChartTest, DataGivenDuringTheAnimationIsShownAtItsEnd)
{
    Show({1, 3});
    ASSERT_TRUE(chart_->IsAnimating());
    Show({3, 1}, u"新的");
    EXPECT_EQ(chart_->GetData().Title.View(), u"新的");
    // The first animation ends, the new data is drawn and animated in its turn, and then rests.
    const auto newDataAtRest = [&] {
        if (chart_->IsAnimating())
            return false;
        auto shown = Shown();
        return OnRing(*shown, 180) == SliceColor(0) && OnRing(*shown, 300) == SliceColor(1);
    };
    EXPECT_TRUE(PumpUntil(newDataAtRest, 30000));
}

TEST_F(PieChartTest, MouseMovesDuringTheAnimationDrawNothing)
{
    Show({1, 3});
    MoveTo(15 + 14, 15 + 10);  // legend box 0
    EXPECT_EQ(chart_->GetHoveredSlice(), -1);
    WaitForTheAnimation();
    EXPECT_EQ(chart_->GetHoveredSlice(), -1);
    MoveTo(15 + 14, 15 + 10);
    EXPECT_EQ(chart_->GetHoveredSlice(), 0);
}

TEST_F(PieChartTest, FilesDroppedOnTheChartRaiseItsEvent)
{
    DropRecorder recorder;
    chart_->EventFilesDropped.Bind<&DropRecorder::OnFiles>(recorder);
    ASSERT_TRUE(plat::SimulateFileDrop(Panel(), 20, 30, {u"/tmp/访问.log", u"/tmp/b.log"}));
    EXPECT_EQ(recorder.dropped, (std::vector<std::u16string>{u"/tmp/访问.log", u"/tmp/b.log"}));
}

}  // namespace

namespace {

TEST(PieChartStream, SavedDataComesBackAndAShortStreamFails)
{
    rg_KorvelBingXingTuLei chart;
    rg_ZhengShuShuZuLei values;
    values.AppendValues(2, 5, 9);
    rg_WenBenShuZuLei legend{u"甲", u"乙", u"丙"};
    chart.LayoutMode = rg_KorvelBingXingTuLei::kRingRight;
    rg_KorvelZuoBiao none = TesAbsent<rg_KorvelZuoBiao>();
    chart.Draw(CWString(u"标题"), legend, values, none, -1);  // no window: stored, nothing shown

    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        ASSERT_TRUE(chart.Save(out));
    }
    rg_KorvelBingXingTuLei loaded;
    {
        MemorySource source(bytes.GetData(), bytes.GetSize());
        InStream in(source);
        ASSERT_TRUE(loaded.Load(in));
    }
    EXPECT_EQ(loaded.GetData().Title.View(), u"标题");
    EXPECT_TRUE(loaded.GetData().Legend.Equals(legend));
    EXPECT_TRUE(loaded.GetData().Values.Equals(values));
    EXPECT_EQ(loaded.LayoutMode, rg_KorvelBingXingTuLei::kRingRight);
    EXPECT_FALSE(loaded.IsAnimating());

    rg_KorvelBingXingTuLei copy(loaded);
    EXPECT_TRUE(copy.GetData().Values.Equals(values));
    EXPECT_EQ(copy.LayoutMode, rg_KorvelBingXingTuLei::kRingRight);

    MemorySource shortSource(bytes.GetData(), bytes.GetSize() - 3);
    InStream shortStream(shortSource);
    rg_KorvelBingXingTuLei broken;
    EXPECT_FALSE(broken.Load(shortStream));
    EXPECT_EQ(shortStream.GetStatus(), kStreamShortRead);
    EXPECT_EQ(broken.GetData().Values.GetCount(), 0);
}

}  // namespace
