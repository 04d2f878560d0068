/*
 * Creates the class's request object through the platform's WinHttp wrapper, and keeps one
 * function-local static instance built on first use.
 */
#include "web/url_redirect_resolver.h"

#include "platform/com/winhttp_request.h"

namespace rg_Korvel_MingLingJi {

void rg_KorvelWangZhiChongDingXiangLei::CreateWinHttpObject() { WinHttpRequest = plat::WinHttpRequest::Create(); }

rg_KorvelWangZhiChongDingXiangLei& UrlRedirectResolver()
{
    static rg_KorvelWangZhiChongDingXiangLei resolver;
    return resolver;
}

}  // namespace rg_Korvel_MingLingJi
