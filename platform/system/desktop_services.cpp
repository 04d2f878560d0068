/*
 * Provides message boxes, clipboard text, the open-file dialog and modifier-key state on top of
 * Qt. Each service first looks for a test hook or test key under one shared mutex. Otherwise it
 * uses Qt, and gives a neutral answer when the right kind of application does not exist. Hooks are
 * copied under the lock and called after it is released, so a hook may call the setters without
 * deadlocking. Without a GUI application, clipboard text is kept in process memory.
 */
#include "platform/system/desktop_services.h"

#include <map>
#include <mutex>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>


namespace plat {
namespace {

// Virtual-key codes of the modifier keys.
constexpr int kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12;
constexpr int kVkLShift = 0xA0, kVkRShift = 0xA1, kVkLControl = 0xA2, kVkRControl = 0xA3;
constexpr int kVkLMenu = 0xA4, kVkRMenu = 0xA5;

// QChar and char16_t are both single UTF-16 code units, so the cast reinterprets the data without
// converting it, and sizes count units.
QString ToQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::u16string ToU16(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

std::mutex g_lock;
std::function<int(const MessageBoxCall&)> g_messageBoxHook;
std::function<bool(OpenFileRequest&)> g_openFileHook;
std::u16string g_processClipboard;
std::map<int, bool> g_testKeys;

// A QGuiApplication alone is enough for the clipboard and modifiers, but message boxes and file
// dialogs need a QApplication.
bool HasWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

bool HasGui()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Copying under the lock lets the caller invoke the hook unlocked while another thread replaces
// it.
template <class Hook>
Hook CopyHook(const Hook& hook)
{
    std::lock_guard lock(g_lock);
    return hook;
}

QMessageBox::Icon IconOf(uint32_t type)
{
    // The icon sits in bits 4–7 and the buttons in bits 0–3. For example, MB_YESNO |
    // MB_ICONWARNING = 0x34 gives Warning from 0x30 and Yes/No from 0x4.
    switch (type & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// "描述(*.log;*.txt)|*.log;*.txt|..." as Qt's name filters "描述(*.log;*.txt) (*.log *.txt)".
// "*.*" means every file, which is "*" to Qt.
QStringList NameFilters(std::u16string_view filter)
{
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs, and an unpaired last part is dropped.
    // "日志文件(*.log)|*.log|全部文件(*.*)|*.*" gives "日志文件(*.log) (*.log)" and "全部文件(*.*) (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        filters << parts[i].trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

}  // namespace

int MessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, uint32_t type)
{
    if (auto hook = CopyHook(g_messageBoxHook))
        return hook(MessageBoxCall{owner, std::u16string(text), std::u16string(caption), type});
    // 0 matches none of IDOK, IDCANCEL, IDYES or IDNO, so callers can tell that no box was shown.
    if (!HasWidgets())
        return 0;
    // FIXME: the owner's native window should parent the box once handles map to widgets here.
    QMessageBox box(IconOf(type), ToQString(caption), ToQString(text));
    switch (type & 0xF) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    // Any result other than Ok, Yes or No, including Cancel, maps to IDCANCEL.
    switch (box.exec()) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDCANCEL;
    }
}

void SetMessageBoxHook(std::function<int(const MessageBoxCall&)> hook)
{
    std::lock_guard lock(g_lock);
    g_messageBoxHook = std::move(hook);
}

bool SetClipboardText(std::u16string_view text)
{
    // With a GUI, the Qt clipboard is used and success is assumed; the process copy stays
    // untouched.
    if (HasGui()) {
        QGuiApplication::clipboard()->setText(ToQString(text));
        return true;
    }
    std::lock_guard lock(g_lock);
    g_processClipboard.assign(text);
    return true;
}

std::u16string GetClipboardText()
{
    if (HasGui())
        return ToU16(QGuiApplication::clipboard()->text());
    std::lock_guard lock(g_lock);
    return g_processClipboard;
}

bool GetOpenFileName(OpenFileRequest& request)
{
    if (auto hook = CopyHook(g_openFileHook))
        return hook(request);
    if (!HasWidgets())
        return false;
    QFileDialog dialog(nullptr, ToQString(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(NameFilters(request.filter));
    dialog.setDefaultSuffix(ToQString(request.defaultExtension));
    if (!request.fileName.empty())
        dialog.selectFile(ToQString(request.fileName));
    // Accepting with no selected file counts the same as cancelling, and fileName keeps its input
    // value.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    request.fileName = ToU16(dialog.selectedFiles().front());
    return true;
}

void SetOpenFileNameHook(std::function<bool(OpenFileRequest&)> hook)
{
    std::lock_guard lock(g_lock);
    g_openFileHook = std::move(hook);
}

int16_t GetAsyncKeyState(int virtualKey)
{
    // As int16_t, 0x8000 is negative, so a down key reads below zero.
    constexpr int16_t kDown = static_cast<int16_t>(0x8000);
    {
        std::lock_guard lock(g_lock);
        // A test entry overrides the desktop both ways: a key set to false reads as up even while
        // it is physically held.
        auto it = g_testKeys.find(virtualKey);
        if (it != g_testKeys.end())
            return it->second ? kDown : 0;
    }
    if (!HasGui())
        return 0;
    const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    // Left, right and generic codes map to the same Qt modifier, so the two sides cannot be told
    // apart.
    switch (virtualKey) {
    case kVkControl: case kVkLControl: case kVkRControl:
        return modifiers & Qt::ControlModifier ? kDown : 0;
    case kVkShift: case kVkLShift: case kVkRShift:
        return modifiers & Qt::ShiftModifier ? kDown : 0;
    case kVkMenu: case kVkLMenu: case kVkRMenu:
        return modifiers & Qt::AltModifier ? kDown : 0;
    // Keys other than Ctrl, Shift and Alt read as up unless a test has set them.
    default:
        return 0;
    }
}

void SetAsyncKeyStateForTesting(int virtualKey, bool down)
{
    std::lock_guard lock(g_lock);
    g_testKeys[virtualKey] = down;
}

void ResetAsyncKeyStateForTesting()
{
    std::lock_guard lock(g_lock);
    g_testKeys.clear();
}

}  // namespace plat
