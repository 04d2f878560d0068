/*
 * rg_timer runs one window timer, kTimerId, on its own hidden window, and fires EventTick for each
 * WM_TIMER carrying that id. m_Running records whether the platform timer is set. Apply kills a
 * running timer and restarts it when a window exists and the period is positive; it runs at
 * SetPeriod and after creation. OnWindowGone only clears the flag, because the timer went away
 * with its window.
 */
#include "base/timer_component.h"

#include <algorithm>

#include "platform/window/messages.h"
#include "platform/window/styles.h"
#include "platform/window/timers.h"

namespace rg_tessur_MFCJieMian_base {

rg_timer::rg_timer()
{
    Data().style &= ~plat::WS_VISIBLE;
}

// m_Running stays false, so the copy has no timer until its own Apply runs.
rg_timer::rg_timer(const rg_timer& other) : CTesWinControl(other), m_Period(other.m_Period) {}

rg_timer& rg_timer::operator=(const rg_timer& other)
{
    if (this != &other) {
        CTesWinControl::operator=(other);
        m_Period = other.m_Period;
    }
    return *this;
}

rg_timer::~rg_timer()
{
    StopListening();
    if (m_Running)
        plat::KillTimer(GetWindow(), kTimerId);
}

void rg_timer::TakeSettings(const CTesWinControl& other)
{
    CTesWinControl::TakeSettings(other);
    // Only the period is taken from another timer, and Apply starts it on this timer's own window.
    if (const auto* timer = dynamic_cast<const rg_timer*>(&other); timer && timer != this)
        SetPeriod(timer->m_Period);
}

void rg_timer::SetPeriod(int32_t milliseconds)
{
    m_Period = std::max(0, milliseconds);
    Apply();
}

void rg_timer::Apply()
{
    plat::HWND window = GetWindow();
    if (m_Running) {
        plat::KillTimer(window, kTimerId);
        m_Running = false;
    }
    // SetTimer returning 0 means failure, which leaves m_Running false.
    if (window && m_Period > 0)
        m_Running = plat::SetTimer(window, kTimerId, static_cast<uint32_t>(m_Period), nullptr) != 0;
}

void rg_timer::AfterCreate(TesCreateRecord& record)
{
    CTesWinControl::AfterCreate(record);
    Apply();
}

void rg_timer::OnWindowGone(plat::HWND window)
{
    CTesWinControl::OnWindowGone(window);
    m_Running = false;
}

bool rg_timer::HandleWindowMessage(TesWindowMessage& message, LifeMark& mark)
{
    if (message.message == plat::WM_TIMER && message.wParam == kTimerId) {
        EventTick.Fire(this, 0);
        return true;
    }
    return CTesWinControl::HandleWindowMessage(message, mark);
}

}  // namespace rg_tessur_MFCJieMian_base
