// Stand-in for the "WinHttp.WinHttpRequest.5.1" automation object.
#pragma once

#include <memory>

#include "platform/system/http_transfer.h"

namespace plat {

// The program makes one of these at start-up and calls nothing on it; what the process sees is
// that making it loads the HTTP library and readies a connection handle. Holders share the
// object, as references to one automation object do.
class WinHttpRequest {
public:
    // The object, or null when the HTTP library cannot be loaded.
    static std::shared_ptr<WinHttpRequest> Create();

    HttpTransfer& Transfer() { return m_Transfer; }

private:
    WinHttpRequest() = default;
    HttpTransfer m_Transfer;
};

}  // namespace plat
