/*
 * Tests rg_KorvelZiTiLei1, a font description with a face and six integers: size, bold, italic,
 * underline, strikeout and angle. FromText parses comma-separated text into those fields, and
 * ToText writes them back in a fixed form. Further tests cover Equals, CopyFrom, Assign and Reset,
 * and a binary form written by Save and read by Load through memory streams. Reserved is not in
 * the text form, but it is compared and saved.
 */
#include "drawing/font_descriptor.h"

#include <gtest/gtest.h>

#include "base/mem.h"
#include "base/stream.h"

using rg_Korvel_MingLingJi::rg_KorvelZiTiLei1;

namespace {

TEST(FontDescriptor, Default)
{
    rg_KorvelZiTiLei1 font;
    EXPECT_EQ(font.ToText().View(), u"微软雅黑, 11, 0, 0, 0, 0, 0");
    CWString diagnostic;
    // The out-parameter form of ToText writes the same text as the returning form.
    font.ToText(diagnostic);
    EXPECT_EQ(diagnostic.View(), u"微软雅黑, 11, 0, 0, 0, 0, 0");
}

TEST(FontDescriptor, ParseTable)
{
    struct Case {
        std::u16string_view text;
        std::u16string_view face;
        int32_t size, bold, italic, underline, strikeout, angle;
        std::u16string_view written;
    };
    // Only some spellings count as true. "1", "真", "TRUE" and "True" give 1, while "2" and "yes"
    // give 0. Sizes lose their fraction (12.5 gives 12), "+7" gives 7, fields past the seventh are
    // ignored, and 99999999999 saturates to 2147483647.
    const Case cases[] = {
        {u"宋体, 9, 真, false, TRUE, 0, 900", u"宋体", 9, 1, 0, 1, 0, 900, u"宋体, 9, 1, 0, 1, 0, 900"},
        {u"  Arial  ,12", u"Arial", 12, 0, 0, 0, 0, 0, u"Arial, 12, 0, 0, 0, 0, 0"},
        {u"", u"", 0, 0, 0, 0, 0, 0, u", 0, 0, 0, 0, 0, 0"},
        {u"F, 12.5, 2, yes, 1, True, -3", u"F", 12, 0, 0, 1, 1, -3, u"F, 12, 0, 0, 1, 1, -3"},
        {u"F, abc, , 1 , 1, 1, x", u"F", 0, 0, 1, 1, 1, 0, u"F, 0, 0, 1, 1, 1, 0"},
        {u"F, -3, 0, 0, 0, 0, 0, 1, 1", u"F", -3, 0, 0, 0, 0, 0, u"F, -3, 0, 0, 0, 0, 0"},
        {u"F, +7, 0, 0, 0, 0, 99999999999", u"F", 7, 0, 0, 0, 0, 2147483647,
         u"F, 7, 0, 0, 0, 0, 2147483647"},
    };
    for (const Case& c : cases) {
        rg_KorvelZiTiLei1 font;
        // Reserved is set first to show that FromText leaves it as it was.
        font.Reserved = 5;
        font.FromText(c.text);
        EXPECT_EQ(font.Face.View(), c.face);
        EXPECT_EQ(font.Size, c.size);
        EXPECT_EQ(font.Bold, c.bold);
        EXPECT_EQ(font.Italic, c.italic);
        EXPECT_EQ(font.Underline, c.underline);
        EXPECT_EQ(font.Strikeout, c.strikeout);
        EXPECT_EQ(font.Angle, c.angle);
        EXPECT_EQ(font.Reserved, 5);
        EXPECT_EQ(font.ToText().View(), c.written);
    }
}

TEST(FontDescriptor, TextRoundTrip)
{
    rg_KorvelZiTiLei1 font;
    font.FromText(u"新宋体, 14, 1, 1, 0, 1, 450");
    rg_KorvelZiTiLei1 again;
    again.FromText(font.ToText());
    EXPECT_TRUE(font.Equals(again));
    EXPECT_EQ(again.ToText().View(), u"新宋体, 14, 1, 1, 0, 1, 450");
}

TEST(FontDescriptor, EqualityCopyAndAssign)
{
    rg_KorvelZiTiLei1 a, b;
    a.FromText(u"Arial, 9");
    b.FromText(u"arial, 9");
    // Equals compares the face with case and also compares Reserved.
    EXPECT_FALSE(a.Equals(b));  // face case counts
    b.CopyFrom(a);
    EXPECT_TRUE(a.Equals(b));
    b.Reserved = 1;
    EXPECT_FALSE(a.Equals(b));

    a.SetTag(4);
    rg_KorvelZiTiLei1 c;
    EXPECT_EQ(c.Assign(a), 1);
    EXPECT_TRUE(c.Equals(a));
    // Assigning from a string returns 0 and leaves the font as it was.
    EXPECT_EQ(c.Assign(CWString(u"x")), 0);
    EXPECT_TRUE(c.Equals(a));
    c.Reset();
    EXPECT_TRUE(c.Equals(rg_KorvelZiTiLei1()));
}

TEST(FontDescriptor, StreamForm)
{
    rg_KorvelZiTiLei1 font;
    font.FromText(u"宋体, 9, 1, 0, 1, 0, 900");
    // The reserved value 0 is saved as the last of the seven integers.
    font.Reserved = 0;
    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        EXPECT_TRUE(font.Save(out));
    }
    // Face: count 6 (two units and the terminator), then seven 32-bit integers.
    ASSERT_EQ(bytes.GetSize(), 4 + 6 + 7 * 4);
    const uint8_t* p = bytes.GetData();
    EXPECT_EQ(p[0], 6);
    EXPECT_EQ(p[10], 9);                 // size
    EXPECT_EQ(p[14], 1);                 // bold
    // The integers start at offset 10, so the sixth (angle) is at 30. 900 needs two little-endian
    // bytes.
    EXPECT_EQ(p[30] | p[31] << 8, 900);  // angle

    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    rg_KorvelZiTiLei1 loaded;
    EXPECT_TRUE(loaded.Load(in));
    EXPECT_TRUE(loaded.Equals(font));

    // Dropping the last 2 bytes cuts the final integer, so Load fails and the stream reports
    // status -3.
    MemorySource shortSource(bytes.GetData(), bytes.GetSize() - 2);
    InStream shortIn(shortSource);
    rg_KorvelZiTiLei1 partial;
    EXPECT_FALSE(partial.Load(shortIn));
    EXPECT_EQ(shortIn.GetStatus(), -3);
}

}  // namespace
