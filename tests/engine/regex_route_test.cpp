#include "engine/regex_route.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace rg_tessur_app;

namespace {

using Texts = std::vector<std::u16string>;

Texts Split(int32_t variant, std::u16string_view line)
{
    RegexRouteSplitter splitter(variant);
    std::vector<std::u16string_view> fields;
    splitter.Split(line, fields);
    return Texts(fields.begin(), fields.end());
}

std::u16string Rewrite(int32_t variant, std::u16string_view line)
{
    RegexRouteSplitter splitter(variant);
    std::u16string out;
    splitter.Rewrite(line, out);
    return out;
}

const std::u16string kCommon =
    u"1.2.3.4 - - [10/Oct/2023:13:55:36 +0800] \"GET /x HTTP/1.1\" 200 512";

}  // namespace

TEST(RegexRoute, CommonLineBecomesItsRecord)
{
    EXPECT_EQ(Rewrite(VariantCommon, kCommon),
              u"1.2.3.4|-|-|2023-10-10 13:55:36|GET|/x|HTTP/1.1|200|512");
    EXPECT_EQ(Split(VariantCommon, kCommon),
              (Texts{u"1.2.3.4", u"-", u"-", u"2023-10-10 13:55:36", u"GET", u"/x", u"HTTP/1.1",
                     u"200", u"512"}));
}

TEST(RegexRoute, BarInsideAFieldStaysInIt)
{
    std::u16string line = kCommon + u" \"a|b\" \"Mozilla/5.0 (X|Y) Chrome/1\"";
    Texts fields = Split(VariantCombined, line);
    ASSERT_EQ(fields.size(), 11u);
    EXPECT_EQ(fields[9], u"a|b");
    EXPECT_EQ(fields[10], u"Mozilla/5.0 (X|Y) Chrome/1");
}

TEST(RegexRoute, UnmatchedTextJoinsTheNeighbouringFields)
{
    // Text before the match joins the first field, text after it the last one.
    std::u16string line = u"host:" + kCommon + u" \"-\" \"UA\"";
    Texts fields = Split(VariantCommon, line);
    ASSERT_EQ(fields.size(), 9u);
    EXPECT_EQ(fields[0], u"host:1.2.3.4");
    EXPECT_EQ(fields[8], u"512 \"-\" \"UA\"");
    // A combined line that carries one more unquoted field keeps it behind the agent.
    fields = Split(VariantCombined, kCommon + u" \"-\" \"UA\" 9.9.9.9");
    ASSERT_EQ(fields.size(), 11u);
    EXPECT_EQ(fields[10], u"UA 9.9.9.9");
}

TEST(RegexRoute, TwoRecordsOnOneLineShareTheFieldBetweenThem)
{
    Texts fields = Split(VariantCommon, kCommon + u" " + kCommon);
    ASSERT_EQ(fields.size(), 17u);
    EXPECT_EQ(fields[8], u"512 1.2.3.4");
    EXPECT_EQ(fields[11], u"2023-10-10 13:55:36");
}

TEST(RegexRoute, LineWithoutMatchIsOneFieldWithItsDatesRewritten)
{
    EXPECT_EQ(Split(VariantCombined, u"  garbage 10/Oct/2023:13:55:36 +0800 x|y  "),
              (Texts{u"garbage 2023-10-10 13:55:36 x|y"}));
    EXPECT_EQ(Split(VariantCombined, u""), (Texts{u""}));
    EXPECT_EQ(Rewrite(VariantCombined, u"a|b"), u"a|b");
}

TEST(RegexRoute, FieldsAreTrimmedAndEmptyOnesKept)
{
    std::u16string line = kCommon + u" \"-\" \" UA \" \"\"";
    Texts fields = Split(VariantQuotedExtrasBase + 1, line);
    ASSERT_EQ(fields.size(), 12u);
    EXPECT_EQ(fields[10], u"UA");
    EXPECT_EQ(fields[11], u"");
}

// The date expression takes month names of two to six letters; the shortest stamp is 25 units.
TEST(RegexRoute, TimeStampsWithMonthNamesOfEveryLengthAreRewritten)
{
    const struct {
        std::u16string_view month;
        std::u16string_view date;
    } cases[] = {{u"Oc", u"2023-Oc-10 13:55:36"},
                 {u"Oct", u"2023-10-10 13:55:36"},
                 {u"Octo", u"2023-Octo-10 13:55:36"},
                 {u"Octobr", u"2023-Octobr-10 13:55:36"}};
    for (const auto& c : cases) {
        const std::u16string line = u"1.2.3.4 - - [10/" + std::u16string(c.month) +
                                    u"/2023:13:55:36 +0800] \"GET /x HTTP/1.1\" 200 512";
        const Texts fields = Split(VariantCommon, line);
        ASSERT_EQ(fields.size(), 9u);
        EXPECT_EQ(fields[3], c.date);
        // The date alone in a line that no layout matches is rewritten the same way.
        const std::u16string stamp = u"10/" + std::u16string(c.month) + u"/2023:13:55:36 +0800";
        EXPECT_EQ(Split(VariantCommon, stamp), (Texts{std::u16string(c.date)}));
        EXPECT_EQ(Rewrite(VariantCommon, stamp), c.date);
    }
}

// Client and server addresses in IPv6 form, as servers with an IPv6 listener log them.
TEST(RegexRoute, Ipv6AddressesFillTheAddressFields)
{
    const std::u16string request = u" - - [10/Oct/2023:13:55:36 +0800] \"GET /x HTTP/1.1\" 200 512 \"-\" \"Wget/1.15\"";
    for (std::u16string_view client : {u"2a01:7e00::f03c:91ff:fe70:a4cc", u"::1",
                                       u"2001:4801:7824:102:8bee:6e66:ff10:6aa2",
                                       u"::ffff:192.168.100.200", u"0000:0000:0000:0000:0000:ffff:192.168.100.200"}) {
        Texts fields = Split(VariantCombined, std::u16string(client) + request);
        ASSERT_EQ(fields.size(), 11u) << std::string(client.begin(), client.end());
        EXPECT_EQ(fields[0], client);
        EXPECT_EQ(fields[10], u"Wget/1.15");
        fields = Split(VariantCombinedServerIp, u"1.2.3.4" + request + u" " + std::u16string(client));
        ASSERT_EQ(fields.size(), 12u);
        EXPECT_EQ(fields[11], client);
        EXPECT_EQ(fields[10], u"Wget/1.15");
    }
    // Two addresses in a row are still two fields of the virtual-host layout.
    const Texts fields = Split(VariantVirtualHost, u"www fe80::1 - - [10/Oct/2023:13:55:36 +0800] \"GET / HTTP/1.0\" 200 -");
    ASSERT_EQ(fields.size(), 10u);
    EXPECT_EQ(fields[0], u"www");
    EXPECT_EQ(fields[1], u"fe80::1");
}

// A layout with quoted fields behind the agent meets lines that lack them.
TEST(RegexRoute, LineWithoutTheQuotedExtrasSplitsAsCombined)
{
    const std::u16string line = kCommon + u" \"http://r/\" \"UA 1\"";
    const Texts combined = Split(VariantCombined, line);
    ASSERT_EQ(combined.size(), 11u);
    for (int32_t extras : {1, 2}) {
        EXPECT_EQ(Split(VariantQuotedExtrasBase + extras, line), combined);
        EXPECT_EQ(Rewrite(VariantQuotedExtrasBase + extras, line), Rewrite(VariantCombined, line));
    }
    // A line that has them keeps them.
    EXPECT_EQ(Split(VariantQuotedExtrasBase + 1, line + u" \"x\"").size(), 12u);
}
