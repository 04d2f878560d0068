/*
 * Drives the Qt widgets behind the platform layer's window handles as a user would, and reads back
 * what they show, for tests. Each Simulate function looks up the handle's Window record and turns
 * client coordinates into widget coordinates shifted by the client inset. It then builds a Qt
 * event and hands it to the widget with QApplication::sendEvent, so the widget has handled it
 * before the call returns. The Get and Open functions find message boxes, file dialogs and
 * tooltips among the visible top-level widgets, read their contents and can answer or close them.
 * Text typed by a keystroke follows a US keyboard layout.
 */
#include "support/test_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDropEvent>
#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>
#include <QWheelEvent>

#include "platform/gdi/gdi_internal.h"
#include "platform/window/input.h"
#include "platform/window/key_map.h"
#include "platform/window/keys.h"
#include "platform/window/qt_text.h"
#include "platform/window/window_internal.h"

namespace plat {
namespace {

using detail::Window;

// Buttons held down as far as the layer knows (so that ResetKeyStateForTesting lets them go).
Qt::MouseButtons HeldButtons()
{
    // A button counts as held when the layer's GetKeyState reports a negative state for it, the
    // same state that ResetKeyStateForTesting clears.
    Qt::MouseButtons held;
    if (GetKeyState(VK_LBUTTON) < 0)
        held |= Qt::LeftButton;
    if (GetKeyState(VK_RBUTTON) < 0)
        held |= Qt::RightButton;
    if (GetKeyState(VK_MBUTTON) < 0)
        held |= Qt::MiddleButton;
    return held;
}

// Every value other than the right or middle button, VK_LBUTTON and unknown codes alike, becomes
// the left button.
Qt::MouseButton ButtonOf(int virtualKey)
{
    switch (virtualKey) {
    case VK_RBUTTON: return Qt::RightButton;
    case VK_MBUTTON: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

// Only Shift and Control are taken from the flags; which buttons are held comes from HeldButtons
// instead.
Qt::KeyboardModifiers ModifiersOf(UINT keys)
{
    Qt::KeyboardModifiers modifiers;
    if (keys & MK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (keys & MK_CONTROL)
        modifiers |= Qt::ControlModifier;
    return modifiers;
}

// Widget and screen positions of a point of a window's client area.
bool Locate(HWND handle, int x, int y, QWidget** widget, QPoint* local, QPoint* global)
{
    // Fails for an unknown handle or a record without a widget, and callers then send nothing.
    // Client (0,0) lies `inset` pixels into the widget: with an inset of 1, client (10,5) becomes
    // widget (11,6).
    Window* window = detail::Find(handle);
    if (!window || !window->widget)
        return false;
    int inset = detail::ClientInset(*window);
    *widget = window->widget;
    *local = QPoint(x + inset, y + inset);
    *global = window->widget->mapToGlobal(*local);
    return true;
}

// Letter keys' virtual codes are their uppercase ASCII codes. Ctrl with a letter gives a control
// character ('C' - 'A' + 1 = 3), Shift keeps the uppercase letter, and no modifier lowers it ('Q'
// gives 'q'). Ctrl with any other key gives no text. Shifted digits give no text, since no symbols
// are mapped, while keypad digits give their digit whatever Shift is.
std::u16string UsKeyboardText(int virtualKey, bool shift, bool control)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        if (control)
            return std::u16string(1, static_cast<char16_t>(virtualKey - 'A' + 1));
        return std::u16string(1, static_cast<char16_t>(shift ? virtualKey : virtualKey - 'A' + 'a'));
    }
    if (control)
        return {};
    if (virtualKey >= '0' && virtualKey <= '9' && !shift)
        return std::u16string(1, static_cast<char16_t>(virtualKey));
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
        return std::u16string(1, static_cast<char16_t>('0' + virtualKey - VK_NUMPAD0));
    switch (virtualKey) {
    case VK_SPACE: return u" ";
    case VK_RETURN: return u"\r";
    case VK_BACK: return u"\b";
    case VK_TAB: return u"\t";
    case VK_ESCAPE: return u"\x1b";
    default: return {};
    }
}

}  // namespace

// Unknown handles are ignored. The held buttons describe the state after the event: a press adds
// its button and a release removes it.
void SimulateMouse(HWND handle, MouseAction action, int x, int y, int button, UINT keys)
{
    QWidget* widget = nullptr;
    QPoint local;
    QPoint global;
    if (!Locate(handle, x, y, &widget, &local, &global))
        return;
    Qt::MouseButton qtButton = ButtonOf(button);
    Qt::MouseButtons heldButtons = HeldButtons();
    QEvent::Type type = QEvent::MouseMove;
    switch (action) {
    case MouseAction::Press:
        type = QEvent::MouseButtonPress;
        heldButtons |= qtButton;
        break;
    case MouseAction::DoubleClick:
        type = QEvent::MouseButtonDblClick;
        heldButtons |= qtButton;
        break;
    case MouseAction::Release:
        type = QEvent::MouseButtonRelease;
        heldButtons &= ~qtButton;
        break;
    case MouseAction::Move:
        // A move carries no button of its own but still reports every button held, so a drag reads
        // as a move with the left button down.
        qtButton = Qt::NoButton;
        break;
    }
    QMouseEvent event(type, local, global, qtButton, heldButtons, ModifiersOf(keys));
    QApplication::sendEvent(widget, &event);
}

void SimulateClick(HWND window, int x, int y)
{
    SimulateMouse(window, MouseAction::Press, x, y, VK_LBUTTON);
    SimulateMouse(window, MouseAction::Release, x, y, VK_LBUTTON);
}

// The delta goes out as the vertical angle delta, with no pixel delta, no scroll phase and no
// inversion; the held buttons come from the layer's key state.
void SimulateWheel(HWND handle, int x, int y, int delta, UINT keys)
{
    QWidget* widget = nullptr;
    QPoint local;
    QPoint global;
    if (!Locate(handle, x, y, &widget, &local, &global))
        return;
    QWheelEvent event(local, global, QPoint(), QPoint(0, delta), HeldButtons(), ModifiersOf(keys), Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(widget, &event);
}

namespace {

Qt::KeyboardModifiers QtModifiers(bool shift, bool control, bool alt)
{
    Qt::KeyboardModifiers modifiers;
    if (shift)
        modifiers |= Qt::ShiftModifier;
    if (control)
        modifiers |= Qt::ControlModifier;
    if (alt)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

}  // namespace

// Only a press carries text; a release always has empty text.
void SimulateKey(HWND handle, int virtualKey, bool down, std::u16string_view text, bool shift, bool control, bool alt)
{
    Window* window = detail::Find(handle);
    if (!window || !window->widget)
        return;
    Qt::KeyboardModifiers modifiers = QtModifiers(shift, control, alt);
    // The keys from VK_NUMPAD0 through VK_DIVIDE also carry the keypad modifier.
    if ((virtualKey >= VK_NUMPAD0 && virtualKey <= VK_DIVIDE))
        modifiers |= Qt::KeypadModifier;
    // Qt's key events of modifier keys carry the modifiers as they were before the key (and turn
    // them into the state after it): a released Ctrl was held until then.
    if (!down && virtualKey == VK_CONTROL)
        modifiers |= Qt::ControlModifier;
    else if (!down && virtualKey == VK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    else if (!down && virtualKey == VK_MENU)
        modifiers |= Qt::AltModifier;
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, detail::QtKeyFromVirtualKey(virtualKey), modifiers,
                    down ? ToQString(text) : QString());
    QApplication::sendEvent(window->widget, &event);
}

// Types the text a US layout gives for the key and modifiers; the release carries no text.
void SimulateKeyStroke(HWND window, int virtualKey, bool shift, bool control, bool alt)
{
    SimulateKey(window, virtualKey, true, UsKeyboardText(virtualKey, shift, control), shift, control, alt);
    SimulateKey(window, virtualKey, false, u"", shift, control, alt);
}

// Unlike SimulateKeyStroke, this goes to whatever widget has focus, which may belong to no layer
// window, such as a dialog's line edit. Returns false only when nothing has focus.
bool SimulateKeyStrokeAtFocus(int virtualKey, bool shift, bool control, bool alt)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return false;
    Qt::KeyboardModifiers modifiers = QtModifiers(shift, control, alt);
    const int key = detail::QtKeyFromVirtualKey(virtualKey);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, ToQString(UsKeyboardText(virtualKey, shift, control)));
    QApplication::sendEvent(focused, &press);
    // The press can move focus or remove the widget, for example Tab or Escape in a dialog. The
    // release therefore goes to whatever holds focus afterwards, and is skipped if nothing does.
    if (QWidget* still = QApplication::focusWidget()) {
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString());
        QApplication::sendEvent(still, &release);
    }
    return true;
}

// Sends only a commit string, with no preedit text, as an input method does when it finishes a
// composition.
void SimulateInputMethodText(HWND handle, std::u16string_view text)
{
    Window* window = detail::Find(handle);
    if (!window || !window->widget)
        return;
    QInputMethodEvent event;
    event.setCommitString(ToQString(text));
    QApplication::sendEvent(window->widget, &event);
}

namespace {

// An event the widget did not accept counts as None whatever action it names. Any action other
// than copy, move or link also maps to None.
DropAction ActionOf(const QDropEvent& event)
{
    if (!event.isAccepted())
        return DropAction::None;
    switch (event.dropAction()) {
    case Qt::CopyAction: return DropAction::Copy;
    case Qt::MoveAction: return DropAction::Move;
    case Qt::LinkAction: return DropAction::Link;
    default: return DropAction::None;
    }
}

}  // namespace

// The enter event goes first. If it is refused, no drop is sent and `proposed` and `dropped` keep
// their default values. `atDrop` lets a test change the data between enter and drop: Emptied
// clears the URLs of the same data, and Replaced hands over a separate, empty QMimeData.
DropOutcome SimulateFileDropOffer(HWND handle, int x, int y, const std::vector<std::u16string>& paths,
                                  const DropOffer& offer)
{
    DropOutcome outcome;
    QWidget* widget = nullptr;
    QPoint local;
    QPoint global;
    if (!Locate(handle, x, y, &widget, &local, &global))
        return outcome;
    QMimeData data;
    QList<QUrl> urls;
    for (const std::u16string& path : paths)
        urls.append(QUrl::fromLocalFile(ToQString(path)));
    data.setUrls(urls);
    Qt::DropActions actions;
    if (offer.copy)
        actions |= Qt::CopyAction;
    if (offer.move)
        actions |= Qt::MoveAction;
    if (offer.link)
        actions |= Qt::LinkAction;
    // The platform's drag proposes a move while Shift is held.
    const Qt::KeyboardModifiers modifiers = offer.proposeMove ? Qt::ShiftModifier : Qt::NoModifier;
    QDragEnterEvent enter(local, actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(widget, &enter);
    outcome.entered = ActionOf(enter);
    if (outcome.entered == DropAction::None)
        return outcome;
    // Declared before the drop event so the data it may point at outlives the event.
    QMimeData other;
    if (offer.atDrop == DataAtDrop::Emptied)
        data.setUrls({});
    QDropEvent drop(local, actions, offer.atDrop == DataAtDrop::Replaced ? &other : &data, Qt::LeftButton, modifiers);
    // Read before the drop is sent: it is the action Qt proposed from the allowed actions and the
    // modifiers. Anything that is not a move or a link is reported as a copy.
    outcome.proposed = drop.proposedAction() == Qt::MoveAction ? DropAction::Move
                       : drop.proposedAction() == Qt::LinkAction ? DropAction::Link
                                                                 : DropAction::Copy;
    QApplication::sendEvent(widget, &drop);
    outcome.dropped = ActionOf(drop);
    return outcome;
}

bool SimulateFileDrop(HWND handle, int x, int y, const std::vector<std::u16string>& paths)
{
    // Uses the default offer and reports only whether the drop was accepted with some action.
    return SimulateFileDropOffer(handle, x, y, paths, DropOffer{}).dropped != DropAction::None;
}

// The widget may ignore the close event; the result is not checked.
void SimulateCloseButton(HWND handle)
{
    Window* window = detail::Find(handle);
    if (!window || !window->widget)
        return;
    QCloseEvent event;
    QApplication::sendEvent(window->widget, &event);
}

// Only top-level windows resize this way; child windows and unknown handles are ignored. The
// widget gets the client size plus the inset on both sides: 300x200 with an inset of 2 becomes
// 304x204.
void SimulateUserResize(HWND handle, int clientWidth, int clientHeight)
{
    Window* window = detail::Find(handle);
    if (!window || !window->widget || window->parent)
        return;
    // The widget itself, as the window system's resize reaches it: only its events tell the layer.
    const int inset = detail::ClientInset(*window);
    window->widget->resize(clientWidth + 2 * inset, clientHeight + 2 * inset);
}

bool SimulateEndSessionQuery()
{
    return detail::QueryEndSession();
}

// Sends the help event, then looks for a visible top-level QLabel named plat_tooltip. The loop
// does not stop at a match, so the last matching label in the top-level list supplies the result.
// Without one, the default ShownTooltip with visible false is returned.
ShownTooltip SimulateTooltipRequest(HWND handle, int x, int y)
{
    QWidget* widget = nullptr;
    QPoint local;
    QPoint global;
    ShownTooltip shown;
    if (!Locate(handle, x, y, &widget, &local, &global))
        return shown;
    QHelpEvent event(QEvent::ToolTip, local, global);
    QApplication::sendEvent(widget, &event);
    for (QWidget* candidate : QApplication::topLevelWidgets()) {
        if (candidate->objectName() != QLatin1String("plat_tooltip") || !candidate->isVisible())
            continue;
        if (auto* label = qobject_cast<QLabel*>(candidate)) {
            shown.visible = true;
            shown.text = ToU16(label->text());
            shown.textColor = gdi::FromQRgb(label->palette().color(QPalette::WindowText).rgb());
            shown.plainText = label->textFormat() == Qt::PlainText;
        }
    }
    return shown;
}

// Destroyed windows are collected first, so the count covers only records still waiting
// afterwards.
size_t PendingDestroyedWindowsForTesting()
{
    detail::CollectDestroyed();
    return detail::PendingDestroyedRecords();
}

void RestartMessageLoopForTesting()
{
    detail::StopMessageLoop();
    detail::StartMessageLoop();
}

// An unknown, widgetless or hidden window yields the default ShownPixels. grabWindow takes
// coordinates within the top-level window, so the widget's origin is mapped to it first.
ShownPixels GetShownPixels(HWND handle)
{
    ShownPixels shown;
    Window* window = detail::Find(handle);
    if (!window || !window->widget || !window->widget->isVisible())
        return shown;
    QWidget* widget = window->widget;
    QWidget* top = widget->window();
    const QPoint at = widget->mapTo(top, QPoint(0, 0));
    // The screen's copy of a window is its backing store: what painting has put there so far,
    // unlike QWidget::grab, which paints the widget anew.
    const QImage image = top->screen()
                             ->grabWindow(top->winId(), at.x(), at.y(), widget->width(), widget->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    shown.width = image.width();
    shown.height = image.height();
    shown.pixels.reserve(static_cast<size_t>(shown.width) * static_cast<size_t>(shown.height));
    // Pixels are stored row by row from the top, each masked to its 24 RGB bits so the alpha byte
    // never affects comparisons.
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            shown.pixels.push_back(line[x] & 0xFFFFFFu);
    }
    return shown;
}

// Only top-level windows are described; children and unknown handles give the default frame. A
// window counts as resizable when its minimum and maximum sizes differ, and as a tool window when
// its masked window type is exactly Qt::Tool.
WindowFrame GetWindowFrameForTesting(HWND handle)
{
    WindowFrame frame;
    Window* window = detail::Find(handle);
    if (!window || !window->widget || window->parent)
        return frame;
    Qt::WindowFlags flags = window->widget->windowFlags();
    frame.titleBar = !(flags & Qt::FramelessWindowHint) && (flags & Qt::WindowTitleHint);
    frame.resizable = window->widget->minimumSize() != window->widget->maximumSize();
    frame.toolWindow = (flags & Qt::WindowType_Mask) == Qt::Tool;
    frame.topmost = (flags & Qt::WindowStaysOnTopHint) != 0;
    frame.minimizeButton = (flags & Qt::WindowMinimizeButtonHint) != 0;
    frame.maximizeButton = (flags & Qt::WindowMaximizeButtonHint) != 0;
    frame.closeButton = (flags & Qt::WindowCloseButtonHint) != 0;
    return frame;
}

namespace {

// The shown top-level widget of the kind, or null.
template <typename Widget>
Widget* ShownTopLevel()
{
    // Returns the first visible widget of the kind, in the order of QApplication::topLevelWidgets.
    for (QWidget* candidate : QApplication::topLevelWidgets()) {
        if (auto* widget = qobject_cast<Widget*>(candidate); widget && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QMessageBox* OpenMessageBox() { return ShownTopLevel<QMessageBox>(); }

}  // namespace

std::u16string GetOpenMessageBoxText()
{
    QMessageBox* box = OpenMessageBox();
    return box ? ToU16(box->text()) : std::u16string();
}

// Maps the box's parent widget back to its layer handle. Null when no box is shown, the box has no
// parent, or the parent is not a layer window.
HWND GetOpenMessageBoxOwner()
{
    QMessageBox* box = OpenMessageBox();
    QWidget* parent = box ? box->parentWidget() : nullptr;
    detail::WindowWidget* backing = parent ? detail::WidgetOf(parent) : nullptr;
    return backing ? backing->hwnd : nullptr;
}

bool IsOpenMessageBoxTextPlain()
{
    QMessageBox* box = OpenMessageBox();
    return box && box->textFormat() == Qt::PlainText;
}

bool GetOpenMessageBoxPlacement(RECT* box, RECT* screenArea)
{
    QMessageBox* shown = OpenMessageBox();
    if (!shown || !shown->screen())
        return false;
    // Right and bottom are left plus width and top plus height, one past the last pixel. A left of
    // 100 and a width of 50 give 150, where QRect::right would give 149.
    auto rect = [](const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; };
    *box = rect(shown->geometry());
    *screenArea = rect(shown->screen()->availableGeometry());
    return true;
}

std::vector<std::u16string> GetOpenMessageBoxTextRows()
{
    std::vector<std::u16string> rows;
    QMessageBox* box = OpenMessageBox();
    QLabel* label = box ? box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr;
    if (!label)
        return rows;
    // Painting lays the label's document out at the label's width; the layout it keeps between
    // paints may be one measured for another width.
    label->grab();
    const QTextDocument* document = label->findChild<QTextDocument*>();
    if (!document)
        return rows;
    // One row per laid-out line of each block, cut from the block's text by the line's start and
    // length, so wrapping shows up as separate rows.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            rows.push_back(ToU16(block.text().mid(line.textStart(), line.textLength())));
        }
    }
    return rows;
}

// An answer of 0 sends Escape to the box and always returns true. Answers 1 through 7 click the
// standard button paired with them in the table. False when no box is shown, the answer is not in
// the table, or the box lacks that button.
bool AnswerOpenMessageBox(int answer)
{
    QMessageBox* box = OpenMessageBox();
    if (!box)
        return false;
    if (answer == 0) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &escape);
        return true;
    }
    static constexpr std::pair<int, QMessageBox::StandardButton> kButtons[] = {
        {1, QMessageBox::Ok},    {2, QMessageBox::Cancel}, {3, QMessageBox::Abort}, {4, QMessageBox::Retry},
        {5, QMessageBox::Ignore}, {6, QMessageBox::Yes},   {7, QMessageBox::No}};
    for (const auto& [id, standard] : kButtons) {
        if (id != answer)
            continue;
        if (QAbstractButton* button = box->button(standard)) {
            button->click();
            return true;
        }
    }
    return false;
}

// Rejects the first visible dialog of any kind, message boxes and file dialogs included, and
// reports whether there was one.
bool CloseOpenDialog()
{
    for (QWidget* candidate : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(candidate); dialog && dialog->isVisible()) {
            dialog->reject();
            return true;
        }
    }
    return false;
}

namespace {

QFileDialog* ShownFileDialogWidget() { return ShownTopLevel<QFileDialog>(); }

}  // namespace

// `names` lists only the enabled rows directly under the list view's root. `texts` holds the
// visible, non-empty labels first and then the visible, non-empty buttons. `folderKind` is left
// empty when the dialog has no icon provider.
ShownFileDialog GetOpenFileDialog()
{
    ShownFileDialog shown;
    QFileDialog* dialog = ShownFileDialogWidget();
    if (!dialog)
        return shown;
    shown.open = true;
    shown.folder = ToU16(dialog->directory().absolutePath());
    shown.caption = ToU16(dialog->windowTitle());
    if (const QAbstractFileIconProvider* provider = dialog->iconProvider())
        shown.folderKind = ToU16(provider->type(QFileInfo(dialog->directory().absolutePath())));
    if (auto* list = dialog->findChild<QListView*>(QStringLiteral("listView")); list && list->model()) {
        const QAbstractItemModel& model = *list->model();
        for (int row = 0; row < model.rowCount(list->rootIndex()); ++row) {
            const QModelIndex index = model.index(row, 0, list->rootIndex());
            if (model.flags(index) & Qt::ItemIsEnabled)
                shown.names.push_back(ToU16(model.data(index).toString()));
        }
    }
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty())
            shown.texts.push_back(ToU16(label->text()));
    }
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty())
            shown.texts.push_back(ToU16(button->text()));
    }
    return shown;
}

// A negative typeIndex leaves the name filter as it is; an index past the list selects the empty
// string QList::value returns. Return goes to the file name edit, and true only means it was sent,
// not that the dialog accepted the name.
bool TypeIntoOpenFileDialog(std::u16string_view name, int typeIndex)
{
    QFileDialog* dialog = ShownFileDialogWidget();
    if (!dialog)
        return false;
    if (typeIndex >= 0)
        dialog->selectNameFilter(dialog->nameFilters().value(typeIndex));
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit)
        return false;
    edit->setFocus(Qt::OtherFocusReason);
    edit->setText(ToQString(name));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(edit, &press);
    return true;
}

}  // namespace plat
