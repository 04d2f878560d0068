/*
 * Tests text conversion to and from UTF-8, the process ANSI code page and UTF-16 bytes, and the
 * lookup of the program directory. The ANSI test expects the process to start on code page 936,
 * switches to 1252, and switches back before returning.
 */
#include "base/convert.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/system/codepage.h"

namespace {

std::string Str(const CTesMem& m)
{
    return std::string(reinterpret_cast<const char*>(m.GetData()), static_cast<size_t>(m.GetSize()));
}

}  // namespace

TEST(Convert, Utf8BothWays)
{
    const std::u16string text = u"日志 log \U0001F600";
    CTesMem bytes = TextToUtf8Bytes(text);
    EXPECT_EQ(Str(bytes), "\xE6\x97\xA5\xE5\xBF\x97 log \xF0\x9F\x98\x80");  // no terminator
    EXPECT_EQ(Utf8BytesToText(bytes).View(), text);
    // An invalid byte becomes U+FFFD, and the bytes around it are kept.
    EXPECT_EQ(Utf8BytesToText(std::string_view("a\xFF" "b")).View(), u"a\uFFFDb");
    EXPECT_TRUE(TextToUtf8Bytes(u"").IsEmpty());
}

TEST(Convert, AnsiFollowsTheProcessCodePage)
{
    ASSERT_EQ(plat::GetACP(), 936);
    CTesMem gbk = TextToAnsiBytes(u"中a");
    EXPECT_EQ(Str(gbk), "\xD6\xD0" "a");
    // Passing true adds one zero byte after the converted text.
    EXPECT_EQ(Str(TextToAnsiBytes(u"中a", true)), std::string("\xD6\xD0" "a\0", 4));
    EXPECT_EQ(AnsiBytesToText(gbk).View(), u"中a");

    plat::SetACP(1252);
    // A character the code page cannot hold becomes '?'.
    EXPECT_EQ(Str(TextToAnsiBytes(u"é中")), "\xE9?");
    // Restoring the code page keeps later tests on the one they expect. Failed EXPECT checks above
    // do not skip this line, since EXPECT lets the test go on.
    plat::SetACP(936);
}

TEST(Convert, Utf16BytesStopAtZeroAndKeepAnOddByte)
{
    struct Case {
        std::string bytes;
        std::u16string text;
    };
    // Decoding takes the low byte first, as "a" followed by 0 shows. It stops at the first zero
    // code unit, and an odd last byte becomes a unit of its own with a zero high byte.
    const Case cases[] = {
        {std::string("a\0b\0", 4), u"ab"},
        {std::string("a\0\0\0b\0", 6), u"a"},
        {std::string("a\0b", 3), u"ab"},  // odd last byte, high byte zero
        {std::string("\x2D\x4E", 2), u"中"},
        {"", u""},
    };
    for (const Case& c : cases) {
        CTesMem bytes(c.bytes.data(), static_cast<int64_t>(c.bytes.size()));
        EXPECT_EQ(Utf16BytesToText(bytes).View(), c.text);
    }
    CTesMem units{CWString(u"ab")};
    EXPECT_EQ(Str(units), std::string("a\0b\0", 4));  // code units without terminator
}

TEST(Convert, ProgramDirectoryEndsWithSeparator)
{
    CWString folder;
    // A result of 1 comes with an absolute path that starts and ends with '/'.
    EXPECT_EQ(ProgramDirectory(folder), 1);
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ(folder[0], u'/');
    EXPECT_EQ(folder[folder.GetLength() - 1], u'/');
}
