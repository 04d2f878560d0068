// Window and thread timers over Qt timers on one object of the UI thread.
#include "platform/window/timers.h"

#include <QObject>
#include <QTimerEvent>

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/system/clock.h"
#include "platform/window/application.h"
#include "platform/window/input.h"
#include "platform/window/window_internal.h"

namespace plat {
namespace detail {
namespace {

constexpr uint32_t kMinimumPeriod = 10;

struct Timer {
    HWND window = nullptr;
    uintptr_t id = 0;
    TIMERPROC procedure = nullptr;
};

class TimerHost : public QObject {
public:
    std::unordered_map<int, Timer> byQtId;
    std::map<std::pair<HWND, uintptr_t>, int> byKey;
    uintptr_t nextThreadTimerId = 0x7FF0;

    void Remove(std::map<std::pair<HWND, uintptr_t>, int>::iterator entry)
    {
        killTimer(entry->second);
        byQtId.erase(entry->second);
        byKey.erase(entry);
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        auto found = byQtId.find(event->timerId());
        // While the quit mark is set nothing is dispatched, also not a timer that falls due in
        // the pass of the events that set it; a periodic timer simply ticks again later.
        if (found == byQtId.end() || IsQuitPending())
            return;
        Timer timer = found->second;
        MSG message;
        message.hwnd = timer.window;
        message.message = WM_TIMER;
        message.wParam = timer.id;
        message.lParam = reinterpret_cast<LPARAM>(timer.procedure);
        GetCursorPos(&message.pt);
        DeliverQueued(message);
    }
};

TimerHost* host = nullptr;

TimerHost& Host()
{
    if (!host)
        host = new TimerHost;
    return *host;
}

}  // namespace

TIMERPROC TimerProcedureFor(HWND window, uintptr_t id)
{
    if (!host)
        return nullptr;
    auto found = host->byKey.find({window, id});
    return found == host->byKey.end() ? nullptr : host->byQtId[found->second].procedure;
}

void KillWindowTimers(HWND window)
{
    if (!host)
        return;
    auto entry = host->byKey.lower_bound({window, 0});
    while (entry != host->byKey.end() && entry->first.first == window)
        host->Remove(entry++);
}

void StopTimers()
{
    delete host;
    host = nullptr;
}

}  // namespace detail

using namespace detail;

uintptr_t SetTimer(HWND window, uintptr_t id, uint32_t milliseconds, TIMERPROC procedure)
{
    if (!IsUiThread())
        return 0;
    TimerHost& timers = Host();
    if (window) {
        if (!Find(window) || Find(window)->destroying)
            return 0;
    } else {
        if (!procedure)
            return 0;
        // A thread timer keeps its id when it is set again; otherwise it gets a new one.
        if (id == 0 || !timers.byKey.count({nullptr, id}))
            id = ++timers.nextThreadTimerId;
    }
    if (auto existing = timers.byKey.find({window, id}); existing != timers.byKey.end())
        timers.Remove(existing);
    uint32_t period = std::clamp<uint32_t>(milliseconds, kMinimumPeriod, 0x7FFFFFFF);
    int qtId = timers.startTimer(static_cast<int>(period), Qt::PreciseTimer);
    if (qtId == 0)
        return 0;
    timers.byQtId[qtId] = Timer{window, id, procedure};
    timers.byKey[{window, id}] = qtId;
    return (window && id == 0) ? 1 : id;
}

bool KillTimer(HWND window, uintptr_t id)
{
    if (!IsUiThread() || !host)
        return false;
    auto entry = host->byKey.find({window, id});
    if (entry == host->byKey.end())
        return false;
    host->Remove(entry);
    return true;
}

}  // namespace plat
