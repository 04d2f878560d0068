/*
 * Compares and streams the coordinate pair. Load and Save use one order, x before y, and each
 * reports failure through the stream's state after trying both values.
 */
#include "drawing/coordinate_pair.h"

#include "base/stream.h"

namespace rg_Korvel_MingLingJi {

bool rg_KorvelZuoBiao::Equals(const CTesObject& other) const
{
    if (!CTesObject::Equals(other))
        return false;
    const auto& o = static_cast<const rg_KorvelZuoBiao&>(other);
    return X == o.X && Y == o.Y;
}

bool rg_KorvelZuoBiao::Load(InStream& stream)
{
    stream.ReadValue(X);
    stream.ReadValue(Y);
    return stream.IsGood();
}

bool rg_KorvelZuoBiao::Save(OutStream& stream) const
{
    stream.WriteValue(X);
    stream.WriteValue(Y);
    return stream.IsGood();
}

}  // namespace rg_Korvel_MingLingJi
