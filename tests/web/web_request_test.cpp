#include "web/web_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "base/convert.h"
#include "base/stream.h"
#include "platform/system/thread.h"
#include "platform/window/message_loop.h"
#include "platform/window/timers.h"
#include "simple_page_search.h"
#include "web/page_element_search.h"
#include "support/mem_bytes.h"
#include "support/trusted_tls_server.h"
#include "support/scoped_environment.h"
#include "support/web_server_fixture.h"

using namespace rg_Korvel_MingLingJi;
using webtest::Bytes;

// Cases name only the arguments they change; the others keep their defaults, which this
// compiler's -Wextra would report as missing.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// The arguments of one SendRequest, with the defaults of a plain GET.
struct Call {
    CWString url;
    CTesMem data = TesAbsent<CTesMem>();
    int32_t charset = kCharsetRaw;
    int32_t timeoutMs = 10000;
    CWString cookie;
    CWString proxy;
    CWString referer = u"-1";
    CWString contentType;
    CWString userAgent;
    CWString extraHeaders;
    int32_t follow = 0;
};

class WebRequest : public webtest::WebServerTest {
public:  // timer handlers below ask through the fixture too
    void SetUp() override
    {
        webtest::WebServerTest::SetUp();
        // Pages are searched by the page parser when one is built in, else by the stand-in.
        if (!MakeBuiltInPageElementSearch())
            SetPageElementSearchFactory(&webtest::SimplePageSearch::Make);
    }
    void TearDown() override { SetPageElementSearchFactory(nullptr); }

    std::string Send(const Call& call)
    {
        CTesMem result;
        request.SendRequest(result, call.url, call.data, call.charset, call.timeoutMs, call.cookie, call.proxy,
                            call.referer, call.contentType, call.userAgent, call.extraHeaders, charsetName, rawBody,
                            call.follow, 0);
        return Bytes(result);
    }
    // The reply converted to UTF-16, as text.
    CWString SendForText(Call call)
    {
        if (call.charset == kCharsetRaw)
            call.charset = kCharsetDetect;
        std::string bytes = Send(call);
        return Utf16BytesToText(bytes.data(), static_cast<int64_t>(bytes.size()));
    }

    static CWString Url(const std::string& path) { return CWString(WebServerTest::Url(path)); }

    static double SecondsSince(std::chrono::steady_clock::time_point start)
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    rg_KorvelWangYeFangWenLei request;
    CWString charsetName;
    CTesMem rawBody;
};

struct HeaderCase {
    const char* what;
    Call call;
    std::string present;  // must be in what the server saw ("" checks nothing)
    std::string absent;   // must not be there
};

// Counts the ticks of a thread timer on the UI thread.
int g_Ticks = 0;
void CountTick(plat::HWND, plat::UINT, uintptr_t, uint32_t) { ++g_Ticks; }
void PostQuit(plat::HWND, plat::UINT, uintptr_t id, uint32_t)
{
    plat::KillTimer(nullptr, id);
    plat::PostQuitMessage(0);
}

}  // namespace

TEST_F(WebRequest, HeaderBlockFromArguments)
{
    CWString echo = Url("/echo");
    std::string url(echo.View().begin(), echo.View().end());
    const HeaderCase cases[] = {
        {"default agent", {.url = echo}, "User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64)", "Referer"},
        {"no agent", {.url = echo, .userAgent = u"-1"}, "", "User-Agent"},
        {"own agent", {.url = echo, .userAgent = u"Tester/1"}, "User-Agent: Tester/1", "Mozilla"},
        {"agent in the extra headers", {.url = echo, .extraHeaders = u"user-agent: Mine/2"}, "Mine/2", "Mozilla"},
        {"agent line without blank is not seen",
         {.url = echo, .extraHeaders = u"User-Agent:Mine/2"}, "Mozilla", ""},
        {"referer is the address", {.url = echo, .referer = u""}, "Referer: " + url, ""},
        {"own referer", {.url = echo, .referer = u"http://from/"}, "Referer: http://from/", ""},
        {"content type", {.url = echo, .contentType = u"text/x-test"}, "Content-Type: text/x-test", ""},
        {"extra lines trimmed", {.url = echo, .extraHeaders = u"  X-A: 1 \r\n\r\nX-B: 2"}, "X-B: 2", ""},
        {"cookie", {.url = echo, .cookie = u"id=7"}, "Cookie: id=7", ""},
        {"plain or gzip replies only", {.url = echo}, "Accept-Encoding: gzip, identity\n", ""},
    };
    for (const HeaderCase& c : cases) {
        std::string seen = Send(c.call);
        EXPECT_EQ(seen.substr(0, 4), "GET\n") << c.what;
        if (!c.present.empty()) {
            EXPECT_NE(seen.find(c.present), std::string::npos) << c.what << "\n" << seen;
        }
        if (!c.absent.empty()) {
            EXPECT_EQ(seen.find(c.absent), std::string::npos) << c.what << "\n" << seen;
        }
    }
    std::string both = Send({.url = echo, .extraHeaders = u"User-Agent:Mine/2"});
    EXPECT_NE(both.find("Mine/2"), std::string::npos);
}

TEST_F(WebRequest, AddressIsCompletedBeforeItIsAsked)
{
    CWString echo = Url("/echo?q=1#frag");
    std::u16string noScheme(echo.View().substr(7));  // "127.0.0.1:port/echo?q=1#frag"
    EXPECT_EQ(Send({.url = CWString(noScheme)}).substr(0, 4), "GET\n");
    EXPECT_EQ(request.CompletedUrl, CWString(u"http://").Concat(CWString(noScheme.substr(0, noScheme.size() - 4))));

    // "//" means https, which the plain server does not speak.
    EXPECT_EQ(Send({.url = CWString(u"//").Concat(CWString(noScheme))}), "");
    EXPECT_EQ(request.CompletedUrl.Left(8), u"https://");

    EXPECT_EQ(Send({.url = u""}), "");
    EXPECT_EQ(request.CompletedUrl, u"http://");
    EXPECT_EQ(Send({.url = u"ftp://127.0.0.1:1/x"}), "");
    EXPECT_EQ(request.CompletedUrl, u"ftp://127.0.0.1:1/x");
}

TEST_F(WebRequest, PostFromVisitUrlAndPostedText)
{
    CTesMem result;
    request.VisitUrl(result, Url("/echo"), u"name=日志", u"", u"", u"-1", u"application/x-www-form-urlencoded", u"",
                     u"", charsetName, rawBody);
    std::string seen = Bytes(result);
    EXPECT_EQ(seen.substr(0, 5), "POST\n");
    EXPECT_EQ(seen.substr(seen.size() - 9), "name=\xC8\xD5\xD6\xBE");  // the ANSI code page
    EXPECT_EQ(Bytes(rawBody), seen);

    request.VisitUrl(result, Url("/echo"), TesAbsent<CWString>(), u"", u"", u"-1", u"", u"", u"", charsetName,
                     rawBody);
    EXPECT_EQ(Bytes(result).substr(0, 4), "GET\n");
    EXPECT_EQ(request.PostedDataText, u"");

    CTesMem utf8 = TextToUtf8Bytes(u"日志");
    Send({.url = Url("/echo"), .data = utf8, .charset = 2});
    EXPECT_EQ(request.PostedDataText, u"日志");
    CTesMem ansi = TextToAnsiBytes(u"日志");
    Send({.url = Url("/echo"), .data = ansi, .charset = 1});
    EXPECT_EQ(request.PostedDataText, u"日志");
}

TEST_F(WebRequest, EmptyBodyIsAskedForOnceMore)
{
    EXPECT_EQ(Send({.url = Url("/empty-once?key=retry-once")}), "second answer");
    EXPECT_EQ(Hits("retry-once"), 2);
    EXPECT_EQ(Send({.url = Url("/empty?key=retry-empty")}), "");
    EXPECT_EQ(Hits("retry-empty"), 2);
}

TEST_F(WebRequest, SlowReplyTimesOutOnBothAttempts)
{
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Send({.url = Url("/slow?ms=10000&key=request-timeout"), .timeoutMs = 300}), "");
    EXPECT_LT(SecondsSince(start), 5.0);  // far below the 10 s reply, with room for a loaded machine
    EXPECT_EQ(Hits("request-timeout"), 2);
}

TEST_F(WebRequest, PageRedirectsAreFollowedToDepthFive)
{
    for (const char* route : {"/meta", "/script"}) {
        std::string key = std::string("follow") + route;
        CWString page = SendForText({.url = Url(std::string(route) + "?key=" + key), .follow = 1});
        EXPECT_NE(page.Find(u"<body>6</body>"), -1) << route;
        EXPECT_EQ(Hits(key), 6) << route;  // depth 0 to 5
    }
    // Without following, the first page is the answer.
    CWString first = SendForText({.url = Url("/meta?key=no-follow")});
    EXPECT_NE(first.Find(u"<body>1</body>"), -1);
    EXPECT_EQ(Hits("no-follow"), 1);
}

// A page that came over https may not send the request on to http; one that stays on https
// is followed as usual. The refused request fails as a failed transfer does.
TEST_F(WebRequest, PageRedirectFromHttpsToHttpIsRefused)
{
    webtest::TrustedTlsServer secure;
    if (!secure.Port())
        GTEST_SKIP() << "no local TLS server: " << secure.Trouble();
    const std::string plainTarget = WebServerTest::UrlBytes("/empty?key=page-downgrade-target");
    const std::string secureTarget = secure.UrlBytes("/echo");
    struct Case {
        std::string url;
        bool followed;
    };
    const Case cases[] = {
        {secure.UrlBytes("/meta-to?to=" + plainTarget), false},
        {secure.UrlBytes("/meta-to?to=HTTP" + plainTarget.substr(4)), false},
        {secure.UrlBytes("/meta-to?to=" + secureTarget), true},
        {secure.UrlBytes("/meta-to?to=/echo"), true},
        {WebServerTest::UrlBytes("/meta-to?to=" + secureTarget), true},
    };
    for (const Case& c : cases) {
        rawBody = CTesMem();
        const std::string reply = Send({.url = CWString(std::u16string(c.url.begin(), c.url.end())), .follow = 1});
        if (c.followed) {
            EXPECT_EQ(reply.substr(0, 4), "GET\n") << c.url;
        } else {
            EXPECT_TRUE(reply.empty()) << c.url;
            EXPECT_TRUE(rawBody.IsEmpty()) << c.url;
        }
    }
    EXPECT_EQ(Hits("page-downgrade-target"), 0);
}

// A reply that unpacks past the transfer's cap fails like any failed transfer, on both tries.
TEST_F(WebRequest, ReplyPastTheBodyCapGivesAnEmptyResult)
{
    const std::string bomb = "/gzip-big?bytes=" + std::to_string(4 * plat::HttpTransfer::kMaxBodyBytes);
    EXPECT_TRUE(SendForText({.url = Url(bomb)}).IsEmpty());
    EXPECT_TRUE(rawBody.IsEmpty());
}

// Header texts holding a line break are refused: nothing reaches the server.
TEST_F(WebRequest, HeaderTextsWithLineBreaksSendNothing)
{
    struct Case {
        const char* what;
        Call call;
    };
    const CWString url = Url("/empty?key=web-header-break");
    const Case cases[] = {
        {"user agent", {.url = url, .userAgent = u"Tester/1\nX-Evil: 1"}},
        {"referer", {.url = url, .referer = u"http://from/\rX-Evil: 1"}},
        {"content type", {.url = url, .contentType = u"text/plain\nX-Evil: 1"}},
        {"extra header", {.url = url, .extraHeaders = u"X-A: 1\nX-Evil: 1"}},
        {"cookie", {.url = url, .cookie = u"id=7\nX-Evil: 1"}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Send(c.call).empty()) << c.what;
    EXPECT_EQ(Hits("web-header-break"), 0);
    // The same request without the break is sent (twice: its reply is empty).
    Send({.url = url, .userAgent = u"Tester/1"});
    EXPECT_EQ(Hits("web-header-break"), 2);
}

TEST_F(WebRequest, CharsetOfThePageConvertsTheReply)
{
    CWString page = SendForText({.url = Url("/gbk")});
    CWString name = charsetName;
    name.MakeUpper();
    EXPECT_EQ(name, u"GBK");
    EXPECT_NE(page.Find(u"<title>日志分析</title>"), -1);
    EXPECT_NE(page.Find(u"访问统计"), -1);
    EXPECT_NE(Bytes(rawBody).find("\xB7\xC3\xCE\xCA"), std::string::npos);  // 访问 as it came

    CWString named = SendForText({.url = Url("/gbk"), .charset = 4});
    EXPECT_EQ(charsetName, u"GBK");
    EXPECT_EQ(named, page);
}

TEST_F(WebRequest, CookiesAndFileNameOfTheReply)
{
    request.TakeFileName = 1;
    EXPECT_EQ(Send({.url = Url("/cookie-start"), .cookie = u"sent=1"}), "sent=1");
    EXPECT_EQ(request.ReceivedCookies, u"first=1; Path=/; second=2");
    EXPECT_EQ(request.FileName, u"cookie-end");  // from the redirect's Location

    Send({.url = Url("/disposition")});
    EXPECT_EQ(request.FileName, u"report.txt");
    EXPECT_EQ(request.ReceivedCookies, u"");
    Send({.url = Url("/to-file")});
    EXPECT_EQ(request.FileName, u"日志.log");

    request.TakeFileName = 0;
    Send({.url = Url("/disposition")});
    EXPECT_EQ(request.FileName, u"日志.log");  // left as it was
}

TEST_F(WebRequest, UiThreadKeepsDispatchingWhileARequestWaits)
{
    g_Ticks = 0;
    uintptr_t timer = plat::SetTimer(nullptr, 0, 20, CountTick);
    ASSERT_NE(timer, 0u);
    EXPECT_EQ(Send({.url = Url("/slow?ms=600&key=ui-wait")}), "late");
    plat::KillTimer(nullptr, timer);
    EXPECT_GE(g_Ticks, 5);
}

TEST_F(WebRequest, QuitWhileWaitingAbortsTheRequestPromptly)
{
    // The quit comes once the server has the request, however slow the build or the machine is.
    uintptr_t timer = plat::SetTimer(nullptr, 0, 20, [](plat::HWND window, plat::UINT message, uintptr_t id, uint32_t time) {
        if (Hits("quit-wait") >= 1)
            PostQuit(window, message, id, time);
    });
    ASSERT_NE(timer, 0u);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Send({.url = Url("/slow?ms=10000&key=quit-wait"), .timeoutMs = 30000, .follow = 1}), "");
    double seconds = SecondsSince(start);
    plat::MSG message;
    EXPECT_TRUE(plat::IsQuitPending());
    plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE);  // takes the quit mark away
    EXPECT_LT(seconds, 5.0);  // far below the 10 s reply, with room for a loaded machine
    EXPECT_EQ(Hits("quit-wait"), 1);  // no second attempt
    EXPECT_EQ(Send({.url = Url("/echo")}).substr(0, 4), "GET\n");  // the next request runs again
}

TEST_F(WebRequest, RequestStartedOnTheSameObjectWhileItWaitsFails)
{
    // A timer handler, dispatched while the first request waits, asks on the same object.
    static WebRequest* test = nullptr;
    static std::string nested = "not run";
    test = this;
    uintptr_t timer = plat::SetTimer(nullptr, 0, 50, [](plat::HWND, plat::UINT, uintptr_t id, uint32_t) {
        plat::KillTimer(nullptr, id);
        nested = test->Send({.url = test->Url("/echo")});
    });
    ASSERT_NE(timer, 0u);
    EXPECT_EQ(Send({.url = Url("/slow?ms=400&key=nested")}), "late");
    EXPECT_EQ(nested, "");
    EXPECT_EQ(Send({.url = Url("/echo")}).substr(0, 4), "GET\n");  // the object serves again

    // Another object may ask meanwhile.
    static rg_KorvelWangYeFangWenLei other;
    timer = plat::SetTimer(nullptr, 0, 50, [](plat::HWND, plat::UINT, uintptr_t id, uint32_t) {
        plat::KillTimer(nullptr, id);
        CTesMem result;
        CWString charset;
        CTesMem raw = TesAbsent<CTesMem>();
        other.SendRequest(result, test->Url("/echo"), TesAbsent<CTesMem>(), kCharsetRaw, 5000, u"", u"", u"-1",
                          u"", u"", u"", charset, raw, 0, 0);
        nested = Bytes(result).substr(0, 4);
    });
    EXPECT_EQ(Send({.url = Url("/slow?ms=400&key=nested-other")}), "late");
    EXPECT_EQ(nested, "GET\n");
}

TEST_F(WebRequest, RunsOnTheCallingThreadAwayFromTheUi)
{
    std::string seen;
    std::thread worker([&] { seen = Send({.url = Url("/empty-once?key=off-ui")}); });
    worker.join();
    EXPECT_EQ(seen, "second answer");
}

TEST_F(WebRequest, RequestRunsWhenNoWorkerThreadStarts)
{
    plat::FailThreadStartsForTesting(1);
    EXPECT_EQ(Send({.url = Url("/echo")}).substr(0, 4), "GET\n");
}

// The proxy text names the proxy; "IE" takes the desktop's, here the environment's; no address
// at all is no proxy, whatever the environment names.
TEST_F(WebRequest, ProxyTexts)
{
    const std::string port = std::to_string(Server().Port());
    const CWString address(std::u16string(u"127.0.0.1:") + std::u16string(port.begin(), port.end()));
    const std::string direct = UrlBytes("/echo");
    ScopedEnvironment proxyVariable("http_proxy", "http://127.0.0.1:" + port);
    ScopedEnvironment noProxy("no_proxy", std::nullopt);
    ScopedEnvironment noProxyUpper("NO_PROXY", std::nullopt);
    struct Case {
        CWString proxy;
        std::string reply;  // what the reply starts with
    };
    const Case cases[] = {
        {u"IE", "proxied " + direct},
        {u"", "GET\n"},
        {u" , ,", "GET\n"},
        {address, "proxied " + direct},
        {address.ConcatZ(u", user, secret"), "proxied " + direct + " Basic dXNlcjpzZWNyZXQ="},  // user:secret
        // Empty pieces are dropped, so the password moves up to be the user name.
        {address.ConcatZ(u",,secret"), "proxied " + direct + " Basic c2VjcmV0Og=="},  // secret:
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string reply = Send({.url = Url("/echo"), .proxy = cases[i].proxy});
        EXPECT_EQ(reply.substr(0, cases[i].reply.size()), cases[i].reply) << "case " << i;
    }
}

// "IE" takes the environment as it stands: no proxy variable, or a host the no_proxy list
// names, goes direct.
TEST_F(WebRequest, ProxyIeFollowsTheEnvironment)
{
    const std::string proxy = "http://127.0.0.1:" + std::to_string(Server().Port());
    ScopedEnvironment anyProxy("all_proxy", std::nullopt);
    ScopedEnvironment anyProxyUpper("ALL_PROXY", std::nullopt);
    ScopedEnvironment noProxyUpper("NO_PROXY", std::nullopt);
    struct Case {
        std::optional<std::string> httpProxy;
        std::optional<std::string> noProxy;
        std::string reply;  // what the reply starts with
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "GET\n"},
        {proxy, std::nullopt, "proxied " + UrlBytes("/echo")},
        {proxy, "127.0.0.1", "GET\n"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        ScopedEnvironment httpProxy("http_proxy", cases[i].httpProxy);
        ScopedEnvironment noProxy("no_proxy", cases[i].noProxy);
        const std::string reply = Send({.url = Url("/echo"), .proxy = u"IE"});
        EXPECT_EQ(reply.substr(0, cases[i].reply.size()), cases[i].reply) << "case " << i;
    }
}

TEST_F(WebRequest, CharsetCodes)
{
    EXPECT_EQ(CharsetNameFromCode(1), u"GB2312");
    EXPECT_EQ(CharsetNameFromCode(7), u"BIG5-HKSCS");
    EXPECT_EQ(CharsetNameFromCode(8), u"BIG5-HKSCS");
    EXPECT_EQ(CharsetNameFromCode(0), u"");
    EXPECT_EQ(CharsetNameFromCode(9), u"");
    EXPECT_TRUE(RequestDataToBytes(TesAbsent<CWString>()).IsEmptyObject());
    EXPECT_FALSE(RequestDataToBytes(u"").IsEmptyObject());

    // UTF-16 named by the caller stays as it came.
    std::string raw = Send({.url = Url("/echo"), .charset = 3});
    EXPECT_EQ(charsetName, u"UTF-16");
    EXPECT_EQ(raw.substr(0, 4), "GET\n");
}

TEST(WebRequestObject, StreamFormKeepsTheRequestAndItsReply)
{
    rg_KorvelWangYeFangWenLei source;
    source.ReceivedCookies = u"a=1";
    source.CompletedUrl = u"http://host/";
    source.TakeFileName = 1;
    source.FileName = u"日志.log";
    source.RequestData = TesAbsent<CTesMem>();
    source.RequestHeaders.Append(u"X-A: 1");
    source.ProxyPassword = u"secret";
    source.TimeoutMs = 500;
    source.Response.Body = CTesMem("body", 4);
    source.Response.SetCookies.Append(u"a=1");
    source.Response.ContentLength = 4;
    source.Response.ResponseCode = 200;

    CTesMem bytes;
    MemorySink sink(bytes);
    OutStream out(sink);
    ASSERT_TRUE(source.Save(out));
    out.Flush();
    MemorySource input(bytes.GetData(), bytes.GetSize());
    InStream in(input);
    rg_KorvelWangYeFangWenLei loaded;
    ASSERT_TRUE(loaded.Load(in));
    EXPECT_EQ(loaded.ReceivedCookies, u"a=1");
    EXPECT_EQ(loaded.CompletedUrl, u"http://host/");
    EXPECT_EQ(loaded.TakeFileName, 1);
    EXPECT_EQ(loaded.FileName, u"日志.log");
    EXPECT_EQ(loaded.RequestHeaders.GetAt(0), u"X-A: 1");
    EXPECT_EQ(loaded.ProxyPassword, u"secret");
    EXPECT_EQ(loaded.TimeoutMs, 500);
    EXPECT_EQ(Bytes(loaded.Response.Body), "body");
    EXPECT_EQ(loaded.Response.SetCookies.GetAt(0), u"a=1");
    EXPECT_EQ(loaded.Response.ContentLength, 4);
    EXPECT_EQ(loaded.Response.ResponseCode, 200);
}

TEST(WebRequestObject, CopiesShareTheLockAndKeepTheirOwnTransfer)
{
    rg_KorvelWangYeFangWenLei source;
    source.CompletedUrl = u"http://host/";
    rg_KorvelWangYeFangWenLei copy = source;
    EXPECT_EQ(copy.CompletedUrl, u"http://host/");
    EXPECT_TRUE(copy.RequestLock.Equals(source.RequestLock));
    copy.Abort();  // aborting the copy leaves the source's transfer alone
    EXPECT_TRUE(copy.IsAborted());
    EXPECT_FALSE(source.IsAborted());
}
