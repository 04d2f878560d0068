#include "platform/system/message_box_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using plat::BoxTextLimits;
using plat::KeepFrameInside;
using plat::ShortenedBoxText;
using plat::SmallerBoxTextLimits;
using plat::WithWideWordsBroken;

TEST(MessageBoxFit, ALongTextIsShortenedByLineAndByLinesWithAMark)
{
    const BoxTextLimits limits{8, 4};
    const struct {
        std::u16string text, shown;
    } cases[] = {
        // Within the limits: unchanged, breaks as they are.
        {u"", u""},
        {u"12345678", u"12345678"},
        {u"a\r\nb\nc\rd", u"a\r\nb\nc\rd"},
        // A long line keeps its start and the mark; the lines after it stay.
        {u"123456789", u"12345678…"},
        {u"打开失败：http://site.test/aaaaaaaa\r\n\r\n已将该地址复制", u"打开失败：htt…\r\n\r\n已将该地址复制"},
        // Never half a character outside the basic plane.
        {u"1234567\U0001F600x", u"1234567…"},
        {u"123456\U0001F600x", u"123456\U0001F600…"},
        // Too many lines: the first ones, a line with the mark, and the last line.
        {u"1\n2\n3\n4\n5", u"1\n2\n…\n5"},
        // The last line that holds text is kept, whatever line breaks follow it.
        {u"1\r\n2\r\n3\r\n4\r\n5\r\n", u"1\r\n2\r\n…\r\n5"},
        {u"1\n2\n3\n4\n5\n\n\r\n\r", u"1\n2\n…\n5"},
        {u"1\n2\n3\n4\n\n\n", u"1\n2\n…\n4"},
        {u"1\n2\n3\n\n\n\n", u"1\n2\n…\n3"},
        {u"1\n2\n\n\n\n\n", u"1\n2\n…\n"},
        {u"\n\n\n\n\n", u"\n\n…\n"},
        {u"1\n2\n3\n4\n5\n123456789", u"1\n2\n…\n12345678…"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortenedBoxText(c.text, limits), c.shown) << "case " << (&c - cases);
}

// A box wraps its lines between words only: a word wider than a row is broken into rows that
// fit, here of four units, other words and the breaks between them as they are.
TEST(MessageBoxFit, WordsWiderThanARowAreBrokenIntoRows)
{
    const auto fourUnits = [](std::u16string_view piece) { return piece.size() <= 4; };
    const struct {
        std::u16string text, shown;
    } cases[] = {
        {u"", u""},
        {u"abcd ef\r\ngh", u"abcd ef\r\ngh"},
        {u"abcdefghij", u"abcd\nefgh\nij"},
        {u"a http://x.test/abc…\r\n\r\nok", u"a http\n://x\n.tes\nt/ab\nc…\r\n\r\nok"},
        {u"abc\U0001F600xy", u"abc\n\U0001F600xy"},
        {u"\U0001F600\U0001F600\U0001F600", u"\U0001F600\U0001F600\n\U0001F600"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithWideWordsBroken(c.text, fourUnits), c.shown) << "case " << (&c - cases);
    // A piece of one character is taken even when nothing fits.
    EXPECT_EQ(WithWideWordsBroken(u"ab", [](std::u16string_view) { return false; }), u"a\nb");
}

TEST(MessageBoxFit, LimitsShrinkToAFloor)
{
    BoxTextLimits limits{300, 30};
    size_t steps = 0;
    for (BoxTextLimits next = SmallerBoxTextLimits(limits);
         next.lineUnits != limits.lineUnits || next.lines != limits.lines; next = SmallerBoxTextLimits(limits)) {
        EXPECT_LE(next.lineUnits, limits.lineUnits);
        EXPECT_LE(next.lines, limits.lines);
        limits = next;
        ++steps;
    }
    EXPECT_EQ(limits.lineUnits, 16u);
    EXPECT_EQ(limits.lines, 3u);
    EXPECT_LT(steps, 20u);
}

TEST(MessageBoxFit, AFrameIsMovedInsideTheAreaTitleBarFirst)
{
    const plat::RECT area{0, 30, 800, 600};
    const struct {
        plat::RECT frame, placed;
    } cases[] = {
        {{100, 100, 300, 200}, {100, 100, 300, 200}},
        {{-50, -400, 150, 200}, {0, 30, 200, 630}},
        {{700, 550, 900, 650}, {600, 500, 800, 600}},
        // Larger than the area: its top-left corner stays in it.
        {{-100, -2000, 1000, 5000}, {0, 30, 1100, 7030}},
    };
    for (const auto& c : cases) {
        plat::RECT frame = c.frame;
        KeepFrameInside(frame, area);
        EXPECT_EQ(frame.left, c.placed.left) << "case " << (&c - cases);
        EXPECT_EQ(frame.top, c.placed.top) << "case " << (&c - cases);
        EXPECT_EQ(frame.right, c.placed.right) << "case " << (&c - cases);
        EXPECT_EQ(frame.bottom, c.placed.bottom) << "case " << (&c - cases);
    }
}

}  // namespace
