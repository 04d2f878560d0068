/*
 * Sends HTTP requests for the program. SendRequest turns the caller's address, data, headers and
 * proxy text into an Outgoing block and runs up to two attempts through RunAttempt. It then
 * converts the body and may recurse to follow a page redirect. On the UI thread, RunAttempt copies
 * the block into the object's Request* members, starts a worker on RequestThreadStart and pumps
 * messages until RequestDone is set; on other threads it calls Perform directly. RequestLock and
 * the wait mark guard that shared block, Response carries the worker's reply back, and Load and
 * Save stream every member in one fixed order.
 */
#include "web/web_request.h"

#include "base/convert.h"
#include "base/message_pump.h"
#include "base/split.h"
#include "base/stream.h"
#include "foundation/charset.h"
#include "foundation/path_parts.h"
#include "foundation/text_cutting.h"
#include "foundation/text_joining.h"
#include "platform/system/clock.h"
#include "platform/system/thread.h"
#include "platform/window/application.h"
#include "web/html_redirect.h"
#include "web/url_helpers.h"

namespace rg_Korvel_MingLingJi {

using rg_tessur_base::rg_WenBenShuZuLei;
using rg_tessur_windows_WangLao::rg_WangYeFangWenXiangYingLei;

const CWConstString DefaultBrowserUserAgent(
    u"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
    u"Chrome/106.0.0.0 Safari/537.36 Edg/106.0.1370.52");

namespace {

// Depths 0 to 4 may follow a page redirect, so a chain makes at most five extra requests before
// the last reply is used as it is.
constexpr int32_t kMaxHtmlRedirectDepth = 5;

// The codings a reply may come in. The empty text would ask for every coding the library
// decodes; a plain body or gzip is all these replies need.
const CWString kAcceptedCodings(u"gzip, identity");

// The address as it is requested: "//" gets "https:", a text without "://" gets "http://",
// and a fragment loses its text (its "#" stays).
CWString CompleteUrl(const CWString& url)
{
    CWString completed = CompleteSchemeRelativeUrl(url.View());
    if (completed.Find(u"://") < 0)
        completed = CWString(u"http://").Concat(completed);
    int64_t fragment = completed.Find(u"#");
    if (fragment >= 0)
        completed = completed.Left(fragment + 1);
    return completed;
}

CWString PostedText(const CTesMem& data, int32_t charsetCode)
{
    // An absent or empty body gives an empty text. Code 1 reads the bytes as ANSI, code 2 as
    // UTF-8, and every other code, raw and detect included, as UTF-16 units.
    if (data.IsEmptyObject() || data.IsEmpty())
        return CWString();
    if (charsetCode == 1)
        return AnsiBytesToText(data);
    if (charsetCode == 2)
        return Utf8BytesToText(data);
    CTesMem units = data;
    units.SetEmptyObject(false);
    if (charsetCode == 4)
        SwapUtf16ByteOrder(units);
    return Utf16BytesToText(units);
}

void AppendHeader(CWString& block, std::u16string_view name, std::u16string_view value)
{
    // The separator goes first, so every appended header starts its own line even when the
    // caller's block does not end in one.
    block.Append(u"\r\n");
    block.Append(name);
    block.Append(value);
}

rg_WenBenShuZuLei HeaderLines(const CWString& extraHeaders, const CWString& contentType,
                              const CWString& userAgent, const CWString& referer, const CWString& completedUrl)
{
    CWString block = extraHeaders;
    if (!contentType.IsEmpty() && block.Find(u"Content-Type: ", 0, true) < 0)
        AppendHeader(block, u"Content-Type: ", contentType.View());
    if (block.Find(u"User-Agent: ", 0, true) < 0 && userAgent != u"-1")
        AppendHeader(block, u"User-Agent: ", userAgent.IsEmpty() ? DefaultBrowserUserAgent.View() : userAgent.View());
    // Referer "-1" sends none, an empty one sends the completed address itself, and any other text
    // is sent as given.
    CWString sentReferer = referer == u"-1" ? CWString() : referer.IsEmpty() ? completedUrl : referer;
    if (!sentReferer.IsEmpty() && block.Find(u"Referer: ", 0, true) < 0)
        AppendHeader(block, u"Referer: ", sentReferer.View());
    rg_WenBenShuZuLei lines;
    SplitTextByText(block.View(), lines, u"\r\n", true, true);
    return lines;
}

// Address, user and password; an empty address sets no proxy. "IE" names the system's proxy
// setting: here the desktop's proxy environment (http_proxy, https_proxy, no_proxy), which the
// transfer reads itself when the address is passed absent.
struct ProxyPieces {
    CWString address;
    CWString user;
    CWString password;
};
ProxyPieces SplitProxyText(const CWString& proxy)
{
    // The absent address leaves the proxy to the transfer's own environment handling; user and
    // password stay empty.
    if (proxy == u"IE")
        return {TesAbsent<CWString>(), CWString(), CWString()};
    rg_WenBenShuZuLei pieces;
    SplitTextByText(proxy.View(), pieces, u",", true, true);
    pieces.AppendTexts({u"", u"", u""});
    CWString address = pieces.GetAt(0);
    if (!address.IsEmpty() && address.Find(u"://") < 0)
        address = CWString(u"http://").Concat(address);
    return {address, pieces.GetAt(1), pieces.GetAt(2)};
}

}  // namespace

// What one attempt sends.
struct rg_KorvelWangYeFangWenLei::Outgoing {
    CWString url;
    CTesMem data;
    rg_WenBenShuZuLei headers;
    CWString cookie;
    CWString proxyAddress;
    CWString proxyUser;
    CWString proxyPassword;
    int32_t timeoutMs = 0;
};

CWString CharsetNameFromCode(int32_t code)
{
    static const char16_t* const kNames[] = {u"GB2312", u"UTF-8",   u"UTF-16",     u"GBK",
                                             u"GB18030", u"BIG5", u"BIG5-HKSCS", u"BIG5-HKSCS"};
    // Codes outside 1 to 8, kCharsetDetect and kCharsetRaw among them, give the empty name.
    return code >= 1 && code <= 8 ? CWString(kNames[code - 1]) : CWString();
}

CTesMem RequestDataToBytes(const CWString& data)
{
    // Absence is kept rather than turned into empty bytes, since an absent body is what makes the
    // request a GET.
    if (data.IsEmptyObject())
        return TesAbsent<CTesMem>();
    return TextToAnsiBytes(data.View());
}

uint32_t RequestThreadStart(void* object)
{
    // The object must outlive the thread; RunAttempt joins the worker before it returns.
    static_cast<rg_KorvelWangYeFangWenLei*>(object)->RequestThreadBody();
    return 0;
}

void rg_KorvelWangYeFangWenLei::RequestThreadBody()
{
    // Same method rule as RunAttempt's direct path: any present data, even empty, makes a POST.
    int32_t method = RequestData.IsEmptyObject() ? rg_tessur_windows_WangLao::kMethodGet
                                                 : rg_tessur_windows_WangLao::kMethodPost;
    Perform(Response, RequestUrl, method, RequestData, RequestHeaders, RequestCookie, kAcceptedCodings, ProxyAddress,
            ProxyUser, ProxyPassword, TimeoutMs);
    // Release order publishes Response to the UI thread, whose acquire load in RunAttempt sees it
    // complete before copying it out.
    RequestDone.value.store(1, std::memory_order_release);
}

rg_WangYeFangWenXiangYingLei rg_KorvelWangYeFangWenLei::RunAttempt(const Outgoing& request, bool onUiThread)
{
    // Off the UI thread there is nothing to pump, so the transfer runs here into a local reply and
    // touches no shared member.
    if (!onUiThread) {
        rg_WangYeFangWenXiangYingLei response;
        int32_t method = request.data.IsEmptyObject() ? rg_tessur_windows_WangLao::kMethodGet
                                                      : rg_tessur_windows_WangLao::kMethodPost;
        Perform(response, request.url, method, request.data, request.headers, request.cookie, kAcceptedCodings,
                request.proxyAddress, request.proxyUser, request.proxyPassword, request.timeoutMs);
        return response;
    }
    std::lock_guard guard(RequestLock);
    // The mark turns away another request on this object while it waits, because the request
    // block, Response and worker are still in use; that request gets an empty reply.
    if (m_Waiting.set)
        return rg_WangYeFangWenXiangYingLei();
    m_Waiting.set = true;
    // The worker reads only these members, so they are all filled before the thread starts.
    RequestUrl = request.url;
    RequestData = request.data;
    RequestHeaders = request.headers;
    RequestCookie = request.cookie;
    ProxyAddress = request.proxyAddress;
    ProxyUser = request.proxyUser;
    ProxyPassword = request.proxyPassword;
    TimeoutMs = request.timeoutMs;
    HeadersOnly = 0;
    // Cleared before the thread starts, so the loop below never sees the previous request's mark.
    RequestDone.value.store(0, std::memory_order_relaxed);
    plat::Thread worker = plat::CreateThread(RequestThreadStart, this);
    if (!worker.IsStarted()) {
        // No thread to be had: the transfer runs here, and the window waits for it.
        RequestThreadBody();
    }
    // A short sleep between passes keeps the loop from spinning while messages are still handled;
    // the acquire load pairs with the worker's release store.
    while (!RequestDone.value.load(std::memory_order_acquire)) {
        // The quit mark stops all dispatching: the program is closing, so the transfer ends now.
        if (ProcessPendingMessages())
            Abort();
        plat::Sleep(1);
    }
    // Joined before the mark is cleared and the reply returned, so a later request never meets a
    // live worker.
    worker.Join();
    m_Waiting.set = false;
    return Response;
}

void rg_KorvelWangYeFangWenLei::TakeFileNameFrom(const rg_WenBenShuZuLei& headerLines)
{
    // Cleared first, so a reply without either header leaves no name from an earlier request.
    FileName.Clear();
    for (int64_t i = 0; i < headerLines.GetCount(); ++i) {
        std::u16string_view line = headerLines.GetView(i);
        if (CWString(line).Find(u"Content-Disposition:", 0, true) < 0)
            continue;
        // Double-quoted names are tried before single-quoted ones; the first Content-Disposition
        // line ends the search even when neither form is there.
        FileName = GetTextBetween(line, u"filename=\"", u"\"", true);
        if (FileName.IsEmpty())
            FileName = GetTextBetween(line, u"filename='", u"'", true);
        break;
    }
    if (!FileName.IsEmpty())
        return;
    // Used only when Content-Disposition gave no name. The first Location line's text after the
    // nine characters of "Location:" is trimmed, its file-name part taken and percent-decoded, so
    // "%20" there becomes a space.
    for (int64_t i = 0; i < headerLines.GetCount(); ++i) {
        CWString line = headerLines.GetAt(i);
        int64_t at = line.Find(u"Location:", 0, true);
        if (at < 0)
            continue;
        CWString target = line.Mid(at + 9, line.GetLength());
        target.Trim();
        FileName = GetFileNamePart(target.View(), 1);
        PercentDecodeUrl(FileName);
        return;
    }
}

CTesMem& rg_KorvelWangYeFangWenLei::SendRequest(CTesMem& result, const CWString& url, const CTesMem& data,
                                                int32_t charsetCode, int32_t timeoutMs, const CWString& cookie,
                                                const CWString& proxy, const CWString& referer,
                                                const CWString& contentType, const CWString& userAgent,
                                                const CWString& extraHeaders, CWString& charsetName,
                                                CTesMem& rawBody, int32_t followHtmlRedirects, int32_t depth)
{
    // Both are kept on the object for callers to read; a followed redirect overwrites them with
    // its own request's values.
    CompletedUrl = CompleteUrl(url);
    PostedDataText = PostedText(data, charsetCode);

    Outgoing request;
    request.url = CompletedUrl;
    request.data = data;
    request.headers = HeaderLines(extraHeaders, contentType, userAgent, referer, CompletedUrl);
    request.cookie = cookie;
    ProxyPieces proxyPieces = SplitProxyText(proxy);
    request.proxyAddress = proxyPieces.address;
    request.proxyUser = proxyPieces.user;
    request.proxyPassword = proxyPieces.password;
    request.timeoutMs = timeoutMs;

    bool onUiThread = plat::IsUiThread();
    ClearAbort();
    rg_WangYeFangWenXiangYingLei response;
    // A second attempt is made only when the first brings an empty body and no abort was asked
    // for. ClearAbort above keeps an earlier request's abort from ending this one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        response = RunAttempt(request, onUiThread);
        if (!response.Body.IsEmpty() || IsAborted())
            break;
    }

    ReceivedCookies = JoinTexts(response.SetCookies, u"; ");
    CTesMem body = response.Body;
    // An absent rawBody means the caller wants no copy; the copy is the body before any charset
    // conversion.
    if (!rawBody.IsEmptyObject())
        rawBody = body;

    // Example: code 2 names "UTF-8" and the body is converted to UTF-16, while code 3 names
    // "UTF-16" and the bytes are left as they came.
    if (charsetCode != kCharsetRaw) {
        charsetName = charsetCode == kCharsetDetect ? DetectTextCharset(body, 1, nullptr, u"")
                                                    : CharsetNameFromCode(charsetCode);
        CWString upper = charsetName;
        upper.MakeUpper();
        if (upper != u"UTF-16" && upper != u"UTF-16LE")
            ConvertBytesCharset(body, charsetName.View(), u"UTF-16", 0, u"");
    }

    // Each recursion adds one to depth and reposts the same data, cookie and headers to the new
    // address.
    if (followHtmlRedirects && depth < kMaxHtmlRedirectDepth && !IsAborted()) {
        // The page text must match the body's form: raw bytes are read as ANSI, converted ones as
        // UTF-16.
        CWString page = charsetCode == kCharsetRaw ? AnsiBytesToText(body) : Utf16BytesToText(body);
        CWString target = FindHtmlRedirect(page.View(), url.View());
        // A page that came over https and sends the browser to http would take the query out
        // of TLS: the request then fails as a failed transfer does.
        if (!target.IsEmpty() && LeavesHttps(CompletedUrl.View(), CompleteUrl(target).View())) {
            // An absent rawBody stays absent; a present one is emptied, so no part of the refused
            // page reaches the caller.
            if (!rawBody.IsEmptyObject())
                rawBody = CTesMem();
            result = CTesMem();
            return result;
        }
        if (!target.IsEmpty())
            return SendRequest(result, target, data, charsetCode, timeoutMs, cookie, proxy, referer, contentType,
                               userAgent, extraHeaders, charsetName, rawBody, followHtmlRedirects, depth + 1);
    }

    // Only the last reply of a redirect chain gets here, so the name comes from that reply's
    // headers.
    if (TakeFileName)
        TakeFileNameFrom(response.HeaderLines);
    result = body;
    return result;
}

bool rg_KorvelWangYeFangWenLei::Load(InStream& stream)
{
    // Reads in exactly the order Save writes. A member added to one must go in at the same place
    // in the other, or every later member is read wrong.
    rg_WangLaoFangWenLei::Load(stream);
    for (CWString* text : {&ReceivedCookies, &CompletedUrl, &PostedDataText})
        text->Load(stream);
    stream.ReadValue(TakeFileName);
    FileName.Load(stream);
    int32_t done = 0;
    stream.ReadValue(done);
    RequestDone.value.store(done);
    RequestUrl.Load(stream);
    RequestData.Load(stream);
    RequestHeaders.Load(stream);
    for (CWString* text : {&RequestCookie, &ProxyAddress, &ProxyUser, &ProxyPassword})
        text->Load(stream);
    stream.ReadValue(TimeoutMs);
    Response.Load(stream);
    stream.ReadValue(HeadersOnly);
    return stream.IsGood();
}

bool rg_KorvelWangYeFangWenLei::Save(OutStream& stream) const
{
    rg_WangLaoFangWenLei::Save(stream);
    for (const CWString* text : {&ReceivedCookies, &CompletedUrl, &PostedDataText})
        text->Save(stream);
    stream.WriteValue(TakeFileName);
    FileName.Save(stream);
    stream.WriteValue(RequestDone.value.load());
    RequestUrl.Save(stream);
    RequestData.Save(stream);
    RequestHeaders.Save(stream);
    for (const CWString* text : {&RequestCookie, &ProxyAddress, &ProxyUser, &ProxyPassword})
        text->Save(stream);
    stream.WriteValue(TimeoutMs);
    Response.Save(stream);
    stream.WriteValue(HeadersOnly);
    return stream.IsGood();
}

CTesMem& rg_KorvelWangYeFangWenLei::VisitUrl(CTesMem& result, const CWString& url, const CWString& data,
                                             const CWString& cookie, const CWString& proxy, const CWString& referer,
                                             const CWString& contentType, const CWString& userAgent,
                                             const CWString& extraHeaders, CWString& charsetName, CTesMem& rawBody)
{
    // Absent data stays absent, so a missing data text makes a GET. kCharsetRaw skips the
    // conversion and leaves charsetName as the caller passed it.
    return SendRequest(result, url, RequestDataToBytes(data), kCharsetRaw, 60000, cookie, proxy, referer,
                       contentType, userAgent, extraHeaders, charsetName, rawBody, 0, 0);
}

}  // namespace rg_Korvel_MingLingJi
