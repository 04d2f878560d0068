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
        // A port, an IPv6 address, a path under the site.
        {u"https://www.example.com:8080/sub/", u"/a", u"", u"https://www.example.com:8080/sub/a"},
        {u"site.test:8080", u"/a", u"", u"http://site.test:8080/a"},
        {u"http://[2001:db8::1]:8080/", u"/a", u"", u"http://[2001:db8::1]:8080/a"},
        {u"[::ffff:192.0.2.1]", u"/a", u"", u"http://[::ffff:192.0.2.1]/a"},
        {u"中文.test", u"/a", u"", u"http://中文.test/a"},
        // After the host, "@" and "\\" are part of the path and leave the host alone.
        {u"https://site.test/@x\\y/", u"/a", u"", u"https://site.test/@x\\y/a"},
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

// A home address gives "http://" or "https://" and a host, or nothing: one that names no host,
// names another scheme, or whose host URL parsers read differently counts as none, so that no
// logged path can choose the host and the user is asked for an address.
TEST(SiteAddress, AHomeWithoutAPlainHostCountsAsNone)
{
    const std::u16string_view homes[] = {
        u"", u"   ", u"\t\r\n",
        // No host.
        u"http://", u"https://", u" http://", u"//", u"///", u"http:///", u"https:////x", u"?#", u"#top",
        u"http://:8080/", u"http://[]/",
        // The host not behind "//".
        u"http:/evil.test", u"http:evil.test", u"HTTPS:/evil.test",
        // Other schemes.
        u"httpx://site.test", u"http-evil://site.test", u"ftp://site.test", u"file:///etc/passwd",
        u"javascript:alert(1)", u"mailto:a@site.test",
        // Hosts that parsers read differently: a backslash or a user part before the host ends,
        // escapes, blanks, a port that is no number.
        u"www.example.com\\@evil.test", u"http://www.example.com\\@evil.test/", u"www.example.com\\evil.test",
        u"user@site.test", u"https://www.example.com@evil.test/", u"http://www.example.com:80@evil.test",
        u"http://%65vil.test/", u"http://site .test/", u"http://site.test:80x/", u"http://site.test:80:81/",
        u"http://[2001:db8::1/",
        // Brackets hold an IPv6 address, nothing else: some parsers take other names from them.
        u"http://[v1.evil.test]/", u"http://[evil.test]/", u"[site.test]:8080", u"http://[:]/",
    };
    for (const std::u16string_view& home : homes) {
        EXPECT_EQ(CompletedHomeAddress(home), u"") << "home " << (&home - homes);
        for (std::u16string_view path : {u"evil.test/x", u"//evil.test/x", u"/x"})
            EXPECT_EQ(RowUrlAddress(home, path, u""), path) << "home " << (&home - homes);
    }
}

TEST(SiteAddress, WithoutAHomeThePathStandsAlone)
{
    EXPECT_EQ(AddressUnderHome(u"", u"a.html", u"x=1"), u"a.html?x=1");
    EXPECT_EQ(AddressUnderHome(u"", u"/a.html", u"-"), u"/a.html");
}

}  // namespace
