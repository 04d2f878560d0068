#include "platform/system/http_transfer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/trusted_tls_server.h"
#include "support/web_server_fixture.h"

using namespace plat;

namespace {

class HttpTransferTest : public webtest::WebServerTest {
protected:
    HttpResponse Fetch(const std::string& path, int32_t timeoutMs = 10000)
    {
        HttpRequest request;
        request.url = UrlBytes(path);
        request.timeoutMs = timeoutMs;
        HttpResponse response;
        transfer.Perform(request, response);
        return response;
    }

    static double SecondsSince(std::chrono::steady_clock::time_point start)
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    HttpTransfer transfer;
};

}  // namespace

TEST_F(HttpTransferTest, TimeOutEndsASlowReplyWithAnEmptyBody)
{
    auto start = std::chrono::steady_clock::now();
    HttpResponse response = Fetch("/slow?ms=10000&key=transfer-timeout", 300);
    EXPECT_LT(SecondsSince(start), 5.0);  // far below the 10 s reply, with room for a loaded machine
    EXPECT_EQ(response.failure, HttpFailure::TimedOut);
    EXPECT_TRUE(response.body.empty());
}

TEST_F(HttpTransferTest, RedirectLoopStopsAtTheLimit)
{
    HttpResponse response = Fetch("/loop?key=transfer-loop");
    EXPECT_EQ(response.failure, HttpFailure::TooManyRedirects);
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(Hits("transfer-loop"), 1 + HttpTransfer::kMaxRedirects);
}

TEST_F(HttpTransferTest, AbortFromAnotherThreadEndsAWaitingTransfer)
{
    std::thread aborter([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        transfer.Abort();
    });
    auto start = std::chrono::steady_clock::now();
    HttpResponse response = Fetch("/slow?ms=10000&key=transfer-abort");
    aborter.join();
    EXPECT_LT(SecondsSince(start), 5.0);  // far below the 10 s reply, with room for a loaded machine
    EXPECT_EQ(response.failure, HttpFailure::Aborted);
    EXPECT_TRUE(response.body.empty());
    // Aborted stays aborted until cleared.
    EXPECT_EQ(Fetch("/echo").failure, HttpFailure::Aborted);
    transfer.ClearAbort();
    EXPECT_EQ(Fetch("/echo").failure, HttpFailure::None);
}

TEST_F(HttpTransferTest, HandleIsReusedAcrossTransfers)
{
    for (int i = 0; i < 3; ++i) {
        HttpResponse response = Fetch("/echo");
        EXPECT_EQ(response.responseCode, 200);
        EXPECT_EQ(response.body.substr(0, 4), "GET\n");
    }
}

TEST(HttpTransfer, OnlyHttpAndHttpsAreFetched)
{
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1:1/x", "dict://127.0.0.1:1/x", ""}) {
        HttpTransfer transfer;
        HttpRequest request;
        request.url = url;
        HttpResponse response;
        EXPECT_FALSE(transfer.Perform(request, response)) << url;
        EXPECT_EQ(response.failure, HttpFailure::Refused) << url;
        EXPECT_TRUE(response.body.empty()) << url;
    }
}

TEST(HttpTransfer, SelfSignedCertificateIsRefused)
{
    webtest::WebServerTest::KeepTrafficLocal();
    webtest::LocalHttpServer server(true);
    if (!server.Port())
        GTEST_SKIP() << "no local TLS server: " << server.Trouble();
    std::u16string url = server.Url("/echo", true);
    HttpTransfer transfer;
    HttpRequest request;
    request.url = std::string(url.begin(), url.end());
    request.timeoutMs = 10000;
    HttpResponse response;
    EXPECT_FALSE(transfer.Perform(request, response));
    EXPECT_EQ(response.failure, HttpFailure::Certificate);
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(response.responseCode, 0);
}

// The body is capped once decoded: a small gzip reply that unpacks to more than the cap fails
// like any failed transfer, and so does a plain one past the cap; a body up to the cap arrives.
TEST_F(HttpTransferTest, BodyPastTheCapFailsTheTransfer)
{
    const size_t cap = HttpTransfer::kMaxBodyBytes;
    struct Case {
        std::string path;
        bool arrives;
    };
    const Case cases[] = {
        {"/big?bytes=1000", true},
        {"/big?bytes=" + std::to_string(cap), true},
        {"/big?bytes=" + std::to_string(cap + 1), false},
        {"/gzip-big?bytes=" + std::to_string(cap), true},
        {"/gzip-big?bytes=" + std::to_string(4 * cap), false},
    };
    for (const Case& c : cases) {
        HttpRequest request;
        request.url = UrlBytes(c.path);
        request.acceptEncoding = "";  // every coding the library decodes
        request.timeoutMs = 20000;
        HttpResponse response;
        EXPECT_EQ(transfer.Perform(request, response), c.arrives) << c.path;
        EXPECT_EQ(response.failure, c.arrives ? HttpFailure::None : HttpFailure::TooLarge) << c.path;
        EXPECT_EQ(response.body.size(), c.arrives ? std::stoul(c.path.substr(c.path.find('=') + 1)) : 0u) << c.path;
    }
}

// A header line or cookie holding CR or LF would reach the server as a header of its own: the
// transfer is refused before anything is sent.
TEST_F(HttpTransferTest, HeaderTextsWithLineBreaksAreRefused)
{
    struct Case {
        const char* name;
        std::vector<std::string> headers;
        std::string cookie;
        bool sent;
    };
    const Case cases[] = {
        {"plain texts", {"X-One: 1", "X-Two: 2"}, "a=1; b=2", true},
        {"LF in a header", {"X-One: 1\nX-Two: 2"}, "", false},
        {"CR in a header", {"X-One: 1\rX-Two: 2"}, "", false},
        {"CR LF ending a header", {"X-One: 1\r\n"}, "", false},
        {"LF in the cookie", {}, "a=1\nX-Two: 2", false},
        {"CR in the cookie", {}, "a=1\rX-Two: 2", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string key = "transfer-header-" + std::to_string(n++);
        HttpRequest request;
        request.url = UrlBytes("/empty?key=" + key);
        request.headers = c.headers;
        request.cookie = c.cookie;
        request.timeoutMs = 10000;
        HttpResponse response;
        transfer.Perform(request, response);
        EXPECT_EQ(response.failure, c.sent ? HttpFailure::None : HttpFailure::Refused) << c.name;
        EXPECT_EQ(Hits(key), c.sent ? 1 : 0) << c.name;
    }
}

// Redirects may stay on https, go up from http to https, or stay on http, but never lead from
// https down to http: that transfer fails before the http address is asked.
TEST_F(HttpTransferTest, RedirectFromHttpsToHttpIsRefused)
{
    webtest::TrustedTlsServer secure;
    if (!secure.Port())
        GTEST_SKIP() << "no local TLS server: " << secure.Trouble();
    const std::string plainTarget = UrlBytes("/empty?key=downgrade-target");
    const std::string upper = "HTTP" + plainTarget.substr(4);
    struct Case {
        std::string url;
        HttpFailure failure;
    };
    const Case cases[] = {
        {secure.UrlBytes("/redirect?to=/echo"), HttpFailure::None},
        {secure.UrlBytes("/redirect?to=" + secure.UrlBytes("/echo")), HttpFailure::None},
        {UrlBytes("/redirect?to=" + secure.UrlBytes("/echo")), HttpFailure::None},
        {UrlBytes("/redirect?to=/echo"), HttpFailure::None},
        {secure.UrlBytes("/redirect?to=" + plainTarget), HttpFailure::Refused},
        {secure.UrlBytes("/redirect?to=" + upper), HttpFailure::Refused},
        // Up to https and down again: the second step leaves https.
        {UrlBytes("/redirect?to=" + secure.UrlBytes("/redirect?to=" + plainTarget)), HttpFailure::Refused},
    };
    for (const Case& c : cases) {
        HttpRequest request;
        request.url = c.url;
        request.timeoutMs = 10000;
        HttpResponse response;
        transfer.Perform(request, response);
        EXPECT_EQ(response.failure, c.failure) << c.url;
        if (c.failure == HttpFailure::None)
            EXPECT_EQ(response.body.substr(0, 4), "GET\n") << c.url;
        else
            EXPECT_TRUE(response.body.empty()) << c.url;
    }
    EXPECT_EQ(Hits("downgrade-target"), 0);
}
