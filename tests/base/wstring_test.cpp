/*
 * These tests cover CWString, a UTF-16 text that refers to a constant literal until its first
 * change. They check number texts, comparison by code unit, ASCII-only case changes and trimming,
 * clamped Left, Right and Mid, and Find and Replace with starting positions. They also check
 * appending, including from the string itself, printf-style formatting that ignores a
 * comma-decimal locale, and the saved stream form. CU8String is checked for the same literal,
 * stream and copy behaviour. Utf8 converts text only for gtest failure messages.
 */
#include "base/wstring.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "base/convert.h"
#include "base/stream.h"
#include "base/u8string.h"
#include "support/comma_decimal_locale.h"

namespace {

// Converts the text to UTF-8 so a failure message can print it.
std::string Utf8(const CWString& text)
{
    return std::string(TextToUtf8(text.View()).View());
}

}  // namespace

TEST(WString, EmptyTextIsNeverNull)
{
    // Every way of making an empty text, including a null pointer with length 5 and a literal with
    // length 0, gives a non-null pointer to a terminator and length 0.
    const CWString cases[] = {CWString(), CWString(nullptr), CWString(u""), CWString(u"abc", 0),
                              CWString(nullptr, 5)};
    for (const CWString& text : cases) {
        ASSERT_NE(text.GetText(), nullptr);
        EXPECT_EQ(text.GetText()[0], u'\0');
        EXPECT_EQ(text.GetLength(), 0);
        EXPECT_TRUE(text.IsEmpty());
    }
    CWString t(u"x");
    t.Clear();
    EXPECT_NE(t.GetText(), nullptr);
    // Setting the text to null empties it, as Clear does.
    t.SetText(nullptr);
    EXPECT_TRUE(t.IsEmpty());
}

TEST(WString, LiteralIsCopiedOnlyBeforeTheFirstChange)
{
    static const char16_t kLiteral[] = u"hello";
    CWConstString constant(kLiteral);
    // A constant string points straight at the literal, and plain copies share that pointer.
    EXPECT_EQ(constant.GetText(), kLiteral);  // refers, does not copy
    EXPECT_TRUE(constant.IsConstant());

    CWString copy = constant;  // a copy refers to the same literal
    EXPECT_EQ(copy.GetText(), kLiteral);

    copy.Append(u'!');
    EXPECT_NE(copy.GetText(), kLiteral);
    EXPECT_FALSE(copy.IsConstant());
    EXPECT_EQ(copy, u"hello!");
    EXPECT_EQ(constant.GetText(), kLiteral);  // the original still refers
    EXPECT_EQ(std::u16string_view(kLiteral), u"hello");

    // Each change is applied to a fresh copy of the constant. The text must take its own buffer
    // before writing, which the unchanged literal after every change confirms.
    struct Change {
        const char* name;
        void (*apply)(CWString&);
        const char16_t* result;
    };
    const Change changes[] = {
        {"MakeUpper", [](CWString& t) { t.MakeUpper(); }, u"HELLO"},
        {"Trim", [](CWString& t) { t.Trim(); }, u"hello"},
        {"Replace", [](CWString& t) { t.Replace(u"l", u"L"); }, u"heLLo"},
        {"SetLength", [](CWString& t) { t.SetLength(2); }, u"he"},
        {"Format", [](CWString& t) { t.Format(u"%s", u"x"); }, u"x"},
    };
    for (const Change& c : changes) {
        CWString text = constant;
        c.apply(text);
        EXPECT_EQ(text, c.result) << c.name;
        EXPECT_EQ(std::u16string_view(kLiteral), u"hello") << c.name;
    }
}

TEST(WString, NumberTexts)
{
    struct Case {
        CWString text;
        const char16_t* expected;
    };
    // Doubles show at most 15 significant digits (1/3 gives fifteen 3s), floats show up to 8, and
    // integral values have no point. Large and small values use E with a signed two-digit
    // exponent, and any magnitude up to 1e-6 prints as 0.
    const Case cases[] = {
        {CWString(0), u"0"},
        {CWString(-42), u"-42"},
        {CWString(INT_MIN), u"-2147483648"},
        {CWString(LLONG_MIN), u"-9223372036854775808"},
        {CWString(int64_t{1234567890123}), u"1234567890123"},
        {CWString(0.5), u"0.5"},
        {CWString(1e20), u"1E+20"},
        {CWString(0.0000005), u"0"},
        {CWString(-0.000001), u"0"},  // within 1e-6, inclusive
        {CWString(0.0000011), u"1.1E-06"},
        {CWString(1.0 / 3.0), u"0.333333333333333"},
        {CWString(10.0), u"10"},
        {CWString(1.0f / 3.0f), u"0.33333334"},
        {CWString(0.0000005f), u"0"},
        {CWString(2.5f), u"2.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected) << Utf8(c.text);
}

TEST(WString, ComparisonByUnsignedCodeUnits)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool less;
    };
    // Comparison is lexicographic by unsigned unit, so a shorter prefix sorts first and abd sorts
    // before b.
    const Case cases[] = {
        {u"abc", u"abd", true}, {u"abd", u"b", true}, {u"ab", u"abc", true},
        {u"abc", u"abc", false}, {u"b", u"abd", false},
        {u"a", u"\uFF41", true},     // full-width a sorts by its code unit
        {u"\uE000", u"\U0001F600", false},  // 0xE000 > 0xD83D: no code-point order
        {u"B", u"a", true},          // no case folding
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CWString(c.a).Less(c.b), c.less) << Utf8(c.a) << " " << Utf8(c.b);
        EXPECT_EQ(CWString(c.a) < CWString(c.b), c.less);
    }
    EXPECT_TRUE(CWString(u"x") == u"x");
    EXPECT_TRUE(CWString(u"x").NotEquals(u"X"));
}

TEST(WString, CaseChangesTouchAsciiOnly)
{
    // Only a to z and A to Z change; é, ß and the full-width letter stay as they are.
    CWString text(u"aZé\uFF41ß1");
    text.MakeUpper();
    EXPECT_EQ(text, u"AZé\uFF41ß1");
    text.MakeLower();
    EXPECT_EQ(text, u"azé\uFF41ß1");
}

TEST(WString, TrimRemovesUnitsUpTo32Only)
{
    struct Case {
        const char16_t* text;
        const char16_t* trimmed;
        const char16_t* trimmedRight;
    };
    // Trim removes units with a value of 32 or less from both ends, and TrimRight only from the
    // right. The ideographic space is above 32 and stays, while units 1 and 31 are removed.
    const Case cases[] = {
        {u" \t a b \r\n", u"a b", u" \t a b"},
        {u"\u3000a\u3000", u"\u3000a\u3000", u"\u3000a\u3000"},
        {u"\x01\x1F", u"", u""},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        CWString a(c.text), b(c.text);
        a.Trim();
        b.TrimRight();
        EXPECT_EQ(a, c.trimmed);
        EXPECT_EQ(b, c.trimmedRight);
    }
}

TEST(WString, LeftRightMid)
{
    const CWString abc(u"abc");
    struct Case {
        CWString result;
        const char16_t* expected;
    };
    // Mid keeps the part of [start, start + count) that lies inside the text. For example Mid(-1,
    // 2) covers positions -1 and 0 and so gives a, while Mid(-5, 2) lies wholly before the text
    // and gives nothing. A huge count does not overflow, and a negative Left gives nothing.
    const Case cases[] = {
        {abc.Mid(-1, 2), u"a"}, {abc.Mid(2, 5), u"c"}, {abc.Mid(1, 0), u""},
        {abc.Mid(3, 1), u""},   {abc.Mid(0, INT64_MAX), u"abc"}, {abc.Mid(-5, 2), u""},
        {abc.Left(5), u"abc"},  {abc.Left(0), u""}, {abc.Left(-1), u""}, {abc.Left(2), u"ab"},
        {abc.Right(0), u""},    {abc.Right(2), u"bc"}, {abc.Right(9), u"abc"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].result, cases[i].expected) << "case " << i;
}

TEST(WString, Find)
{
    struct Case {
        const char16_t* text;
        const char16_t* what;
        int64_t start;
        bool ignoreCase, backward;
        int64_t expected;
    };
    // A start of -1 means the beginning going forward or the end going backward. A backward match
    // must end at or before start: X at 3 ends at 4, past 3, so 1 is found. An empty pattern gives
    // the clamped start; a forward start past the end gives -1, and a negative one is treated as
    // 0.
    const Case cases[] = {
        {u"aXbX", u"X", 0, false, false, 1},
        {u"aXbX", u"X", -1, false, true, 3},
        {u"aXbX", u"X", 3, false, true, 1},
        {u"aXbX", u"X", 2, false, false, 3},
        {u"abc", u"", 2, false, false, 2},
        {u"abc", u"", -1, false, false, 0},
        {u"abc", u"", -1, false, true, 3},
        {u"abc", u"a", 4, false, false, -1},
        {u"abc", u"a", -7, false, false, 0},
        {u"abc", u"d", 0, false, false, -1},
        {u"aXbX", u"x", 0, false, false, -1},
        {u"aXbX", u"x", 0, true, false, 1},
        {u"aXbX", u"x", -1, true, true, 3},
        {u"ÉÉ", u"é", 0, true, false, -1},  // only ASCII folds
        {u"abcabc", u"bc", 5, false, true, 1},  // "bc" at 4 ends beyond 5
        {u"abcabc", u"bc", 6, false, true, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CWString(c.text).Find(c.what, c.start, c.ignoreCase, c.backward), c.expected)
            << Utf8(c.text) << " / " << Utf8(c.what) << " from " << c.start;
}

TEST(WString, Replace)
{
    struct Case {
        const char16_t* text;
        const char16_t* what;
        const char16_t* with;
        int64_t start, count;
        bool ignoreCase;
        const char16_t* expected;
        int64_t replaced;
    };
    // Replace returns how many replacements it made. A count of -1 means all and 0 means none; a
    // start of 2 skips the dash at 1, and a negative start acts as 0. The search resumes after the
    // inserted text, so aaa becomes aaaaaa with 3. An empty pattern replaces nothing.
    const Case cases[] = {
        {u"a-b-c", u"-", u"+", 0, -1, false, u"a+b+c", 2},
        {u"a-b-c", u"-", u"+", 0, 1, false, u"a+b-c", 1},
        {u"a-b-c", u"-", u"+", 0, 0, false, u"a-b-c", 0},
        {u"a-b-c", u"-", u"+", 2, -1, false, u"a-b+c", 1},
        {u"a-b-c", u"-", u"+", -3, -1, false, u"a+b+c", 2},
        {u"aaa", u"a", u"aa", 0, -1, false, u"aaaaaa", 3},  // goes on behind the insert
        {u"xAx", u"a", u"", 0, -1, true, u"xx", 1},
        {u"xAx", u"a", u"", 0, -1, false, u"xAx", 0},
        {u"abc", u"", u"z", 0, -1, false, u"abc", 0},
    };
    for (const Case& c : cases) {
        CWString text(c.text);
        EXPECT_EQ(text.Replace(c.what, c.with, c.start, c.count, c.ignoreCase), c.replaced);
        EXPECT_EQ(text, c.expected) << Utf8(c.text);
    }
}

TEST(WString, AppendConcatAndSelfAppend)
{
    CWString text;
    std::u16string expected;
    // 500 appends of two units give 1000 units, and appending null or an empty literal changes
    // nothing.
    for (int i = 0; i < 500; ++i) {
        text.Append(u"ab", 2);
        expected += u"ab";
    }
    text.Append(nullptr);
    text.Append(u"");
    EXPECT_EQ(text.View(), expected);
    // Appending the string to itself reads its own buffer while growing, giving 2000 units. The
    // next line appends one unit from inside its own buffer: the b at index 1.
    text.Append(text);  // doubles
    EXPECT_EQ(text.GetLength(), 2000);
    text.Append(text.GetText() + 1, 1);
    EXPECT_EQ(text[text.GetLength() - 1], u'b');

    EXPECT_EQ(CWString(u"ab").Concat(CWString(u"cd")), u"abcd");
    EXPECT_EQ(CWString().Concat(CWString(u"cd")), u"cd");
    EXPECT_EQ(CWString(u"ab").ConcatZ(nullptr), u"ab");
    EXPECT_EQ(CWString(u"ab").ConcatZ(u"c"), u"abc");
}

TEST(WString, Format)
{
    struct Case {
        CWString text;
        const char16_t* expected;
    };
    // %s takes char16_t strings or a CWString, %c a char16_t, and %I64X a 64-bit value, with
    // widths, precision and * widths as in printf. A %s with no argument left becomes empty.
    const Case cases[] = {
        {CWString::Formatted(u"%d-%s-%c", 5, u"文本", u'字'), u"5-文本-字"},
        {CWString::Formatted(u"%5d|%-4s|%3s", 42, u"ab", u"abcd"), u"   42|ab  |abcd"},
        {CWString::Formatted(u"%02X %08I64X", 10u, int64_t{255}), u"0A 000000FF"},
        {CWString::Formatted(u"%.2f %G", 3.14159, 1e20), u"3.14 1E+20"},
        {CWString::Formatted(u"%lld %%", LLONG_MIN), u"-9223372036854775808 %"},
        {CWString::Formatted(u"%.3s|%*d", u"abcdef", 4, 7), u"abc|   7"},
        {CWString::Formatted(u"%s and %s", CWString(u"x")), u"x and "},  // missing argument
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected) << Utf8(c.text);
}

TEST(WString, NumbersKeepTheirPointUnderACommaDecimalLocale)
{
    CommaDecimalLocale locale;
    // The test is skipped when no comma-decimal locale is available. Otherwise every number text,
    // formatted or not, must keep a point.
    if (!locale.Active())
        GTEST_SKIP() << "no comma-decimal locale is installed and none could be compiled";
    EXPECT_EQ(CWString(3.25), u"3.25");
    EXPECT_EQ(CWString(0.5f), u"0.5");
    EXPECT_EQ(CWString::Formatted(u"%.1f%% %g %.2E", 87.25, 0.125, 1500.0), u"87.2% 0.125 1.50E+03");
}

TEST(WString, StreamFormAndRefusedAssignment)
{
    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        CWConstString(u"ab").Save(out);
        CWString().Save(out);
    }
    // Each text is saved as a 4-byte length followed by its units and terminator. For ab that is 4
    // + 6 bytes, and the first length byte is 6. The empty text takes only its 4-byte length,
    // which makes 14 bytes in all.
    EXPECT_EQ(bytes.GetSize(), 4 + 6 + 4);
    EXPECT_EQ(bytes.GetData()[0], 6);
    EXPECT_EQ(bytes.GetData()[8], 0);  // terminator unit saved

    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    CWString a, b(u"old");
    EXPECT_TRUE(a.Load(in));
    // Loading replaces the previous content, so old becomes empty.
    EXPECT_TRUE(b.Load(in));
    EXPECT_EQ(a, u"ab");
    EXPECT_TRUE(b.IsEmpty());

    CWString text(u"keep");
    // Assigning from a memory block is refused with 0 and the text is kept. Assigning from another
    // CWString through the base type copies both its text and its tag and returns 1.
    EXPECT_EQ(text.Assign(CTesMem("xy", 2)), 0);
    EXPECT_EQ(text, u"keep");
    CWString other(u"new");
    other.SetTag(3);
    EXPECT_EQ(text.Assign(static_cast<const CTesObject&>(other)), 1);
    EXPECT_EQ(text, u"new");
    EXPECT_EQ(text.GetTag(), 3);
}

TEST(U8String, LiteralStreamAndConversion)
{
    // The literal copy shares the text until Append, which changes only the copy. The saved form
    // is a 4-byte length plus 5 bytes for abcd and its terminator.
    CU8String literal = CU8String::Literal("abc");
    EXPECT_EQ(literal.View(), "abc");
    CU8String copy = literal;
    copy.Append("d");
    EXPECT_EQ(copy.View(), "abcd");
    EXPECT_EQ(literal.View(), "abc");

    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        copy.Save(out);
    }
    EXPECT_EQ(bytes.GetSize(), 4 + 5);
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    CU8String back;
    EXPECT_TRUE(back.Load(in));
    EXPECT_TRUE(back.Equals(copy));
}
