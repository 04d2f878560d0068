// A local https server whose certificate every transfer trusts while the object lives.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "platform/system/http_transfer.h"
#include "support/local_http_server.h"

namespace webtest {

// Lets tests reach the local server over https while every transfer trusts its certificate file.
class TrustedTlsServer {
public:
    // m_CertificatePath is declared before m_Server, so it is already set when the server receives
    // it after "--cert-copy". Trust is installed only when the server reports a port, which means
    // it started.
    TrustedTlsServer() : m_CertificatePath(NewCertificatePath()), m_Server(true, {"--cert-copy", m_CertificatePath})
    {
        if (m_Server.Port())
            plat::TrustCertificateFileForTesting(m_CertificatePath);
    }
    ~TrustedTlsServer()
    {
        // An empty path clears the trust again. The file is then removed without throwing, even
        // when the server never wrote it.
        plat::TrustCertificateFileForTesting({});
        std::error_code ignored;
        std::filesystem::remove(m_CertificatePath, ignored);
    }
    TrustedTlsServer(const TrustedTlsServer&) = delete;
    TrustedTlsServer& operator=(const TrustedTlsServer&) = delete;

    int Port() const { return m_Server.Port(); }
    std::string Trouble() const { return m_Server.Trouble(); }
    std::u16string Url(const std::string& path) const { return m_Server.Url(path, true); }
    std::string UrlBytes(const std::string& path) const
    {
        std::u16string url = Url(path);
        return std::string(url.begin(), url.end());
    }

private:
    static std::string NewCertificatePath()
    {
        // The process id and this counter keep paths apart across parallel test processes and
        // between servers in one process.
        static std::atomic<int> serial{0};
        std::string name = "tls-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".pem";
        return (std::filesystem::temp_directory_path() / name).string();
    }

    std::string m_CertificatePath;
    LocalHttpServer m_Server;
};

}  // namespace webtest
