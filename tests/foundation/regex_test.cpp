/*
 * Exercises rg_KorvelZhengZeBiaoDaShiLei: Compile sets Created and can be repeated on one object,
 * and copies made by CopyFrom or Clone share the compiled expression, so recompiling either
 * changes both. Replace returns the rewritten text, ReplaceInPlace returns 1 when the engine ran
 * and leaves the text alone on 0, and Execute counts matches. With flag 1 letters match in either
 * case and "^" and "$" anchor at each line.
 */
#include "foundation/regex.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "base/stream.h"

namespace {

using rg_Korvel_MingLingJi::rg_KorvelZhengZeBiaoDaShiLei;

constexpr std::u16string_view kDatePattern = u"(\\d{2})/([a-zA-Z]{2,6})/(\\d{4}):(\\d{2}:\\d{2}:\\d{2}) \\+\\d{4}";

TEST(RegexClass, CompileTwiceUsesOneObjectWithTheLastPattern)
{
    rg_KorvelZhengZeBiaoDaShiLei re;
    EXPECT_EQ(re.Created, 0);
    EXPECT_EQ(re.Compile(u"a", 0), 1);
    EXPECT_EQ(re.Created, 1);
    // Recompiling keeps Created at 1 and the last pattern wins; flag 1 makes "b" match both "b"
    // and "B".
    EXPECT_EQ(re.Compile(u"b", 1), 1);
    EXPECT_EQ(re.Replace(u"aAbB", u"x"), u"aAxx");
}

TEST(RegexClass, CopiesShareTheExpression)
{
    rg_KorvelZhengZeBiaoDaShiLei source;
    source.Compile(u"a", 0);
    rg_KorvelZhengZeBiaoDaShiLei copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.Created, 1);
    // The copy's recompile rewrites the shared expression, which is why source then replaces "b"
    // rather than "a".
    copy.Compile(u"b", 0);
    EXPECT_EQ(source.Replace(u"ab", u"-"), u"a-");
    EXPECT_FALSE(copy.Equals(source));
    EXPECT_TRUE(copy.Equals(copy));
    TesPtr<CTesObject> clone(source.Clone());
    EXPECT_EQ(static_cast<rg_KorvelZhengZeBiaoDaShiLei&>(*clone).Execute(u"bb"), 2);
}

TEST(RegexClass, NeverCompiled)
{
    rg_KorvelZhengZeBiaoDaShiLei re;
    // Without a compiled expression Replace gives empty text, not the input.
    EXPECT_EQ(re.Replace(u"abc", u"x"), u"");
    EXPECT_EQ(re.Execute(u"abc"), 0);
    CWString text(u"keep me");
    EXPECT_EQ(re.ReplaceInPlace(text, u"x"), 0);
    EXPECT_EQ(text, u"keep me");
}

TEST(RegexClass, EngineFailureLeavesTheTextAsItWas)
{
    rg_KorvelZhengZeBiaoDaShiLei re;
    // The unclosed bracket and group fail to compile; afterwards the object acts as if never
    // compiled.
    EXPECT_EQ(re.Compile(u"([a-z", 0), 0);
    CWString text(u"a whole log");
    EXPECT_EQ(re.ReplaceInPlace(text, u"x"), 0);
    EXPECT_EQ(text, u"a whole log");
    EXPECT_EQ(re.Execute(u"abc"), 0);

    // A match that runs out of its step limit fails too.
    EXPECT_EQ(re.Compile(u"(\\w+\\s?)+$", 0), 1);
    // Forty letters then "!" force the nested quantifier to backtrack through exponentially many
    // splits before failing, so the step limit is reached and the text keeps all 41 units.
    text = CWString(std::u16string(40, u'a') + u"!");
    EXPECT_EQ(re.ReplaceInPlace(text, u"x"), 0);
    EXPECT_EQ(text.GetLength(), 41);
}

TEST(RegexClass, ExecuteCountsAndForgetsTheLastCollection)
{
    rg_KorvelZhengZeBiaoDaShiLei re;
    re.Compile(u"\\d+", 0);
    EXPECT_EQ(re.Execute(u"1 22 333"), 3);
    // A second call with no matches gives 0, so no count carries over from the first.
    EXPECT_EQ(re.Execute(u"none"), 0);
}

TEST(RegexClass, DateRewrite)
{
    rg_KorvelZhengZeBiaoDaShiLei re;
    re.Compile(kDatePattern, 1);
    EXPECT_EQ(re.Replace(u"1.2.3.4 - - [10/Oct/2000:13:55:36 +0800] \"GET / HTTP/1.0\" 200", u"$3-$2-$1 $4"),
              u"1.2.3.4 - - [2000-Oct-10 13:55:36] \"GET / HTTP/1.0\" 200");
    CWString text(u"[10/oct/2000:13:55:36 +0800]\r\n[11/Nov/2001:01:02:03 -0800]");
    // The second timestamp has "-0800", which the literal "\\+" rejects, so only the first is
    // rewritten; the result is still 1.
    EXPECT_EQ(re.ReplaceInPlace(text, u"$3-$2-$1 $4"), 1);
    EXPECT_EQ(text, u"[2000-oct-10 13:55:36]\r\n[11/Nov/2001:01:02:03 -0800]");
}

TEST(RegexClass, EveryLineOnItsOwn)
{
    rg_KorvelZhengZeBiaoDaShiLei re;
    re.Compile(u"^.*softhelp.htm.*$", 1);
    // Only lines holding the name, in any case, are replaced whole; the line breaks stay and the
    // last line matches without one.
    EXPECT_EQ(re.Replace(u"首页\r\n见 SoftHelp.htm 说明\r\n尾\r\nsofthelp.htm", u"[帮助]"),
              u"首页\r\n[帮助]\r\n尾\r\n[帮助]");
}

// The log import's line patterns and their replacements, keyed by the layout they serve.
struct LineCase {
    const char* name;
    std::u16string pattern;
    std::u16string replacement;
    std::u16string line;
    std::u16string record;
};

TEST(RegexClass, LogLinePatterns)
{
    // Client address, two name fields and the bracketed time: the first four groups every layout
    // shares.
    const std::u16string head = u"([0-9\\.\\-]{1,15}) ([^ ]+) ([^ ]+) \\[([^\\]]+)\\] ";
    const std::u16string request = u"\"([A-Z]{3,8}) ([^ ]+) (HTTP/\\d\\.\\d)\" (\\d{1,3}) (\\d{1,15}|-)";
    const std::u16string twelve = u"$1|$2|$3|$4|$5|$6|$7|$8|$9|$10|$11|$12";
    // In the combined layouts the greedy last quoted group backtracks to the final quote, so inner
    // quotes stay in the agent; the lower-case method fails the case-sensitive "[A-Z]" and leaves
    // the line as it was.
    const LineCase cases[] = {
        {"unquoted request with server ip",
         head + u"([A-Z]{3,8}) ([^ ]+) (HTTP/\\d\\.\\d) (\\d{1,3}) (\\d{1,15}|-) ([^ ]+) ([^\\r\\n]+) ([0-9\\.\\-]{1,15})",
         twelve, u"1.2.3.4 - - [10/Oct/2023:13:55:36 +0800] GET /x HTTP/1.1 200 512 - Mozilla/5.0 (X) 5.6.7.8",
         u"1.2.3.4|-|-|10/Oct/2023:13:55:36 +0800|GET|/x|HTTP/1.1|200|512|-|Mozilla/5.0 (X)|5.6.7.8"},
        {"common", head + request, u"$1|$2|$3|$4|$5|$6|$7|$8|$9",
         u"1.2.3.4 - - [10/Oct/2023:13:55:36 +0800] \"GET /x HTTP/1.1\" 200 512",
         u"1.2.3.4|-|-|10/Oct/2023:13:55:36 +0800|GET|/x|HTTP/1.1|200|512"},
        {"virtual host", u"(\\w+) " + head + request, u"$1|$2|$3|$4|$5|$6|$7|$8|$9|$10",
         u"site 1.2.3.4 - bob [10/Oct/2023:13:55:36 +0800] \"POST /p HTTP/1.0\" 404 -",
         u"site|1.2.3.4|-|bob|10/Oct/2023:13:55:36 +0800|POST|/p|HTTP/1.0|404|-"},
        {"combined", head + request + u" \"([^ ]+)\" \"([^\\r\\n]+)\"", u"$1|$2|$3|$4|$5|$6|$7|$8|$9|$10|$11",
         u"1.2.3.4 - - [10/Oct/2023:13:55:36 +0800] \"GET /x HTTP/1.1\" 200 512 \"-\" \"A \"quoted\" agent\"",
         u"1.2.3.4|-|-|10/Oct/2023:13:55:36 +0800|GET|/x|HTTP/1.1|200|512|-|A \"quoted\" agent"},
        {"combined with server ip", head + request + u" \"([^ ]+)\" \"([^\\r\\n]+)\" ([0-9\\.\\-]{1,15})", twelve,
         u"1.2.3.4 - - [10/Oct/2023:13:55:36 +0800] \"GET /x HTTP/1.1\" 200 512 \"-\" \"UA\" 9.9.9.9",
         u"1.2.3.4|-|-|10/Oct/2023:13:55:36 +0800|GET|/x|HTTP/1.1|200|512|-|UA|9.9.9.9"},
        {"combined with the rest", head + request + u" \"([^ ]+)\" \"([^\\r\\n]+)\" ([^\\r\\n]+)", twelve,
         u"1.2.3.4 - - [10/Oct/2023:13:55:36 +0800] \"GET /x HTTP/1.1\" 200 512 \"-\" \"UA\" rt=0.1 \"up\"",
         u"1.2.3.4|-|-|10/Oct/2023:13:55:36 +0800|GET|/x|HTTP/1.1|200|512|-|UA|rt=0.1 \"up\""},
        {"lower-case method stays", head + request, u"$1|$2|$3|$4|$5|$6|$7|$8|$9",
         u"1.2.3.4 - - [10/Oct/2023:13:55:36 +0800] \"get /x HTTP/1.1\" 200 512",
         u"1.2.3.4 - - [10/Oct/2023:13:55:36 +0800] \"get /x HTTP/1.1\" 200 512"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        rg_KorvelZhengZeBiaoDaShiLei re;
        ASSERT_EQ(re.Compile(c.pattern, 0), 1);
        // Two lines, so that the greedy line-end groups are seen to stop at the break.
        CWString text(c.line + u"\r\n" + c.line);
        // ReplaceInPlace gives 1 even when nothing matched, as the lower-case case shows; it
        // returns 0 only when the engine fails.
        EXPECT_EQ(re.ReplaceInPlace(text, c.replacement), 1);
        EXPECT_EQ(text.View(), c.record + u"\r\n" + c.record);
        // One line holds at most one match; an unchanged record means there was none.
        EXPECT_EQ(re.Execute(c.line), c.record == c.line ? 0 : 1);
    }
}

TEST(RegexClass, StreamFormIsTheCreatedFlag)
{
    rg_KorvelZhengZeBiaoDaShiLei re;
    re.Compile(u"a", 0);
    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        EXPECT_TRUE(re.Save(out));
    }
    // Only the Created flag is saved, as a 4-byte integer; the pattern is not written, yet the
    // loaded object compiles and replaces normally.
    EXPECT_EQ(bytes.GetSize(), 4);
    rg_KorvelZhengZeBiaoDaShiLei loaded;
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    EXPECT_TRUE(loaded.Load(in));
    EXPECT_EQ(loaded.Created, 1);
    EXPECT_EQ(loaded.Compile(u"b", 0), 1);
    EXPECT_EQ(loaded.Replace(u"ab", u"-"), u"a-");

    re.Reset();
    // Reset clears Created, and Execute then finds nothing.
    EXPECT_EQ(re.Created, 0);
    EXPECT_EQ(re.Execute(u"a"), 0);
}

}  // namespace
