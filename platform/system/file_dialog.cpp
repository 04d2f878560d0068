#include "platform/system/file_dialog.h"

#include <mutex>

#include <QApplication>
#include <QFileDialog>
#include <QString>
#include <QStringList>

namespace plat {
namespace {

std::mutex g_lock;
std::function<bool(OpenFileRequest&)> g_openFileHook;
std::function<bool(OpenFileRequest&)> g_saveFileHook;

QString ToQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::u16string ToU16(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

// "描述(*.log;*.txt)|*.log;*.txt|..." as Qt's name filters "描述(*.log;*.txt) (*.log *.txt)".
// "*.*" means every file, which is "*" to Qt.
QStringList NameFilters(std::u16string_view filter)
{
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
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

// Runs the hook when one is set, else the dialog in the given mode.
bool RunFileDialog(OpenFileRequest& request, const std::function<bool(OpenFileRequest&)>& hookSlot,
                   QFileDialog::AcceptMode mode)
{
    std::function<bool(OpenFileRequest&)> hook;
    {
        std::lock_guard lock(g_lock);
        hook = hookSlot;
    }
    if (hook)
        return hook(request);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    QFileDialog dialog(nullptr, ToQString(request.title));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(NameFilters(request.filter));
    dialog.setDefaultSuffix(ToQString(request.defaultExtension));
    if (!request.fileName.empty())
        dialog.selectFile(ToQString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    request.fileName = ToU16(dialog.selectedFiles().front());
    return true;
}

}  // namespace

bool GetOpenFileName(OpenFileRequest& request)
{
    return RunFileDialog(request, g_openFileHook, QFileDialog::AcceptOpen);
}

bool GetSaveFileName(OpenFileRequest& request)
{
    return RunFileDialog(request, g_saveFileHook, QFileDialog::AcceptSave);
}

void SetOpenFileNameHook(std::function<bool(OpenFileRequest&)> hook)
{
    std::lock_guard lock(g_lock);
    g_openFileHook = std::move(hook);
}

void SetSaveFileNameHook(std::function<bool(OpenFileRequest&)> hook)
{
    std::lock_guard lock(g_lock);
    g_saveFileHook = std::move(hook);
}

}  // namespace plat
