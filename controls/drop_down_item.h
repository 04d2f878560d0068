// rg_KorvelXiangMu, one item of the drop-down box's list.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/object.h"
#include "base/wstring.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

// The text a separator item holds; it is drawn as a line and never chosen from the list.
inline constexpr std::u16string_view kSeparatorText = u"[-]";

class rg_KorvelXiangMu : public CTesObject {
    TES_CLASS(rg_KorvelXiangMu, CTesObject, "rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelXiangMu")

    rg_KorvelXiangMu() = default;

    bool IsSeparator() const { return Text.View() == kSeparatorText; }

    // Same class, base words, text and the four integers.
    bool Equals(const CTesObject& other) const override;
    // Stream form: the text, then Value, IconIndex, Extra and State as 4-byte little-endian values.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    CWString Text;
    int32_t Value = 0;
    int32_t IconIndex = -1;  // index into the box's icon group; -1: none
    int32_t Extra = -1;      // kept and copied, no behaviour
    int32_t State = 0;       // 0 normal; 1 grey; 2 and above: the text colour. Non-zero: not choosable
};

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
