/*
 * Checks FindHtmlRedirect and StripHtmlComments against fixed pages resolved against kBase. Each
 * page is tried with webtest::SimplePageSearch, and also with the built-in page parser when
 * MakeBuiltInPageElementSearch gives one. One test swaps the process-wide factory through
 * SetPageElementSearchFactory and clears it at the end. Another feeds 2000 randomly edited copies
 * of a page through the search. The last checks through testsupport::GrowsLinearly how crafted
 * pages scale with their size.
 */
#include "web/html_redirect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "simple_page_search.h"
#include "support/growth_ratio.h"
#include "web/page_element_search.h"

using namespace rg_Korvel_MingLingJi;

namespace {

struct RedirectCase {
    const char* what;
    std::u16string page;
    std::u16string target;
};

// Every relative target resolves against this base: "next.html" lands in /dir/, "/x" at the host
// root and "../up" one level above /dir/.
constexpr char16_t kBase[] = u"http://host/dir/page";

}  // namespace

TEST(HtmlRedirect, StripHtmlCommentsRemovesEachComment)
{
    // The two closed comments are removed, including the one spanning CRLF lines. The last "<!--"
    // has no "-->", so it stays along with the text after it.
    CWString text(u"a<!-- one -->b<!--\r\ntwo\r\n-->c<!-- open");
    StripHtmlComments(text);
    EXPECT_EQ(text, u"abc<!-- open");
}

TEST(HtmlRedirect, FindsMetaRefreshAndScriptTargets)
{
    // An empty target means nothing may be found. In "bare to the end" the space survives because
    // the unquoted URL runs to the end of content. "//cdn/x" becomes https even under an http
    // base.
    const RedirectCase cases[] = {
        {"single quotes", u"<head><meta http-equiv=\"refresh\" content=\"0; URL='next.html'\"></head>",
         u"http://host/dir/next.html"},
        {"double quotes", u"<head><meta http-equiv='refresh' content='0; url=\"next.html\"'></head>",
         u"http://host/dir/next.html"},
        {"bare to the end", u"<head><meta http-equiv=refresh content=\"5;URL=/a b\"></head>", u"http://host/a b"},
        {"upper case", u"<HEAD><META HTTP-EQUIV=\"Refresh\" CONTENT=\"0;URL=/x\"></HEAD>", u"http://host/x"},
        {"delay only, script next",
         u"<head><meta http-equiv=\"refresh\" content=\"30\"></head><script>location.href='/s';</script>",
         u"http://host/s"},
        {"meta in a comment", u"<head><!--<meta http-equiv=\"refresh\" content=\"0;URL=/x\">--></head>", u""},
        {"meta in the head's noscript",
         u"<head><noscript><meta http-equiv=\"refresh\" content=\"0;URL=/x\"></noscript></head>", u""},
        {"no head: noscript meta counts",
         u"<noscript><meta http-equiv=\"refresh\" content=\"0;URL=/x\"></noscript>", u"http://host/x"},
        {"self.location", u"<script>self.location = \"../up\";</script>", u"http://host/up"},
        {"location.href", u"<script>\r\nlocation.href='x';</script>", u"http://host/dir/x"},
        // The assignment's whole left side is one name, which none of the four names equals.
        {"window.location.href", u"<script>window.location.href='/x';</script>", u""},
        {"top.location", u"<script>top.location='//cdn/x'</script>", u"https://cdn/x"},
        {"window.location.replace", u"<script>window.location.replace(\"/r\")</script>", u"http://host/r"},
        {"replace cut at the first )", u"<script>window.location.replace('/a(b)c')</script>", u"http://host/a(b"},
        {"condition in the script", u"<script>if (a) {} location.href='/x';</script>", u""},
        {"condition without blank", u"<script>var s='if(';location.href='/x';</script>", u""},
        {"only the first script counts", u"<script>var a;</script><script>location.href='/x';</script>", u""},
        {"exactly //", u"<script>location.href='//';</script>", u""},
        {"plain page", u"<html><body>hello</body></html>", u""},
        {"empty page", u"", u""},
    };
    // The plain stand-in search, and the page parser's when one is built in.
    std::unique_ptr<PageElementSearch> searches[] = {webtest::SimplePageSearch::Make(),
                                                     MakeBuiltInPageElementSearch()};
    // Every case must hold for both searches; a null entry, which appears when no parser is built
    // in, is skipped.
    for (auto& search : searches) {
        if (!search)
            continue;
        for (const RedirectCase& c : cases)
            EXPECT_EQ(FindHtmlRedirect(c.page, kBase, *search), c.target) << c.what;
    }
}

TEST(HtmlRedirect, UsesTheProcessSearchWhenThereIsOne)
{
    // A factory that yields no search makes the two-argument FindHtmlRedirect find nothing, even
    // for a plain script redirect.
    SetPageElementSearchFactory([]() -> std::unique_ptr<PageElementSearch> { return nullptr; });
    EXPECT_EQ(FindHtmlRedirect(u"<script>location.href='/x';</script>", kBase), u"");
    SetPageElementSearchFactory(&webtest::SimplePageSearch::Make);
    EXPECT_EQ(FindHtmlRedirect(u"<script>location.href='/x';</script>", kBase), u"http://host/x");
    SetPageElementSearchFactory(nullptr);
}

TEST(HtmlRedirect, MutatedPagesAreReadWithoutTrouble)
{
    const std::u16string page =
        u"<html><head><!-- c --><meta http-equiv=\"refresh\" content=\"0; URL='a.html'\"><noscript>x</noscript>"
        u"</head><body><script>if (a) location.href='/x';</script></body></html>";
    const std::u16string inserts[] = {u"<", u">", u"\"", u"'", u"<!--", u"-->", u"URL=", u"<head>", u"</script>",
                                      u"location.href=", u"window.location.replace(", u")", u"日", u""};
    webtest::SimplePageSearch search;
    // A fixed seed and this linear congruential step make every run edit the pages the same way.
    // The upper bits are returned because the low ones cycle quickly.
    uint32_t seed = 777;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (int round = 0; round < 2000; ++round) {
        std::u16string mutated = page;
        for (int edits = 1 + next() % 4; edits > 0; --edits) {
            // at may equal the size, so an insert can go at the very end. Erase clips a count that
            // runs past the end.
            size_t at = next() % (mutated.size() + 1);
            if (next() % 2)
                mutated.insert(at, inserts[next() % std::size(inserts)]);
            else
                mutated.erase(at, next() % 8);
        }
        CWString target = FindHtmlRedirect(mutated, kBase, search);
        // Neither the page, the inserts nor kBase holds a '#', so this fails only if the search
        // puts one into the target. Otherwise each round only has to finish.
        EXPECT_EQ(target.Find(u"#"), -1);
    }
}

// Hostile pages cost time in proportion to their size: many unclosed noscript or meta tags, many
// noscript elements to take out, and a meta refresh target of "./" repeated.
TEST(HtmlRedirect, HostilePagesTakeLinearTime)
{
    // Only the built-in parser is timed; without one the test is skipped.
    std::unique_ptr<PageElementSearch> search = MakeBuiltInPageElementSearch();
    if (!search)
        GTEST_SKIP() << "no page parser built in";
    // The dot-slash target still resolves as before.
    EXPECT_EQ(FindHtmlRedirect(u"<head><meta http-equiv=refresh content=\"0;URL=././x\"></head>", kBase, *search),
              u"http://host/dir/x");
    struct Case {
        const char* what;
        std::u16string head;
        std::u16string repeated;
        std::u16string tail;
        size_t count;
    };
    // Each page is head, then count copies of repeated, then tail. With "./" repeated 50000 times,
    // the target must still resolve as the check above shows.
    const Case cases[] = {
        {"unclosed noscript tags", u"<html>", u"<noscript ", u"><head></head></html>", 10000},
        {"unclosed meta tags", u"<html><head>", u"<meta ", u"></head></html>", 5000},
        {"noscript elements", u"<html><head>", u"<noscript>x</noscript>", u"</head></html>", 2500},
        {"dot-slash target", u"<head><meta http-equiv=refresh content=\"0;URL=", u"./", u"x\"></head>", 50000},
    };
    for (const Case& c : cases) {
        // The page is built outside the timed call and held by shared_ptr, so the returned closure
        // stays copyable and owns it. The search is captured by reference and outlives the loop.
        auto prepare = [&](size_t count) {
            auto page = std::make_shared<std::u16string>(c.head);
            for (size_t i = 0; i < count; ++i)
                *page += c.repeated;
            *page += c.tail;
            return [page, &search] { FindHtmlRedirect(*page, kBase, *search); };
        };
        EXPECT_TRUE(testsupport::GrowsLinearly(prepare, c.count)) << c.what;
    }
}
