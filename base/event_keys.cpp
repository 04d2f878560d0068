/*
 * Turns virtual keys and key states into the key codes and Control, Shift and Alt flags that
 * control events carry. Modifiers are read from the thread's key state wherever a message lacks
 * them.
 */
#include "base/event_keys.h"

#include "platform/window/input.h"
#include "platform/window/keys.h"
#include "platform/window/messages.h"

namespace {

bool IsDown(int virtualKey)
{
    // GetKeyState sets the high bit while the key is down, which makes the short negative.
    return plat::GetKeyState(virtualKey) < 0;
}

bool IsOwnModifier(int virtualKey, int generic, int left, int right)
{
    return virtualKey == generic || virtualKey == left || virtualKey == right;
}

}  // namespace

int32_t TesEventKeyCode(int virtualKey)
{
    if (virtualKey >= plat::VK_NUMPAD0 && virtualKey <= plat::VK_NUMPAD9)
        return '0' + (virtualKey - plat::VK_NUMPAD0);
    switch (virtualKey) {
    case plat::VK_SUBTRACT: return plat::VK_OEM_MINUS;
    case plat::VK_DECIMAL: return plat::VK_OEM_PERIOD;
    case plat::VK_DIVIDE: return plat::VK_OEM_2;
    default: break;
    }
    return virtualKey > 0 && virtualKey < 255 ? virtualKey : 0;
}

int32_t TesKeyModifiers(int virtualKey)
{
    int32_t flags = 0;
    if (!IsOwnModifier(virtualKey, plat::VK_CONTROL, plat::VK_LCONTROL, plat::VK_RCONTROL) && IsDown(plat::VK_CONTROL))
        flags |= kTesModControl;
    if (!IsOwnModifier(virtualKey, plat::VK_SHIFT, plat::VK_LSHIFT, plat::VK_RSHIFT) && IsDown(plat::VK_SHIFT))
        flags |= kTesModShift;
    if (!IsOwnModifier(virtualKey, plat::VK_MENU, plat::VK_LMENU, plat::VK_RMENU) && IsDown(plat::VK_MENU))
        flags |= kTesModAlt;
    return flags;
}

int32_t TesMouseModifiers(plat::WPARAM keys)
{
    int32_t flags = 0;
    if (keys & plat::MK_CONTROL)
        flags |= kTesModControl;
    if (keys & plat::MK_SHIFT)
        flags |= kTesModShift;
    // The mouse message's key bits have no Alt flag, so Alt comes from the key state.
    if (IsDown(plat::VK_MENU))
        flags |= kTesModAlt;
    return flags;
}
