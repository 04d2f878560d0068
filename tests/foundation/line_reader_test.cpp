#include "foundation/line_reader.h"

#include <vector>

#include <gtest/gtest.h>

#include "base/stream.h"
#include "support/test_data.h"

namespace {

using namespace rg_Korvel_MingLingJi;

struct Walk {
    std::u16string lineBreak;
    std::vector<std::u16string> lines;
};

Walk ReadAll(std::u16string_view text, std::u16string_view lineBreak = {})
{
    rg_KorvelDouRuYiHangLei reader;
    reader.Text = CWString(text);
    reader.SetText(lineBreak);
    Walk walk{std::u16string(reader.LineBreak.View()), {}};
    CWString line;
    while (reader.Position <= reader.LastIndex) {
        reader.ReadLine(line);
        walk.lines.emplace_back(line.View());
    }
    return walk;
}

TEST(LineReader, BreakChoiceAndLines)
{
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string argument;
        std::u16string lineBreak;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {"cr before lf", u"a\rb\nc", u"", u"\r", {u"a", u"b\nc"}},
        {"crlf wins", u"a\r\nb\nc", u"", u"\r\n", {u"a", u"b\nc"}},
        {"crlf argument lets the text decide", u"a\nb", u"\r\n", u"\n", {u"a", u"b"}},
        {"lf only", u"a\nb\n", u"", u"\n", {u"a", u"b"}},
        {"no break at all", u"abc", u"", u"\n", {u"abc"}},
        {"own break", u"x|y|", u"|", u"|", {u"x", u"y"}},
        {"last line without break", u"a\r\nb", u"", u"\r\n", {u"a", u"b"}},
        {"last line with break", u"a\r\nb\r\n", u"", u"\r\n", {u"a", u"b"}},
        {"only a break", u"\r\n", u"", u"\r\n", {u""}},
        {"empty text", u"", u"", u"\n", {}},
        {"two breaks in a row", u"a\r\n\r\nb", u"", u"\r\n", {u"a", u"", u"b"}},
        {"break at the start", u"\nx", u"", u"\n", {u"", u"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Walk walk = ReadAll(c.text, c.argument);
        EXPECT_EQ(walk.lineBreak, c.lineBreak);
        EXPECT_EQ(walk.lines, c.lines);
    }
}

// Logs joined from several servers end their lines in CRLF, LF and CR alike.
TEST(LineReader, AnyBreakEndsALine)
{
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {"mixed", u"a\r\nb\nc\rd\r\n", {u"a", u"b", u"c", u"d"}},
        {"cr lines and one stray lf", u"a\rb\rc\nd\re\r", {u"a", u"b", u"c", u"d", u"e"}},
        {"lf cr is two breaks", u"a\n\rb", {u"a", u"", u"b"}},
        {"cr at the very end", u"a\r", {u"a"}},
        {"empty lines", u"\r\n\n\r", {u"", u"", u""}},
        {"no break", u"abc", {u"abc"}},
        {"empty text", u"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rg_KorvelDouRuYiHangLei reader;
        reader.Text = CWString(c.text);
        reader.SetText();
        std::vector<std::u16string> lines;
        while (!reader.IsAtEnd())
            lines.emplace_back(reader.ReadLineViewAtAnyBreak());
        EXPECT_EQ(lines, c.lines);
        EXPECT_TRUE(reader.ReadLineViewAtAnyBreak().empty());
    }
}

TEST(LineReader, EndKeepsGivingEmptyLines)
{
    rg_KorvelDouRuYiHangLei reader;
    reader.Text = CWString(u"a\nb");
    reader.SetText();
    EXPECT_EQ(reader.LastIndex, 2);
    EXPECT_EQ(reader.BreakLength, 1);
    CWString line, brk(u"unchanged");
    reader.ReadLine(line, &brk);
    EXPECT_EQ(line, u"a");
    EXPECT_EQ(brk, u"\n");
    reader.ReadLine(line, &brk);
    EXPECT_EQ(line, u"b");
    EXPECT_EQ(brk, u"");
    EXPECT_EQ(reader.Position, 4);
    brk = CWString(u"unchanged");
    reader.ReadLine(line, &brk);
    EXPECT_EQ(line, u"");
    EXPECT_EQ(brk, u"unchanged");
    EXPECT_EQ(reader.Position, 4);
    EXPECT_TRUE(reader.ReadLineView().empty());
}

// Callers write the fields directly; whatever they hold, every read moves on and the reader
// reaches its end, in each of the three ways of reading.
TEST(LineReader, ReadingEndsWhateverTheFieldsHold)
{
    struct Case {
        const char* name;
        void (*prepare)(rg_KorvelDouRuYiHangLei&);
        std::vector<std::u16string> lines;  // as ReadLine gives them
    };
    const Case cases[] = {
        {"new reader without a text", [](rg_KorvelDouRuYiHangLei&) {}, {u""}},
        {"new reader with a text but no SetText",
         [](rg_KorvelDouRuYiHangLei& r) { r.Text = CWString(u"a\nb"); }, {u"a\nb"}},
        {"text shortened after SetText",
         [](rg_KorvelDouRuYiHangLei& r) {
             r.Text = CWString(u"abcdef\n");
             r.SetText();
             r.Text = CWString(u"ab");
         },
         {u"ab"}},
        {"last index past the text",
         [](rg_KorvelDouRuYiHangLei& r) {
             r.Text = CWString(u"a\nb");
             r.SetText();
             r.LastIndex = 50;
         },
         {u"a", u"b"}},
        {"negative break length",
         [](rg_KorvelDouRuYiHangLei& r) {
             r.Text = CWString(u"a\nb");
             r.SetText();
             r.BreakLength = -5;
         },
         {u"a", u"b"}},
        {"break length 0",
         [](rg_KorvelDouRuYiHangLei& r) {
             r.Text = CWString(u"a\n\nb");
             r.SetText();
             r.BreakLength = 0;
         },
         {u"a", u"", u"b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int way = 0; way < 3; ++way) {
            SCOPED_TRACE(way);
            rg_KorvelDouRuYiHangLei reader;
            c.prepare(reader);
            std::vector<std::u16string> lines;
            CWString line;
            while (!reader.IsAtEnd() && lines.size() < 20) {
                if (way == 0) {
                    reader.ReadLine(line);
                    lines.emplace_back(line.View());
                } else {
                    lines.emplace_back(way == 1 ? reader.ReadLineView() : reader.ReadLineViewAtAnyBreak());
                }
            }
            EXPECT_TRUE(reader.IsAtEnd());
            if (way == 0) {
                EXPECT_EQ(lines, c.lines);
            }
        }
    }
}

TEST(LineReader, ViewsMatchCopiesOverARealLog)
{
    SKIP_WITHOUT_TEST_DATA("iis-w3c/u_ex091107_iis70_crlf.log");
    const std::string bytes = ReadTestData("iis-w3c/u_ex091107_iis70_crlf.log");
    rg_KorvelDouRuYiHangLei copies, views;
    copies.Text = CWString(std::u16string(bytes.begin(), bytes.end()));
    views.Text = copies.Text;
    copies.SetText();
    views.SetText();
    EXPECT_EQ(views.LineBreak, u"\r\n");
    CWString line;
    int lines = 0;
    while (!copies.IsAtEnd()) {
        copies.ReadLine(line);
        ASSERT_EQ(views.ReadLineView(), line.View());
        ++lines;
    }
    EXPECT_TRUE(views.IsAtEnd());
    EXPECT_EQ(lines, 412);
    EXPECT_EQ(line.View().substr(0, 4), u"2009");
}

TEST(LineReader, ObjectContract)
{
    rg_KorvelDouRuYiHangLei reader;
    reader.Text = CWString(u"a\r\nb");
    reader.SetText();
    CWString line;
    reader.ReadLine(line);

    TesPtr<CTesObject> clone(reader.Clone());
    EXPECT_TRUE(clone->Equals(reader));

    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        EXPECT_TRUE(reader.Save(out));
    }
    rg_KorvelDouRuYiHangLei loaded;
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    EXPECT_TRUE(loaded.Load(in));
    EXPECT_TRUE(loaded.Equals(reader));
    loaded.ReadLine(line);
    EXPECT_EQ(line, u"b");

    reader.Reset();
    EXPECT_TRUE(reader.Equals(rg_KorvelDouRuYiHangLei()));
}

TEST(UniqueLines, KeepsTheFirstLineOfEveryKey)
{
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string lineBreak;
        std::u16string separator;
        std::u16string result;
        std::u16string breakAfter;
        int64_t kept;
    };
    const Case cases[] = {
        {"by key", u"a,1\r\nb,2\r\na,3", u"\r\n", u",", u"a,1\r\nb,2", u"\r\n", 2},
        {"whole lines", u"a,1\r\nb,2\r\na,3", u"\r\n", u"", u"a,1\r\nb,2\r\na,3", u"\r\n", 3},
        {"detected lf joined by crlf", u"a\nb\na", u"", u"", u"a\r\nb", u"\r\n", 2},
        {"word for line break", u"x\r\nx", u"换行", u"", u"x", u"\r\n", 1},
        {"escaped lf", u"p\nq\np", u"\\n", u"", u"p\nq", u"\n", 2},
        {"escaped cr", u"p\rp", u"\\r", u"", u"p", u"\r", 1},
        {"escaped crlf", u"p\r\nq", u"\\r\\n", u"", u"p\r\nq", u"\r\n", 2},
        {"empty lines", u"a\n\n\nb\n\n", u"\n", u"", u"a\n\nb", u"\n", 3},
        {"key without separator is the line", u"a\na,1", u"\n", u",", u"a", u"\n", 1},
        {"empty text", u"", u"", u"", u"", u"\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWString text(c.text), lineBreak(c.lineBreak);
        int64_t count = 10;
        UniqueLines(text, lineBreak, c.separator, &count);
        EXPECT_EQ(text, c.result);
        EXPECT_EQ(lineBreak, c.breakAfter);
        EXPECT_EQ(count, 10 + c.kept);
    }
}

}  // namespace
