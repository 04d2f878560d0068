/*
 * Tests the elapsed-time text of rg_KorvelShiJianCeLiangLei. Each test sets the start tick back by
 * a known number of milliseconds, then checks that ElapsedText adds the label and picks the unit.
 * It also checks that a second reading measures from the first, that tick differences survive the
 * 32-bit wrap, and that only non-quiet calls show their text in the output box.
 */
#include "foundation/time_measurement.h"

#include <gtest/gtest.h>

#include "base/win_form.h"
#include "platform/system/clock.h"

using namespace rg_Korvel_MingLingJi;

TEST(TimeMeasurement, ElapsedTextJoinsLabelAndDuration)
{
    rg_KorvelShiJianCeLiangLei timer;
    // 90000 ms is 1.5 minutes, so the text reads "1.5 分" after the label.
    timer.SetStartTick(plat::GetTickCount() - 90000);
    EXPECT_EQ(timer.ElapsedText(u"导出", 1).View(), u"导出用时 1.5 分");
}

TEST(TimeMeasurement, DurationUnits)
{
    struct Case {
        uint32_t ago;
        std::u16string_view expected;
    };
    // 59000 ms stays in seconds; 2592000000 ms, thirty days, needs the unsigned suffix to fit and
    // gives one month.
    const Case cases[] = {
        {1500, u"用时 1.5 秒"},    {3600000, u"用时 1 时"},      {86400000, u"用时 1 天"},
        {59000, u"用时 59 秒"},    {2592000000u, u"用时 1 月"},
    };
    for (const auto& c : cases) {
        rg_KorvelShiJianCeLiangLei timer;
        timer.SetStartTick(plat::GetTickCount() - c.ago);
        // A tick passing between the two readings does not change these texts.
        CWString text = timer.ElapsedText(u"", 1);
        EXPECT_EQ(text.View(), c.expected) << c.ago;
    }
}

TEST(TimeMeasurement, SecondReadingMeasuresFromTheFirst)
{
    rg_KorvelShiJianCeLiangLei timer;
    timer.SetStartTick(plat::GetTickCount() - 5000);
    EXPECT_EQ(timer.ElapsedText(u"", 1).View(), u"用时 5 秒");
    // Only milliseconds have passed since the previous reading.
    CWString second = timer.ElapsedText(u"", 1);
    EXPECT_TRUE(second.View().ends_with(u" 毫秒"));
}

TEST(TimeMeasurement, ElapsedStaysRightAcrossTheTickWrap)
{
    // 0x100 ticks up to the wrap plus 0x100 after it gives 0x200.
    EXPECT_EQ(rg_KorvelShiJianCeLiangLei::ElapsedMilliseconds(0xFFFFFF00u, 0x100u), 0x200);
    EXPECT_EQ(rg_KorvelShiJianCeLiangLei::ElapsedMilliseconds(100, 1600), 1500);
    EXPECT_EQ(rg_KorvelShiJianCeLiangLei::ElapsedMilliseconds(7, 7), 0);
}

TEST(TimeMeasurement, NotQuietAppendsToTheOutputBoxWhenItHasAWindow)
{
    CTesWinForm form;
    ASSERT_TRUE(form.Create(nullptr, 40, 40, 320, 240));
    rg_KorvelShiJianCeLiangLei timer;
    // Without a window nothing is shown anywhere.
    EXPECT_FALSE(timer.ElapsedText(u"无窗口", 0).IsEmpty());
    ASSERT_TRUE(timer.GetOutputBox().CreateIn(form, 5, 5, 300, 24));
    timer.ElapsedText(u"导出", 0);
    // Quiet flag 1 keeps this text out of the box.
    timer.ElapsedText(u"静默", 1);
    CWString shown = timer.GetOutputBox().GetText();
    EXPECT_NE(shown.Find(u"导出用时 "), -1);
    EXPECT_EQ(shown.Find(u"静默"), -1);
    EXPECT_EQ(shown.Find(u"无窗口"), -1);
    timer.GetOutputBox().DestroyWindow();
}
