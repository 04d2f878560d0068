// rg_KorvelWenJianDouXieLei: a shared reference to an open file, carried by the JSON document.
#pragma once

#include "base/ref_object.h"

namespace rg_Korvel_MingLingJi {

// Nothing opens a file through it: the JSON document only holds, copies and compares one.
// Copies share the same file state; equality compares the base words and the shared state.
class rg_KorvelWenJianDouXieLei : public CTesRefObject {
    TES_CLASS(rg_KorvelWenJianDouXieLei, CTesRefObject, "rg_Korvel_MingLingJi::rg_KorvelWenJianDouXieLei")

    rg_KorvelWenJianDouXieLei() = default;
};

}  // namespace rg_Korvel_MingLingJi
