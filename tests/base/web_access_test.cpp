/*
 * Tests the web access class against a local test server: request methods and bodies, sent headers
 * and cookies, the filled response fields, Set-Cookie lines across a redirect, and content
 * decoding. The tests rely on /echo answering with the method line, the request headers and the
 * received body, so each test reads what was sent back out of the response body. Fetch wraps
 * Perform with defaults: GET, absent data, no headers, an empty cookie, an absent accept-encoding
 * and a 10-second timeout. Bytes turns the body block into a std::string for comparison.
 */
#include "base/web_access.h"

#include <gtest/gtest.h>

#include <string>

#include "support/mem_bytes.h"
#include "support/web_server_fixture.h"

using namespace rg_tessur_windows_WangLao;
using rg_tessur_base::rg_WenBenShuZuLei;
using webtest::Bytes;

namespace {

class WebAccess : public webtest::WebServerTest {
protected:
    rg_WangYeFangWenXiangYingLei Fetch(const CWString& url, int32_t method = kMethodGet,
                                       const CTesMem& data = TesAbsent<CTesMem>(),
                                       const rg_WenBenShuZuLei& headers = {}, const CWString& cookie = u"",
                                       const CWString& acceptEncoding = TesAbsent<CWString>(),
                                       int32_t timeoutMs = 10000)
    {
        rg_WangYeFangWenXiangYingLei response;
        access.Perform(response, url, method, data, headers, cookie, acceptEncoding, u"", u"", u"", timeoutMs);
        return response;
    }

    // Converts the server fixture's narrow URL for path into the wide string Perform takes.
    static CWString Url(const std::string& path) { return CWString(WebServerTest::Url(path)); }

    rg_WangLaoFangWenLei access;
};

// One row of the method table: the method code, whether data is supplied, and the method line the
// echo must show.
struct MethodCase {
    int32_t method;
    bool withData;
    const char* sentAs;  // the method line the server saw
};

}  // namespace

TEST_F(WebAccess, GetSendsHeadersAndCookieAndFillsTheResponseBlock)
{
    rg_WangYeFangWenXiangYingLei response =
        Fetch(Url("/echo"), kMethodGet, TesAbsent<CTesMem>(), {u"X-Test: 日志", u"Accept: text/plain"}, u"a=1; b=2");
    std::string body = Bytes(response.Body);
    EXPECT_EQ(body.substr(0, 4), "GET\n");
    EXPECT_NE(body.find("X-Test: \xC8\xD5\xD6\xBE"), std::string::npos);  // sent in the ANSI code page
    EXPECT_NE(body.find("Accept: text/plain"), std::string::npos);
    EXPECT_NE(body.find("Cookie: a=1; b=2"), std::string::npos);
    EXPECT_EQ(body.find("Accept-Encoding"), std::string::npos);  // absent: no coding asked for
    EXPECT_EQ(response.ResponseCode, 200);
    EXPECT_EQ(response.ContentType, u"text/plain");
    EXPECT_EQ(response.ContentMD5, u"md5value");
    // ContentLength must equal the size of the body actually received.
    EXPECT_EQ(response.ContentLength, response.Body.GetSize());
    EXPECT_EQ(response.RedirectCount, 0);
    EXPECT_GT(response.TotalTimeUs, 0);
    ASSERT_GE(response.HeaderLines.GetCount(), 3);
    // The first header line is the status line.
    EXPECT_EQ(response.HeaderLines.GetAt(0).Left(12), u"HTTP/1.1 200");
}

TEST_F(WebAccess, MethodsAndBodies)
{
    // The rows include code 99, which goes out as GET, and GET with data, whose data is not sent
    // as a body.
    const MethodCase cases[] = {
        {kMethodPost, true, "POST"},   {kMethodPut, true, "PUT"},         {kMethodPatch, true, "PATCH"},
        {kMethodDelete, false, "DELETE"}, {kMethodOptions, false, "OPTIONS"}, {kMethodPost, false, "POST"},
        {99, false, "GET"},            {kMethodGet, true, "GET"},
    };
    for (const MethodCase& c : cases) {
        // TesAbsent means no data at all, unlike the present but empty CTesMem used further down.
        CTesMem data = c.withData ? CTesMem("k=v&x=1", 7) : TesAbsent<CTesMem>();
        std::string body = Bytes(Fetch(Url("/echo"), c.method, data).Body);
        EXPECT_EQ(body.substr(0, body.find('\n')), c.sentAs) << c.method;
        // Counts as posted when the echo ends with the 7 data bytes; only rows with data and a
        // method other than GET should post.
        bool posted = body.size() >= 7 && body.compare(body.size() - 7, 7, "k=v&x=1") == 0;
        EXPECT_EQ(posted, c.withData && c.method != kMethodGet) << c.method;
    }
    // A present but empty byte set posts an empty body.
    std::string empty = Bytes(Fetch(Url("/echo"), kMethodPost, CTesMem()).Body);
    EXPECT_NE(empty.find("Content-Length: 0"), std::string::npos);

    rg_WangYeFangWenXiangYingLei head = Fetch(Url("/echo"), kMethodHead);
    EXPECT_EQ(head.ResponseCode, 200);
    // A HEAD request succeeds with an empty body.
    EXPECT_TRUE(head.Body.IsEmpty());
}

TEST_F(WebAccess, CookiesOfEveryResponseAcrossARedirect)
{
    rg_WangYeFangWenXiangYingLei response =
        Fetch(Url("/cookie-start"), kMethodGet, TesAbsent<CTesMem>(), {}, u"sent=1");
    EXPECT_EQ(Bytes(response.Body), "sent=1");  // the cookie goes with the redirected request too
    // The Set-Cookie lines of both the redirect response and the final response are kept, in
    // arrival order.
    ASSERT_EQ(response.SetCookies.GetCount(), 2);
    EXPECT_EQ(response.SetCookies.GetAt(0), u"first=1; Path=/");
    EXPECT_EQ(response.SetCookies.GetAt(1), u"second=2");
    EXPECT_EQ(response.RedirectCount, 1);
    EXPECT_EQ(response.Location, u"/cookie-end");
    EXPECT_EQ(response.ResponseCode, 200);
}

TEST_F(WebAccess, ContentCodingIsDecodedOnlyWhenAskedFor)
{
    // An empty accept-encoding, unlike an absent one, makes the body come back decoded: 900 bytes
    // of text.
    rg_WangYeFangWenXiangYingLei decoded = Fetch(Url("/gzip"), kMethodGet, TesAbsent<CTesMem>(), {}, u"", u"");
    EXPECT_EQ(decoded.ContentEncoding, u"gzip");
    std::string text = Bytes(decoded.Body);
    EXPECT_EQ(text.size(), 900u);
    EXPECT_EQ(text.substr(0, 9), "unpacked ");

    std::string raw = Bytes(Fetch(Url("/gzip")).Body);
    ASSERT_GE(raw.size(), 2u);
    // With the default absent value the compressed bytes arrive as they are, starting with the
    // gzip header.
    EXPECT_EQ(raw.substr(0, 2), "\x1f\x8b");
}
