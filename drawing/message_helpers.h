// Packing two 16-bit halves into a message word, and a timed wait that keeps windows responsive.
#pragma once

#include <cstdint>

#include "base/value_boxes.h"

namespace rg_Korvel_MingLingJi {

// The low 16 bits of `low` in the low half and those of `high` in the high half.
int32_t MakeLong(int32_t low, int32_t high);

// Waits about `milliseconds` in steps of 10 ms, or until `cancel` is true (read before each
// step). On the UI thread the pending window messages are dispatched after each step (a quit
// message stays queued); on another thread it only sleeps. Returns the milliseconds that passed,
// measured on the 32-bit tick count so that its wrap does not prolong the wait.
int64_t DelayWithMessages(int64_t milliseconds, const rg_tessur_base::rg_LuoJiXingLei& cancel);

}  // namespace rg_Korvel_MingLingJi
