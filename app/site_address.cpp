#include "app/site_address.h"

#include "web/url_helpers.h"

namespace rg_tessur_app {

namespace {

// A path without its own leading "/" would run on into the home's host name or user part.
bool NeedsSlash(std::u16string_view completedHome, std::u16string_view path)
{
    return !completedHome.empty() && !path.empty() && path.front() != u'/';
}

bool IsAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IsWebScheme(std::u16string_view scheme)
{
    CWString lower(scheme);
    lower.MakeLower();
    return lower == u"http" || lower == u"https";
}

// The scheme the text starts with, as URL parsers find one (a letter, then letters, digits,
// "+", "-" or ".", then ":"); empty when there is none.
std::u16string_view LeadingScheme(std::u16string_view text)
{
    if (text.empty() || !IsAsciiLetter(text[0]))
        return {};
    for (size_t i = 1; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u':')
            return text.substr(0, i);
        if (!IsAsciiLetter(c) && !IsDigit(c) && c != u'+' && c != u'-' && c != u'.')
            return {};
    }
    return {};
}

bool AllDigits(std::u16string_view text)
{
    for (char16_t c : text) {
        if (!IsDigit(c))
            return false;
    }
    return true;
}

// What brackets may hold: an IPv6 address (hex digits and ":", an IPv4 tail with "."). Other
// names in brackets are read as hosts by some parsers and refused by browsers.
bool LooksLikeIpv6(std::u16string_view text)
{
    size_t colons = 0;
    for (char16_t c : text) {
        const bool hex = IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (c == u':')
            ++colons;
        else if (!hex && c != u'.')
            return false;
    }
    return colons >= 2;
}

// Whether every parser reads the same host from the authority (what stands between "://" and
// the first "/"): a host name or a bracketed IPv6 address, then at most a numeric port. A user
// part ("@"), a backslash (a path separator to browsers, not to every parser), percent escapes,
// blanks and control characters are refused, and so is an empty host.
bool IsPlainAuthority(std::u16string_view authority)
{
    for (char16_t c : authority) {
        if (c <= u' ' || c == 0x7F || c == u'\\' || c == u'@' || c == u'%')
            return false;
    }
    std::u16string_view host = authority;
    std::u16string_view port;
    if (!authority.empty() && authority.front() == u'[') {
        const size_t close = authority.find(u']');
        if (close == std::u16string_view::npos || !LooksLikeIpv6(authority.substr(1, close - 1)))
            return false;
        host = authority.substr(1, close - 1);
        const std::u16string_view rest = authority.substr(close + 1);
        if (!rest.empty() && rest.front() != u':')
            return false;
        port = rest.empty() ? rest : rest.substr(1);
    } else if (const size_t colon = authority.find(u':'); colon != std::u16string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty() || host.find_first_of(u"[]") != std::u16string_view::npos)
        return false;
    return AllDigits(port);
}

}  // namespace

CWString CompletedHomeAddress(std::u16string_view homeAddress)
{
    constexpr std::u16string_view blanks = u" \t\r\n";
    const size_t first = homeAddress.find_first_not_of(blanks);
    if (first == std::u16string_view::npos)
        return CWString();
    std::u16string_view text = homeAddress.substr(first, homeAddress.find_last_not_of(blanks) + 1 - first);
    text = text.substr(0, text.find_first_of(u"?#"));
    if (text.empty())
        return CWString();
    // A home that starts with "//" takes the scheme of secure pages; one without a scheme is
    // reached over http. Only those two schemes open a site.
    CWString url;
    const std::u16string_view scheme = LeadingScheme(text);
    if (text.substr(0, 2) == u"//") {
        url = CWString(u"https:");
        url.Append(text);
    } else if (!scheme.empty() && text.substr(scheme.size(), 3) == u"://") {
        if (!IsWebScheme(scheme))
            return CWString();
        url = CWString(text);
    } else if (IsWebScheme(scheme)) {
        return CWString();  // "http:/host" or "https:host": the host is not where it belongs
    } else {
        // No scheme; "site.test:8080" names a host and port.
        url = CWString(u"http://");
        url.Append(text);
    }
    const size_t hostStart = url.View().find(u"://") + 3;
    const std::u16string_view afterScheme = url.View().substr(hostStart);
    if (!IsPlainAuthority(afterScheme.substr(0, afterScheme.find(u'/'))))
        return CWString();
    return rg_Korvel_MingLingJi::RemoveTrailingSlash(url.View());
}

CWString AddressUnderHome(std::u16string_view completedHome, std::u16string_view path, std::u16string_view query)
{
    CWString url(completedHome);
    if (NeedsSlash(completedHome, path))
        url.Append(u"/");
    url.Append(path);
    if (!query.empty() && query != u"-") {
        url.Append(u"?");
        url.Append(query);
    }
    return url;
}

HomePrefix::HomePrefix(std::u16string_view completedHome) : m_Home(completedHome), m_HomeAndSlash(completedHome)
{
    m_HomeAndSlash.Append(u"/");
}

std::u16string_view HomePrefix::Before(std::u16string_view path) const
{
    return NeedsSlash(m_Home.View(), path) ? m_HomeAndSlash.View() : m_Home.View();
}

CWString RowUrlAddress(std::u16string_view homeAddress, std::u16string_view path, std::u16string_view query)
{
    return AddressUnderHome(CompletedHomeAddress(homeAddress).View(), path, query);
}

}  // namespace rg_tessur_app
