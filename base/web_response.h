// The response block rg_WangYeFangWenXiangYingLei of one web transfer.
#pragma once

#include <cstdint>

#include "base/mem.h"
#include "base/object.h"
#include "base/text_array.h"
#include "base/wstring.h"

namespace plat {
struct HttpResponse;
}

namespace rg_tessur_windows_WangLao {

// What one transfer received. Header lines are read in the ANSI code page; the named fields
// hold the value of the last line of that name (names compared exactly, case included), so a
// Location of a followed redirect stays visible.
class rg_WangYeFangWenXiangYingLei : public CTesObject {
    TES_CLASS(rg_WangYeFangWenXiangYingLei, CTesObject,
              "rg_tessur_windows_WangLao::rg_WangYeFangWenXiangYingLei")

    CTesMem Body;                               // empty after a failed transfer
    rg_tessur_base::rg_WenBenShuZuLei SetCookies;   // values of the Set-Cookie lines, in order
    rg_tessur_base::rg_WenBenShuZuLei HeaderLines;  // every line, status lines included
    CWString Location;
    CWString ContentType;
    CWString ContentMD5;
    CWString ContentEncoding;
    int32_t RedirectCount = 0;
    int32_t ResponseCode = 0;
    int64_t TotalTimeUs = 0;
    int64_t ContentLength = 0;

    // Replaces the content with what the transfer received.
    void Fill(const plat::HttpResponse& response);

    // Stream form: the members in the order above.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;
};

}  // namespace rg_tessur_windows_WangLao
