// The IP-to-district web service: where it is, how a question is asked and how its answer
// becomes the location text shown in the statistics.
#pragma once

#include <functional>
#include <string_view>

#include "base/wstring.h"

namespace rg_tessur_app {

// The service's address (scheme and host, no trailing "/"), the one place it is named.
inline constexpr std::u16string_view kIpDistrictServiceAddress = u"https://ip.example.com";

// The address questions go to: kIpDistrictServiceAddress unless a test pointed it elsewhere.
CWString IpDistrictServiceAddress();
// Tests only: sends the questions to `address` (empty: back to kIpDistrictServiceAddress).
void SetIpDistrictServiceAddressForTesting(std::u16string_view address);

// The question for one IP text: the service address, "/ip/geo/v1/district?ip=" and the IP text
// percent-encoded, so that whatever a log put into the client-IP field stays one query value.
CWString IpDistrictQueryUrl(std::u16string_view ipText);

// The location in a reply text, empty unless its "code" is "Success": country, province, city
// and district joined without separators, then one ideographic space (U+3000) and the
// provider. Each part is trimmed of units up to U+0020 first; empty parts and parts the
// location already contains (a city named like its province) are left out.
CWString LocationFromReply(const CWString& replyText);

// Asks the service about one IP, at most three times with half a second's wait (messages
// dispatched) after each question that brought no location. The location, or empty when all
// three failed. Runs on the UI thread, which keeps dispatching its messages meanwhile. Once the
// program is closing (the quit mark is set) it asks no more. Once `goOn` (when given) says false
// it makes no further attempt and stops waiting to ask again; it is not asked before the first
// question, nor does it cut short a question on its way.
CWString LookUpIpLocation(std::u16string_view ipText, const std::function<bool()>& goOn = {});

}  // namespace rg_tessur_app
