/*
 * Turns the platform's asynchronous key state into 1 or 0; any nonzero second reading counts as
 * down.
 */
#include "foundation/key_state.h"

#include "platform/system/key_state.h"

namespace rg_Korvel_MingLingJi {

int32_t IsKeyDown(int virtualKey)
{
    plat::GetAsyncKeyState(virtualKey);
    return plat::GetAsyncKeyState(virtualKey) != 0 ? 1 : 0;
}

}  // namespace rg_Korvel_MingLingJi
