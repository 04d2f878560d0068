#include "app/site_address.h"

#include <gtest/gtest.h>

namespace {

using rg_tessur_app::AddressUnderHome;
using rg_tessur_app::CompletedHomeAddress;
using rg_tessur_app::HomePrefix;
using rg_tessur_app::RowUrlAddress;

TEST(SiteAddress, TheRowsUrlStandsUnderTheCompletedHomeAddress)
{
    const struct {
        std::u16string_view home, path, query, url;
    } cases[] = {
        {u"www.site.test", u"/a.html", u"", u"http://www.site.test/a.html"},
        {u"www.site.test/", u"/a.html", u"-", u"http://www.site.test/a.html"},
        {u"https://site.test/", u"/a", u"x=1&y=2", u"https://site.test/a?x=1&y=2"},
        {u"//site.test", u"/a", u"", u"https://site.test/a"},
        // A path without its leading "/" still goes under the host, not onto its name.
        {u"site.test", u"a.html", u"", u"http://site.test/a.html"},
        {u"https://www.example.com", u".evil.example/login", u"", u"https://www.example.com/.evil.example/login"},
        {u"https://www.example.com", u"@evil.example/login", u"", u"https://www.example.com/@evil.example/login"},
        {u"https://www.example.com", u":1@evil.example/", u"", u"https://www.example.com/:1@evil.example/"},
        // The home page's own query, fragment and surrounding blanks are not part of the site.
        {u"https://site.test/?lang=en", u"/a", u"b=1", u"https://site.test/a?b=1"},
        {u"site.test/#top", u"/a", u"", u"http://site.test/a"},
        {u"  site.test/  ", u"/a", u"", u"http://site.test/a"},
        // A host whose name starts with "http" still gets a scheme.
        {u"httpbin.test", u"/a", u"", u"http://httpbin.test/a"},
        {u"HTTPS://site.test", u"/a", u"", u"HTTPS://site.test/a"},
        {u"https://site.test/blog/", u"/a", u"", u"https://site.test/blog/a"},
        // No path: the site itself.
        {u"site.test/", u"", u"", u"http://site.test"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowUrlAddress(c.home, c.path, c.query), c.url) << "case " << (&c - cases);
}

// The prefix in front of a path is what AddressUnderHome puts there.
TEST(SiteAddress, TheHomePrefixFollowsTheSameRule)
{
    for (std::u16string_view home : {u"http://site.test", u"https://site.test/blog", u""}) {
        const HomePrefix prefix(home);
        for (std::u16string_view path : {u"/a", u"a", u".evil.example/", u"@evil.example/", u"", u"//x"}) {
            std::u16string joined(prefix.Before(path));
            joined += path;
            EXPECT_EQ(joined, AddressUnderHome(home, path, u"").View());
        }
    }
}

TEST(SiteAddress, WithoutAHomeThePathStandsAlone)
{
    for (std::u16string_view home : {u"", u"   ", u"\t\r\n"})
        EXPECT_EQ(CompletedHomeAddress(home), u"");
    EXPECT_EQ(AddressUnderHome(u"", u"a.html", u"x=1"), u"a.html?x=1");
    EXPECT_EQ(AddressUnderHome(u"", u"/a.html", u"-"), u"/a.html");
}

}  // namespace
