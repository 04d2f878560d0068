// Scaling, text measurement with its cache, and window queries, on real windows of the offscreen
// platform.
#include <gtest/gtest.h>

#include <climits>

#include "base/application.h"
#include "base/text_array.h"
#include "base/ui_fixture.h"
#include "base/value_arrays.h"
#include "base/win_control.h"
#include "drawing/dpi_scale.h"
#include "drawing/text_measure.h"
#include "drawing/window_queries.h"
#include "platform/window/styles.h"
#include "platform/window/window.h"

using namespace rg_Korvel_MingLingJi;

namespace {

// Every test reads the scale afresh and leaves it to the screen's again.
class ScaleGuard {
public:
    // The scale is read once and then kept, so the cached value is reset after the factor is set;
    // without that, the next DpiScale() call would still return the factor of an earlier test.
    explicit ScaleGuard(double factor)
    {
        SetTesUiScaleFactorForTesting(factor);
        ResetDpiScaleForTesting();
    }
    // Runs on every exit from the test body, including an ASSERT that returns early, so a factor
    // never carries over into the next test.
    ~ScaleGuard()
    {
        SetTesUiScaleFactorForTesting(0);
        ResetDpiScaleForTesting();
    }
};

TEST(DpiScale, ScaledAndUnscaledValuesTruncateTowardZero)
{
    struct Case {
        double factor;
        int32_t pixels, scaled, unscaled;
    };
    const Case cases[] = {
        {1.5, 3, 4, 2},       {1.5, -3, -4, -2},   {1.5, 10, 15, 6},   {1.5, 0, 0, 0},
        {1.25, 16, 20, 12},   {2.0, 7, 14, 3},     {1.0, 17, 17, 17},
        {0.5, 10, 10, 10},    // a factor below 1 counts as 1
        {1.5, INT_MAX, INT_MAX, 1431655764}, {1.5, INT_MIN, INT_MIN, -1431655765},
    };
    for (const Case& c : cases) {
        // Each case gets its own guard, so the cached scale is also reset between the cases of
        // this one test.
        ScaleGuard scale(c.factor);
        EXPECT_EQ(ScaleForDpi(c.pixels), c.scaled) << c.factor << " " << c.pixels;
        EXPECT_EQ(UnscaleForDpi(c.pixels), c.unscaled) << c.factor << " " << c.pixels;
    }
}

TEST(DpiScale, ReadOnceAndKeptForTheRun)
{
    ScaleGuard scale(1.5);
    EXPECT_EQ(DpiScale(), 1.5);
    // No reset follows this call, so the kept 1.5 stays in force; ScaleForDpi(2) returning 3 = 2 ×
    // 1.5 shows that scaling uses the kept value too.
    SetTesUiScaleFactorForTesting(2.0);
    EXPECT_EQ(DpiScale(), 1.5);
    EXPECT_EQ(ScaleForDpi(2), 3);
}

TEST(TextEstimate, CountsAnsiBytesTimesFontSizeAndScale)
{
    struct Case {
        double scale;
        std::u16string_view text;
        int32_t fontSize;
        double factor;
        int32_t expected;
    };
    // Each case works out as bytes × (fontSize + 3.5) × factor × scale, truncated: the 1.5 case is
    // 87 × 1.5 = 130.5, which gives 130, and "ab" at size 9 is 2 × 12.5 × 1 = 25.
    const Case cases[] = {
        {1.0, u"0123456789", 11, 0.6, 87},  // 10 × 11 × 0.6 + 0.6 × 3.5 × 10
        {1.0, u"中文", 11, 0.6, 34},         // two bytes a Chinese character: 4 × 14.5 × 0.6
        {1.5, u"0123456789", 11, 0.6, 130},
        {1.0, u"", 11, 0.6, 0},
        {1.0, u"ab", 9, 1.0, 25},
    };
    for (const Case& c : cases) {
        ScaleGuard scale(c.scale);
        EXPECT_EQ(EstimateTextWidth(c.text, c.fontSize, c.factor), c.expected);
    }
}

class TextMeasure : public uitest::UiFixture {
protected:
    // The cache is cleared before anything is measured, because sizes are kept by text and font
    // text across tests and could otherwise come from an earlier test's window.
    void SetUp() override
    {
        UiFixture::SetUp();
        ClearTextMeasureCacheForTesting();
        ASSERT_TRUE(label_.CreateIn(*form_, 10, 10, 200, 30));
        label_.SetFont(kDefaultMeasureFont);
    }
    void TearDown() override
    {
        ClearTextMeasureCacheForTesting();
        UiFixture::TearDown();
    }

    CTesWinControl label_;
};

TEST_F(TextMeasure, EmptyFontTextBecomesTheDefaultForTheWidthOnly)
{
    CWString font;
    // A writable empty font text is filled in with the default by the width measure, but the
    // height measure takes a const one and leaves it empty. The uncached measure reads the label's
    // own font, which is the default here, so it gives the same width.
    const int32_t width = MeasureTextWidth(label_, u"访问日志 Access", font);
    EXPECT_GT(width, 0);
    EXPECT_EQ(font.View(), kDefaultMeasureFont);

    const CWString none;
    EXPECT_GT(MeasureTextHeight(label_, u"访问日志 Access", none), 0);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(MeasureTextWidthOrEstimate(label_, u"访问日志 Access", 11), width);
}

TEST_F(TextMeasure, CachedSizesOutliveAFontChangeUnderTheSameFontText)
{
    CWString font(kDefaultMeasureFont);
    const int32_t width = MeasureTextWidth(label_, u"状态码 404", font);
    const int32_t height = MeasureTextHeight(label_, u"状态码 404", font);

    // Cached sizes are keyed by the text and the font text, not by the window's current font, so
    // after this change the old font text still returns the sizes measured with the old font.
    label_.SetFont(u"微软雅黑, 30, 0, 0, 0, 0, 0");
    EXPECT_EQ(MeasureTextWidth(label_, u"状态码 404", font), width);
    EXPECT_EQ(MeasureTextHeight(label_, u"状态码 404", font), height);
    // The uncached measure and another font text see the window's new font.
    EXPECT_GT(MeasureTextWidthOrEstimate(label_, u"状态码 404", 30), width);
    CWString large(u"微软雅黑, 30, 0, 0, 0, 0, 0");
    EXPECT_GT(MeasureTextWidth(label_, u"状态码 404", large), width);
    EXPECT_GT(MeasureTextHeight(label_, u"状态码 404", large), height);
    // The height measured with the width is served from the cache too.
    label_.SetFont(u"微软雅黑, 8, 0, 0, 0, 0, 0");
    EXPECT_GT(MeasureTextHeight(label_, u"状态码 404", large), height);
}

TEST_F(TextMeasure, ComponentWithoutWindowMeasuresZeroAndThatIsCached)
{
    CTesWinControl detached;
    CWString font(u"无窗口, 11, 0, 0, 0, 0, 0");
    // A control without a window measures 0, and that 0 is cached under the text and font text. So
    // the label, a real window, also gets 0 further on for the same font text, and the uncached
    // measure returns 0 rather than an estimate.
    EXPECT_EQ(MeasureTextWidth(detached, u"abc", font), 0);
    EXPECT_EQ(MeasureTextHeight(detached, u"abc", font), 0);
    EXPECT_EQ(MeasureTextWidth(label_, u"abc", font), 0);
    EXPECT_EQ(MeasureTextWidthOrEstimate(detached, u"abc", 11), 0);
}

TEST_F(TextMeasure, LinesSplitAtEachReturnAndNewline)
{
    CWString font;
    rg_tessur_base::rg_WenBenShuZuLei lines;
    rg_tessur_base::rg_ZhengShuShuZuLei widths;
    rg_tessur_base::rg_ZhengShuShuZuLei heights;
    widths.Append(-1);  // neither array is emptied first
    int32_t total = 5;
    // The text splits at each CR and at each LF, so "a\r\nbbbb" gives "a", an empty line and
    // "bbbb". Results are appended after what the arrays already hold: the lone -1 pushes the
    // widths to indexes 1 to 3, the empty line measures 0, and total grows from 5 by the three
    // heights.
    const int32_t widest = MeasureTextLines(label_, font, lines, widths, heights, total, u"a\r\nbbbb");
    ASSERT_EQ(lines.GetCount(), 3);
    EXPECT_EQ(lines.GetView(1), u"");
    ASSERT_EQ(widths.GetCount(), 4);
    ASSERT_EQ(heights.GetCount(), 3);
    EXPECT_EQ(widths.Get(2), 0);
    EXPECT_EQ(widest, widths.Get(3));
    EXPECT_GT(widths.Get(3), widths.Get(1));
    EXPECT_EQ(total, 5 + heights.Get(0) + heights.Get(1) + heights.Get(2));

    // An empty text measures the lines already there.
    rg_tessur_base::rg_WenBenShuZuLei given;
    given.AppendTexts({u"一", u"一二三"});
    rg_tessur_base::rg_ZhengShuShuZuLei w2, h2;
    int32_t total2 = 0;
    // With an empty text, the lines already in the array are measured and left unchanged; the
    // widest is the three-character line.
    const int32_t widest2 = MeasureTextLines(label_, font, given, w2, h2, total2, u"");
    EXPECT_EQ(given.GetCount(), 2);
    ASSERT_EQ(w2.GetCount(), 2);
    EXPECT_EQ(widest2, w2.Get(1));

    rg_tessur_base::rg_WenBenShuZuLei none;
    int32_t total3 = 0;
    // With no lines and no text, the widest is 0 and the total stays at its starting value.
    EXPECT_EQ(MeasureTextLines(label_, font, none, w2, h2, total3, u""), 0);
    EXPECT_EQ(total3, 0);
}

TEST_F(TextMeasure, LineHeightSampleMixesChineseAndLatin)
{
    const CWString& sample = LineHeightSampleText();
    bool chinese = false, upper = false, lower = false;
    for (char16_t unit : sample.View()) {
        // 0x4E00 to 0x9FFF is the CJK Unified Ideographs block, so the sample must hold at least
        // one such character, one capital letter and one small Latin letter.
        chinese |= unit >= 0x4E00 && unit <= 0x9FFF;
        upper |= unit >= u'A' && unit <= u'Z';
        lower |= unit >= u'a' && unit <= u'z';
    }
    EXPECT_TRUE(chinese && upper && lower);
    CWString font;
    EXPECT_GE(MeasureTextHeight(label_, sample, font), MeasureTextHeight(label_, u"a", font));
}

TEST_F(TextMeasure, LongTextsAreEstimatedNotMeasured)
{
    // Scale 1 keeps the estimate independent of the screen. 5001 units are past the limit and
    // return the estimate; 5000 units are still measured, and that measure differs from 5000 ×
    // 14.5 × 0.6 = 43500.
    ScaleGuard scale(1.0);
    const std::u16string longText(5001, u'中');
    EXPECT_EQ(MeasureTextWidthOrEstimate(label_, longText, 11), EstimateTextWidth(longText, 11, 0.6));
    const std::u16string limit(5000, u'a');
    EXPECT_NE(MeasureTextWidthOrEstimate(label_, limit, 11), EstimateTextWidth(limit, 11, 0.6));
}

class WindowQueries : public uitest::UiFixture {};

TEST_F(WindowQueries, ChildRectanglesRelativeToTheParentOfTheSameKind)
{
    // A borderless container inside the form holds a child with a one-pixel border, so the child's
    // window and client rectangles differ by the border.
    CTesWinControl box;
    ASSERT_TRUE(box.CreateIn(*form_, 5, 6, 200, 150));
    plat::HWND child = plat::CreateWindowEx(0, kTesContainerClass, u"子窗口", plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_BORDER,
                                            10, 20, 50, 40, box.GetWindow(), 0, nullptr);
    ASSERT_NE(child, nullptr);
    Pump();

    struct Case {
        int windowArea;
        int32_t left, top, right, bottom;
    };
    // windowArea 1 asks for the window rectangle, 10,20 to 60,60 for a 50 × 40 child placed at
    // (10, 20); 0 asks for the client rectangle, one border pixel in on every side. A last
    // argument of 1 makes the result relative to the parent's rectangle of the same kind, and 0
    // gives screen coordinates.
    for (const Case& c : {Case{1, 10, 20, 60, 60}, Case{0, 11, 21, 59, 59}}) {
        const auto relative = GetWindowRectangle(child, c.windowArea, 1);
        EXPECT_EQ(relative.Left, c.left) << c.windowArea;
        EXPECT_EQ(relative.Top, c.top) << c.windowArea;
        EXPECT_EQ(relative.Right, c.right) << c.windowArea;
        EXPECT_EQ(relative.Bottom, c.bottom) << c.windowArea;

        const auto onScreen = GetWindowRectangle(child, c.windowArea, 0);
        const auto parent = GetWindowRectangle(box.GetWindow(), c.windowArea, 0);
        EXPECT_EQ(onScreen.Left - parent.Left, c.left);
        EXPECT_EQ(onScreen.Bottom - parent.Top, c.bottom);
    }
    EXPECT_EQ(GetWindowTextOf(child).View(), u"子窗口");
    plat::DestroyWindow(child);

    // After DestroyWindow the stale handle gives an empty rectangle and an empty text instead of
    // an error.
    const auto gone = GetWindowRectangle(child, 1, 1);
    EXPECT_TRUE(gone.Equals(rg_tessur_base::rg_JuXingLei()));
    EXPECT_TRUE(GetWindowTextOf(child).IsEmpty());
}

}  // namespace
