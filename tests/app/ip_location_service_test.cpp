/*
 * Checks three steps of an IP location lookup: building the location text from a service reply,
 * building the query address, and the lookup itself against the local test server that the fixture
 * sets up. The first two need no server. The lookup tests use the fixture's per-IP count of
 * questions to see how often the service was asked. LocationFromReply accepts only a reply whose
 * code is exactly "Success".
 */
#include "app/ip_location_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "ip_service_fixture.h"

using rg_tessur_app::IpDistrictQueryUrl;
using rg_tessur_app::LocationFromReply;
using rg_tessur_app::LookUpIpLocation;

namespace {

// A reply of the service with the five location fields.
std::u16string Reply(std::u16string_view country, std::u16string_view prov, std::u16string_view city,
                     std::u16string_view district, std::u16string_view isp)
{
    // The fields are pasted into the JSON unescaped, so callers pass only text without quotes or
    // backslashes.
    return u"{\"code\":\"Success\",\"data\":{\"country\":\"" + std::u16string(country) + u"\",\"prov\":\"" +
           std::u16string(prov) + u"\",\"city\":\"" + std::u16string(city) + u"\",\"district\":\"" +
           std::u16string(district) + u"\",\"isp\":\"" + std::u16string(isp) + u"\"}}";
}

}  // namespace

TEST(IpLocationReply, LocationIsBuiltFromTheFiveParts)
{
    struct Case {
        const char* what;
        std::u16string reply;
        std::u16string_view location;
    };
    // The region parts join with no separator, and the provider follows after U+3000 only when a
    // region precedes it. For example, 中国, 北京, 北京 and 联通 give 中国北京, then U+3000, then 联通, because
    // a city equal to its province is dropped.
    const Case cases[] = {
        {"province, city and provider", Reply(u"中国", u"广东省", u"深圳市", u"", u"电信"),
         u"中国广东省深圳市\u3000电信"},
        {"a city named like its province is left out", Reply(u"中国", u"北京", u"北京", u"", u"联通"),
         u"中国北京\u3000联通"},
        {"district", Reply(u"中国", u"浙江省", u"杭州市", u"西湖区", u""), u"中国浙江省杭州市西湖区"},
        {"parts are trimmed", Reply(u" 中国 ", u"  ", u"", u"", u" 移动 "), u"中国\u3000移动"},
        {"provider alone loses the space", Reply(u"", u"", u"", u"", u"移动"), u"移动"},
        {"provider contained in the region is left out", Reply(u"香港", u"", u"", u"", u"香港"), u"香港"},
        {"no parts", Reply(u"", u"", u"", u"", u""), u""},
        {"code other than Success", u"{\"code\":\"Failed\",\"data\":{\"country\":\"中国\"}}", u""},
        {"code in another case", u"{\"code\":\"success\",\"data\":{\"country\":\"中国\"}}", u""},
        {"no code", u"{\"data\":{\"country\":\"中国\"}}", u""},
        {"not JSON", u"<html>busy</html>", u""},
        {"empty reply", u"", u""},
    };
    // Every failing case, whether unparsable, empty, missing its code or with a code in another
    // case, yields empty text rather than an error.
    for (const Case& c : cases)
        EXPECT_EQ(LocationFromReply(CWString(c.reply)).View(), c.location) << c.what;
}

TEST(IpLocationReply, QueryUrlCarriesTheIpPercentEncoded)
{
    EXPECT_EQ(IpDistrictQueryUrl(u"1.2.3.4").View(), u"https://ip.example.com/ip/geo/v1/district?ip=1.2.3.4");
    // The colons of an IPv6 address are percent-encoded as %3A.
    EXPECT_EQ(IpDistrictQueryUrl(u"::1").View(), u"https://ip.example.com/ip/geo/v1/district?ip=%3A%3A1");
    // &, = , space and # are encoded, so text from the grid can neither add a second ip parameter
    // nor cut the query short. 中 goes as its UTF-8 bytes, each percent-encoded.
    EXPECT_EQ(IpDistrictQueryUrl(u"1.2.3.4&ip=5 #中").View(),
              u"https://ip.example.com/ip/geo/v1/district?ip=1.2.3.4%26ip%3D5%20%23%E4%B8%AD");
}

using IpLookup = apptest::IpServiceTest;

TEST_F(IpLookup, AnswerGivesTheLocation)
{
    EXPECT_EQ(LookUpIpLocation(u"1.1.1.1").View(), u"中国广东省深圳市\u3000电信");
    EXPECT_EQ(Asked("1.1.1.1"), 1);
}

// The server sends back the IP it decoded as the district, so the echoed text proves that & and
// the space survived encoding unchanged.
TEST_F(IpLookup, IpArrivesExactlyAsItWasInTheGrid)
{
    // The service answers with the IP it received as the district.
    EXPECT_EQ(LookUpIpLocation(u"9.9.9.9&ip=1.1.1.1 中").View(), u"回显9.9.9.9&ip=1.1.1.1 中");
}

TEST_F(IpLookup, ThreeRefusalsHalfASecondApartGiveNothing)
{
    // key is the same IP as a narrow string, because Asked counts hits under "ip:" plus this key.
    struct Case {
        std::u16string_view ip;
        std::string key;
    };
    // Refused by its code, and a page that is no JSON.
    const Case cases[] = {{u"fail-1", "fail-1"}, {u"text-1", "text-1"}};
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(LookUpIpLocation(c.ip).View(), u"") << c.key;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(Asked(c.key), 3) << c.key;
        // The lower bound on elapsed time shows the waits between attempts were really taken, not
        // skipped.
        EXPECT_GE(seconds, 1.45) << c.key;
    }
}
