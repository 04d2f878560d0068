// The key codes and modifier flags that the controls' key, mouse and wheel events carry.
#pragma once

#include <cstdint>

#include "platform/window/types.h"

inline constexpr int32_t kTesModControl = 0x2000;
inline constexpr int32_t kTesModAlt = 0x4000;
inline constexpr int32_t kTesModShift = 0x8000;

// The key code of a key event: the virtual key, except that the keypad digits give the codes of
// the digit keys ('0' to '9'), keypad minus 189, keypad point 190 and keypad slash 191 (the codes
// of the main keyboard's minus, point and slash keys). Codes outside 1-254 give 0.
int32_t TesEventKeyCode(int virtualKey);

// The modifier flags of a key event, from the key state as the input last showed it; Ctrl,
// Shift and Alt do not count for their own key.
int32_t TesKeyModifiers(int virtualKey);

// The modifier flags of a mouse or wheel event: Ctrl and Shift from the message's MK_ bits,
// Alt from the key state.
int32_t TesMouseModifiers(plat::WPARAM keys);
