// Reading a parsed JSON document by dotted paths, and the JSON text of objects and arrays.
#include <string>

#include <gtest/gtest.h>

#include "web/json_document.h"

using namespace rg_Korvel_MingLingJi;

namespace {

// Each UTF-16 unit is cast to char, so only ASCII paths and texts read back as written in failure
// messages.
std::string Narrow(std::u16string_view s) { return std::string(s.begin(), s.end()); }

// One lookup: the path handed to GetText and the text it must return, which is empty when nothing
// is found.
struct PathCase {
    std::u16string_view path, expected;
};

// The document is parsed once and every case is read from the same tree; the type that Parse
// returns is not checked here.
void ExpectTexts(std::u16string_view json, std::initializer_list<PathCase> cases)
{
    rg_KorvelJSONLei document;
    CWString text(json);
    document.Parse(text);
    for (const PathCase& c : cases)
        EXPECT_EQ(document.GetText(c.path).View(), c.expected) << Narrow(json) << " @ " << Narrow(c.path);
}

// Containers come back as JSON text with their names still quoted and ", " between members, and an
// empty path gives the whole root.
TEST(JsonPath, ValuesAndSerialisedContainers)
{
    ExpectTexts(u"{'code':'ok','data':{'city':'x','isp':'y'}}",
                {
                    {u"code", u"ok"},
                    {u"data.city", u"x"},
                    {u"data", u"{'city':'x', 'isp':'y'}"},
                    {u"data.zip", u""},
                    {u"", u"{'code':'ok', 'data':{'city':'x', 'isp':'y'}}"},
                    {u"code.more", u""},
                    {u"Code", u""},  // names compare exactly
                });
    // "a[1]" and "a.[1]" reach the same element, indices past the end or below zero give empty
    // text, a leading "[n]" indexes the root's own members, and quoted values are unquoted and
    // trimmed.
    ExpectTexts(u"{\"a\": [10, 20, 30], \"n\": true, \"s\": \"  padded  \", \"e\": \"\"}",
                {
                    {u"a[1]", u"20"},
                    {u"a.[1]", u"20"},
                    {u"a[0]", u"10"},
                    {u"a[3]", u""},
                    {u"a[-1]", u""},
                    {u"a[ 2]", u"30"},
                    {u"a", u"[10, 20, 30]"},
                    {u"n", u"true"},
                    {u"s", u"padded"},
                    {u"e", u""},
                    {u"[0]", u"[10, 20, 30]"},
                    {u"[1]", u"true"},
                });
}

// "->n" picks the n-th member of a repeated name, counting from zero; "#46#" is read as a dot
// inside one name, as the SplitPath cases show; and a leading "//" is dropped only when more than
// one part follows.
TEST(JsonPath, RepeatedNamesDotsAndLeadingSlashes)
{
    ExpectTexts(u"{b:1, 'b':2, \"a.b\":3, data:{city:c}, '//data':4}",
                {
                    {u"b", u"1"},
                    {u"b->1", u"2"},
                    {u"b-> 1 ", u"2"},
                    {u"b->2", u""},
                    {u"b->-1", u""},
                    {u"a#46#b", u"3"},
                    {u"a.b", u""},
                    {u"//data.city", u"c"},
                    {u"//data", u"4"},  // a single part keeps its slashes
                    {u"//.data.city", u"c"},
                    {u" data . city ", u"c"},
                });
}

// A bracket starts its own part with or without a dot before it, a backslash keeps a bracket in
// its part, and two dots leave an empty part between them.
TEST(JsonPath, SplitPath)
{
    struct Case {
        std::u16string_view path;
        std::vector<std::u16string> parts;
    };
    const Case cases[] = {
        {u"data[2]", {u"data", u"[2]"}},
        {u"data.[2]", {u"data", u"[2]"}},
        {u"[1][2]", {u"[1]", u"[2]"}},
        {u"a\\[1]", {u"a\\[1]"}},
        {u"a..b", {u"a", u"", u"b"}},
        {u"", {}},
        {u"x#46#y.z", {u"x.y", u"z"}},
        {u"//a.b", {u"a", u"b"}},
        {u"//.b", {u"b"}},
        {u"//a", {u"//a"}},
    };
    // A const, unparsed document is enough, so splitting does not depend on any parsed tree.
    const rg_KorvelJSONLei document;
    for (const Case& c : cases) {
        rg_tessur_base::rg_WenBenShuZuLei parts;
        document.SplitPath(c.path, parts);
        std::vector<std::u16string> got;
        for (int64_t i = 0; i < parts.GetCount(); ++i)
            got.emplace_back(parts.GetView(i));
        EXPECT_EQ(got, c.parts) << Narrow(c.path);
    }
}

TEST(JsonPath, MissingNodesComeBackAsNone)
{
    rg_KorvelJSONLei document;
    CWString text(u"{'a':'','b':{}}");
    document.Parse(text);

    // Both outputs start at values the checks below do not accept, so passing checks show that
    // GetText wrote them.
    const rg_KorvelJSONJieDian* node = nullptr;
    int64_t elapsed = -1;
    EXPECT_EQ(document.GetText(u"a", &node, &elapsed).View(), u"");
    ASSERT_NE(node, nullptr);  // an empty value is still a node
    EXPECT_EQ(node->Value.View(), u"''");
    EXPECT_GE(elapsed, 0);

    EXPECT_EQ(document.GetText(u"missing", &node).View(), u"");
    EXPECT_EQ(node, nullptr);
    // A path that runs through a missing member gives null, while the empty path gives the root
    // itself.
    EXPECT_EQ(document.FindNode(u"b.x.y"), nullptr);
    EXPECT_EQ(document.FindNode(u""), &document.Root);
    EXPECT_EQ(document.GetText(u"b").View(), u"{}");

    // The shared empty node is marked and stays empty.
    const rg_KorvelJSONJieDian& empty = JsonEmptyNode();
    EXPECT_TRUE(empty.IsEmptyObject());
    // A missing child is the shared empty node by address, not a new node.
    EXPECT_EQ(&document.Root.GetChild(u"nothing"), &empty);
    EXPECT_EQ(empty.GetChildCount(), 0);
}

TEST(JsonPath, NamesAndUnquoting)
{
    EXPECT_TRUE(JsonNameEquals(u"'a'", u"a"));
    EXPECT_TRUE(JsonNameEquals(u"\" a \"", u"a"));
    EXPECT_TRUE(JsonNameEquals(u"a", u"a"));
    EXPECT_FALSE(JsonNameEquals(u"a", u"'a'"));  // the part itself is not unquoted
    EXPECT_FALSE(JsonNameEquals(u"A", u"a"));
    // A lone quote unquotes to empty text, so it matches an empty part.
    EXPECT_TRUE(JsonNameEquals(u"'", u""));

    EXPECT_EQ(UnquoteJsonText(u"'  x '").View(), u"x");
    EXPECT_EQ(UnquoteJsonText(u"\"a\\\"b\"").View(), u"a\\\"b");  // escapes are not decoded
    EXPECT_EQ(UnquoteJsonText(u"true").View(), u"true");
    EXPECT_EQ(UnquoteJsonText(u"'").View(), u"");
    EXPECT_EQ(UnquoteJsonText(u"").View(), u"");
}

TEST(JsonPath, SerialisedLengthSumsNamesAndValues)
{
    rg_KorvelJSONLei document;
    CWString text(u"{'ab':'c',d:[1,22]}");
    document.Parse(text);
    // JSON (4) + 'ab' (4) + 'c' (3) + d (1) + 1 (1) + 22 (2)
    EXPECT_EQ(document.Root.SerialisedLength(0), 15);
    // With 5 passed in, the same tree gives 15 + 5 = 20.
    EXPECT_EQ(document.Root.SerialisedLength(5), 20);
}

}  // namespace
