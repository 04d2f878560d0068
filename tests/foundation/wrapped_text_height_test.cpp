#include "foundation/wrapped_text_height.h"

#include <gtest/gtest.h>

using namespace rg_Korvel_MingLingJi;

namespace {

TEST(WrappedTextHeight, Table)
{
    struct Case {
        std::u16string_view text;
        int64_t width;
        int32_t charWidth, lineHeight;
        int64_t expected;
    };
    const Case cases[] = {
        {u"", 100, 6, 12, 0},
        {u"abc", 60, 6, 12, 12},           // 4 bytes in 10 per line
        {u"abcdefghij", 60, 6, 12, 24},    // 11 bytes: 2 rows
        {u"中文中文中", 36, 6, 12, 24},      // 11 ANSI bytes in 6 per line: 2 rows
        {u"a\r\nb", 60, 6, 12, 24},
        {u"a\r\n", 60, 6, 12, 36},         // "a", "" and the trailing "\r\n" line
        {u"\r\n", 60, 6, 12, 36},
        {u"abc", 3, 6, 12, 48},            // width below a character: one per line, no crash
        {u"abc", 0, 6, 12, 48},
        {u"abc", 60, 0, 12, 12},           // no character width: one pixel per character
        {u"ab", 100, -4, 10, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EstimateWrappedTextHeight(c.text, c.width, c.charWidth, c.lineHeight), c.expected)
            << std::string(c.text.begin(), c.text.end()) << " w=" << c.width;
}

}  // namespace
