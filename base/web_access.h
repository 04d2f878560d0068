// The web-access class rg_WangLaoFangWenLei: one HTTP transfer at a time on a reused handle.
#pragma once

#include <cstdint>
#include <memory>

#include "base/mem.h"
#include "base/object.h"
#include "base/text_array.h"
#include "base/web_response.h"
#include "base/wstring.h"

namespace plat {
class HttpTransfer;
}

namespace rg_tessur_windows_WangLao {

// Request methods of Perform; any other number sends GET.
enum WebMethod : int32_t {
    kMethodGet = 0,
    kMethodPost = 1,
    kMethodHead = 2,  // asks for no body
    kMethodPut = 3,
    kMethodOptions = 4,
    kMethodDelete = 5,
    kMethodTrace = 6,
    kMethodConnect = 7,
    kMethodPatch = 8,
};

// Owns one connection handle, made on the first transfer and reused by the later ones. A copy
// gets a handle of its own. Certificates and host names are verified; HTTP redirects are
// followed at most ten times, only to http and https addresses.
class rg_WangLaoFangWenLei : public CTesObject {
    TES_CLASS(rg_WangLaoFangWenLei, CTesObject, "rg_tessur_windows_WangLao::rg_WangLaoFangWenLei")

    rg_WangLaoFangWenLei();
    rg_WangLaoFangWenLei(const rg_WangLaoFangWenLei& other);
    rg_WangLaoFangWenLei& operator=(const rg_WangLaoFangWenLei& other);
    ~rg_WangLaoFangWenLei() override;

    // Runs one transfer on the calling thread and fills `response`; a failed transfer leaves
    // an empty body and throws nothing. Texts go out in the ANSI code page.
    // - data: absent sends no body; present is posted as it is (also when empty) with every
    //   method but GET and HEAD.
    // - headers: whole lines, sent as they are; cookie: the Cookie header's value, when not empty.
    // - acceptEncoding: absent asks for no coding; present asks for those codings and decodes
    //   them, the empty text for every coding the library knows.
    // - proxy: absent, the desktop's proxy environment (http_proxy, https_proxy, no_proxy)
    //   applies; empty, no proxy; else that proxy. User and password: set when not empty.
    // - timeoutMs: 1 or more bounds the whole transfer.
    // - formNames, formValues, formTypes: when present, the body is a MIME form of these parts.
    rg_WangYeFangWenXiangYingLei& Perform(rg_WangYeFangWenXiangYingLei& response, const CWString& url,
                                          int32_t method, const CTesMem& data,
                                          const rg_tessur_base::rg_WenBenShuZuLei& headers, const CWString& cookie,
                                          const CWString& acceptEncoding, const CWString& proxy,
                                          const CWString& proxyUser, const CWString& proxyPassword, int32_t timeoutMs,
                                          int32_t unused1 = 0, int32_t unused2 = 0,
                                          const rg_tessur_base::rg_WenBenShuZuLei& formNames =
                                              TesAbsent<rg_tessur_base::rg_WenBenShuZuLei>(),
                                          const rg_tessur_base::rg_WenBenShuZuLei& formValues =
                                              TesAbsent<rg_tessur_base::rg_WenBenShuZuLei>(),
                                          const rg_tessur_base::rg_WenBenShuZuLei& formTypes =
                                              TesAbsent<rg_tessur_base::rg_WenBenShuZuLei>());

    // Makes a running transfer of this object end soon, and every later one at once, until
    // ClearAbort. Safe from any thread.
    void Abort();
    void ClearAbort();
    bool IsAborted() const;

private:
    // Made with the object, so Abort never races with its creation; the library's handle
    // inside it is made on the first transfer.
    std::unique_ptr<plat::HttpTransfer> m_Transfer;
};

// The name of a request method; GET for an unknown number.
const char* WebMethodName(int32_t method);

}  // namespace rg_tessur_windows_WangLao
