// A fixture whose IP lookups go to the local test server's district route.
#pragma once

#include <string>

#include "app/ip_location_service.h"
#include "support/web_server_fixture.h"

namespace apptest {

class IpServiceTest : public webtest::WebServerTest {
protected:
    void SetUp() override
    {
        webtest::WebServerTest::SetUp();
        if (!IsSkipped())
            rg_tessur_app::SetIpDistrictServiceAddressForTesting(Url(""));
    }
    void TearDown() override { rg_tessur_app::SetIpDistrictServiceAddressForTesting(u""); }

    // How many questions about the IP reached the service.
    static int Asked(const std::string& ip) { return Hits("ip:" + ip); }
};

}  // namespace apptest
