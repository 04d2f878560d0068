// Steps that run on the UI thread a while after they are planned, inside whatever wait is
// dispatching messages then (a web request, a delay, the input box).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "platform/window/timers.h"

namespace apptest {

class TimedSteps {
public:
    ~TimedSteps()
    {
        for (const auto& [id, step] : Steps())
            plat::KillTimer(nullptr, id);
        Steps().clear();
    }

    void After(uint32_t milliseconds, std::function<void()> step)
    {
        const uintptr_t id = plat::SetTimer(nullptr, 0, milliseconds, &Run);
        Steps()[id] = std::move(step);
    }

private:
    static std::map<uintptr_t, std::function<void()>>& Steps()
    {
        static std::map<uintptr_t, std::function<void()>> steps;
        return steps;
    }
    static void Run(plat::HWND, plat::UINT, uintptr_t id, uint32_t)
    {
        plat::KillTimer(nullptr, id);
        auto found = Steps().find(id);
        if (found == Steps().end())
            return;
        std::function<void()> step = std::move(found->second);
        Steps().erase(found);
        step();
    }
};

}  // namespace apptest
