/*
 * Provides a 16-bit pair packer and a wait loop that keeps pumping window messages.
 */
#include "drawing/message_helpers.h"

#include "base/message_pump.h"
#include "platform/system/clock.h"

namespace rg_Korvel_MingLingJi {

int32_t MakeLong(int32_t low, int32_t high)
{
    // Only the low 16 bits of each argument survive; MakeLong(0x12345, -1) gives 0xFFFF2345, which
    // is a negative int32.
    const uint32_t packed = (static_cast<uint32_t>(low) & 0xFFFF) | (static_cast<uint32_t>(high) & 0xFFFF) << 16;
    return static_cast<int32_t>(packed);
}

int64_t DelayWithMessages(int64_t milliseconds, const rg_tessur_base::rg_LuoJiXingLei& cancel)
{
    const uint32_t start = plat::GetTickCount();
    // Unsigned subtraction is exact across the wrap: a start of 0xFFFFFFF0 and a tick of 0x10 give
    // 32. A zero or negative wait returns at once without sleeping.
    int64_t elapsed = static_cast<uint32_t>(plat::GetTickCount() - start);
    while (elapsed < milliseconds && !cancel.Value) {
        plat::Sleep(10);
        // Does nothing on a thread without the UI message loop.
        ProcessPendingMessages();
        elapsed = static_cast<uint32_t>(plat::GetTickCount() - start);
    }
    return elapsed;
}

}  // namespace rg_Korvel_MingLingJi
