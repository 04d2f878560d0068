/*
 * Tests two search tools and the keyword replacement built on them. The fast text search indexes a
 * text once with or without case folding, then answers Find from any start; it also follows the
 * object contract of Clone, Equals, stream Save and Load, and Reset. FindAndReplaceKeywords,
 * ReplaceKeywords and MatchKeywordList take delimited keyword lists and are checked for overlap
 * rules, hit limits, arrays, title markers, exclusions and suffixes. A final test shows that
 * window messages already waiting are dispatched while a replacement runs.
 */
#include "foundation/fast_text_search.h"
#include "foundation/keyword_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/stream.h"
#include "platform/window/message_loop.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

namespace {

using namespace rg_Korvel_MingLingJi;
using rg_tessur_base::rg_WenBenShuZuLei;

TEST(FastTextSearch, FindsWithAndWithoutCase)
{
    rg_KorvelKuaiSuXinZhaoWenBenLei search;
    search.IndexText(u"Hello World", 1);
    // TextLength counts UTF-16 units of the indexed text: "Hello World" gives 11.
    EXPECT_EQ(search.TextLength, 11);
    EXPECT_EQ(search.Find(u"hello", 0), 0);
    EXPECT_EQ(search.Find(u"WORLD", 0), 6);
    EXPECT_EQ(search.Find(u"o w", 0), 4);
    // Indexing again replaces both the text and the case mode, so "hello" no longer matches
    // "Hello".
    search.IndexText(u"Hello World", 0);
    EXPECT_EQ(search.Find(u"hello", 0), -1);
    EXPECT_EQ(search.Find(u"World", 0), 6);
}

TEST(FastTextSearch, OverlapsAndLimits)
{
    rg_KorvelKuaiSuXinZhaoWenBenLei search;
    search.IndexText(u"aaaa", 0);
    struct Case {
        std::u16string keyword;
        int64_t start;
        int64_t found;
    };
    // A start below 0 is clamped to 0 (-5 finds 0). A start past the end, or one where the keyword
    // cannot fit ("aa" from 3 in "aaaa"), gives -1, as does the empty keyword; overlapping hits
    // are found at every start.
    const Case cases[] = {
        {u"aa", 0, 0}, {u"aa", 1, 1}, {u"aa", 2, 2}, {u"aa", 3, -1}, {u"aa", -5, 0}, {u"aa", 9, -1},
        {u"ab", 0, -1}, {u"", 0, -1}, {u"aaaaa", 0, -1}, {u"a", 3, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(search.Find(c.keyword, c.start), c.found) << c.start;

    search.IndexText(u"abcabd 中文abd", 0);
    EXPECT_EQ(search.Find(u"abd", 0), 3);
    // Starting at 4 skips the hit at 3 and finds the one at 9: the space and the two CJK
    // characters each take one unit (6, 7, 8).
    EXPECT_EQ(search.Find(u"abd", 4), 9);
    EXPECT_EQ(search.Find(u"中文", 0), 7);
    EXPECT_EQ(search.Find(u"abcd", 0), -1);
}

// Every keyword of up to three units over a small alphabet, from every start, against a plain
// search of the same text.
TEST(FastTextSearch, AgreesWithAPlainSearch)
{
    // The texts include "" and the characters "[" and "`", which lie just after Z and just before
    // a, so folding must touch only A–Z.
    const std::u16string texts[] = {u"abAbaBBa", u"aaaBaab", u"b", u"", u"Z[z`aA"};
    const std::u16string alphabet = u"abAB[`zZ";
    for (int ignoreCase = 0; ignoreCase < 2; ++ignoreCase) {
        for (const std::u16string& text : texts) {
            rg_KorvelKuaiSuXinZhaoWenBenLei search;
            search.IndexText(text, ignoreCase);
            // The reference folding lowercases only A–Z by adding 32 ('A' 65 becomes 'a' 97), and
            // only when ignoreCase is set.
            auto fold = [&](std::u16string s) {
                for (char16_t& c : s)
                    if (ignoreCase && c >= u'A' && c <= u'Z')
                        c = static_cast<char16_t>(c + 32);
                return s;
            };
            const std::u16string folded = fold(text);
            std::vector<std::u16string> keywords;
            // Every keyword of one to three units: 8 + 64 + 512 = 584 keywords per text.
            for (char16_t a : alphabet) {
                keywords.push_back(std::u16string(1, a));
                for (char16_t b : alphabet) {
                    keywords.push_back(std::u16string{a, b});
                    for (char16_t c : alphabet)
                        keywords.push_back(std::u16string{a, b, c});
                }
            }
            for (const std::u16string& keyword : keywords) {
                // Starts run from -1 to size + 1, covering the negative and past-end cases.
                for (int64_t start = -1; start <= static_cast<int64_t>(text.size()) + 1; ++start) {
                    const size_t from = static_cast<size_t>(std::max<int64_t>(start, 0));
                    // The reference clamps the start at 0 and treats a start past the end as no
                    // hit; otherwise std::u16string::find decides.
                    const size_t at = from > folded.size() ? std::u16string::npos : folded.find(fold(keyword), from);
                    const int64_t expected = at == std::u16string::npos ? -1 : static_cast<int64_t>(at);
                    // ASSERT stops at the first disagreement instead of reporting thousands of
                    // them.
                    ASSERT_EQ(search.Find(keyword, start), expected) << ignoreCase << " " << start;
                }
            }
        }
    }
}

TEST(FastTextSearch, ObjectContract)
{
    rg_KorvelKuaiSuXinZhaoWenBenLei search;
    search.IndexText(u"abcab", 1);
    TesPtr<CTesObject> clone(search.Clone());
    EXPECT_TRUE(clone->Equals(search));

    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        EXPECT_TRUE(search.Save(out));
    }
    rg_KorvelKuaiSuXinZhaoWenBenLei loaded;
    {
        MemorySource source(bytes.GetData(), bytes.GetSize());
        InStream in(source);
        EXPECT_TRUE(loaded.Load(in));
    }
    EXPECT_TRUE(loaded.Equals(search));
    // The reloaded index keeps the case mode: "AB" from 1 is found at 3 in "abcab".
    EXPECT_EQ(loaded.Find(u"AB", 1), 3);

    // A cut stream loads nothing usable and says so.
    rg_KorvelKuaiSuXinZhaoWenBenLei cut;
    // Dropping the last 3 bytes makes Load fail, and afterwards the object finds nothing.
    MemorySource source(bytes.GetData(), bytes.GetSize() - 3);
    InStream in(source);
    EXPECT_FALSE(cut.Load(in));
    EXPECT_EQ(cut.Find(u"a", 0), -1);

    search.Reset();
    // After Reset the search equals a default-constructed one.
    EXPECT_TRUE(search.Equals(rg_KorvelKuaiSuXinZhaoWenBenLei()));
}

// keywords and replacements are "|"-separated lists paired by position. limit is -1 for every hit,
// or a count of hits per keyword; with -2, only the first hit of the earliest listed keyword that
// occurs is replaced, so "abab" becomes "aBab".
struct ReplaceCase {
    const char* name;
    std::u16string text;
    std::u16string keywords;
    std::u16string replacements;
    int ignoreCase;
    int limit;
    std::u16string expected;
};

TEST(KeywordSearch, FindAndReplace)
{
    // At one start the longest keyword wins. Of overlapping hits at different starts the longer
    // wins ("abcdef": bcdef, length 5, beats abc, length 3, giving "a2"), and equal lengths keep
    // the earlier hit. Replacement output is not searched again, so "ab" becomes "bc", not "cc".
    const ReplaceCase cases[] = {
        {"overlapping hits of one keyword", u"aaaa", u"aa", u"X", 0, -1, u"XX"},
        {"longest at one start", u"abcd", u"ab|abc", u"1|2", 0, -1, u"2d"},
        {"equal overlap keeps the earlier", u"abcd", u"abc|bcd", u"1|2", 0, -1, u"1d"},
        {"longer overlap replaces", u"abcdef", u"abc|bcdef", u"1|2", 0, -1, u"a2"},
        {"first keyword only", u"abab", u"x|b|a", u"X|B|A", 0, -2, u"aBab"},
        {"one hit per keyword", u"a a b b", u"a|b", u"1|2", 0, 1, u"1 a 2 b"},
        {"two hits per keyword", u"aaa", u"a", u"1", 0, 2, u"11a"},
        {"missing replacement deletes", u"a-b-a", u"a|b", u"X", 0, -1, u"X--X"},
        {"surplus replacement ignored", u"ab", u"a", u"1|2", 0, -1, u"1b"},
        {"empty keyword matches nothing", u"a|b", u"a||b", u"1|2|3", 0, -1, u"1|3"},
        {"case ignored, letters replaced whole", u"Jan JAN jan", u"jan", u"01", 1, -1, u"01 01 01"},
        {"case respected", u"Jan JAN jan", u"Jan", u"01", 0, -1, u"01 JAN jan"},
        {"month table on a date", u"2023-Oct-10 13:55:36", u"Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec",
         u"01|02|03|04|05|06|07|08|09|10|11|12", 0, -2, u"2023-10-10 13:55:36"},
        {"no keyword found", u"abc", u"x|y", u"1|2", 0, -1, u"abc"},
        {"empty list", u"text", u"", u"", 0, -1, u"text"},
        {"hits not searched again", u"ab", u"a|b", u"b|c", 0, -1, u"bc"},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        CWString text(c.text);
        FindAndReplaceKeywords(text, c.keywords, c.replacements, c.ignoreCase, c.limit, u"|");
        EXPECT_EQ(text.View(), c.expected);
    }
}

TEST(KeywordSearch, ArraysTitleExclusionsAndResult)
{
    CWString text(u"see A and B");
    CWString result;
    const rg_WenBenShuZuLei keywords{u"A", u"B"};
    const rg_WenBenShuZuLei replacements{u"<[标题]>"};
    const CWString title(u"T");
    // Given a result pointer, the output goes there and text is left unchanged. The arrays take
    // precedence over the "ignored" lists; the bracketed marker in the replacement is swapped for
    // the title, and B, having no replacement, is deleted.
    FindAndReplaceKeywords(text, u"ignored", u"ignored", 0, -1, u"|", &result, &keywords, &replacements, &title);
    EXPECT_EQ(result.View(), u"see <T> and ");
    EXPECT_EQ(text.View(), u"see A and B");

    // The last argument lists exclusions; even with blanks around its items, B is left as is while
    // A is replaced.
    FindAndReplaceKeywords(text, u"A|B", u"1|2", 0, -1, u"|", nullptr, nullptr, nullptr, nullptr, u" B | C");
    EXPECT_EQ(text.View(), u"see 1 and B");

    // Absent arguments may also be empty objects.
    CWString none;
    none.SetEmptyObject(true);
    rg_WenBenShuZuLei noArray;
    noArray.SetEmptyObject(true);
    text = CWString(u"x");
    // Arguments flagged as empty objects count as absent, so the delimited strings apply and x
    // becomes y.
    FindAndReplaceKeywords(text, u"x", u"y", 0, -1, u"|", &none, &noArray, &noArray, &none);
    EXPECT_EQ(text.View(), u"y");
}

TEST(KeywordSearch, ReplaceKeywordsLeavesItsInput)
{
    const CWString format(u"LogFormat \\\"%r\\\" %>s");
    // ReplaceKeywords works on a copy and returns it, leaving format untouched.
    const CWString out = ReplaceKeywords(format, u"\\\"|\"%r\"|%r", u"\"|%r|request RESOURCE PROTOCOL", u"|");
    EXPECT_EQ(out.View(), u"LogFormat \"request RESOURCE PROTOCOL\" %>s");
    EXPECT_EQ(format.View(), u"LogFormat \\\"%r\\\" %>s");
    // "#Fields:" has no paired replacement and is deleted, leaving the leading space, while
    // DateTime becomes "date time".
    EXPECT_EQ(ReplaceKeywords(u"#Fields: date DateTime", u"DateTime|#Fields:", u"date time", u"|").View(),
              u" date date time");
}

TEST(KeywordSearch, MatchKeywordList)
{
    // The three-argument call matches regardless of case.
    EXPECT_EQ(MatchKeywordList(u"say HELLO", u"hello"), 1);
    EXPECT_EQ(MatchKeywordList(u"say hello", u" x | hello "), 1);
    EXPECT_EQ(MatchKeywordList(u"say hello", u"x|z"), 0);
    // A list of empty items matches nothing.
    EXPECT_EQ(MatchKeywordList(u"say hello", u"||"), 0);
    // With a suffix list, a keyword counts only when followed by one of the suffixes: "a.htm"
    // matches, a bare "a" does not.
    EXPECT_EQ(MatchKeywordList(u"a.htm", u"a,b", 0, u".htm|.php", u","), 1);
    EXPECT_EQ(MatchKeywordList(u"a", u"a,b", 0, u".htm|.php", u","), 0);
    CWString matched;
    EXPECT_EQ(MatchKeywordList(u"go to b.PHP", u"a;b", 0, u".htm|.php", u";", &matched), 1);
    // matched receives the hit with its suffix, lowercased: "b.PHP" comes back as "b.php".
    EXPECT_EQ(matched.View(), u"b.php");
}

}  // namespace

namespace {

// Counts WM_USER messages delivered to the test window.
int g_pumped = 0;

plat::LRESULT CountingProcedure(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (message == plat::WM_USER)
        ++g_pumped;
    return plat::DefWindowProc(window, message, wParam, lParam);
}

TEST(KeywordSearch, PendingMessagesArePumpedDuringTheSearch)
{
    plat::WindowClass windowClass;
    windowClass.name = u"KeywordSearchPump";
    windowClass.procedure = CountingProcedure;
    plat::RegisterClass(windowClass);
    plat::HWND window =
        plat::CreateWindowEx(0, u"KeywordSearchPump", u"", 0, 0, 0, 10, 10, nullptr, 0, nullptr);
    ASSERT_NE(window, nullptr);
    g_pumped = 0;
    // Posted before the call and counted after it returns, the message shows that ReplaceKeywords
    // dispatches pending messages while it works.
    plat::PostMessage(window, plat::WM_USER, 0, 0);
    EXPECT_EQ(ReplaceKeywords(u"a b c", u"b", u"x", u"|").View(), u"a x c");
    EXPECT_EQ(g_pumped, 1);
    plat::DestroyWindow(window);
}

}  // namespace
