/*
 * Makes the shared request object only once the HTTP library initialises; null otherwise.
 */
#include "platform/com/winhttp_request.h"

namespace plat {

std::shared_ptr<WinHttpRequest> WinHttpRequest::Create()
{
    if (!InitHttpLibrary())
        return nullptr;
    return std::shared_ptr<WinHttpRequest>(new WinHttpRequest());
}

}  // namespace plat
