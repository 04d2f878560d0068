// rg_KorvelDuiLieLei: an owned list of objects with a lock of its own.
#pragma once

#include <cstdint>

#include "base/event_slot.h"
#include "base/mutex.h"
#include "base/object_array.h"

namespace rg_Korvel_MingLingJi {

// The drop-down box holds one as a member and uses none of its operations. Copies clone the
// objects and share the lock. Equality holds only between a queue and itself.
class rg_KorvelDuiLieLei : public CTesObject {
    TES_CLASS(rg_KorvelDuiLieLei, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelDuiLieLei")

    CTesObjectArray& GetObjects() { return m_Objects; }
    const CTesObjectArray& GetObjects() const { return m_Objects; }
    rg_tessur_base::rg_HuChiSuoLei& GetLock() { return m_Lock; }
    int32_t GetNumber() const { return m_Number; }
    void SetNumber(int32_t number) { m_Number = number; }

    bool Equals(const CTesObject& other) const override { return this == &other; }
    // Stream form: the object list's (nothing), the integer, the lock's (nothing).
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    // Owners may bind it; the queue never fires it. Copies are not bound.
    CTesEventSlot<> Event;

private:
    CTesObjectArray m_Objects;
    int32_t m_Number = 0;
    rg_tessur_base::rg_HuChiSuoLei m_Lock;
};

}  // namespace rg_Korvel_MingLingJi
