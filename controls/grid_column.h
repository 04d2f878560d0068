// The grid's column record rg_KorvelChaoLieKuangBiaoTouLie: title, width and header image.
#pragma once

#include <cstdint>

#include "base/wstring.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

class rg_KorvelChaoLieKuangBiaoTouLie : public CTesObject {
    TES_CLASS(rg_KorvelChaoLieKuangBiaoTouLie, CTesObject,
              "rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuangBiaoTouLie")

    // Equal class, empty mark and tag, and equal title, width and image.
    bool Equals(const CTesObject& other) const override;
    // Stream form: the title's stream form, then Width and HeaderImage as 4 bytes each.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    CWString Title;
    // Logical pixels (96 DPI); 0 or less hides the column.
    int32_t Width = 200;
    // Index into the header image list; -1 (or beyond the list) for none.
    int32_t HeaderImage = -1;
};

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
