/*
 * Checks LogLineTokenizer, which splits a log line into fields at blanks, quotes and brackets and
 * rewrites bracketed time stamps. Given a non-zero request position, it also splits that quoted
 * field into its words. The tests read the fields through Fields() and check WasQuoted. They also
 * check that a field limit gives the first fields of the full split and how WellFormed judges each
 * split.
 */
#include "engine/log_tokenizer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace rg_tessur_app;

namespace {

// Position 0 keeps the request whole; the fields come back as views and are copied into strings
// here.
std::vector<std::u16string> Split(std::u16string_view line, int32_t requestPosition = 0)
{
    LogLineTokenizer tokenizer;
    tokenizer.Split(line, requestPosition);
    std::vector<std::u16string> out;
    for (auto f : tokenizer.Fields())
        out.emplace_back(f);
    return out;
}

using Texts = std::vector<std::u16string>;

}  // namespace

TEST(LogTokenizer, Cases)
{
    const std::u16string common =
        u"127.0.0.1 - frank [10/Oct/2000:13:55:36 +0800] \"GET /a.gif HTTP/1.0\" 200 2326";
    // Position 5 names the fifth field, the request, which splits into three words; a backslash
    // keeps a quote or blank inside a field; a second blank starts a field " b"; text before a
    // quote inside a token is dropped; an unclosed quote or bracket runs to the line's end; an
    // empty request at position 1 gives no field.
    const struct {
        std::u16string line;
        int32_t position;
        Texts fields;
    } cases[] = {
        {common, 0,
         {u"127.0.0.1", u"-", u"frank", u"2000-10-10 13:55:36", u"GET /a.gif HTTP/1.0", u"200",
          u"2326"}},
        {common, 5,
         {u"127.0.0.1", u"-", u"frank", u"2000-10-10 13:55:36", u"GET", u"/a.gif", u"HTTP/1.0",
          u"200", u"2326"}},
        {u"[10/Oct/2000:13:55:36 -0700] x", 0, {u"10/10/2000:13:55:36 -0700", u"x"}},
        {u"a\\\"b c", 0, {u"a\\\"b", u"c"}},
        {u"a\\\\ b", 0, {u"a\\\\", u"b"}},
        {u"a\\ b c", 0, {u"a\\ b", u"c"}},
        {u"a  b", 0, {u"a", u" b"}},
        {u"a \"\" b", 0, {u"a", u"", u"b"}},
        {u"ab\"cd\" e", 0, {u"cd", u"e"}},
        {u"x[1] y", 0, {u"x[1]", u"y"}},
        {u"[hello Jan] z", 0, {u"hello 01", u"z"}},
        {u"a \"bc d", 0, {u"a", u"bc d"}},
        {u"a [bc d", 0, {u"a", u"bc d"}},
        {u"\"a\"", 0, {u"a"}},
        {u"\"GET  /x \" 1", 1, {u"GET", u"/x", u"1"}},
        {u"\"\" 1", 1, {u"1"}},
        {u"", 0, {}},
        {u" ", 0, {u" "}},
    };
    // The failure message narrows each unit to a char, which reads right only for ASCII lines.
    for (const auto& c : cases)
        EXPECT_EQ(Split(c.line, c.position), c.fields) << std::string(c.line.begin(), c.line.end());
}

TEST(LogTokenizer, KnowsWhichFieldsWereQuoted)
{
    LogLineTokenizer tokenizer;
    // Only a quote that closes marks its field as quoted; a bracketed field and an unclosed quote
    // do not.
    tokenizer.Split(u"a \"b\" [c] \"d", 0);
    ASSERT_EQ(tokenizer.Fields().size(), 4u);
    EXPECT_FALSE(tokenizer.WasQuoted(0));
    EXPECT_TRUE(tokenizer.WasQuoted(1));
    EXPECT_FALSE(tokenizer.WasQuoted(2));
    EXPECT_FALSE(tokenizer.WasQuoted(3));
}

TEST(LogTokenizer, ManyTimeStampsInOneLineStayValid)
{
    // The rewritten stamps are not text of the line, so all 200 views must stay valid as more
    // stamps are converted.
    std::u16string line;
    for (int i = 0; i < 200; ++i)
        line += u"[10/Oct/2000:13:55:36 +0800] ";
    LogLineTokenizer tokenizer;
    tokenizer.Split(line, 0);
    ASSERT_EQ(tokenizer.Fields().size(), 200u);
    for (auto f : tokenizer.Fields())
        EXPECT_EQ(f, u"2000-10-10 13:55:36");
}

// A limit on the fields gives the first fields of the full split, and a huge line of short
// tokens costs no more than the fields asked for.
TEST(LogTokenizer, FieldLimit)
{
    const std::u16string line = u"1.2.3.4 - - [10/Oct/2000:13:55:36 +0800] \"GET /a HTTP/1.0\" 200 5 \"r\" \"ua\"";
    const Texts all = Split(line, 5);
    // The limit runs from 0 to one past the field count, so it also covers no fields and a limit
    // larger than the line's fields.
    for (size_t limit = 0; limit <= all.size() + 1; ++limit) {
        LogLineTokenizer tokenizer;
        tokenizer.Split(line, 5, limit);
        const Texts expected(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(limit, all.size())));
        Texts got;
        for (auto f : tokenizer.Fields())
            got.emplace_back(f);
        EXPECT_EQ(got, expected) << limit;
    }
    std::u16string huge;
    for (int i = 0; i < 200000; ++i)
        huge += u"a ";
    LogLineTokenizer tokenizer;
    // The line has 200000 fields, and the limit stops the split at 30.
    tokenizer.Split(huge, 0, 30);
    EXPECT_EQ(tokenizer.Fields().size(), 30u);
}

// A line splits cleanly when every quote and bracket that opens a field closes it and a blank
// or the line's end follows; a stray quote shifts the fields of the rest of the line.
TEST(LogTokenizer, TellsWhetherALineSplitCleanly)
{
    const struct {
        std::u16string line;
        size_t limit;
        bool wellFormed;
    } cases[] = {
        {u"1.2.3.4 - - [10/Oct/2000:13:55:36 +0800] \"GET /a HTTP/1.0\" 200 5 \"r\" \"ua\"", SIZE_MAX, true},
        {u"a \"\" [] b\\\"c \"d \\\" e\"", SIZE_MAX, true},
        {u"plain words only", SIZE_MAX, true},
        {u"x[1] y]", SIZE_MAX, true},
        {u"", SIZE_MAX, true},
        {u"a \"b \"\"c\"\" d\" e", SIZE_MAX, false},
        {u"a \"b\"c", SIZE_MAX, false},
        {u"a [b]c", SIZE_MAX, false},
        {u"ab\"c\" d", SIZE_MAX, false},
        {u"a \"b c", SIZE_MAX, false},
        {u"a [b c", SIZE_MAX, false},
        // What lies behind the fields asked for is not looked at.
        {u"a b \"c d", 2, true},
        {u"a \"b\"c d", 3, false},
    };
    // One tokenizer is reused, so each Split must reset what WellFormed reports.
    LogLineTokenizer tokenizer;
    for (const auto& c : cases) {
        tokenizer.Split(c.line, 0, c.limit);
        EXPECT_EQ(tokenizer.WellFormed(), c.wellFormed) << std::string(c.line.begin(), c.line.end());
    }
}
