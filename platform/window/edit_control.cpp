// The "Edit" class: a single-line edit box over QLineEdit, driven through its window procedure.
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/system/clipboard.h"
#include "platform/window/builtin_controls.h"
#include "platform/window/edit_typing.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"
#include "platform/window/qt_text.h"
#include "platform/window/window_internal.h"

namespace plat::detail {
namespace {

// A QLineEdit whose Qt events all pass through HandleWidgetEvent to become the window's messages;
// BaseEvent hands an event to QLineEdit's own handling instead.
class EditWidget : public QLineEdit, public TypingWidget {
public:
    EditWidget(HWND handle, QWidget* parent, Qt::WindowFlags flags) : QLineEdit(parent), TypingWidget(handle)
    {
        if (flags != Qt::Widget)
            setWindowFlags(flags);
        setFrame(false);
        setMouseTracking(true);
        // Every text change, including those made by WM_SETTEXT, EM_REPLACESEL and typing,
        // notifies the parent with EN_CHANGE.
        connect(this, &QLineEdit::textChanged, this, [this] { NotifyParent(EN_CHANGE); });
    }

    QWidget* Widget() override { return this; }
    bool BaseEvent(QEvent* event) override { return QLineEdit::event(event); }

    void NotifyParent(int code)
    {
        // The window is looked up again because a handler may have destroyed it; with no parent,
        // or while destroying, nothing is sent.
        Window* window = Find(hwnd);
        if (window && window->parent && !window->destroying)
            Send(window->parent, WM_COMMAND, MAKEWPARAM(static_cast<int>(window->id), code),
                 reinterpret_cast<LPARAM>(hwnd));
    }

    void TypeKey(int qtKey, const QString& text) override
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        // Goes straight to QLineEdit::event, not through event(), so the made-up key is not turned
        // into messages a second time.
        QLineEdit::event(&press);
    }

protected:
    bool event(QEvent* event) override { return HandleWidgetEvent(*this, event); }
    bool focusNextPrevChild(bool) override { return false; }
};

EditWidget* EditOf(Window* window)
{
    // The cast gives null when the backing widget is not an EditWidget, which is how the
    // multi-line box is told apart from the single-line one.
    return window ? dynamic_cast<EditWidget*>(window->backing) : nullptr;
}

void ApplyEditStyle(EditWidget& edit, const Window& window)
{
    Qt::Alignment alignment = Qt::AlignLeft;
    // ES_CENTER is checked first, so a style with both ES_CENTER and ES_RIGHT centres the text.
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

}  // namespace

WindowWidget* CreateEditWidget(Window& window, QWidget* parent, Qt::WindowFlags flags)
{
    auto* edit = new EditWidget(window.handle, parent, flags);
    ApplyEditStyle(*edit, window);
    return edit;
}

// Asks the parent for the box's colours with a scratch memory DC: WM_CTLCOLORSTATIC for a
// read-only or disabled box, otherwise WM_CTLCOLOREDIT. The parent's answer is a brush; a zero
// answer, or no parent, falls back to DefWindowProc.
EditColours AskEditColours(Window& window)
{
    HDC dc = CreateCompatibleDC(nullptr);
    const UINT message =
        (window.style & ES_READONLY) || (window.style & WS_DISABLED) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    LRESULT answer = window.parent ? Send(window.parent, message, reinterpret_cast<WPARAM>(dc),
                                          reinterpret_cast<LPARAM>(window.handle))
                                   : 0;
    if (!answer)
        answer = DefWindowProc(window.handle, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window.handle));
    int style = BS_SOLID;
    EditColours colours;
    // The background colour starts as the DC's own, before the brush's colour is read into it.
    colours.back = GetBkColor(dc);
    GetBrushInfo(reinterpret_cast<HBRUSH>(answer), &style, &colours.back);
    colours.hollow = style == BS_NULL;
    // The text colour is read after the parent's handler has had the DC, so a colour it set is the
    // one used.
    colours.ink = GetTextColor(dc);
    DeleteDC(dc);
    return colours;
}

void PrepareEditPaint(Window& window)
{
    EditWidget* edit = EditOf(&window);
    // Only single-line boxes have an EditWidget; other Edit windows are prepared by the multi-line
    // code.
    if (!edit) {
        PrepareMultiLineEditPaint(window);
        return;
    }
    int inset = ClientInset(window);
    // Margins and palette are changed only when they differ, so a paint that finds them right
    // changes nothing on the widget.
    if (edit->contentsMargins() != QMargins(inset, inset, inset, inset))
        edit->setContentsMargins(inset, inset, inset, inset);
    const EditColours colours = AskEditColours(window);
    const QColor text = gdi::ToQColor(colours.ink);
    QPalette palette = edit->palette();
    // A hollow brush gives a transparent base, so whatever lies behind shows through.
    const QColor base = colours.hollow ? QColor(Qt::transparent) : gdi::ToQColor(colours.back);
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
    if (!edit)  // a multi-line box (or none): the rich edit box's procedure serves it
        return RichEditProcedure(handle, message, wParam, lParam);
    switch (message) {
    case WM_NCCREATE: {
        LRESULT result = DefWindowProc(handle, message, wParam, lParam);
        // Blocking signals keeps the initial text from sending EN_CHANGE during creation.
        QSignalBlocker quiet(edit);
        edit->setText(ToQString(window->text));
        return result;
    }
    case WM_SETTEXT:
        // A null lParam sets the text to empty.
        edit->setText(TerminatedText(lParam));
        return 1;
    case WM_GETTEXTLENGTH:
        return edit->text().size();
    case WM_GETTEXT:
        // For example, "hello" with wParam 4 copies "hel" and a zero and returns 3.
        return CopyTextOut(edit->text(), wParam, lParam);
    case EM_SETSEL: {
        auto start = static_cast<int>(static_cast<intptr_t>(wParam));
        auto end = static_cast<int>(lParam);
        // A start of -1 removes the selection whatever the end is.
        if (start == -1) {
            edit->deselect();
            return 0;
        }
        int length = static_cast<int>(edit->text().size());
        // An end that is negative or past the text means the end of the text. Text of 5 units with
        // 0 and -1 selects 0 to 5, which is what Ctrl+A sends. A start past the end gives a
        // negative length, which Qt selects backwards from the start.
        if (end < 0 || end > length)
            end = length;
        start = std::clamp(start, 0, length);
        edit->setSelection(start, end - start);
        return 0;
    }
    case EM_GETSEL: {
        // With no selection both ends are the cursor position. The return packs them into 16 bits
        // each, while the pointers get full 32-bit values.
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
        // Both 0 and any value above 0x7FFFFFFE give a limit of 0x7FFFFFFE.
        edit->setMaxLength(wParam == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE)));
        return 0;
    case EM_SETREADONLY:
        edit->setReadOnly(wParam != 0);
        // The style bit is kept in step, so AskEditColours picks WM_CTLCOLORSTATIC for the box
        // afterwards.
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
        // A password box never copies its text; a cut deletes the selection only when the box is
        // editable.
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
            // For example, a clipboard holding "ab\r\ncd" inserts "ab".
            edit->insert(lineEnd < 0 ? text : text.left(lineEnd));
        }
        return 0;
    case WM_CLEAR:
        edit->del();
        return 0;
    case WM_SETFONT:
        ApplyFontMessage(*window, *edit, wParam);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // Key messages go through the shared default processing, which returns them to Qt or types
        // them.
        DefaultEditKey(*edit, message, wParam);
        return 0;
    case WM_CHAR:
        DefaultEditCharacter(*edit, wParam);
        return 0;
    case WM_LBUTTONDOWN:
        // A press focuses the box, as the system's edit control does itself; Qt gives the focus
        // on a click only for input that comes from the window system.
        if (GetFocus() != handle)
            SetFocus(handle);
        // Setting the focus runs focus handlers that may destroy the window, so it is looked up
        // again before the widget is used.
        if (Find(handle))
            edit->RunDefault(message);
        return 0;
    case WM_MOUSEMOVE:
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
        // Focus messages only report to the parent; Qt has already moved its own focus.
        edit->NotifyParent(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        edit->NotifyParent(EN_KILLFOCUS);
        return 0;
    case WM_ERASEBKGND:
        // Returns 1 without erasing: the background comes from the palette that PrepareEditPaint
        // sets.
        return 1;
    default:
        return DefWindowProc(handle, message, wParam, lParam);
    }
}

}  // namespace plat::detail
