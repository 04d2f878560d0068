// What the layer's edit controls share (private to the layer; uses Qt): the default processing
// of typed keys and characters, and the texts that their messages carry.
#pragma once

#include <QString>

#include "platform/window/window_internal.h"

namespace plat::detail {

// The widget of an edit control, which can be handed key events made up from messages.
class TypingWidget : public WindowWidget {
public:
    using WindowWidget::WindowWidget;
    // Hands Qt a key event made from a message (a character that a handler replaced, or a key
    // sent without a Qt event behind it).
    virtual void TypeKey(int qtKey, const QString& text) = 0;
};

// WM_CHAR's default processing: the editing characters go through the editing messages (Ctrl+A
// EM_SETSEL 0 to -1, Ctrl+C WM_COPY, Ctrl+V WM_PASTE, Ctrl+X WM_CUT, Ctrl+Z EM_UNDO), so that a
// subclass sees them and the layer's clipboard is the one used; the character of the key being
// handled goes to Qt; a character made up by a message is typed (backspace and printable ones).
void DefaultEditCharacter(TypingWidget& edit, WPARAM character);
// WM_KEYDOWN / WM_KEYUP's default processing: keys that type nothing go to Qt (keys that type
// something are handled with their character); a key sent without a Qt event is typed.
void DefaultEditKey(TypingWidget& edit, UINT message, WPARAM virtualKey);

// WM_SETFONT: the window keeps the font and the widget writes in it.
void ApplyFontMessage(Window& window, QWidget& widget, WPARAM font);

// The zero-terminated text an lParam points at (empty for null).
QString TerminatedText(LPARAM lParam);
// WM_GETTEXT: copies at most size - 1 units and a terminating zero; returns the units copied.
LRESULT CopyTextOut(const QString& text, WPARAM size, LPARAM buffer);

}  // namespace plat::detail
