/*
 * Compares and streams the column index record one slot at a time through Slot, so each method
 * covers every member that the member table lists, in the same order.
 */
#include "engine/column_index.h"

#include "base/stream.h"

namespace rg_tessur_app {

bool rg_LieSuoYinLei::Equals(const CTesObject& other) const
{
    if (!CTesObject::Equals(other))
        return false;
    const auto& o = static_cast<const rg_LieSuoYinLei&>(other);
    for (int slot = 0; slot < LogFieldSlotCount; ++slot) {
        if (Slot(slot) != o.Slot(slot))
            return false;
    }
    return true;
}

bool rg_LieSuoYinLei::Load(InStream& stream)
{
    for (int slot = 0; slot < LogFieldSlotCount; ++slot) {
        // A failed read returns at once, so the slots after it keep the values they had before
        // Load.
        if (!stream.ReadValue(Slot(slot)))
            return false;
    }
    return true;
}

bool rg_LieSuoYinLei::Save(OutStream& stream) const
{
    for (int slot = 0; slot < LogFieldSlotCount; ++slot) {
        if (!stream.WriteValue(Slot(slot)))
            return false;
    }
    return true;
}

}  // namespace rg_tessur_app
