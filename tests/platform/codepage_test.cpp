/*
 * Tests the platform code-page conversions. The ANSI code page is 936 (GBK) and round-trips
 * Chinese text, a character that cannot be encoded becomes '?', and bytes that cannot be decoded
 * become U+FFFD. It also covers lookup by charset name, decoding of ASCII runs next to multi-byte
 * characters, charsets whose ASCII bytes do not read as themselves, and the overload that writes
 * into the caller's buffer.
 */
#include "platform/system/codepage.h"

#include <gtest/gtest.h>

TEST(CodePage, AnsiDefaultsToGbkAndRoundTrips)
{
    EXPECT_EQ(plat::GetACP(), 936);
    const std::u16string text = u"分析完成 abc";
    // Passes the code page from GetACP rather than a literal, so the test checks the default ANSI
    // page itself.
    const std::string gbk = plat::WideCharToMultiByte(plat::GetACP(), text);
    EXPECT_EQ(gbk, std::string("\xB7\xD6\xCE\xF6\xCD\xEA\xB3\xC9 abc"));
    EXPECT_EQ(plat::MultiByteToWideChar(plat::GetACP(), gbk), text);
}

TEST(CodePage, MissingCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(plat::WideCharToMultiByte(1252, u"a\u4E2Db"), "a?b");
}

TEST(CodePage, BadBytesBecomeReplacementCharacters)
{
    std::u16string text = plat::MultiByteToWideChar(plat::CP_UTF8, std::string("a\xFF" "b"));
    EXPECT_EQ(text, u"a\uFFFDb");
}

TEST(CodePage, NamedCharsets)
{
    struct Case {
        const char* charset;
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {"GB2312", u"中", "\xD6\xD0"},
        {"gbk", u"中", "\xD6\xD0"},
        {"GB18030", u"中", "\xD6\xD0"},
        {"Big5", u"中", "\xA4\xA4"},
        {"big5-hkscs", u"中", "\xA4\xA4"},
        {"UTF-16BE", u"A", std::string("\0A", 2)},
        {"iso-8859-1", u"\u00E9", "\xE9"},
        {"windows-1252", u"\u20AC", "\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charset);
        EXPECT_EQ(plat::EncodeCharset(c.charset, c.text), c.bytes);
        EXPECT_EQ(plat::DecodeCharset(c.charset, c.bytes), c.text);
    }
    // An unknown name is rejected both by IsKnownCharset and by DecodeCharset, which gives an
    // empty optional rather than a guessed reading.
    EXPECT_FALSE(plat::IsKnownCharset("no-such-charset"));
    EXPECT_FALSE(plat::DecodeCharset("no-such-charset", "abc").has_value());
}

TEST(CodePage, AsciiRunsAndMultiByteStretchesDecodeAsOne)
{
    // GBK trail bytes can be ASCII letters ("\x81\x40" is U+4E02), so the ASCII runs between
    // multi-byte characters must not be cut inside a character.
    std::string bytes;
    std::u16string expected;
    // Each line puts a two-byte GBK character, whose trail byte lies in the ASCII range, among
    // ASCII text, followed by a run of 'b' that grows from 0 to 49. This places ASCII runs of many
    // lengths next to the multi-byte stretches.
    for (int line = 0; line < 50; ++line) {
        bytes += "GET /a?q=\x81\x40\xD6\xD0 x";
        expected += u"GET /a?q=\u4E02中 x";
        bytes += std::string(line, 'b') + "\n";
        expected += std::u16string(line, u'b') + u"\n";
    }
    bytes += "\xD6";  // a lead byte without its trail byte at the very end
    expected += u"\uFFFD";
    // The decoding by name and the decoding by code page must agree on the same bytes, including
    // the U+FFFD at the end.
    EXPECT_EQ(plat::DecodeCharset("gbk", bytes), expected);
    EXPECT_EQ(plat::MultiByteToWideChar(plat::CP_GBK, bytes), expected);
}

TEST(CodePage, CharsetsThatDoNotReadAsciiAsItself)
{
    EXPECT_EQ(plat::DecodeCharset("ibm-037", "\xC1\x81"), u"Aa");  // EBCDIC
    // In UTF-16BE each ASCII character takes two bytes, the first of them zero, so passing ASCII
    // bytes through unchanged would give the wrong text.
    EXPECT_EQ(plat::DecodeCharset("UTF-16BE", std::string("\0a\0\n\0b", 6)), u"a\nb");
    // HZ switches into GB mode with "~{" and back with "~}", so the bytes between the two markers
    // are not read as ASCII.
    EXPECT_EQ(plat::DecodeCharset("hz-gb-2312", "~{VP~}a"), u"中a");
}

TEST(CodePage, DecodesIntoTheCallersBuffer)
{
    char16_t out[8];
    // The result counts UTF-16 units written, not bytes read: "a\xD6\xD0b" is four bytes but three
    // units.
    EXPECT_EQ(plat::MultiByteToWideChar(plat::CP_GBK, "a\xD6\xD0" "b", out, 8), 3u);
    EXPECT_EQ(std::u16string(out, 3), u"a中b");
    // Four units do not fit in a buffer of three, so the call gives nullopt rather than a cut-off
    // result.
    EXPECT_EQ(plat::MultiByteToWideChar(plat::CP_GBK, "abcd", out, 3), std::nullopt);
    // Empty input into a zero-length buffer succeeds with 0 and is not treated as an overflow.
    EXPECT_EQ(plat::MultiByteToWideChar(plat::CP_GBK, "", out, 0), 0u);
    EXPECT_EQ(plat::MultiByteToWideChar(12345678, "\xE9", out, 8), 1u);  // unknown: Latin-1
    EXPECT_EQ(out[0], u'\u00E9');
}
