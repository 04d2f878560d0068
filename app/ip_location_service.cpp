#include "app/ip_location_service.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "base/convert.h"
#include "base/mem.h"
#include "base/value_boxes.h"
#include "drawing/message_helpers.h"
#include "foundation/text_cutting.h"
#include "platform/system/clock.h"
#include "platform/window/message_loop.h"
#include "web/json_document.h"
#include "web/url_helpers.h"
#include "web/web_request.h"

namespace rg_tessur_app {
namespace {

using rg_Korvel_MingLingJi::rg_KorvelJSONLei;
using rg_Korvel_MingLingJi::rg_KorvelWangYeFangWenLei;

constexpr std::u16string_view kQueryPath = u"/ip/geo/v1/district?ip=";
constexpr int kAttempts = 3;
constexpr uint32_t kRetryDelayMs = 500;
constexpr int64_t kWaitStepMs = 10;  // how soon the wait notices that the lookup is to end
constexpr int32_t kTimeoutMs = 10000;

// The reply's parts in the order they make up the location; the last is the provider.
constexpr std::array<std::u16string_view, 5> kLocationPaths = {
    u"data.country", u"data.prov", u"data.city", u"data.district", u"data.isp"};

std::u16string& ServiceAddressOverride()
{
    static std::u16string address;
    return address;
}

// One question to the service: the reply as text, empty when nothing came back.
CWString AskOnce(rg_KorvelWangYeFangWenLei& web, const CWString& url)
{
    CTesMem reply;
    CWString charsetName;
    CTesMem rawBody = TesAbsent<CTesMem>();
    web.SendRequest(reply, url, TesAbsent<CTesMem>(), rg_Korvel_MingLingJi::kCharsetDetect, kTimeoutMs, CWString(),
                    CWString(), CWString(u"-1"), CWString(), CWString(), CWString(), charsetName, rawBody, 1, 0);
    return Utf16BytesToText(reply);
}

// Whether the lookup may ask again: not once the program is closing, nor once the caller says no.
bool GoesOn(const std::function<bool()>& goOn)
{
    return !plat::IsQuitPending() && (!goOn || goOn());
}

// Whether to make attempt number `attempt` (from 0). The first question is the caller's own
// decision, taken just before: it goes out unless the program is closing; a stop that came
// meanwhile (a timer's, in the pump that drew the row's "asking" text) lets it finish like one
// on its way.
bool MakesAttempt(int attempt, const std::function<bool()>& goOn)
{
    if (attempt >= kAttempts)
        return false;
    return attempt == 0 ? !plat::IsQuitPending() : GoesOn(goOn);
}

// The wait before the next attempt, with messages dispatched; it ends early once the lookup is
// not to go on, so that a stop or a close never waits it out.
void WaitBeforeRetry(const std::function<bool()>& goOn)
{
    const uint32_t start = plat::GetTickCount();
    while (GoesOn(goOn) && plat::GetTickCount() - start < kRetryDelayMs)
        rg_Korvel_MingLingJi::DelayWithMessages(kWaitStepMs, rg_tessur_base::rg_LuoJiXingLei(false));
}

}  // namespace

CWString IpDistrictServiceAddress()
{
    const std::u16string& address = ServiceAddressOverride();
    return CWString(address.empty() ? kIpDistrictServiceAddress : std::u16string_view(address));
}

void SetIpDistrictServiceAddressForTesting(std::u16string_view address)
{
    ServiceAddressOverride() = std::u16string(address);
}

CWString IpDistrictQueryUrl(std::u16string_view ipText)
{
    CWString url = IpDistrictServiceAddress();
    url.Append(kQueryPath);
    url.Append(rg_Korvel_MingLingJi::PercentEncodeQueryText(ipText));
    return url;
}

CWString LocationFromReply(const CWString& replyText)
{
    rg_KorvelJSONLei json;
    CWString text = replyText;
    json.Parse(text);
    CWString location;
    if (json.GetText(u"code").View() != u"Success")
        return location;
    for (size_t i = 0; i < kLocationPaths.size(); ++i) {
        const CWString value = json.GetText(kLocationPaths[i]);
        const std::u16string_view part = TrimmedView(value.View());
        if (part.empty() || location.Find(part) >= 0)
            continue;
        if (i + 1 == kLocationPaths.size())
            location.Append(u'\u3000');
        location.Append(part);
    }
    rg_Korvel_MingLingJi::TrimBlanks(location);
    return location;
}

CWString LookUpIpLocation(std::u16string_view ipText, const std::function<bool()>& goOn)
{
    const CWString url = IpDistrictQueryUrl(ipText);
    rg_KorvelWangYeFangWenLei web;
    CWString location;
    for (int attempt = 0; MakesAttempt(attempt, goOn); ++attempt) {
        location = LocationFromReply(AskOnce(web, url));
        if (!location.IsEmpty())
            break;
        WaitBeforeRetry(goOn);
    }
    return location;
}

}  // namespace rg_tessur_app
