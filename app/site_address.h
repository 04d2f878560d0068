// The site's home address in front of a logged path: the one rule by which the main grid's
// double-click, the statistics views' double-clicks and the export complete a logged URL.
#pragma once

#include <string_view>

#include "base/wstring.h"

namespace rg_tessur_app {

// The home address as a site prefix: "http://" or "https://", a host and what follows it, or
// empty. Blanks around it, its own query and fragment are dropped, "https:" goes in front of
// "//", "http://" in front of a text without scheme, and one trailing "/" is removed. A home
// that names no host, another scheme ("ftp://", "httpx://", "http:/host"), or a host part that
// URL parsers read differently (a user part, a backslash, escapes, blanks, a port that is no
// number) gives empty: the caller asks for an address as for a missing one.
CWString CompletedHomeAddress(std::u16string_view homeAddress);

// A logged path under a home address completed by CompletedHomeAddress: the home, then the path
// (after a "/" when it has none of its own, so that no path can run on into the home's host
// name or user part), then "?" and the query unless the query is empty or "-". Without a home
// the path and query stand alone.
CWString AddressUnderHome(std::u16string_view completedHome, std::u16string_view path, std::u16string_view query);

// What goes in front of logged paths under one completed home address, by AddressUnderHome's
// rule, without building each whole address: the home, and a "/" before a path that has none of
// its own. The texts live as long as the object.
class HomePrefix {
public:
    explicit HomePrefix(std::u16string_view completedHome);
    std::u16string_view Before(std::u16string_view path) const;

private:
    CWString m_Home;
    CWString m_HomeAndSlash;
};

// AddressUnderHome under the completed home address.
CWString RowUrlAddress(std::u16string_view homeAddress, std::u16string_view path, std::u16string_view query);

}  // namespace rg_tessur_app
