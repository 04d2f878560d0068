/*
 * Tests a line reader whose text and reading state are public fields. SetText picks the line break
 * and sets LastIndex and BreakLength; then ReadLine copies each line, while ReadLineView and
 * ReadLineViewAtAnyBreak return views. Every way of reading advances Position until IsAtEnd.
 * Because callers may write the fields or replace the text after SetText, several tests feed in
 * inconsistent states and check that reading still ends and that Save and Load reproduce the same
 * reading. The file also covers clone, equality and reset, and UniqueLines, which drops lines
 * whose key repeats.
 */
#include "foundation/line_reader.h"

#include <vector>

#include <gtest/gtest.h>

#include "base/stream.h"
#include "support/mem_bytes.h"
#include "support/stream_round_trip.h"
#include "support/test_data.h"

namespace {

using namespace rg_Korvel_MingLingJi;

struct Walk {
    std::u16string lineBreak;
    std::vector<std::u16string> lines;
};

// Loops on Position <= LastIndex rather than IsAtEnd, and returns the break SetText chose together
// with the lines read.
Walk ReadAll(std::u16string_view text, std::u16string_view lineBreak = {})
{
    rg_KorvelDouRuYiHangLei reader;
    reader.Text = CWString(text);
    reader.SetText(lineBreak);
    Walk walk{std::u16string(reader.LineBreak.View()), {}};
    CWString line;
    // An empty text ends this loop before any read, so it gives no lines.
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
    // With no argument, or with "\r\n", the break comes from the text: CR then LF gives "\r\n", a
    // lone CR before the first LF gives "\r", and LF or no break at all gives "\n". Any other
    // argument is used as given, as "|" shows. A break at the end of the text adds no empty line,
    // while a break at the start or two breaks in a row do.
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
    // CRLF counts as one break but LF then CR counts as two, so "a\n\rb" has an empty middle line;
    // a final break adds no empty line.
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
        // Once the reader is at its end, further reads give empty views instead of failing.
        EXPECT_TRUE(reader.ReadLineViewAtAnyBreak().empty());
    }
}

TEST(LineReader, EndKeepsGivingEmptyLines)
{
    rg_KorvelDouRuYiHangLei reader;
    reader.Text = CWString(u"a\nb");
    reader.SetText();
    // LastIndex is the index of the last unit, 2 for three units, and BreakLength is the length of
    // the chosen "\n".
    EXPECT_EQ(reader.LastIndex, 2);
    EXPECT_EQ(reader.BreakLength, 1);
    CWString line, brk(u"unchanged");
    reader.ReadLine(line, &brk);
    EXPECT_EQ(line, u"a");
    EXPECT_EQ(brk, u"\n");
    reader.ReadLine(line, &brk);
    EXPECT_EQ(line, u"b");
    // The last line has no break after it, so the break is set to empty.
    EXPECT_EQ(brk, u"");
    // Position moves past the last line by the break length, as if a break followed: 3 + 1 = 4,
    // which is past LastIndex, so the reader is at its end.
    EXPECT_EQ(reader.Position, 4);
    brk = CWString(u"unchanged");
    reader.ReadLine(line, &brk);
    EXPECT_EQ(line, u"");
    // A read at the end gives an empty line and leaves the break argument untouched.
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
    // The lines are what ReadLine gives. A new reader with no text yields one empty line before it
    // ends, and one given a text but no SetText yields the whole text as a single line. A text
    // shortened after SetText is read only up to its new end. A last index past the text, a
    // negative break length or a zero break length still splits the lines at "\n".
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
            // The cap of 20 lines turns a reader that never ends into a failed check instead of a
            // hung test.
            while (!reader.IsAtEnd() && lines.size() < 20) {
                if (way == 0) {
                    reader.ReadLine(line);
                    lines.emplace_back(line.View());
                } else {
                    lines.emplace_back(way == 1 ? reader.ReadLineView() : reader.ReadLineViewAtAnyBreak());
                }
            }
            EXPECT_TRUE(reader.IsAtEnd());
            // Only ReadLine has expected lines; for the two view ways, the test checks only that
            // the reader reaches its end.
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
    // Each byte of the file becomes one UTF-16 unit.
    copies.Text = CWString(std::u16string(bytes.begin(), bytes.end()));
    views.Text = copies.Text;
    copies.SetText();
    views.SetText();
    EXPECT_EQ(views.LineBreak, u"\r\n");
    CWString line;
    int lines = 0;
    while (!copies.IsAtEnd()) {
        copies.ReadLine(line);
        // The copying reader and the viewing reader move in step over the same text and must give
        // the same line at each step; ASSERT stops at the first mismatch.
        ASSERT_EQ(views.ReadLineView(), line.View());
        ++lines;
    }
    EXPECT_TRUE(views.IsAtEnd());
    // The count of 412 lines and a last line starting with "2009" tie the run to this log file.
    EXPECT_EQ(lines, 412);
    EXPECT_EQ(line.View().substr(0, 4), u"2009");
}

TEST(LineReader, ObjectContract)
{
    rg_KorvelDouRuYiHangLei reader;
    reader.Text = CWString(u"a\r\nb");
    reader.SetText();
    CWString line;
    // One line is read first, so the clone and the save must keep the position: the loaded reader
    // goes on with "b".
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
    // Reset brings the reader back to the state of a newly made one.
    EXPECT_TRUE(reader.Equals(rg_KorvelDouRuYiHangLei()));
}

// The lines a reader gives from where it stands to its end in one of the three ways of
// reading, and for ReadLine the break it reports after each.
struct Rest {
    std::vector<std::u16string> lines;
    std::vector<std::u16string> breaks;
    bool ended = false;
    bool operator==(const Rest&) const = default;
};

// Takes the reader by value, so the caller's reader stays where it is; the test below reads the
// same saved reader once in each way. The cap of 50 lines keeps a reader that never ends from
// hanging the test.
Rest ReadRest(rg_KorvelDouRuYiHangLei reader, int way)
{
    Rest rest;
    CWString line, brk;
    while (!reader.IsAtEnd() && rest.lines.size() < 50) {
        if (way == 0) {
            reader.ReadLine(line, &brk);
            rest.lines.emplace_back(line.View());
            rest.breaks.emplace_back(brk.View());
        } else {
            rest.lines.emplace_back(way == 1 ? reader.ReadLineView() : reader.ReadLineViewAtAnyBreak());
        }
    }
    // ended is false only when the cap stopped the loop.
    rest.ended = reader.IsAtEnd();
    return rest;
}

// Callers shorten the text after SetText, or write the fields themselves. Whatever Save writes,
// Load takes back, and the loaded reader reads the same lines as the saved one in each way of
// reading; a reader that agrees with its text comes back equal.
TEST(LineReader, SavedFormsLoadAndReadTheSameLines)
{
    struct Case {
        const char* name;
        std::u16string text;
        const char16_t* setText;                  // the argument of SetText; none when null
        int reads;                                // lines read next; -1 for all
        const char16_t* textAfter;                // the text assigned then, when not null
        void (*write)(rg_KorvelDouRuYiHangLei&);  // fields a caller writes last, when not null
    };
    // Each case builds a reader in steps: a text, an optional SetText, some reads, an optional new
    // text, then fields written by hand. This covers both readers that agree with their text and
    // readers whose fields no longer fit it.
    const Case cases[] = {
        {"new", u"", nullptr, 0, nullptr, nullptr},
        {"new, read once", u"", nullptr, 1, nullptr, nullptr},
        {"new with a text", u"a\nb", nullptr, 0, nullptr, nullptr},
        {"prepared", u"a\r\nb\nc\r", u"", 0, nullptr, nullptr},
        {"part read", u"a\r\nb\nc\r", u"", 1, nullptr, nullptr},
        {"read to the end", u"a\r\nb", u"", -1, nullptr, nullptr},
        {"shortened before reading", u"abcdef\n", u"", 0, u"a\nb", nullptr},
        {"shortened behind the position", u"abc\ndef", u"", 1, u"ab", nullptr},
        {"shortened to a text ending in its break", u"a\nb\nc", u"", 0, u"a\n", nullptr},
        {"shortened to a text ending in a CR that is not its break", u"a\rb\nc", u"\n", 0, u"a\r", nullptr},
        {"shortened to a text ending in its own break", u"x|y|z", u"|", 0, u"x|", nullptr},
        {"shortened, a two-unit break overlapping the end", u"aaaXaaa", u"aa", 0, u"aaa", nullptr},
        {"shortened to the empty text", u"abc", u"", 0, u"", nullptr},
        {"shortened after reading to the end", u"abc\n", u"", -1, u"a", nullptr},
        {"lengthened after SetText", u"a\nb", u"", 0, u"a\nb\nc\nd", nullptr},
        {"last index and position written past the text", u"a\nb", u"", 0, nullptr,
         [](rg_KorvelDouRuYiHangLei& r) {
             r.LastIndex = 50;
             r.Position = 20;
         }},
        {"last index written past a text without SetText", u"ab\n", nullptr, 0, nullptr,
         [](rg_KorvelDouRuYiHangLei& r) { r.LastIndex = 9; }},
        {"break length written", u"a\nb", u"", 0, nullptr, [](rg_KorvelDouRuYiHangLei& r) { r.BreakLength = -5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rg_KorvelDouRuYiHangLei saved;
        saved.Text = CWString(c.text);
        if (c.setText)
            saved.SetText(c.setText);
        for (int read = 0; read != c.reads && !saved.IsAtEnd(); ++read)
            saved.ReadLineView();
        if (c.textAfter)
            saved.Text = CWString(c.textAfter);
        if (c.write)
            c.write(saved);

        const CTesMem form = SavedBytes(saved);
        rg_KorvelDouRuYiHangLei loaded;
        ASSERT_TRUE(LoadFromBytes(loaded, form));
        // The loaded reader compares equal to the saved one exactly when the saved reader is
        // consistent with its text; otherwise they must not compare equal, yet they still have to
        // read the same lines below.
        EXPECT_EQ(loaded.Equals(saved), saved.IsConsistent());
        for (int way = 0; way < 3; ++way) {
            SCOPED_TRACE(way);
            const Rest rest = ReadRest(loaded, way);
            EXPECT_TRUE(rest.ended);
            // Each way must end and give the same lines from the loaded reader as from the saved
            // one, and for ReadLine the same breaks too.
            EXPECT_EQ(rest, ReadRest(saved, way));
        }
        // Saved again, the loaded reader writes the same form.
        EXPECT_EQ(webtest::Bytes(SavedBytes(loaded)), webtest::Bytes(form));
    }
}

// A negative position or a last index below -1 is no place any reading leaves, and the ways of
// reading take it differently: the save is refused rather than write a form read otherwise.
TEST(LineReader, SaveRefusesPositionsNoReadingLeaves)
{
    struct Case {
        const char* name;
        int64_t position;
        int64_t lastIndex;
    };
    const Case cases[] = {
        {"negative position", -1, 2},
        {"last index below -1", 0, -2},
        {"both", -3, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rg_KorvelDouRuYiHangLei reader;
        reader.Text = CWString(u"a\nb");
        // Each case starts from a consistent reader, so only the written Position and LastIndex
        // make the save fail.
        reader.SetText();
        reader.Position = c.position;
        reader.LastIndex = c.lastIndex;
        CTesMem bytes;
        MemorySink sink(bytes);
        OutStream out(sink);
        EXPECT_FALSE(reader.Save(out));
        // The refusal is also recorded as the stream's status.
        EXPECT_EQ(out.GetStatus(), kStreamWriteRefused);
    }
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
    // The key is the part of a line before the separator, or the whole line when the separator is
    // empty or missing from the line; the first line with each key stays, in its place. The break
    // argument is rewritten: when it is empty, the break is detected from the text but the result
    // is joined with "\r\n"; escaped forms become the real characters; and the word case gives
    // "\r\n". "a\n\n\nb\n\n" reads as a, "", "", b, "", so three lines stay and join as "a\n\nb".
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
        // count starts at 10 to show that UniqueLines adds the number of kept lines to it instead
        // of setting it.
        int64_t count = 10;
        UniqueLines(text, lineBreak, c.separator, &count);
        EXPECT_EQ(text, c.result);
        EXPECT_EQ(lineBreak, c.breakAfter);
        EXPECT_EQ(count, 10 + c.kept);
    }
}

}  // namespace
