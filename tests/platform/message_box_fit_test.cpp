#include "platform/system/message_box_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace plat {

void PrintTo(const BoxTextLimits& limits, std::ostream* out)
{
    *out << "{" << limits.lineUnits << ", " << limits.lines << "}";
}

}  // namespace plat

namespace {

using plat::BoxTextLimits;
using plat::BoxTextLimitsForScreen;
using plat::KeepFrameInside;
using plat::ScreenfulBoxTextLimits;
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

// Breaking a long word measures pieces about the size of a row, never the rest of the word
// again for every row: an address of a few hundred thousand characters breaks at once.
TEST(MessageBoxFit, BreakingALongWordMeasuresAboutWhatItHolds)
{
    const std::u16string word(100000, u'a');
    size_t measured = 0;
    const std::u16string broken = WithWideWordsBroken(word, [&](std::u16string_view piece) {
        measured += piece.size();
        return piece.size() <= 100;
    });
    EXPECT_EQ(broken.size(), word.size() + 999);
    EXPECT_EQ(broken.substr(0, 101), std::u16string(100, u'a') + u"\n");
    EXPECT_LT(measured, 10 * word.size());
}

// The first limits come from the screen: a text within what a screenful holds shows whole, one
// beyond it is shortened (as far as the limits shrink) until it holds no more characters than the
// screen and its lines take no more rows. Here a screen of 10 rows of 10 units.
TEST(MessageBoxFit, ATextIsShortenedOnlyWhereItCannotFitTheScreen)
{
    const BoxTextLimits screenful = ScreenfulBoxTextLimits(100, 200, 20, 10);
    ASSERT_EQ(screenful, (BoxTextLimits{100, 10}));
    std::u16string tenRows;
    for (int i = 0; i < 10; ++i)
        tenRows += u"0123456789\n";
    size_t longestAsked = 0;
    const auto rowsOfTen = [&](std::u16string_view line) {
        longestAsked = std::max(longestAsked, line.size());
        return (line.size() + 9) / 10;
    };
    const struct {
        std::u16string text;
        BoxTextLimits limits;
    } cases[] = {
        {u"", screenful},
        {std::u16string(100, u'a'), screenful},
        {tenRows.substr(0, tenRows.size() - 1), screenful},
        {tenRows + u"\n\n\nlast", screenful},  // the lines in between go, the limits stay
        {std::u16string(101, u'a'), {66, 6}},
        {std::u16string(60, u'a') + u"\r\n" + std::u16string(60, u'b'), {44, 4}},
        {std::u16string(1000000, u'a'), {66, 6}},
    };
    for (const auto& c : cases) {
        longestAsked = 0;
        EXPECT_EQ(BoxTextLimitsForScreen(c.text, screenful, rowsOfTen), c.limits) << "case " << (&c - cases);
        EXPECT_LE(longestAsked, screenful.lineUnits + 1) << "case " << (&c - cases);
    }
    // No screen to speak of: one row of one unit, the limits as small as they go.
    EXPECT_EQ(ScreenfulBoxTextLimits(0, 0, 0, 0), (BoxTextLimits{1, 1}));
    EXPECT_EQ(BoxTextLimitsForScreen(u"abc\ndef", {1, 1}, rowsOfTen), (BoxTextLimits{1, 1}));
}

TEST(MessageBoxFit, LimitsShrinkToAFloor)
{
    BoxTextLimits limits{300, 30};
    size_t steps = 0;
    for (BoxTextLimits next = SmallerBoxTextLimits(limits);
         next != limits; next = SmallerBoxTextLimits(limits)) {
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
