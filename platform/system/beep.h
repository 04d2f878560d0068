// The system's short alert sound, with a hook through which tests hear it.
#pragma once

#include <cstdint>
#include <functional>

namespace plat {

inline constexpr uint32_t MB_OK = 0;

// Plays the alert sound of the given kind (0: the default beep) and returns true. Without a GUI
// application nothing sounds and the result is false.
bool MessageBeep(uint32_t type);

// While a hook is set, MessageBeep calls it instead of sounding. Tests only.
using MessageBeepHook = std::function<void(uint32_t type)>;
void SetMessageBeepHook(MessageBeepHook hook);

}  // namespace plat
