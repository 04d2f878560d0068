/*
 * Compares and streams a column record. Equals runs the base comparison first, then compares
 * title, width and header image; Load and Save handle those three fields in the same order and
 * stop at the first step that fails.
 */
#include "controls/grid_column.h"

#include "base/stream.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

bool rg_KorvelChaoLieKuangBiaoTouLie::Equals(const CTesObject& other) const
{
    if (!CTesObject::Equals(other))
        return false;
    const auto& o = static_cast<const rg_KorvelChaoLieKuangBiaoTouLie&>(other);
    return Title == o.Title && Width == o.Width && HeaderImage == o.HeaderImage;
}

bool rg_KorvelChaoLieKuangBiaoTouLie::Load(InStream& stream)
{
    // The read order must match Save's write order, or the fields would be read into the wrong
    // members.
    return Title.Load(stream) && stream.ReadValue(Width) && stream.ReadValue(HeaderImage);
}

bool rg_KorvelChaoLieKuangBiaoTouLie::Save(OutStream& stream) const
{
    return Title.Save(stream) && stream.WriteValue(Width) && stream.WriteValue(HeaderImage);
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
