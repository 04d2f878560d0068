// A fixture whose tests talk to one local test server, started once for the suite.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/system/http_transfer.h"
#include "support/local_http_server.h"

namespace webtest {

// How many requests the server counted under the key.
inline int CountedHits(const LocalHttpServer& server, const std::string& key)
{
    const std::u16string url = server.Url("/count?key=" + key);
    plat::HttpTransfer transfer;
    plat::HttpRequest request;
    request.url = std::string(url.begin(), url.end());
    request.timeoutMs = 5000;
    plat::HttpResponse response;
    transfer.Perform(request, response);
    return std::atoi(response.body.c_str());
}

class WebServerTest : public testing::Test {
public:
    static void SetUpTestSuite()
    {
        KeepTrafficLocal();
        s_Server = std::make_unique<LocalHttpServer>();
    }
    static void TearDownTestSuite() { s_Server.reset(); }

    // Nothing here may leave the machine, whatever proxy the environment names.
    static void KeepTrafficLocal()
    {
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    }

protected:
    void SetUp() override
    {
        if (!s_Server || !s_Server->Port())
            GTEST_SKIP() << "no local test server: " << (s_Server ? s_Server->Trouble() : "");
    }

    static const LocalHttpServer& Server() { return *s_Server; }
    static std::u16string Url(const std::string& path) { return s_Server->Url(path); }
    static std::string UrlBytes(const std::string& path)
    {
        std::u16string url = Url(path);
        return std::string(url.begin(), url.end());
    }

    // How many requests the server counted under the key.
    static int Hits(const std::string& key) { return CountedHits(*s_Server, key); }

private:
    static inline std::unique_ptr<LocalHttpServer> s_Server;
};

}  // namespace webtest
