#include "foundation/timer.h"

#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>

#include "base/mutex.h"
#include "base/stream.h"
#include "foundation/random_seed.h"
#include "platform/system/clock.h"
#include "platform/window/timers.h"

namespace rg_Korvel_MingLingJi {

namespace {

// The process-wide registry from timer id to object and its lock; never destroyed, so that a
// timer destroyed during the process's exit still finds them.
struct Registry {
    rg_tessur_base::rg_HuChiSuoLei lock;
    std::map<uint64_t, rg_KorvelShiZhongLei*> timers;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

rg_KorvelShiZhongLei::rg_KorvelShiZhongLei()
{
    SeedRandom(plat::GetTickCount());
}

rg_KorvelShiZhongLei::rg_KorvelShiZhongLei(const rg_KorvelShiZhongLei& other)
    : CTesObject(other), m_Text(other.m_Text)
{
    SeedRandom(plat::GetTickCount());
}

rg_KorvelShiZhongLei& rg_KorvelShiZhongLei::operator=(const rg_KorvelShiZhongLei& other)
{
    if (this != &other) {
        Stop();
        CTesObject::operator=(other);
        m_Text = other.m_Text;
    }
    return *this;
}

rg_KorvelShiZhongLei::~rg_KorvelShiZhongLei()
{
    Stop();
}

void rg_KorvelShiZhongLei::Stop()
{
    if (m_TimerId != 0) {
        plat::KillTimer(nullptr, static_cast<uintptr_t>(m_TimerId));
        Registry& registry = TheRegistry();
        std::lock_guard guard(registry.lock);
        registry.timers.erase(m_TimerId);
        m_TimerId = 0;
    }
    m_Interval = 0;
}

void rg_KorvelShiZhongLei::SetInterval(int32_t milliseconds)
{
    if (milliseconds == m_Interval)
        return;
    Stop();
    if (milliseconds < 1)
        return;
    uintptr_t requested = RequestedTimerId();
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    // The system would restart a running timer asked for by its id in place of a new one: a
    // request that happens to hit another timer's id asks for none in particular.
    if (registry.timers.contains(requested))
        requested = 0;
    uintptr_t id = plat::SetTimer(nullptr, requested, static_cast<uint32_t>(milliseconds), TimerProc);
    if (id == 0)
        return;  // stays stopped, so that setting the interval again tries again
    m_TimerId = id;
    m_Interval = milliseconds;
    registry.timers[m_TimerId] = this;
}

void rg_KorvelShiZhongLei::TimerProc(plat::HWND, plat::UINT, uintptr_t timerId, uint32_t)
{
    rg_KorvelShiZhongLei* timer = nullptr;
    {
        Registry& registry = TheRegistry();
        std::lock_guard guard(registry.lock);
        auto it = registry.timers.find(timerId);
        if (it != registry.timers.end())
            timer = it->second;
    }
    if (timer)
        timer->EventTick.Fire(timer, 0);
}

uintptr_t rg_KorvelShiZhongLei::RequestedTimerId()
{
    return static_cast<uintptr_t>(std::rand() % 10001) + static_cast<uintptr_t>(std::time(nullptr));
}

int64_t rg_KorvelShiZhongLei::RegisteredCount()
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    return static_cast<int64_t>(registry.timers.size());
}

bool rg_KorvelShiZhongLei::Equals(const CTesObject& other) const
{
    if (!CTesObject::Equals(other))
        return false;
    const auto& typed = static_cast<const rg_KorvelShiZhongLei&>(other);
    return m_Text == typed.m_Text && m_TimerId == typed.m_TimerId && m_Interval == typed.m_Interval;
}

bool rg_KorvelShiZhongLei::Load(InStream& stream)
{
    Stop();
    uint64_t id = 0;
    int32_t interval = 0;
    stream.ReadValue(id);
    stream.ReadValue(interval);
    m_Text.Load(stream);
    return stream.IsGood();
}

bool rg_KorvelShiZhongLei::Save(OutStream& stream) const
{
    stream.WriteValue(m_TimerId);
    stream.WriteValue(m_Interval);
    m_Text.Save(stream);
    return stream.IsGood();
}

}  // namespace rg_Korvel_MingLingJi
