/*
 * Both tick counts read the steady clock, which never goes backwards. The 32-bit count truncates
 * the 64-bit one, which is what makes it wrap at 2^32.
 */
#include "platform/system/clock.h"

#include <chrono>
#include <thread>

namespace plat {

uint64_t GetTickCount64()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint32_t GetTickCount()
{
    return static_cast<uint32_t>(GetTickCount64());
}

void Sleep(uint32_t milliseconds)
{
    // A zero sleep gives up the rest of the time slice instead of returning at once.
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace plat
