/*
 * Checks FitTextWithEllipsis on a real control against widths from MeasureTextWidthOrEstimate in
 * the same 11-point font. Text that is too wide is cut to its longest prefix no wider than the
 * maximum width less the ellipsis width, then ".." is appended, with result 1. Text that fits
 * comes back whole with 0, and with no room for the ellipsis the text is emptied with 0. An
 * ellipsis width of 0 stands for the measured width of "..". SetUp fixes the UI scale at 1.0 and
 * resets the DPI scale; TearDown sets the scale back to 0 and resets the DPI scale again.
 */
#include "drawing/text_fitting.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/application.h"
#include "base/ui_fixture.h"
#include "base/win_control.h"
#include "drawing/dpi_scale.h"
#include "drawing/text_measure.h"

using namespace rg_Korvel_MingLingJi;

namespace {

class TextFitting : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        SetTesUiScaleFactorForTesting(1.0);
        ResetDpiScaleForTesting();
        ASSERT_TRUE(label_.CreateIn(*form_, 10, 10, 200, 30));
        label_.SetFont(kDefaultMeasureFont);
    }
    void TearDown() override
    {
        SetTesUiScaleFactorForTesting(0);
        ResetDpiScaleForTesting();
        UiFixture::TearDown();
    }
    int32_t Width(std::u16string_view text) { return MeasureTextWidthOrEstimate(label_, text, 11); }

    // The shortened text is the longest prefix no wider than the room left for the ellipsis.
    void ExpectLongestPrefix(std::u16string_view original, const CWString& fitted, int32_t avail)
    {
        const std::u16string_view view = fitted.View();
        ASSERT_GE(view.size(), 2u);
        ASSERT_EQ(view.substr(view.size() - 2), u"..");
        const std::u16string_view prefix = view.substr(0, view.size() - 2);
        ASSERT_EQ(original.substr(0, prefix.size()), prefix);
        EXPECT_LE(Width(prefix), avail);
        // The next longer prefix must overflow; that is what makes this prefix the longest one.
        EXPECT_GT(Width(original.substr(0, prefix.size() + 1)), avail) << "prefix of " << prefix.size();
    }

    CTesWinControl label_;
};

TEST_F(TextFitting, ChineseTextIsCutToTheLongestFittingPrefix)
{
    const std::u16string_view text = u"北京市海淀区中关村大街访问日志分析报告第一季度汇总";
    const int32_t full = Width(text);
    const int32_t dots = Width(u"..");
    ASSERT_GT(full, 100);
    // Steps of 7 from the width of ".." cover both short and long cuts. With an ellipsis width of
    // 10 and a maximum width of 8, the room is -2, so the text is emptied and 0 is returned.
    for (int32_t maxWidth = dots; maxWidth < full; maxWidth += 7) {
        for (int32_t ellipsis : {0, 10}) {
            CWString fitted(text);
            const int32_t room = maxWidth - (ellipsis == 0 ? dots : ellipsis);
            const int32_t result = FitTextWithEllipsis(label_, fitted, maxWidth, ellipsis, 11);
            if (room < 0) {
                EXPECT_EQ(result, 0);
                EXPECT_TRUE(fitted.IsEmpty());
                continue;
            }
            EXPECT_EQ(result, 1) << maxWidth;
            ExpectLongestPrefix(text, fitted, room);
        }
    }
}

TEST_F(TextFitting, EdgeCases)
{
    const int32_t dots = Width(u"..");
    const int32_t one = Width(u"中");
    // One ideograph is wider than ".." plus a pixel, so with a maximum width of dots + 1 no
    // character fits, and only ".." remains with result 1.
    ASSERT_GT(one, dots + 1);
    struct Case {
        const char* what;
        std::u16string_view text;
        int32_t maxWidth, ellipsisWidth;
        int32_t result;
        std::u16string_view expected;
    };
    // With INT_MIN nothing fits and the text is emptied. With INT_MAX - 1 the text fits, so it
    // comes back whole with 0 despite the negative ellipsis width.
    const Case cases[] = {
        {"fits", u"短文本", 1000, 0, 0, u"短文本"},
        {"fits exactly", u"中", one, 0, 0, u"中"},
        {"no room for the ellipsis", u"很长很长的一段文字", dots - 1, 0, 0, u""},
        {"negative width", u"文字", -5, 0, 0, u""},
        {"one character that does not fit", u"中", dots + 1, 0, 1, u".."},
        {"room of exactly nothing", u"中文", dots, 0, 1, u".."},
        {"empty text", u"", 0, 0, 0, u""},
        {"extreme arguments", u"文字", INT_MIN, INT_MAX, 0, u""},
        {"huge ellipsis width", u"文字", INT_MAX - 1, INT_MIN + 1, 0, u"文字"},
    };
    for (const Case& c : cases) {
        CWString text(c.text);
        EXPECT_EQ(FitTextWithEllipsis(label_, text, c.maxWidth, c.ellipsisWidth, 11), c.result) << c.what;
        EXPECT_EQ(text.View(), c.expected) << c.what;
    }
}

TEST_F(TextFitting, SurrogatePairsAreNeverSplit)
{
    std::u16string text;
    for (int i = 0; i < 15; ++i)
        text += u"\U00020000";  // a CJK ideograph outside the basic plane: two units
    // Every room, so that the halving meets a cut after a high surrogate at exactly its width.
    const int32_t full = Width(text);
    for (int32_t maxWidth = 4; maxWidth < full; ++maxWidth) {
        CWString fitted(text);
        if (FitTextWithEllipsis(label_, fitted, maxWidth, 4, 11) == 1) {
            // Each ideograph is two UTF-16 units and ".." adds two more, so an odd length would
            // mean a split pair.
            EXPECT_EQ(fitted.GetLength() % 2, 0) << maxWidth;  // whole pairs and the two dots
        }
    }
}

TEST_F(TextFitting, VeryLongTextsFitByEstimate)
{
    const std::u16string text(20000, u'a');
    CWString fitted(text);
    // The check measures with the same Width function, so the cut at 20000 units must agree with
    // that measurement and not only with the maximum width.
    EXPECT_EQ(FitTextWithEllipsis(label_, fitted, 300, 0, 11), 1);
    ExpectLongestPrefix(text, fitted, 300 - Width(u".."));
}

}  // namespace
