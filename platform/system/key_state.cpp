#include "platform/system/key_state.h"

#include <atomic>
#include <map>
#include <mutex>

#include <QGuiApplication>

namespace plat {
namespace {

// Virtual-key codes of the mouse buttons and the modifier keys.
constexpr int kVkLButton = 0x01, kVkRButton = 0x02, kVkMButton = 0x04;
constexpr int kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12;
constexpr int kVkLShift = 0xA0, kVkRShift = 0xA1, kVkLControl = 0xA2, kVkRControl = 0xA3;
constexpr int kVkLMenu = 0xA4, kVkRMenu = 0xA5;

std::mutex g_lock;
std::map<int, bool> g_testKeys;
// Bits: 1 left, 2 right, 4 middle button held down.
std::atomic<unsigned> g_mouseButtons{0};

}  // namespace

int16_t GetAsyncKeyState(int virtualKey)
{
    constexpr int16_t kDown = static_cast<int16_t>(0x8000);
    {
        std::lock_guard lock(g_lock);
        auto it = g_testKeys.find(virtualKey);
        if (it != g_testKeys.end())
            return it->second ? kDown : 0;
    }
    switch (virtualKey) {
    case kVkLButton: return (g_mouseButtons.load() & 1) ? kDown : 0;
    case kVkRButton: return (g_mouseButtons.load() & 2) ? kDown : 0;
    case kVkMButton: return (g_mouseButtons.load() & 4) ? kDown : 0;
    default: break;
    }
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 0;
    // The offscreen platform has no keyboard: what Qt would answer there is only the modifiers
    // of the last key event it handled, which stay "held" after a Ctrl+C with nothing to let go.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return 0;
    const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    switch (virtualKey) {
    case kVkControl: case kVkLControl: case kVkRControl:
        return modifiers & Qt::ControlModifier ? kDown : 0;
    case kVkShift: case kVkLShift: case kVkRShift:
        return modifiers & Qt::ShiftModifier ? kDown : 0;
    case kVkMenu: case kVkLMenu: case kVkRMenu:
        return modifiers & Qt::AltModifier ? kDown : 0;
    default:
        return 0;
    }
}

void SetKeyStateForTesting(int virtualKey, bool down)
{
    std::lock_guard lock(g_lock);
    g_testKeys[virtualKey] = down;
}

void detail::RecordMouseButtons(bool left, bool right, bool middle)
{
    g_mouseButtons = (left ? 1u : 0u) | (right ? 2u : 0u) | (middle ? 4u : 0u);
}

void ResetKeyStateForTesting()
{
    std::lock_guard lock(g_lock);
    g_testKeys.clear();
}

}  // namespace plat
