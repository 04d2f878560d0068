// rg_KorvelShiZhongLei: a periodic timer without a window that reports each tick through an event.
#pragma once

#include <cstdint>

#include "base/event_slot.h"
#include "base/wstring.h"
#include "platform/window/types.h"

namespace rg_Korvel_MingLingJi {

// Runs on the system's thread timers, which tick on the UI thread from its message loop (and
// from message pumping inside long work). The timer procedure finds the object of a tick through
// a process-wide registry from timer id to object, guarded by one process-wide mutex; a running
// timer is registered under its id, a stopped one is not, and a tick whose id is no longer
// registered is ignored.
//
// A copy, an assigned or a loaded timer is stopped: it never holds the system timer of another
// object, so destroying it cannot stop the original. Equality compares the text, the id and the
// interval.
class rg_KorvelShiZhongLei : public CTesObject {
    TES_CLASS(rg_KorvelShiZhongLei, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelShiZhongLei")

    // Seeds the C library's random generator (srand with the tick count) and marks it seeded.
    rg_KorvelShiZhongLei();
    rg_KorvelShiZhongLei(const rg_KorvelShiZhongLei& other);
    rg_KorvelShiZhongLei& operator=(const rg_KorvelShiZhongLei& other);
    // Stops the timer.
    ~rg_KorvelShiZhongLei() override;

    // Starts, restarts (with another value) or, with a value below 1, stops the timer. The
    // current interval again changes nothing and does not restart the period. When the system
    // cannot start the timer, it stays stopped (interval 0, id 0, not registered). A start seeds
    // the random generator when nothing has yet and asks for the id RequestedTimerId gives;
    // the system gives a timer without a window an id of its own all the same.
    void SetInterval(int32_t milliseconds);
    int32_t GetInterval() const { return m_Interval; }
    // The id the system gave the running timer; 0 when stopped.
    uint64_t GetTimerId() const { return m_TimerId; }

    // The timer procedure given to the system: fires the tick event of the timer registered
    // under the id, if any. The registry lock is not held while the handler runs.
    static void TimerProc(plat::HWND window, plat::UINT message, uintptr_t timerId, uint32_t time);

    // Number of running timers in the process (the registry's size).
    static int64_t RegisteredCount();
    // The id a start asks for: rand() modulo 10001 plus the seconds since 1970-01-01 UTC.
    static uintptr_t RequestedTimerId();

    bool Equals(const CTesObject& other) const override;
    // Stream form: the id (8 bytes), the interval (4 bytes), the text. Loading stops the timer.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    // Fired for each tick with (receiver, the timer, pass-through integer); the result is
    // ignored. Copies are not bound.
    CTesEventSlot<> EventTick;

private:
    void Stop();

    CWString m_Text;  // kept for the equality and the stream form; nothing sets it
    uint64_t m_TimerId = 0;
    int32_t m_Interval = 0;
};

}  // namespace rg_Korvel_MingLingJi
