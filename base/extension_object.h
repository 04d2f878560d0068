// rg_KuoZhanDuiXiangLei, the extension-object base of the text and value arrays.
#pragma once

#include "base/object.h"

namespace rg_tessur_base {

// A plain object base; the arrays derive from it rather than from CTesObject directly.
class rg_KuoZhanDuiXiangLei : public CTesObject {
    TES_CLASS(rg_KuoZhanDuiXiangLei, CTesObject, "rg_tessur_base::rg_KuoZhanDuiXiangLei")
};

// The header line of an array's text form: "<数组> 总共 n 个成员:", or with the counts of the
// listed and the left-out members when `shown` is below `count`.
CWString ArrayTextHeader(int64_t count, int64_t shown);

}  // namespace rg_tessur_base
