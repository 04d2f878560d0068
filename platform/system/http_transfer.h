// One HTTP transfer at a time over a reusable connection handle.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// One part of a MIME form.
struct HttpFormPart {
    std::string name;
    std::string value;
    std::string contentType;  // empty: none given
};

// What one transfer sends. Texts are bytes as they go on the wire.
struct HttpRequest {
    std::string url;
    // "GET", "POST", "HEAD" (asks for no body), "PUT", "OPTIONS", "DELETE", "TRACE", "CONNECT" or
    // "PATCH"; anything else is sent as given.
    std::string method = "GET";
    // Absent: no body. Present: posted as it is, also when empty.
    std::optional<std::string> body;
    // Whole lines, "Name: value". A line or cookie holding CR or LF would smuggle in a header
    // of its own: the transfer is then refused before anything is sent.
    std::vector<std::string> headers;
    std::string cookie;  // the Cookie header's value; empty sends none
    // Absent: no Accept-Encoding and nothing decoded. Present: those codings are asked for and
    // decoded; the empty text asks for every coding the library supports.
    std::optional<std::string> acceptEncoding;
    // Absent: the desktop's proxy environment (http_proxy, https_proxy, no_proxy) applies.
    // Empty: no proxy, whatever the environment names.
    std::optional<std::string> proxy;
    std::string proxyUser;
    std::string proxyPassword;
    int32_t timeoutMs = 0;  // 1 or more bounds the whole transfer; 0 or less sets none
    std::vector<HttpFormPart> form;  // when not empty the body is this MIME form
};

// Why a transfer failed.
enum class HttpFailure {
    None,
    Aborted,           // Abort was called
    TimedOut,
    Certificate,       // the peer's certificate or host name did not verify
    TooManyRedirects,  // more than kMaxRedirects
    // A protocol other than http and https, a malformed address, a redirect from https to
    // http, or a header or cookie text holding CR or LF.
    Refused,
    TooLarge,  // the body, once decoded, grew past kMaxBodyBytes
    Other,             // no connection, DNS, reading or writing failed
};

// What one transfer received.
struct HttpResponse {
    std::string body;                      // empty after a failed transfer
    std::vector<std::string> headerLines;  // every line of every response, without line break
    int32_t responseCode = 0;
    int32_t redirectCount = 0;
    int64_t totalTimeUs = 0;
    HttpFailure failure = HttpFailure::None;
};

// Owns one connection handle, made on first use and reused by every transfer of the object, so
// connections to the same server are kept alive. Certificates and host names are verified,
// redirects (only to http and https, never from https to http) are followed at most
// kMaxRedirects times, and only http and https addresses are fetched. A body is kept up to
// kMaxBodyBytes after decoding; a longer one fails the transfer, so a small compressed reply
// cannot grow into gigabytes. One transfer runs at a time; Abort may be called from any thread.
class HttpTransfer {
public:
    static constexpr int kMaxRedirects = 10;
    static constexpr size_t kMaxBodyBytes = size_t{4} << 20;

    HttpTransfer();
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Runs the transfer on the calling thread; returns response.failure == None.
    bool Perform(const HttpRequest& request, HttpResponse& response);

    // Makes a running transfer end soon with HttpFailure::Aborted, and every later one at once,
    // until ClearAbort.
    void Abort() { m_Abort.store(true, std::memory_order_release); }
    void ClearAbort() { m_Abort.store(false, std::memory_order_release); }
    bool IsAborted() const { return m_Abort.load(std::memory_order_acquire); }

private:
    struct Handle;
    std::unique_ptr<Handle> m_Handle;
    std::atomic<bool> m_Abort{false};
};

// Loads the transfer library once per process (safe from any thread); false when it could not
// be initialised.
bool InitHttpLibrary();

// Test hook: certificates are verified against this PEM file instead of the system's store
// (empty: the system's store again), so a test can serve https locally.
void TrustCertificateFileForTesting(const std::string& path);

}  // namespace plat
