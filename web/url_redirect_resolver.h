// The URL redirect class rg_KorvelWangZhiChongDingXiangLei and its process-wide instance.
#pragma once

#include <memory>

#include "base/object.h"

namespace plat {
class WinHttpRequest;
}

namespace rg_Korvel_MingLingJi {

// Holds one "WinHttp.WinHttpRequest.5.1" object, made with the class object; nothing calls into
// it. Making it loads the HTTP library. Copies share the object.
class rg_KorvelWangZhiChongDingXiangLei : public CTesObject {
    TES_CLASS(rg_KorvelWangZhiChongDingXiangLei, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelWangZhiChongDingXiangLei")

    rg_KorvelWangZhiChongDingXiangLei() { CreateWinHttpObject(); }

    // Makes the request object; it stays empty when that fails, without a message.
    void CreateWinHttpObject();

    std::shared_ptr<plat::WinHttpRequest> WinHttpRequest;
};

// The process's instance, made on the first call and destroyed at exit. Nothing in the program
// calls it: HTTP goes through the web client.
rg_KorvelWangZhiChongDingXiangLei& UrlRedirectResolver();

}  // namespace rg_Korvel_MingLingJi
