// The "Edit" class: a single-line edit box over QLineEdit, driven through its window procedure.
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/system/clipboard.h"
#include "platform/window/builtin_controls.h"
#include "platform/window/key_map.h"
#include "platform/window/keys.h"
#include "platform/window/qt_text.h"
#include "platform/window/window_internal.h"

namespace plat::detail {
namespace {

class EditWidget : public QLineEdit, public WindowWidget {
public:
    EditWidget(HWND handle, QWidget* parent, Qt::WindowFlags flags) : QLineEdit(parent), WindowWidget(handle)
    {
        if (flags != Qt::Widget)
            setWindowFlags(flags);
        setFrame(false);
        setMouseTracking(true);
        connect(this, &QLineEdit::textChanged, this, [this] { NotifyParent(EN_CHANGE); });
    }

    QWidget* Widget() override { return this; }
    bool BaseEvent(QEvent* event) override { return QLineEdit::event(event); }

    void NotifyParent(int code)
    {
        Window* window = Find(hwnd);
        if (window && window->parent && !window->destroying)
            Send(window->parent, WM_COMMAND, MAKEWPARAM(static_cast<int>(window->id), code),
                 reinterpret_cast<LPARAM>(hwnd));
    }

    // Hands Qt a key event made from a message (a character that a handler replaced, or a key
    // sent without a Qt event behind it).
    void TypeKey(int qtKey, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QLineEdit::event(&press);
    }

protected:
    bool event(QEvent* event) override { return HandleWidgetEvent(*this, event); }
    bool focusNextPrevChild(bool) override { return false; }
};

EditWidget* EditOf(Window* window)
{
    return window ? dynamic_cast<EditWidget*>(window->backing) : nullptr;
}

void ApplyEditStyle(EditWidget& edit, const Window& window)
{
    Qt::Alignment alignment = Qt::AlignLeft;
    if (window.style & ES_CENTER)
        alignment = Qt::AlignHCenter;
    else if (window.style & ES_RIGHT)
        alignment = Qt::AlignRight;
    edit.setAlignment(alignment | Qt::AlignVCenter);
    edit.setEchoMode((window.style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
    edit.setReadOnly((window.style & ES_READONLY) != 0);
    if (window.style & ES_NUMBER)
        edit.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &edit));
}

LRESULT CopyText(const QString& text, WPARAM size, LPARAM buffer)
{
    if (!buffer || size == 0)
        return 0;
    qsizetype count = std::min<qsizetype>(static_cast<qsizetype>(size - 1), text.size());
    auto* out = reinterpret_cast<char16_t*>(buffer);
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), count, out);
    out[count] = u'\0';
    return count;
}

QString TerminatedText(LPARAM lParam)
{
    return lParam ? QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam)) : QString();
}

void DefaultCharacter(EditWidget& edit, WPARAM character)
{
    // The editing keys go through the editing messages, so that a subclass sees them and the
    // layer's clipboard is the one used.
    switch (character) {
    case 0x01:
        edit.selectAll();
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
    if (key && key->text().size() == 1 && key->text().at(0).unicode() == character) {
        edit.RunDefault(WM_CHAR);
        return;
    }
    QChar typed(static_cast<char16_t>(character));
    if (character == 8)
        edit.TypeKey(Qt::Key_Backspace, QString(typed));
    else if (character >= 32 && character != 127)
        edit.TypeKey(Qt::Key_unknown, QString(typed));
}

void DefaultKey(EditWidget& edit, UINT message, WPARAM virtualKey)
{
    if (edit.currentEvent && edit.currentEvent->type() == QEvent::KeyPress) {
        // Keys that type something are handled with their character.
        if (static_cast<QKeyEvent*>(edit.currentEvent)->text().isEmpty())
            edit.RunDefault(message);
        return;
    }
    if (!edit.currentEvent)
        edit.TypeKey(QtKeyFromVirtualKey(static_cast<int>(virtualKey)), QString());
}

}  // namespace

WindowWidget* CreateEditWidget(Window& window, QWidget* parent, Qt::WindowFlags flags)
{
    auto* edit = new EditWidget(window.handle, parent, flags);
    ApplyEditStyle(*edit, window);
    return edit;
}

void PrepareEditPaint(Window& window)
{
    EditWidget* edit = EditOf(&window);
    if (!edit)
        return;
    int inset = ClientInset(window);
    if (edit->contentsMargins() != QMargins(inset, inset, inset, inset))
        edit->setContentsMargins(inset, inset, inset, inset);
    HDC dc = CreateCompatibleDC(nullptr);
    UINT message = (window.style & ES_READONLY) || (window.style & WS_DISABLED) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    LRESULT answer = window.parent ? Send(window.parent, message, reinterpret_cast<WPARAM>(dc),
                                          reinterpret_cast<LPARAM>(window.handle))
                                   : 0;
    if (!answer)
        answer = DefWindowProc(window.handle, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window.handle));
    int style = BS_SOLID;
    COLORREF back = GetBkColor(dc);
    GetBrushInfo(reinterpret_cast<HBRUSH>(answer), &style, &back);
    QColor text = gdi::ToQColor(GetTextColor(dc));
    DeleteDC(dc);
    QPalette palette = edit->palette();
    QColor base = style == BS_NULL ? QColor(Qt::transparent) : gdi::ToQColor(back);
    if (palette.color(QPalette::Text) != text || palette.color(QPalette::Base) != base) {
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::Window, base);
        edit->setPalette(palette);
    }
}

LRESULT EditProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* window = Find(handle);
    EditWidget* edit = EditOf(window);
    if (!edit)
        return DefWindowProc(handle, message, wParam, lParam);
    switch (message) {
    case WM_NCCREATE: {
        LRESULT result = DefWindowProc(handle, message, wParam, lParam);
        QSignalBlocker quiet(edit);
        edit->setText(ToQString(window->text));
        return result;
    }
    case WM_SETTEXT:
        edit->setText(TerminatedText(lParam));
        return 1;
    case WM_GETTEXTLENGTH:
        return edit->text().size();
    case WM_GETTEXT:
        return CopyText(edit->text(), wParam, lParam);
    case EM_SETSEL: {
        auto start = static_cast<int>(static_cast<intptr_t>(wParam));
        auto end = static_cast<int>(lParam);
        if (start == -1) {
            edit->deselect();
            return 0;
        }
        int length = static_cast<int>(edit->text().size());
        if (end < 0 || end > length)
            end = length;
        start = std::clamp(start, 0, length);
        edit->setSelection(start, end - start);
        return 0;
    }
    case EM_GETSEL: {
        uint32_t start = static_cast<uint32_t>(edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition());
        uint32_t end = static_cast<uint32_t>(edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition());
        if (wParam)
            *reinterpret_cast<uint32_t*>(wParam) = start;
        if (lParam)
            *reinterpret_cast<uint32_t*>(lParam) = end;
        return MAKELPARAM(static_cast<int>(start), static_cast<int>(end));
    }
    case EM_REPLACESEL:
        edit->insert(TerminatedText(lParam));
        return 0;
    case EM_SCROLLCARET:
        return 1;  // the edit box keeps its caret in view by itself
    case EM_LIMITTEXT:
        edit->setMaxLength(wParam == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE)));
        return 0;
    case EM_SETREADONLY:
        edit->setReadOnly(wParam != 0);
        window->style = wParam ? (window->style | ES_READONLY) : (window->style & ~ES_READONLY);
        return 1;
    case EM_CANUNDO:
        return edit->isUndoAvailable() ? 1 : 0;
    case EM_UNDO:
    case WM_UNDO:
        edit->undo();
        return 1;
    case WM_CUT:
    case WM_COPY:
        if (edit->hasSelectedText() && edit->echoMode() == QLineEdit::Normal) {
            SetClipboardText(ToView(edit->selectedText()));
            if (message == WM_CUT && !edit->isReadOnly())
                edit->del();
        }
        return 0;
    case WM_PASTE:
        if (!edit->isReadOnly()) {
            // One line of the clipboard's text fits into a one-line box.
            QString text = ToQString(GetClipboardText());
            qsizetype lineEnd = text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
            edit->insert(lineEnd < 0 ? text : text.left(lineEnd));
        }
        return 0;
    case WM_CLEAR:
        edit->del();
        return 0;
    case WM_SETFONT:
        window->font = reinterpret_cast<HFONT>(wParam);
        if (auto font = gdi::FontOf(window->font))
            edit->setFont(font->font);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        DefaultKey(*edit, message, wParam);
        return 0;
    case WM_CHAR:
        DefaultCharacter(*edit, wParam);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        edit->RunDefault(message);
        return 0;
    case WM_MOUSEWHEEL:
        return DefWindowProc(handle, message, wParam, lParam);  // a one-line box has nothing to scroll
    case WM_SETFOCUS:
        edit->NotifyParent(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        edit->NotifyParent(EN_KILLFOCUS);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    default:
        return DefWindowProc(handle, message, wParam, lParam);
    }
}

}  // namespace plat::detail
