// The rich edit class "RichEdit50W": a plain-text edit box over QPlainTextEdit, multi-line with
// ES_MULTILINE, with its own background colour, undo, and the selection and clipboard messages.
// The same widget backs an "Edit" box with ES_MULTILINE, which takes its colours from its
// parent (WM_CTLCOLOREDIT) and reports changes with EN_CHANGE as the one-line box does.
#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/system_colors.h"
#include "platform/system/clipboard.h"
#include "platform/window/builtin_controls.h"
#include "platform/window/edit_typing.h"
#include "platform/window/input.h"
#include "platform/window/qt_text.h"
#include "platform/window/window_internal.h"

namespace plat::detail {
namespace {

class RichEditWidget : public QPlainTextEdit, public TypingWidget {
public:
    RichEditWidget(HWND handle, QWidget* parent, Qt::WindowFlags flags) : QPlainTextEdit(parent), TypingWidget(handle)
    {
        if (flags != Qt::Widget)
            setWindowFlags(flags);
        setMouseTracking(true);
        viewport()->setMouseTracking(true);
        // The owner decides what a right click shows (the program's own menu).
        setContextMenuPolicy(Qt::PreventContextMenu);
    }

    QWidget* Widget() override { return this; }
    bool BaseEvent(QEvent* event) override
    {
        if (inViewport_)
            return QPlainTextEdit::viewportEvent(event);
        // Mouse input given to the box itself (made up by the layer) is the viewport's to handle.
        if (auto* mouse = dynamic_cast<QMouseEvent*>(event)) {
            QMouseEvent mapped(mouse->type(), viewport()->mapFrom(this, mouse->position().toPoint()),
                               mouse->scenePosition(), mouse->globalPosition(), mouse->button(), mouse->buttons(),
                               mouse->modifiers());
            bool result = QPlainTextEdit::viewportEvent(&mapped);
            event->setAccepted(mapped.isAccepted());
            return result;
        }
        if (auto* wheel = dynamic_cast<QWheelEvent*>(event)) {
            QWheelEvent mapped(viewport()->mapFrom(this, wheel->position().toPoint()), wheel->globalPosition(),
                               wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                               wheel->phase(), wheel->inverted());
            bool result = QPlainTextEdit::viewportEvent(&mapped);
            event->setAccepted(mapped.isAccepted());
            return result;
        }
        return QPlainTextEdit::event(event);
    }

    void TypeKey(int qtKey, const QString& text) override
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QPlainTextEdit::event(&press);
    }

    COLORREF back = 0xFFFFFF;
    COLORREF ink = 0;

protected:
    bool event(QEvent* event) override { return HandleWidgetEvent(*this, event); }
    bool focusNextPrevChild(bool) override { return false; }

    // Mouse input lands on the viewport; it becomes the window's messages like input on the box.
    bool viewportEvent(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel: {
            const bool outer = inViewport_;
            inViewport_ = true;
            HWND own = hwnd;
            bool result = HandleWidgetEvent(*this, event);
            if (own && Find(own))
                inViewport_ = outer;
            return result;
        }
        case QEvent::Paint:
            // An edit box takes its colours from its parent as it paints.
            if (systemEdit) {
                if (Window* window = Find(hwnd))
                    PrepareMultiLineEditPaint(*window);
            }
            return QPlainTextEdit::viewportEvent(event);
        default:
            return QPlainTextEdit::viewportEvent(event);
        }
    }

public:
    bool systemEdit = false;  // backs an "Edit" box with ES_MULTILINE

private:
    bool inViewport_ = false;
};

RichEditWidget* RichEditOf(Window* window)
{
    return window ? dynamic_cast<RichEditWidget*>(window->backing) : nullptr;
}

bool IsMultiLine(const Window& window)
{
    return (window.style & ES_MULTILINE) != 0;
}

// Line breaks of any kind become Qt's; a one-line box keeps the first line only.
QString IncomingText(const Window& window, QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!IsMultiLine(window)) {
        qsizetype end = text.indexOf(QLatin1Char('\n'));
        if (end >= 0)
            text.truncate(end);
    }
    return text;
}

// The window text: paragraphs end in "\r\n" as on the system we stand in for.
QString WindowText(const RichEditWidget& edit)
{
    QString text = edit.toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

// The selected text with Qt's paragraph separators turned into line feeds.
QString SelectedText(const RichEditWidget& edit)
{
    QString text = edit.textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

int TextLength(const RichEditWidget& edit)
{
    return std::max(0, edit.document()->characterCount() - 1);
}

// Selects from `start` to `end` (character positions; -1 for the end: the whole text when start
// is 0). A start of -1 removes the selection and leaves the caret where the selection ended.
void Select(RichEditWidget& edit, int start, int end)
{
    QTextCursor cursor = edit.textCursor();
    const int length = TextLength(edit);
    if (start < 0) {
        cursor.setPosition(std::clamp(cursor.selectionEnd(), 0, length));
    } else {
        if (end < 0 || end > length)
            end = length;
        start = std::min(start, length);
        cursor.setPosition(std::min(start, end));
        cursor.setPosition(std::max(start, end), QTextCursor::KeepAnchor);
    }
    edit.setTextCursor(cursor);
}

void ApplyReadOnly(RichEditWidget& edit, bool readOnly)
{
    edit.setReadOnly(readOnly);
    // A read-only box still lets the keyboard move and select, as the rich edit box does.
    if (readOnly)
        edit.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

// Background, text and selection colours. The selection shows while the box has the focus, and
// without it too with ES_NOHIDESEL. The layer's focus decides, not Qt's, which a window that is
// not active never gets.
void ApplyColours(RichEditWidget& edit, const Window& window)
{
    QPalette palette = edit.palette();
    const QColor base = gdi::ToQColor(edit.back);
    const QColor text = gdi::ToQColor(edit.ink);
    const bool showSelection = (window.style & ES_NOHIDESEL) || GetFocus() == window.handle;
    const QColor highlight = showSelection ? gdi::ToQColor(GetSysColor(COLOR_HIGHLIGHT)) : base;
    const QColor highlightText = showSelection ? gdi::ToQColor(GetSysColor(COLOR_HIGHLIGHTTEXT)) : text;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::Window, base);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Highlight, highlight);
        palette.setColor(group, QPalette::HighlightedText, highlightText);
    }
    edit.setPalette(palette);
    edit.viewport()->setPalette(palette);
}

void ApplyRichEditStyle(RichEditWidget& edit, const Window& window)
{
    const bool multiLine = IsMultiLine(window);
    edit.setVerticalScrollBarPolicy(multiLine && (window.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                                             : Qt::ScrollBarAlwaysOff);
    edit.setHorizontalScrollBarPolicy(window.style & WS_HSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // A multi-line box wraps its lines unless it scrolls sideways.
    edit.setLineWrapMode(multiLine && !(window.style & ES_AUTOHSCROLL) ? QPlainTextEdit::WidgetWidth
                                                                       : QPlainTextEdit::NoWrap);
    ApplyReadOnly(edit, (window.style & ES_READONLY) != 0);
    edit.back = GetSysColor(COLOR_WINDOW);
    edit.ink = GetSysColor(COLOR_WINDOWTEXT);
    ApplyColours(edit, window);
    // The frame only reserves room for the window's edges, which the layer paints itself.
    const int inset = ClientInset(window);
    edit.setFrameStyle(inset > 0 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    edit.setLineWidth(inset);
}

// A rich edit box takes Enter as a new line when it has more than one, and types tabs.
void DefaultCharacter(RichEditWidget& edit, const Window& window, WPARAM character)
{
    if (character == u'\r') {
        if (IsMultiLine(window) && !edit.isReadOnly())
            edit.TypeKey(Qt::Key_Return, QStringLiteral("\r"));
        return;
    }
    if (character == u'\t' && !edit.currentEvent) {
        edit.TypeKey(Qt::Key_unknown, QStringLiteral("\t"));
        return;
    }
    DefaultEditCharacter(edit, character);
}

LRESULT ClipboardMessage(RichEditWidget& edit, const Window& window, UINT message)
{
    QTextCursor cursor = edit.textCursor();
    const bool editable = !edit.isReadOnly();
    switch (message) {
    case WM_COPY:
    case WM_CUT:
        if (cursor.hasSelection() && (message == WM_COPY || editable)) {
            SetClipboardText(ToView(SelectedText(edit)));
            if (message == WM_CUT)
                edit.textCursor().removeSelectedText();
        }
        return 0;
    case WM_PASTE:
        if (editable)
            edit.insertPlainText(IncomingText(window, ToQString(GetClipboardText())));
        return 0;
    case WM_CLEAR:
        if (editable && cursor.hasSelection())
            edit.textCursor().removeSelectedText();
        return 0;
    default:
        return 0;
    }
}

LRESULT SelectionMessage(RichEditWidget& edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    const QTextCursor cursor = edit.textCursor();
    const auto start = static_cast<int32_t>(cursor.selectionStart());
    const auto end = static_cast<int32_t>(cursor.selectionEnd());
    switch (message) {
    case EM_EXGETSEL:
        if (auto* range = reinterpret_cast<CHARRANGE*>(lParam))
            *range = CHARRANGE{start, end};
        return 0;
    case EM_EXSETSEL:
        if (const auto* range = reinterpret_cast<const CHARRANGE*>(lParam))
            Select(edit, range->cpMin, range->cpMax);
        return edit.textCursor().selectionEnd();
    case EM_GETSEL:
        if (wParam)
            *reinterpret_cast<uint32_t*>(wParam) = static_cast<uint32_t>(start);
        if (lParam)
            *reinterpret_cast<uint32_t*>(lParam) = static_cast<uint32_t>(end);
        return MAKELPARAM(start, end);
    case EM_SETSEL:
        Select(edit, static_cast<int>(static_cast<intptr_t>(wParam)), static_cast<int>(lParam));
        return 0;
    default:
        return 0;
    }
}

}  // namespace

WindowWidget* CreateRichEditWidget(Window& window, QWidget* parent, Qt::WindowFlags flags)
{
    auto* edit = new RichEditWidget(window.handle, parent, flags);
    ApplyRichEditStyle(*edit, window);
    return edit;
}

WindowWidget* CreateMultiLineEditWidget(Window& window, QWidget* parent, Qt::WindowFlags flags)
{
    auto* edit = new RichEditWidget(window.handle, parent, flags);
    edit->systemEdit = true;
    ApplyRichEditStyle(*edit, window);
    // The system's edit box writes its first line right under its top edge.
    edit->document()->setDocumentMargin(1);
    const HWND handle = window.handle;
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [handle] {
        Window* own = Find(handle);
        if (own && own->parent && !own->destroying)
            Send(own->parent, WM_COMMAND, MAKEWPARAM(static_cast<int>(own->id), EN_CHANGE),
                 reinterpret_cast<LPARAM>(handle));
    });
    return edit;
}

bool PrepareMultiLineEditPaint(Window& window)
{
    RichEditWidget* edit = RichEditOf(&window);
    if (!edit)
        return false;
    const auto [back, hollow, ink] = AskEditColours(window);
    if (edit->back != back || edit->ink != ink) {
        edit->back = back;
        edit->ink = ink;
        ApplyColours(*edit, window);
    }
    return true;
}

LRESULT RichEditProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* window = Find(handle);
    RichEditWidget* edit = RichEditOf(window);
    if (!edit)
        return DefWindowProc(handle, message, wParam, lParam);
    switch (message) {
    case WM_NCCREATE: {
        LRESULT result = DefWindowProc(handle, message, wParam, lParam);
        QSignalBlocker quiet(edit);  // the text it is made with is no change
        edit->setPlainText(IncomingText(*window, ToQString(window->text)));
        return result;
    }
    case WM_SETTEXT:
        // New text starts a new history: what came before cannot be undone into.
        edit->setPlainText(IncomingText(*window, TerminatedText(lParam)));
        return 1;
    case WM_GETTEXTLENGTH:
        return WindowText(*edit).size();
    case WM_GETTEXT:
        return CopyTextOut(WindowText(*edit), wParam, lParam);
    case EM_EXGETSEL:
    case EM_EXSETSEL:
    case EM_GETSEL:
    case EM_SETSEL:
        return SelectionMessage(*edit, message, wParam, lParam);
    case EM_REPLACESEL:
        edit->insertPlainText(IncomingText(*window, TerminatedText(lParam)));
        return 0;
    case EM_SCROLLCARET:
        edit->ensureCursorVisible();
        return 0;
    case EM_SETREADONLY:
        ApplyReadOnly(*edit, wParam != 0);
        window->style = wParam ? (window->style | ES_READONLY) : (window->style & ~ES_READONLY);
        return 1;
    case EM_CANUNDO:
        return !edit->isReadOnly() && edit->document()->isUndoAvailable() ? 1 : 0;
    case EM_UNDO:
    case WM_UNDO:
        if (edit->isReadOnly() || !edit->document()->isUndoAvailable())
            return 0;
        edit->undo();
        return 1;
    case EM_CANPASTE:
        // Only text can be pasted, and only into a box that can change.
        return !edit->isReadOnly() && !GetClipboardText().empty() ? 1 : 0;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
        return ClipboardMessage(*edit, *window, message);
    case EM_SETBKGNDCOLOR: {
        const COLORREF previous = edit->back;
        edit->back = wParam ? GetSysColor(COLOR_WINDOW) : static_cast<COLORREF>(lParam) & 0xFFFFFF;
        ApplyColours(*edit, *window);
        return previous;
    }
    case WM_SETFONT:
        ApplyFontMessage(*window, *edit, wParam);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        DefaultEditKey(*edit, message, wParam);
        return 0;
    case WM_CHAR:
        DefaultCharacter(*edit, *window, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A click in the box gives it the focus.
        if (GetFocus() != handle)
            SetFocus(handle);
        if (!Find(handle))
            return 0;
        edit->RunDefault(message);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
        edit->RunDefault(message);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ApplyColours(*edit, *window);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the viewport paints the background in the box's colour
    default:
        return DefWindowProc(handle, message, wParam, lParam);
    }
}

}  // namespace plat::detail
