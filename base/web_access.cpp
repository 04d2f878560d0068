/*
 * Turns the program's request arguments into a plat::HttpRequest, runs it on the object's own
 * plat::HttpTransfer and copies the result into a response object. Texts are converted to ANSI
 * bytes on the way out. Absent optional arguments leave the request's fields at their defaults, so
 * the transfer layer decides what absent means. Each object keeps one transfer for its whole life,
 * made in every constructor, and abort requests are forwarded to it.
 */
#include "base/web_access.h"

#include <string>

#include "base/convert.h"
#include "platform/system/http_transfer.h"

namespace rg_tessur_windows_WangLao {

namespace {

// An empty block yields an empty string; otherwise exactly GetSize bytes are copied, embedded zero
// bytes included.
std::string Bytes(const CTesMem& bytes)
{
    if (bytes.IsEmpty())
        return {};
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), static_cast<size_t>(bytes.GetSize()));
}

std::string Ansi(std::u16string_view text) { return Bytes(TextToAnsiBytes(text)); }

std::vector<plat::HttpFormPart> FormParts(const rg_tessur_base::rg_WenBenShuZuLei& names,
                                          const rg_tessur_base::rg_WenBenShuZuLei& values,
                                          const rg_tessur_base::rg_WenBenShuZuLei& types)
{
    std::vector<plat::HttpFormPart> parts;
    // Without both names and values there is no form at all; types are optional.
    if (names.IsEmptyObject() || values.IsEmptyObject())
        return parts;
    // Parts pair names with values up to the shorter list: 3 names, 2 values and 1 type give 2
    // parts, and only the first has a content type.
    for (int64_t i = 0; i < names.GetCount() && i < values.GetCount(); ++i) {
        plat::HttpFormPart part{Ansi(names.GetView(i)), Ansi(values.GetView(i)), {}};
        if (!types.IsEmptyObject() && i < types.GetCount())
            part.contentType = Ansi(types.GetView(i));
        parts.push_back(std::move(part));
    }
    return parts;
}

}  // namespace

const char* WebMethodName(int32_t method)
{
    static const char* const kNames[] = {"GET",     "POST",  "HEAD",    "PUT",  "OPTIONS",
                                         "DELETE", "TRACE", "CONNECT", "PATCH"};
    // Numbers 0 to 8 index the table in enum order; -1 or 9 give GET.
    return method >= 0 && method <= kMethodPatch ? kNames[method] : "GET";
}

// The transfer object exists from construction, so Abort can be called before any request.
rg_WangLaoFangWenLei::rg_WangLaoFangWenLei() : m_Transfer(std::make_unique<plat::HttpTransfer>()) {}

// A copy gets a transfer of its own rather than sharing the other's.
rg_WangLaoFangWenLei::rg_WangLaoFangWenLei(const rg_WangLaoFangWenLei& other)
    : CTesObject(other), m_Transfer(std::make_unique<plat::HttpTransfer>())
{
}

rg_WangLaoFangWenLei& rg_WangLaoFangWenLei::operator=(const rg_WangLaoFangWenLei& other)
{
    // The handle stays: a connection belongs to the object that opened it.
    CTesObject::operator=(other);
    return *this;
}

rg_WangLaoFangWenLei::~rg_WangLaoFangWenLei() = default;

// The three abort calls only forward to the transfer object.
void rg_WangLaoFangWenLei::Abort() { m_Transfer->Abort(); }
void rg_WangLaoFangWenLei::ClearAbort() { m_Transfer->ClearAbort(); }
bool rg_WangLaoFangWenLei::IsAborted() const { return m_Transfer->IsAborted(); }

rg_WangYeFangWenXiangYingLei& rg_WangLaoFangWenLei::Perform(
    rg_WangYeFangWenXiangYingLei& response, const CWString& url, int32_t method, const CTesMem& data,
    const rg_tessur_base::rg_WenBenShuZuLei& headers, const CWString& cookie, const CWString& acceptEncoding,
    const CWString& proxy, const CWString& proxyUser, const CWString& proxyPassword, int32_t timeoutMs,
    int32_t, int32_t, const rg_tessur_base::rg_WenBenShuZuLei& formNames,
    const rg_tessur_base::rg_WenBenShuZuLei& formValues, const rg_tessur_base::rg_WenBenShuZuLei& formTypes)
{
    plat::HttpRequest request;
    request.url = Ansi(url.View());
    request.method = WebMethodName(method);
    // Absent data leaves the body unset, while present but empty data still sets an empty body to
    // post.
    if (!data.IsEmptyObject())
        request.body = Bytes(data);
    for (int64_t i = 0; i < headers.GetCount(); ++i)
        request.headers.push_back(Ansi(headers.GetView(i)));
    request.cookie = Ansi(cookie.View());
    // acceptEncoding and proxy are set only when present, since an empty text has a meaning of its
    // own for both.
    if (!acceptEncoding.IsEmptyObject())
        request.acceptEncoding = Ansi(acceptEncoding.View());
    if (!proxy.IsEmptyObject())
        request.proxy = Ansi(proxy.View());
    request.proxyUser = Ansi(proxyUser.View());
    request.proxyPassword = Ansi(proxyPassword.View());
    // The two unnamed integer parameters are not read.
    request.timeoutMs = timeoutMs;
    request.form = FormParts(formNames, formValues, formTypes);

    plat::HttpResponse received;
    m_Transfer->Perform(request, received);
    // Fill clears the response first, so nothing from an earlier call survives; the same reference
    // is returned so calls can chain.
    response.Fill(received);
    return response;
}

}  // namespace rg_tessur_windows_WangLao
