// The lenient JSON parser: the tree it builds from well-formed and sloppy texts.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/stream.h"
#include "web/json_document.h"
#include "support/stream_round_trip.h"
#include "support/growth_ratio.h"

using namespace rg_Korvel_MingLingJi;

namespace {

using Node = rg_KorvelJSONJieDian;

// A compact picture of a tree: type, name and value of every node, children in brackets.
std::u16string Shape(const Node& node)
{
    std::u16string out(1, char16_t(u'0' + node.Type));
    if (!node.Name.IsEmpty())
        out.append(u" ").append(node.Name.View());
    if (!node.Value.IsEmpty())
        out.append(u"=").append(node.Value.View());
    if (node.GetChildCount() > 0) {
        out.append(u" (");
        for (int64_t i = 0; i < node.GetChildCount(); ++i)
            out.append(i ? u"; " : u"").append(Shape(node.ChildAt(i)));
        out.append(u")");
    }
    return out;
}

std::string Narrow(std::u16string_view s) { return std::string(s.begin(), s.end()); }

TEST(JsonDocument, TreesOfTexts)
{
    struct Case {
        std::u16string_view text;
        int32_t type;
        std::u16string_view shape;
    };
    const Case cases[] = {
        {u"{'code':'ok','data':{'city':'x','isp':'y'}}", 2,
         u"2 JSON (1 'code'='ok'; 2 'data' (1 'city'='x'; 1 'isp'='y'))"},
        {u"{a: 1, b : true}", 2, u"2 JSON (0 a=1; 0 b=true)"},
        {u"[1, 'two', [3]]", 3, u"3 JSON (0=1; 1='two'; 3 (0=3))"},
        {u"{'a':}", 2, u"2 JSON"},
        {u"{'a':1,}", 2, u"2 JSON (0 'a'=1)"},
        {u"{}", 2, u"2 JSON"},
        {u"[]", 3, u"3 JSON"},
        {u"{\"s\":\"a\\\"b\"}", 2, u"2 JSON (1 \"s\"=\"a\\\"b\")"},  // the escape stays, the string goes on
        {u"{'a':1}{'b':2}", 2, u"2 JSON (0 'a'=1; 0 'b'=2)"},        // both under one root
        {u"reply: {\"a\" : \" x \"}", 2, u"2 JSON (1 \"a\"=\" x \")"},
        {u"plain words", 0, u"0 JSON"},
        {u"{'a':'x' junk,'b':2}", 2, u"2 JSON (1 'a'='x'; 0 'b'=2)"},  // only the quoted part
        {u"{'a':[1,2],'b':{}}", 2, u"2 JSON (3 'a' (0=1; 0=2); 2 'b')"},
        {u"{'a':1,'b:2}", 2, u"2 JSON (0 'a'=1)"},  // an unterminated quote hides the rest
        {u"{'a':'x:y,z'}", 2, u"2 JSON (1 'a'='x:y,z')"},
        {u"{'a':1", 2, u"2 JSON"},  // no closing bracket: the open member has no end
        {u"{'a':1}}{'b':2}", 2, u"2 JSON (0 'a'=1; 0 'b'=2)"},
        {u"['x\", \"y']", 3, u"3 JSON (1='x\", \"y')"},  // the other quote is ordinary text
    };
    for (const Case& c : cases) {
        rg_KorvelJSONLei document;
        CWString text(c.text);
        EXPECT_EQ(document.Parse(text), c.type) << Narrow(c.text);
        EXPECT_EQ(Shape(document.Root), c.shape) << Narrow(c.text);
        EXPECT_TRUE(document.Source.IsEmpty());
    }
}

TEST(JsonDocument, DepthsAndParents)
{
    rg_KorvelJSONLei document;
    CWString text(u"{'data':{'list':[{'x':1}]}}");
    document.Parse(text);
    const Node& data = document.Root.ChildAt(0);
    const Node& list = data.ChildAt(0);
    const Node& item = list.ChildAt(0);
    EXPECT_EQ(document.Root.Depth, 0);
    EXPECT_EQ(data.Depth, 1);
    EXPECT_EQ(list.Depth, 2);
    EXPECT_EQ(item.Depth, 3);
    EXPECT_EQ(item.ChildAt(0).Depth, 0);  // values have no depth
    EXPECT_EQ(document.Root.Parent, nullptr);
    EXPECT_EQ(data.Parent, &document.Root);
    EXPECT_EQ(list.Parent, &data);
    EXPECT_EQ(item.ChildAt(0).Parent, &item);
}

TEST(JsonDocument, EmptyTextBecomesAnEmptyObject)
{
    rg_KorvelJSONLei document;
    CWString text;
    EXPECT_EQ(document.Parse(text), 2);
    EXPECT_EQ(text.View(), u"{}");
    EXPECT_EQ(document.Root.GetChildCount(), 0);

    // "-1" parses the kept source, which is empty after a parse.
    CWString again(u"-1");
    EXPECT_EQ(document.Parse(again), 0);
    EXPECT_EQ(document.Root.Name.View(), u"JSON");
}

TEST(JsonDocument, NestingBeyondTheLimitIsRefused)
{
    auto nested = [](int depth) {
        std::u16string text(size_t(depth), u'[');
        text += u"1";
        text.append(size_t(depth), u']');
        return text;
    };
    rg_KorvelJSONLei document;
    // The root's own container plus kMaxJsonDepth levels inside it still parse.
    CWString deepest(nested(kMaxJsonDepth + 1));
    EXPECT_EQ(document.Parse(deepest), 3);
    std::u16string path;
    for (int i = 0; i <= kMaxJsonDepth; ++i)
        path += u"[0]";
    EXPECT_EQ(document.GetText(path).View(), u"1");

    for (int depth : {kMaxJsonDepth + 2, 100000}) {
        CWString text(nested(depth));
        EXPECT_EQ(document.Parse(text), rg_KorvelJSONLei::kTooDeep) << depth;
        EXPECT_EQ(document.Root.GetChildCount(), 0);
        EXPECT_EQ(document.Root.Name.View(), u"JSON");
        EXPECT_EQ(document.GetText(u"[0]").View(), u"");
    }
    // Deep text inside a string is no nesting.
    CWString quoted(u"{'a':'" + std::u16string(100000, u'{') + u"'}");
    EXPECT_EQ(document.Parse(quoted), 2);
    EXPECT_EQ(document.GetText(u"a").GetLength(), 100000);
}

TEST(JsonDocument, CopiesAndStreamsKeepTheTree)
{
    rg_KorvelJSONLei document;
    CWString text(u"{'code':'ok','data':{'city':'x','list':[1,'2',{'k':v}]}}");
    document.Parse(text);

    rg_KorvelJSONLei copy(document);
    EXPECT_TRUE(copy.Equals(document));
    EXPECT_EQ(copy.GetText(u"data.list[2].k").View(), u"v");

    rg_KorvelJSONLei loaded;
    ASSERT_TRUE(LoadFromBytes(loaded, SavedBytes(document)));
    EXPECT_EQ(Shape(loaded.Root), Shape(document.Root));
    EXPECT_EQ(loaded.CarriedNumber2, 10240);
    // The loaded tree is linked to itself, not to the one it was saved from.
    EXPECT_EQ(loaded.Root.ChildAt(1).ChildAt(0).Parent, &loaded.Root.ChildAt(1));
    EXPECT_EQ(loaded.GetText(u"data").View(), document.GetText(u"data").View());
}

TEST(JsonDocument, StreamsNestedTooDeepAreRefused)
{
    // Hand-made streams of nested arrays (the parser never builds one too deep).
    auto nestedStream = [](int levels) {
        CTesMem bytes;
        MemorySink sink(bytes);
        OutStream out(sink);
        for (int i = 0; i < levels; ++i) {
            out.WriteValue(int32_t{3});
            CWString().Save(out);
            CWString().Save(out);
            out.WriteValue(int32_t{i + 1 < levels ? 1 : 0});
        }
        for (int i = 0; i < levels; ++i) {
            out.WriteValue(int32_t{0});
            out.WriteValue(int64_t{0});
        }
        out.Flush();
        return bytes;
    };
    for (int levels : {kMaxJsonDepth + 1, kMaxJsonDepth + 2}) {
        Node node;
        EXPECT_EQ(LoadFromBytes(node, nestedStream(levels)), levels <= kMaxJsonDepth + 1) << levels;
    }
}

}  // namespace

// Stray closing brackets before the first value each end a value at once; the text is still
// read in time proportional to its length, and the value behind them is found.
TEST(JsonDocument, StrayClosingBracketsTakeLinearTime)
{
    rg_KorvelJSONLei document;
    CWString text(u"]]}{'a':1}");
    EXPECT_EQ(document.Parse(text), 2);
    EXPECT_EQ(Shape(document.Root), u"2 JSON (0 'a'=1)");
    for (char16_t stray : {u']', u'}'}) {
        auto prepare = [&](size_t count) {
            auto text = std::make_shared<CWString>(std::u16string(count, stray) + u"{'a':1}");
            auto document = std::make_shared<rg_KorvelJSONLei>();
            return [text, document] { document->Parse(*text); };
        };
        EXPECT_TRUE(testsupport::GrowsLinearly(prepare, 300000)) << static_cast<char>(stray);
    }
}
