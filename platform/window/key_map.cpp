/*
 * Translates between Qt key codes and virtual-key codes, both ways. Letters, digits and F1 to F24
 * map by offset, as both code sets number them in consecutive runs. Other keys are looked up in
 * two tables, and the keypad table is consulted only for events that carry the keypad modifier.
 * Several Qt keys share one virtual key, so the reverse lookup returns the first pair found in
 * table order.
 */
#include "platform/window/key_map.h"

#include <array>

#include "platform/window/keys.h"

namespace plat::detail {
namespace {

// Lookups scan the arrays in order, so either side may repeat and the first match wins.
struct KeyPair {
    int qtKey;
    int virtualKey;
};

// Keys that are not letters or digits. Shifted symbols map to the key that types them on a US
// keyboard, as the virtual key names the key, not the character.
constexpr std::array kKeys{
    KeyPair{Qt::Key_Backspace, VK_BACK},     KeyPair{Qt::Key_Tab, VK_TAB},
    KeyPair{Qt::Key_Backtab, VK_TAB},        KeyPair{Qt::Key_Clear, VK_CLEAR},
    KeyPair{Qt::Key_Return, VK_RETURN},      KeyPair{Qt::Key_Enter, VK_RETURN},
    KeyPair{Qt::Key_Shift, VK_SHIFT},        KeyPair{Qt::Key_Control, VK_CONTROL},
    KeyPair{Qt::Key_Alt, VK_MENU},           KeyPair{Qt::Key_AltGr, VK_MENU},
    KeyPair{Qt::Key_Pause, VK_PAUSE},        KeyPair{Qt::Key_CapsLock, VK_CAPITAL},
    KeyPair{Qt::Key_Escape, VK_ESCAPE},      KeyPair{Qt::Key_Space, VK_SPACE},
    KeyPair{Qt::Key_PageUp, VK_PRIOR},       KeyPair{Qt::Key_PageDown, VK_NEXT},
    KeyPair{Qt::Key_End, VK_END},            KeyPair{Qt::Key_Home, VK_HOME},
    KeyPair{Qt::Key_Left, VK_LEFT},          KeyPair{Qt::Key_Up, VK_UP},
    KeyPair{Qt::Key_Right, VK_RIGHT},        KeyPair{Qt::Key_Down, VK_DOWN},
    KeyPair{Qt::Key_Print, VK_SNAPSHOT},     KeyPair{Qt::Key_Insert, VK_INSERT},
    KeyPair{Qt::Key_Delete, VK_DELETE},      KeyPair{Qt::Key_Help, VK_HELP},
    KeyPair{Qt::Key_Meta, VK_LWIN},          KeyPair{Qt::Key_Super_L, VK_LWIN},
    KeyPair{Qt::Key_Super_R, VK_RWIN},       KeyPair{Qt::Key_Menu, VK_APPS},
    KeyPair{Qt::Key_NumLock, VK_NUMLOCK},    KeyPair{Qt::Key_ScrollLock, VK_SCROLL},
    KeyPair{Qt::Key_Semicolon, VK_OEM_1},    KeyPair{Qt::Key_Colon, VK_OEM_1},
    KeyPair{Qt::Key_Equal, VK_OEM_PLUS},     KeyPair{Qt::Key_Plus, VK_OEM_PLUS},
    KeyPair{Qt::Key_Comma, VK_OEM_COMMA},    KeyPair{Qt::Key_Less, VK_OEM_COMMA},
    KeyPair{Qt::Key_Minus, VK_OEM_MINUS},    KeyPair{Qt::Key_Underscore, VK_OEM_MINUS},
    KeyPair{Qt::Key_Period, VK_OEM_PERIOD},  KeyPair{Qt::Key_Greater, VK_OEM_PERIOD},
    KeyPair{Qt::Key_Slash, VK_OEM_2},        KeyPair{Qt::Key_Question, VK_OEM_2},
    KeyPair{Qt::Key_QuoteLeft, VK_OEM_3},    KeyPair{Qt::Key_AsciiTilde, VK_OEM_3},
    KeyPair{Qt::Key_BracketLeft, VK_OEM_4},  KeyPair{Qt::Key_BraceLeft, VK_OEM_4},
    KeyPair{Qt::Key_Backslash, VK_OEM_5},    KeyPair{Qt::Key_Bar, VK_OEM_5},
    KeyPair{Qt::Key_BracketRight, VK_OEM_6}, KeyPair{Qt::Key_BraceRight, VK_OEM_6},
    KeyPair{Qt::Key_Apostrophe, VK_OEM_7},   KeyPair{Qt::Key_QuoteDbl, VK_OEM_7},
    KeyPair{Qt::Key_Exclam, '1'},            KeyPair{Qt::Key_At, '2'},
    KeyPair{Qt::Key_NumberSign, '3'},        KeyPair{Qt::Key_Dollar, '4'},
    KeyPair{Qt::Key_Percent, '5'},           KeyPair{Qt::Key_AsciiCircum, '6'},
    KeyPair{Qt::Key_Ampersand, '7'},         KeyPair{Qt::Key_Asterisk, '8'},
    KeyPair{Qt::Key_ParenLeft, '9'},         KeyPair{Qt::Key_ParenRight, '0'},
};

// Keys of the numeric keypad (with the keypad modifier).
constexpr std::array kKeypadKeys{
    KeyPair{Qt::Key_Asterisk, VK_MULTIPLY}, KeyPair{Qt::Key_Plus, VK_ADD},
    KeyPair{Qt::Key_Minus, VK_SUBTRACT},    KeyPair{Qt::Key_Period, VK_DECIMAL},
    KeyPair{Qt::Key_Comma, VK_DECIMAL},     KeyPair{Qt::Key_Slash, VK_DIVIDE},
    KeyPair{Qt::Key_Enter, VK_RETURN},
};

}  // namespace

int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Keypad keys missing from kKeypadKeys, such as Home with Num Lock off, fall through to the
    // general mapping below.
    if (modifiers & Qt::KeypadModifier) {
        // Keypad Key_5 gives VK_NUMPAD0 + 5, that is VK_NUMPAD5.
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return VK_NUMPAD0 + (qtKey - Qt::Key_0);
        for (const KeyPair& pair : kKeypadKeys) {
            if (pair.qtKey == qtKey)
                return pair.virtualKey;
        }
    }
    // Qt reports letters as the upper-case keys, so Key_C gives 'A' + 2 = 'C' whether or not Shift
    // is held.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    // Key_F3 gives VK_F1 + 2, that is VK_F3.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + (qtKey - Qt::Key_F1);
    for (const KeyPair& pair : kKeys) {
        if (pair.qtKey == qtKey)
            return pair.virtualKey;
    }
    // The input code's SetKey ignores a key of 0, so unmapped keys leave no state behind.
    return 0;
}

// Each virtual key gets one Qt key. The reverse of VK_TAB is Key_Tab, not Key_Backtab, and
// VK_OEM_1 gives Key_Semicolon.
int QtKeyFromVirtualKey(int virtualKey)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return Qt::Key_A + (virtualKey - 'A');
    if (virtualKey >= '0' && virtualKey <= '9')
        return Qt::Key_0 + (virtualKey - '0');
    // The keypad distinction is lost: VK_NUMPAD7 comes back as Key_7.
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
        return Qt::Key_0 + (virtualKey - VK_NUMPAD0);
    if (virtualKey >= VK_F1 && virtualKey <= VK_F24)
        return Qt::Key_F1 + (virtualKey - VK_F1);
    // This table is searched first, so VK_RETURN gives Key_Enter and VK_DECIMAL gives Key_Period.
    for (const KeyPair& pair : kKeypadKeys) {
        if (pair.virtualKey == virtualKey)
            return pair.qtKey;
    }
    for (const KeyPair& pair : kKeys) {
        if (pair.virtualKey == virtualKey)
            return pair.qtKey;
    }
    return Qt::Key_unknown;
}

}  // namespace plat::detail
