/*
 * Supplies the default processing that the edit controls' window procedures share for key and
 * character messages, and helpers for the text and fonts those messages carry. Editing control
 * characters are sent back to the control as messages, so they pass through its window procedure.
 * Other characters either hand the Qt key press under way back to Qt through RunDefault or, when
 * no matching press is current, are typed through TypeKey.
 */
#include "platform/window/edit_typing.h"

#include <QKeyEvent>

#include <algorithm>

#include "platform/gdi/gdi_internal.h"
#include "platform/window/key_map.h"
#include "platform/window/messages.h"

namespace plat::detail {

void DefaultEditCharacter(TypingWidget& edit, WPARAM character)
{
    switch (character) {
    case 0x01:
        Send(edit.hwnd, EM_SETSEL, 0, -1);
        return;
    case 0x03:
        Send(edit.hwnd, WM_COPY, 0, 0);
        return;
    case 0x16:
        Send(edit.hwnd, WM_PASTE, 0, 0);
        return;
    case 0x18:
        Send(edit.hwnd, WM_CUT, 0, 0);
        return;
    case 0x1A:
        Send(edit.hwnd, EM_UNDO, 0, 0);
        return;
    default:
        break;
    }
    auto* key = edit.currentEvent && edit.currentEvent->type() == QEvent::KeyPress
                    ? static_cast<QKeyEvent*>(edit.currentEvent)
                    : nullptr;
    // Only when the character is the one the current press typed does Qt's own event serve. A
    // character a handler changed, or one posted without a press, is typed instead.
    if (key && key->text().size() == 1 && key->text().at(0).unicode() == character) {
        edit.RunDefault(WM_CHAR);
        return;
    }
    QChar typed(static_cast<char16_t>(character));
    // Only backspace (8) and printable characters are typed; other control characters and 127 are
    // dropped.
    if (character == 8)
        edit.TypeKey(Qt::Key_Backspace, QString(typed));
    else if (character >= 32 && character != 127)
        edit.TypeKey(Qt::Key_unknown, QString(typed));
}

void DefaultEditKey(TypingWidget& edit, UINT message, WPARAM virtualKey)
{
    if (edit.currentEvent && edit.currentEvent->type() == QEvent::KeyPress) {
        // During a press, keys that type text wait for their WM_CHAR; a current event that is not
        // a press runs nothing.
        if (static_cast<QKeyEvent*>(edit.currentEvent)->text().isEmpty())
            edit.RunDefault(message);
        return;
    }
    if (!edit.currentEvent)
        edit.TypeKey(QtKeyFromVirtualKey(static_cast<int>(virtualKey)), QString());
}

void ApplyFontMessage(Window& window, QWidget& widget, WPARAM font)
{
    window.font = reinterpret_cast<HFONT>(font);
    // The handle is stored even when no font record is found; the widget's font changes only for a
    // known one.
    if (auto record = gdi::FontOf(window.font))
        widget.setFont(record->font);
}

QString TerminatedText(LPARAM lParam)
{
    return lParam ? QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam)) : QString();
}

LRESULT CopyTextOut(const QString& text, WPARAM size, LPARAM buffer)
{
    if (!buffer || size == 0)
        return 0;
    // For example, a 10-unit text with size 4 copies 3 units and a zero and returns 3.
    qsizetype count = std::min<qsizetype>(static_cast<qsizetype>(size - 1), text.size());
    auto* out = reinterpret_cast<char16_t*>(buffer);
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), count, out);
    out[count] = u'\0';
    return count;
}

}  // namespace plat::detail
