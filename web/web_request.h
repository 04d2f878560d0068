// The HTTP client rg_KorvelWangYeFangWenLei through which the program makes every web request.
#pragma once

#include <atomic>
#include <cstdint>

#include "base/mem.h"
#include "base/mutex.h"
#include "base/text_array.h"
#include "base/web_access.h"
#include "base/web_response.h"
#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

// The User-Agent sent when the caller names none.
extern const CWConstString DefaultBrowserUserAgent;

// Charset codes: how a reply body becomes text.
inline constexpr int32_t kCharsetDetect = 0;  // from the body, by its byte-order mark, meta tags, UTF-8 test
inline constexpr int32_t kCharsetRaw = -1;    // no conversion: the body stays as it came

// "GB2312", "UTF-8", "UTF-16", "GBK", "GB18030", "BIG5", "BIG5-HKSCS", "BIG5-HKSCS" for the codes
// 1 to 8; empty for any other code.
CWString CharsetNameFromCode(int32_t code);

// The bytes to post for a data text: absent stays absent (the request is a GET), otherwise the
// text in the ANSI code page without terminator.
CTesMem RequestDataToBytes(const CWString& data);

// A web request on top of one transfer: completes the address, builds the headers, reads the
// proxy text, asks once more when the body comes back empty, converts the reply to UTF-16 and
// follows the redirects a page makes by itself (at most five in a chain; one from an https
// address to http fails the request instead). Replies are asked for plain or in gzip.
//
// Called on the UI thread, the transfer runs on a worker thread while this thread keeps
// dispatching its messages; the worker is always joined before the call returns. When the quit
// mark is set meanwhile, the transfer is aborted so the program closes promptly, and the
// request gives up (no second attempt, no page redirect). On any other thread the transfer runs
// on the calling thread. An object serves one request at a time: a request that a message
// handler starts on the same object while it waits fails at once (an empty reply), since its
// worker still uses the request block and the connection handle.
class rg_KorvelWangYeFangWenLei : public rg_tessur_windows_WangLao::rg_WangLaoFangWenLei {
    TES_CLASS(rg_KorvelWangYeFangWenLei, rg_tessur_windows_WangLao::rg_WangLaoFangWenLei,
              "rg_Korvel_MingLingJi::rg_KorvelWangYeFangWenLei")

    // The worker's "done" mark: set with release order after Response is stored, read with
    // acquire order. Copies take the value.
    struct DoneFlag {
        std::atomic<int32_t> value{0};
        DoneFlag() = default;
        DoneFlag(const DoneFlag& other) : value(other.value.load()) {}
        DoneFlag& operator=(const DoneFlag& other)
        {
            value.store(other.value.load());
            return *this;
        }
    };

    CWString ReceivedCookies;  // the Set-Cookie values of the last transfer, joined by "; "
    CWString CompletedUrl;     // the address last asked for
    CWString PostedDataText;   // the last posted data as text
    int32_t TakeFileName = 0;  // non-zero: every request derives FileName
    CWString FileName;
    DoneFlag RequestDone;
    rg_tessur_base::rg_HuChiSuoLei RequestLock;  // shared by copies
    // The request block handed to the worker.
    CWString RequestUrl;
    CTesMem RequestData;
    rg_tessur_base::rg_WenBenShuZuLei RequestHeaders;
    CWString RequestCookie;
    CWString ProxyAddress;
    CWString ProxyUser;
    CWString ProxyPassword;
    int32_t TimeoutMs = 0;
    rg_tessur_windows_WangLao::rg_WangYeFangWenXiangYingLei Response;
    int32_t HeadersOnly = 0;

    // Requests the address and returns the reply body in `result`: UTF-16LE bytes when a charset
    // applied, the raw bytes for kCharsetRaw.
    // - data: absent sends GET; present (even empty) posts it.
    // - charsetCode: kCharsetDetect, kCharsetRaw or 1 to 8 (CharsetNameFromCode); the name used
    //   goes to `charsetName`.
    // - timeoutMs: 1 or more bounds each transfer.
    // - cookie: the Cookie header's value, when not empty.
    // - proxy: "IE" for the desktop's proxy environment, else "address,user,password" (later
    //   pieces may be left out; an address without "://" gets "http://"; no address, no proxy).
    // - referer: "-1" sends none, empty sends the address itself.
    // - userAgent: "-1" sends none, empty sends DefaultBrowserUserAgent.
    // - extraHeaders: header lines joined by "\r\n".
    // - rawBody: gets the body as received, unless passed absent.
    // - followHtmlRedirects, depth: callers pass depth 0.
    CTesMem& SendRequest(CTesMem& result, const CWString& url, const CTesMem& data, int32_t charsetCode,
                         int32_t timeoutMs, const CWString& cookie, const CWString& proxy, const CWString& referer,
                         const CWString& contentType, const CWString& userAgent, const CWString& extraHeaders,
                         CWString& charsetName, CTesMem& rawBody, int32_t followHtmlRedirects, int32_t depth);

    // SendRequest with the data text's bytes, no conversion, a time-out of 60 s and no page
    // redirects.
    CTesMem& VisitUrl(CTesMem& result, const CWString& url, const CWString& data, const CWString& cookie,
                      const CWString& proxy, const CWString& referer, const CWString& contentType,
                      const CWString& userAgent, const CWString& extraHeaders, CWString& charsetName,
                      CTesMem& rawBody);

    // Stream form: the base's part, then the members in the order above (the lock has none).
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    // The worker's part: one transfer of the request block into Response, then the done mark.
    void RequestThreadBody();

private:
    // Set while this object waits for its worker on the UI thread; a copy starts clear.
    struct WaitMark {
        bool set = false;
        WaitMark() = default;
        WaitMark(const WaitMark&) {}
        WaitMark& operator=(const WaitMark&) { return *this; }
    };

    struct Outgoing;
    rg_tessur_windows_WangLao::rg_WangYeFangWenXiangYingLei RunAttempt(const Outgoing& request, bool onUiThread);
    void TakeFileNameFrom(const rg_tessur_base::rg_WenBenShuZuLei& headerLines);

    WaitMark m_Waiting;
};

// The worker thread's start routine: runs RequestThreadBody on the object.
uint32_t RequestThreadStart(void* object);

}  // namespace rg_Korvel_MingLingJi
