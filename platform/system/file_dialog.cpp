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

}  // namespace

bool GetOpenFileName(OpenFileRequest& request)
{
    std::function<bool(OpenFileRequest&)> hook;
    {
        std::lock_guard lock(g_lock);
        hook = g_openFileHook;
    }
    if (hook)
        return hook(request);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    QFileDialog dialog(nullptr, ToQString(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(NameFilters(request.filter));
    dialog.setDefaultSuffix(ToQString(request.defaultExtension));
    if (!request.fileName.empty())
        dialog.selectFile(ToQString(request.fileName));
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

}  // namespace plat
