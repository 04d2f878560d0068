#include "platform/system/http_transfer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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
