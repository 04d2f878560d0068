// The recursive mutex rg_HuChiSuoLei, shared by its copies.
#pragma once

#include <mutex>

#include "base/ref_object.h"

namespace rg_tessur_base {

// One critical section, made with the mutex object and shared by every copy (clone or
// assignment) of it. Locking is recursive on one thread. Two mutex objects are equal when
// their base words are equal and they share one critical section; Reset gives the object a new
// critical section of its own. Lock and Unlock pair on one thread.
class rg_HuChiSuoLei : public CTesRefObject {
    TES_CLASS(rg_HuChiSuoLei, CTesRefObject, "rg_tessur_base::rg_HuChiSuoLei")

    rg_HuChiSuoLei() : CTesRefObject(new CRefObjectWithData<std::recursive_mutex>()) {}

    void Lock() { Mutex().lock(); }
    void Unlock() { Mutex().unlock(); }
    bool TryLock() { return Mutex().try_lock(); }

    // Lets std::lock_guard and std::unique_lock hold the mutex.
    void lock() { Lock(); }
    void unlock() { Unlock(); }
    bool try_lock() { return TryLock(); }

private:
    std::recursive_mutex& Mutex()
    {
        return static_cast<CRefObjectWithData<std::recursive_mutex>*>(GetData())->data;
    }
};

}  // namespace rg_tessur_base
