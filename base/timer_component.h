// rg_timer, the timer component: a hidden window with one window timer that fires a tick event.
#pragma once

#include <cstdint>

#include "base/win_control.h"

namespace rg_tessur_MFCJieMian_base {

// A hidden child window of the class "TesDummyWnd" carrying the window timer 1000. Ticks come
// on the thread that owns the window (the UI thread), from its message loop or from pumping.
class rg_timer : public CTesWinControl {
    TES_CLASS(rg_timer, CTesWinControl, "rg_tessur_MFCJieMian_base::rg_timer")

    static constexpr uintptr_t kTimerId = 1000;

    rg_timer();
    rg_timer(const rg_timer& other);
    rg_timer& operator=(const rg_timer& other);
    ~rg_timer() override;

    // Every tick; no arguments, the result is ignored.
    TesNotifyEvent EventTick;

    // Stops a running timer and, when the period is above 0 and the window exists, starts it
    // again with that period. A negative period counts as 0, which leaves it stopped. A period
    // set before the window exists starts when the window is created.
    void SetPeriod(int32_t milliseconds);
    int32_t GetPeriod() const { return m_Period; }
    bool IsRunning() const { return m_Running; }
    // The control's settings and, from a timer, its period: this timer runs with it while it has
    // a window of its own (or from its creation), never on the other's.
    void TakeSettings(const CTesWinControl& other) override;

protected:
    std::u16string_view WindowClassName() const override { return kTesDummyClass; }
    void AfterCreate(TesCreateRecord& record) override;
    bool HandleWindowMessage(TesWindowMessage& message, LifeMark& mark) override;
    void OnWindowGone(plat::HWND window) override;

private:
    void Apply();

    int32_t m_Period = 0;
    bool m_Running = false;
};

}  // namespace rg_tessur_MFCJieMian_base
