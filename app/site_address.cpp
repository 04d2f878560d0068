#include "app/site_address.h"

#include "web/url_helpers.h"

namespace rg_tessur_app {

namespace {

// A path without its own leading "/" would run on into the home's host name or user part.
bool NeedsSlash(std::u16string_view completedHome, std::u16string_view path)
{
    return !completedHome.empty() && !path.empty() && path.front() != u'/';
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
    CWString home(text);
    CWString url = rg_Korvel_MingLingJi::NormalizeUrl(home);
    // NormalizeUrl takes any text starting with "http" for a full address.
    if (url.View().find(u"://") == std::u16string_view::npos) {
        CWString withScheme(u"http://");
        withScheme.Append(url.View());
        url = withScheme;
    }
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
