#include "platform/system/http_transfer.h"

#include <curl/curl.h>

#include <strings.h>

#include <mutex>
#include <string_view>

namespace plat {

namespace {

// Owns a header list for the length of one transfer.
struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
    void Add(const std::string& line) { list = curl_slist_append(list, line.c_str()); }
};

struct MimeForm {
    curl_mime* mime = nullptr;
    ~MimeForm() { curl_mime_free(mime); }
};

// The body as it arrives, decoded; it stops the transfer once it would pass kMaxBodyBytes.
struct BodySink {
    std::string* body = nullptr;
    bool tooLarge = false;
};

size_t CollectBody(char* data, size_t size, size_t count, void* target)
{
    auto* sink = static_cast<BodySink*>(target);
    const size_t length = size * count;
    if (length > HttpTransfer::kMaxBodyBytes - sink->body->size()) {
        sink->tooLarge = true;
        return 0;  // anything but `length` ends the transfer with a write error
    }
    sink->body->append(data, length);
    return length;
}

// Every header line of every response, and whether a redirect would leave https.
struct HeaderSink {
    CURL* curl = nullptr;
    std::vector<std::string>* lines = nullptr;
    bool downgrade = false;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Whether the Location of the response being read leads from an https address to any other
// scheme. Resolved as the library resolves it before following; on an https page a target that
// cannot be resolved counts as leaving too, as nothing shows that it stays.
bool LeavesHttps(CURL* curl, const std::string& location)
{
    long code = 0;
    const char* scheme = nullptr;
    char* current = nullptr;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_getinfo(curl, CURLINFO_SCHEME, &scheme);
    curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &current);
    if (code < 300 || code > 399 || !scheme || !EqualsIgnoringCase(scheme, "https"))
        return false;
    bool staysHttps = false;
    CURLU* url = curl_url();
    const unsigned flags = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE | CURLU_URLENCODE;
    if (url && current && curl_url_set(url, CURLUPART_URL, current, 0) == CURLUE_OK &&
        curl_url_set(url, CURLUPART_URL, location.c_str(), flags) == CURLUE_OK) {
        char* target = nullptr;
        if (curl_url_get(url, CURLUPART_SCHEME, &target, 0) == CURLUE_OK) {
            staysHttps = EqualsIgnoringCase(target, "https");
            curl_free(target);
        }
    }
    curl_url_cleanup(url);
    return !staysHttps;
}

// Every header line of every response (redirects included), without its line break; the blank
// line that ends a header block is no line. A redirect from https to http ends the transfer
// before it is followed.
size_t CollectHeaderLine(char* data, size_t size, size_t count, void* target)
{
    auto* sink = static_cast<HeaderSink*>(target);
    size_t length = size * count;
    std::string line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (line.empty())
        return length;
    constexpr std::string_view kLocation = "location:";
    if (EqualsIgnoringCase(std::string_view(line).substr(0, kLocation.size()), kLocation)) {
        const size_t value = line.find_first_not_of(" \t", kLocation.size());
        if (LeavesHttps(sink->curl, value == std::string::npos ? std::string() : line.substr(value))) {
            sink->downgrade = true;
            return 0;  // ends the transfer with a write error
        }
    }
    sink->lines->push_back(std::move(line));
    return length;
}

// A line break inside a header text would end the line there and start a header of its own.
bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

bool HeadersHoldLineBreaks(const HttpRequest& request)
{
    if (HoldsLineBreak(request.cookie))
        return true;
    for (const std::string& line : request.headers) {
        if (HoldsLineBreak(line))
            return true;
    }
    return false;
}

std::mutex g_TrustedFileLock;
std::string g_TrustedFile;

// Called often while a transfer runs, also while it waits for the server: a non-zero result
// ends the transfer.
int CheckAbort(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool>*>(flag)->load(std::memory_order_acquire) ? 1 : 0;
}

HttpFailure FailureOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return HttpFailure::None;
    case CURLE_ABORTED_BY_CALLBACK:
        return HttpFailure::Aborted;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpFailure::TimedOut;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_ISSUER_ERROR:
        return HttpFailure::Certificate;
    case CURLE_TOO_MANY_REDIRECTS:
        return HttpFailure::TooManyRedirects;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return HttpFailure::Refused;
    default:
        return HttpFailure::Other;
    }
}

void SetMethod(CURL* curl, const HttpRequest& request)
{
    const std::string& method = request.method;
    if (method == "HEAD")
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    else if (method == "GET")
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    else if (method != "POST")
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
}

bool CarriesBody(const HttpRequest& request)
{
    return request.method != "GET" && request.method != "HEAD";
}

// A body goes with every method but GET and HEAD; a POST without one posts nothing.
void SetBody(CURL* curl, const HttpRequest& request, MimeForm& form)
{
    if (!CarriesBody(request))
        return;
    if (!request.form.empty()) {
        form.mime = curl_mime_init(curl);
        for (const HttpFormPart& part : request.form) {
            curl_mimepart* field = curl_mime_addpart(form.mime);
            curl_mime_name(field, part.name.c_str());
            curl_mime_data(field, part.value.data(), part.value.size());
            if (!part.contentType.empty())
                curl_mime_type(field, part.contentType.c_str());
        }
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, form.mime);
        return;
    }
    if (request.body) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, request.body->data());
    } else if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, "");
    }
}

void SetProxy(CURL* curl, const HttpRequest& request)
{
    // Without an address libcurl reads the desktop's proxy environment itself; the empty
    // address turns every proxy off.
    if (request.proxy)
        curl_easy_setopt(curl, CURLOPT_PROXY, request.proxy->c_str());
    if (!request.proxyUser.empty())
        curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, request.proxyUser.c_str());
    if (!request.proxyPassword.empty())
        curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, request.proxyPassword.c_str());
}

}  // namespace

// The easy handle runs inside a multi handle of its own, which keeps its connections between
// transfers and lets the wait for the server be cut short by an abort.
struct HttpTransfer::Handle {
    CURL* curl = nullptr;
    CURLM* multi = nullptr;
    ~Handle()
    {
        curl_multi_cleanup(multi);
        curl_easy_cleanup(curl);
    }
};

namespace {

// Longest wait for network activity before the abort flag is looked at again.
constexpr int kAbortCheckMs = 20;

// Runs the transfer to its end, checking the abort flag between waits (the progress callback
// checks it inside libcurl too).
CURLcode RunTransfer(CURLM* multi, CURL* curl, const std::atomic<bool>& abort)
{
    if (curl_multi_add_handle(multi, curl) != CURLM_OK)
        return CURLE_FAILED_INIT;
    CURLcode code = CURLE_OK;
    int running = 1;
    while (running) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (!running)
            break;
        if (abort.load(std::memory_order_acquire)) {
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (curl_multi_poll(multi, nullptr, 0, kAbortCheckMs, nullptr) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl)
            code = message->data.result;
    }
    curl_multi_remove_handle(multi, curl);
    return code;
}

}  // namespace

bool InitHttpLibrary()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ready;
}

void TrustCertificateFileForTesting(const std::string& path)
{
    std::lock_guard guard(g_TrustedFileLock);
    g_TrustedFile = path;
}

HttpTransfer::HttpTransfer() = default;
HttpTransfer::~HttpTransfer() = default;

bool HttpTransfer::Perform(const HttpRequest& request, HttpResponse& response)
{
    response = HttpResponse();
    if (HeadersHoldLineBreaks(request)) {
        response.failure = HttpFailure::Refused;
        return false;
    }
    if (!m_Handle) {
        auto handle = std::make_unique<Handle>();
        if (InitHttpLibrary()) {
            handle->curl = curl_easy_init();
            handle->multi = curl_multi_init();
        }
        if (!handle->curl || !handle->multi) {
            response.failure = HttpFailure::Other;
            return false;
        }
        m_Handle = std::move(handle);
    }
    CURL* curl = m_Handle->curl;
    // Every option is set again for each transfer; the handle keeps its connections.
    curl_easy_reset(curl);

    HeaderList headers;
    for (const std::string& line : request.headers)
        headers.Add(line);
    MimeForm form;

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_PROXY_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_PROXY_SSL_VERIFYHOST, 2L);
    {
        std::lock_guard guard(g_TrustedFileLock);
        if (!g_TrustedFile.empty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, g_TrustedFile.c_str());
    }
    // Header names are compared in their written case, which HTTP/2 would lower.
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    SetMethod(curl, request);
    SetBody(curl, request, form);
    if (headers.list)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
    if (!request.cookie.empty())
        curl_easy_setopt(curl, CURLOPT_COOKIE, request.cookie.c_str());
    if (request.acceptEncoding)
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, request.acceptEncoding->c_str());
    SetProxy(curl, request);
    if (request.timeoutMs >= 1)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
    BodySink body{&response.body};
    HeaderSink headerLines{curl, &response.headerLines};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectHeaderLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &headerLines);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_Abort);

    CURLcode code = IsAborted() ? CURLE_ABORTED_BY_CALLBACK : RunTransfer(m_Handle->multi, curl, m_Abort);
    response.failure = FailureOf(code);
    if (body.tooLarge)
        response.failure = HttpFailure::TooLarge;
    else if (headerLines.downgrade)
        response.failure = HttpFailure::Refused;
    if (code != CURLE_OK)
        response.body.clear();

    long responseCode = 0;
    long redirects = 0;
    curl_off_t totalUs = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &responseCode);
    curl_easy_getinfo(curl, CURLINFO_REDIRECT_COUNT, &redirects);
    curl_easy_getinfo(curl, CURLINFO_TOTAL_TIME_T, &totalUs);
    response.responseCode = static_cast<int32_t>(responseCode);
    response.redirectCount = static_cast<int32_t>(redirects);
    response.totalTimeUs = static_cast<int64_t>(totalUs);
    // The options point into this call's buffers: drop them before they go.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, nullptr);
    return code == CURLE_OK;
}

}  // namespace plat
