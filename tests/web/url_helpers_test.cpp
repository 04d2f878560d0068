/*
 * Tests the URL helpers with tables of inputs and expected texts, plus in-place checks on the
 * caller's CWString. A timing test asks a growth helper whether resolving repeated dot segments
 * scales linearly. A random test feeds seeded mixes of escapes, slashes, dots, fragments and lone
 * surrogates to every helper, checking fixed properties and the encode-decode round trip.
 */
#include "web/url_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/growth_ratio.h"

using namespace rg_Korvel_MingLingJi;

namespace {

struct TextCase {
    std::u16string input;
    std::u16string expected;
};

std::string Utf8(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? std::string(1, static_cast<char>(c)) : "\\u" + std::to_string(c);
    return out;
}

}  // namespace

TEST(UrlHelpers, NormalizeUrlCompletesSchemeAndCallerText)
{
    const TextCase cases[] = {
        {u"//host/x", u"https://host/x"},
        {u"host/x", u"http://host/x"},
        {u"HTTPS://host", u"HTTPS://host"},
        {u"httpbin.example/x", u"httpbin.example/x"},  // the letters http start a host name
        {u"", u"http://"},
        {u"ftp://host", u"http://ftp://host"},
    };
    for (const TextCase& c : cases) {
        CWString text(c.input);
        EXPECT_EQ(NormalizeUrl(text), c.expected) << Utf8(c.input);
    }
    CWString relative(u"//host/x");
    NormalizeUrl(relative);
    EXPECT_EQ(relative, u"https://host/x");  // the caller's text is completed too
}

TEST(UrlHelpers, TrailingSlashes)
{
    EXPECT_EQ(RemoveTrailingSlash(u"a//"), u"a/");
    EXPECT_EQ(RemoveTrailingSlash(u""), u"");
    EXPECT_EQ(RemoveTrailingSlash(u"a"), u"a");
    EXPECT_EQ(EnsureTrailingSlash(u"a"), u"a/");
    EXPECT_EQ(EnsureTrailingSlash(u"a/"), u"a/");
    EXPECT_EQ(EnsureTrailingSlash(u""), u"/");
}

TEST(UrlHelpers, GetUrlRoot)
{
    // The second argument keeps the scheme when 1 and drops it when 0. The root ends before the
    // first '/' of the path.
    EXPECT_EQ(GetUrlRoot(u"http://host:8080/dir/page", 1), u"http://host:8080");
    EXPECT_EQ(GetUrlRoot(u"http://host:8080/dir/page", 0), u"host:8080");
    EXPECT_EQ(GetUrlRoot(u"host/dir/page", 1), u"host");
    EXPECT_EQ(GetUrlRoot(u"host", 1), u"host");
    EXPECT_EQ(GetUrlRoot(u"https://host", 1), u"https://host");
}

TEST(UrlHelpers, ResolveRelativeUrl)
{
    const TextCase fromPage[] = {
        {u"sub/x", u"http://host/dir/sub/x"},
        {u"./x", u"http://host/dir/x"},
        {u"../x", u"http://host/x"},
        {u"../../x", u"http://host/x"},  // climbs one level only
        {u"/x", u"http://host/x"},
        {u"x#part", u"http://host/dir/x"},
        {u"", u"http://host/dir/"},
        {u"#only", u"http://host/dir/"},
        {u"./a/../b", u"http://host/dir/a/.b"},  // the "./" inside "../" goes too
        {u"//cdn/x", u"https://cdn/x"},
        {u"ftp://other/x", u"ftp://other/x"},
        {u"  x  ", u"http://host/dir/x"},
    };
    for (const TextCase& c : fromPage) {
        CWString relative(c.input);
        EXPECT_EQ(ResolveRelativeUrl(u"http://host/dir/page", relative), c.expected) << Utf8(c.input);
    }
    CWString relative(u" x#part ");
    ResolveRelativeUrl(u"http://host/dir/page", relative);
    EXPECT_EQ(relative, u"x");  // trimmed and cut in place

    CWString bare(u"x");
    EXPECT_EQ(ResolveRelativeUrl(u"http://host", bare), u"http://x");  // the base's "/" is in "//"
    CWString up(u"../x");
    // From a page at the host's top, "../" has no level to climb and stays at the host.
    EXPECT_EQ(ResolveRelativeUrl(u"http://host/page", up), u"http://host/x");
}

// A relative address of "./" or "../" repeated resolves in time proportional to its length.
TEST(UrlHelpers, RepeatedDotSegmentsResolveInLinearTime)
{
    for (std::u16string_view piece : {u"./", u"../"}) {
        // Builds the work for one count. The text sits in a shared CWString so the returned
        // closure can be copied and run again.
        auto prepare = [&](size_t count) {
            std::u16string text;
            for (size_t i = 0; i < count; ++i)
                text += piece;
            // Trimming and cutting at "#" leave this text as it is: each run resolves the same.
            auto relative = std::make_shared<CWString>(text + u"x");
            return [relative] { ResolveRelativeUrl(u"http://host/dir/page", *relative); };
        };
        EXPECT_TRUE(testsupport::GrowsLinearly(prepare, 200000)) << Utf8(piece);
    }
}

TEST(UrlHelpers, LeavesHttps)
{
    struct Case {
        std::u16string_view from, to;
        bool leaves;
    };
    // Only a source whose scheme is https, in any case, counts, and it leaves unless the target is
    // https too.
    const Case cases[] = {
        {u"https://a/x", u"http://b/y", true},
        {u"HTTPS://a/x", u"Http://b/y", true},
        {u"https://a/x", u"ftp://b/y", true},
        {u"https://a/x", u"b/y", true},  // no scheme is no https either
        {u"https://a/x", u"https://b/y", false},
        {u"https://a/x", u"HTTPS://b/y", false},
        {u"http://a/x", u"http://b/y", false},
        {u"http://a/x", u"https://b/y", false},
        {u"xhttps://a/x", u"http://b/y", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeavesHttps(c.from, c.to), c.leaves) << Utf8(c.from) << " -> " << Utf8(c.to);
}

TEST(UrlHelpers, PercentDecodeUrl)
{
    // Broken or incomplete escapes stay as written and '+' is not a space; escaped bytes are read
    // as UTF-8.
    const TextCase cases[] = {
        {u"%e6%97%a5%E5%BF%97.log", u"日志.log"},
        {u"a%2Fb%2fc", u"a/b/c"},
        {u"100%", u"100%"},
        {u"100%4", u"100%4"},
        {u"%zz%4g", u"%zz%4g"},
        {u"日志%20x", u"日志 x"},
        {u"a+b", u"a+b"},
        // An escaped FF FF FF run ahead of a real character is a place of its own: the
        // character fills it, and the last place, left over, goes.
        {u"%FF%FF%FFx日", u"日x"},
    };
    for (const TextCase& c : cases) {
        CWString text(c.input);
        PercentDecodeUrl(text);
        EXPECT_EQ(text, c.expected) << Utf8(c.input);
    }
}

TEST(UrlHelpers, PercentEncodeQueryTextKeepsOnlyUnreservedBytes)
{
    // Each UTF-8 byte outside the kept set becomes '%' and two uppercase hex digits: '.' and
    // digits stay, while ':' becomes %3A.
    EXPECT_EQ(PercentEncodeQueryText(u"1.2.3.4"), u"1.2.3.4");
    EXPECT_EQ(PercentEncodeQueryText(u"::1"), u"%3A%3A1");
    EXPECT_EQ(PercentEncodeQueryText(u"a b&c=d#e"), u"a%20b%26c%3Dd%23e");
    EXPECT_EQ(PercentEncodeQueryText(u"日"), u"%E6%97%A5");
    // The round trip holds even with '%' in the input, since encoding escapes it too.
    CWString roundTrip = PercentEncodeQueryText(u"x/y?z=日志%");
    PercentDecodeUrl(roundTrip);
    EXPECT_EQ(roundTrip, u"x/y?z=日志%");
}

TEST(UrlHelpers, RandomTextsStayInsideTheirBounds)
{
    // Pieces that the helpers look for, mixed with lone surrogates and stray escapes.
    const std::u16string pieces[] = {u"%",  u"%4",   u"%FF", u"%e6%97%a5", u"/",  u"//", u"://", u"./",
                                     u"../", u"#",   u"日",  u"\xD800",   u"a",  u"Z",  u" ",   u"http"};
    // A fixed seed gives each run the same texts. Each step is a linear congruential update whose
    // upper 16 bits are returned.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (int round = 0; round < 3000; ++round) {
        std::u16string text;
        // A text has 0 to 11 pieces and a base 0 to 5, so empty texts are tried too.
        for (uint32_t n = next() % 12; n > 0; --n)
            text += pieces[next() % std::size(pieces)];
        std::u16string base;
        for (uint32_t n = next() % 6; n > 0; --n)
            base += pieces[next() % std::size(pieces)];

        CWString decoded(text);
        PercentDecodeUrl(decoded);
        CWString relative(text);
        CWString resolved = ResolveRelativeUrl(base, relative);
        EXPECT_EQ(relative.Find(u"#"), -1);
        // NormalizeUrl's result is not checked; the call need only run on any text.
        CWString normal(text);
        NormalizeUrl(normal);
        EXPECT_EQ(GetUrlRoot(text, 0).Find(u"/"), -1);

        // Every text survives encoding and decoding, lone surrogates aside.
        if (text.find(u'\xD800') == std::u16string::npos) {
            CWString roundTrip = PercentEncodeQueryText(text);
            PercentDecodeUrl(roundTrip);
            EXPECT_EQ(roundTrip, text) << round;
        }
    }
}
