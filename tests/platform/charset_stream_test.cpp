/*
 * Tests the static conversions of CharsetStream between UTF-16 text and bytes under charset names:
 * round trips in each listed charset, the Windows readings of some Latin and Chinese names,
 * replacement of bytes or characters that do not convert, an empty result for unknown names, and
 * writing without a byte order mark.
 */
#include "platform/com/charset_stream.h"

#include <gtest/gtest.h>

namespace {

using plat::CharsetStream;

TEST(CharsetStream, RoundTripsInNamedCharsets)
{
    struct Case {
        std::u16string charset;
        std::u16string text;
        std::string bytes;
    };
    // Going by the cases, "unicode" is little-endian UTF-16 ("A\0") and "unicodeFFFE" is
    // big-endian ("\0A"). The GB18030 case also covers a character outside the BMP, which is a
    // surrogate pair in the UTF-16 text.
    const Case cases[] = {
        {u"GBK", u"中文", "\xD6\xD0\xCE\xC4"},
        {u"gb2312", u"中文", "\xD6\xD0\xCE\xC4"},
        {u"GB18030", u"中\U00020000", "\xD6\xD0\x95\x32\x82\x36"},
        {u"big5", u"中文", "\xA4\xA4\xA4\xE5"},
        {u"BIG5-HKSCS", u"中", "\xA4\xA4"},
        {u"utf-16be", u"A中", std::string("\0A\x4E\x2D", 4)},
        {u"unicode", u"A", std::string("A\0", 2)},
        {u"unicodeFFFE", u"A", std::string("\0A", 2)},
        {u"windows-1251", u"Жж", "\xC6\xE6"},
        {u"koi8-r", u"Ж", "\xF6"},
        {u"shift_jis", u"日本", "\x93\xFA\x96\x7B"},
        {u"ks_c_5601-1987", u"한", "\xC7\xD1"},
        {u"iso-8859-2", u"ł", "\xB3"},
    };
    for (const Case& c : cases) {
        // Puts the charset name into any failure message; narrowing each unit is enough because
        // every name in the table is ASCII.
        SCOPED_TRACE(std::string(c.charset.begin(), c.charset.end()));
        EXPECT_EQ(CharsetStream::WriteText(c.charset, c.text), c.bytes);
        EXPECT_EQ(CharsetStream::ReadText(c.charset, c.bytes), c.text);
    }
}

TEST(CharsetStream, WindowsReadingOfLatinNames)
{
    // Code page 1252 has the euro sign where ISO 8859-1 has a control character.
    EXPECT_EQ(CharsetStream::ReadText(u"iso-8859-1", "\x80\xE9"), u"\u20AC\u00E9");
    // GBK characters outside GB2312 still read under the name "gb2312".
    EXPECT_EQ(CharsetStream::ReadText(u"gb2312", "\x81\x40"), u"\u4E02");
}

TEST(CharsetStream, BadInputAndUnknownNames)
{
    // A lead byte at the end with no trail byte after it reads as U+FFFD and does not fail the
    // whole read.
    EXPECT_EQ(CharsetStream::ReadText(u"gbk", "a\x81"), u"a\uFFFD");
    // A character that has no code in the target charset is written as '?'.
    EXPECT_EQ(CharsetStream::WriteText(u"windows-1252", u"a中"), "a?");
    EXPECT_FALSE(CharsetStream::ReadText(u"no-such-charset", "a").has_value());
    // A name with non-ASCII characters is simply unknown, in the same way as a misspelt one.
    EXPECT_FALSE(CharsetStream::ReadText(u"中文", "a").has_value());
    EXPECT_FALSE(CharsetStream::IsKnownCharset(u""));
    EXPECT_TRUE(CharsetStream::IsKnownCharset(u"Big5-HKSCS"));
    // Empty bytes give empty text, not an empty optional.
    EXPECT_EQ(CharsetStream::ReadText(u"gbk", ""), u"");
}

TEST(CharsetStream, NoByteOrderMarkIsWritten)
{
    EXPECT_EQ(CharsetStream::WriteText(u"utf-8", u"a"), "a");
    // Plain "utf-16" writes little-endian, again with no byte order mark.
    EXPECT_EQ(CharsetStream::WriteText(u"utf-16", u"a"), std::string("a\0", 2));
}

}  // namespace
