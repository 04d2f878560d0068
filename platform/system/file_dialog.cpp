#include "platform/system/file_dialog.h"

#include <mutex>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "platform/system/file_name_choice.h"
#include "platform/window/qt_text.h"

namespace plat {
namespace {

std::mutex g_lock;
std::function<bool(OpenFileRequest&)> g_openFileHook;
std::function<bool(OpenFileRequest&)> g_saveFileHook;
std::u16string g_lastFolder;  // the folder of the last file chosen in this run

// One file type of a dialog filter: its description and its patterns as the filter has them.
struct TypeFilter {
    QString nameFilter;        // Qt's form: "描述(*.log;*.txt) (*.log *.txt)"
    std::u16string patterns;   // "*.log;*.txt"
};

// "描述(*.log;*.txt)|*.log;*.txt|..." as file types. "*.*" means every file, which is "*" to Qt.
std::vector<TypeFilter> TypeFilters(std::u16string_view filter)
{
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    std::vector<TypeFilter> types;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        types.push_back({parts[i].trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'),
                         ToU16(parts[i + 1])});
    }
    return types;
}

bool IsFile(const std::u16string& path)
{
    return QFileInfo(ToQString(path)).isFile();
}

std::u16string FolderOf(const std::u16string& path)
{
    return ToU16(QFileInfo(ToQString(path)).absolutePath());
}

// The folder a dialog starts in: the request's, else the last one used, else the home folder.
std::u16string StartFolder(const OpenFileRequest& request)
{
    if (!request.initialFolder.empty())
        return request.initialFolder;
    std::lock_guard lock(g_lock);
    if (!g_lastFolder.empty() && QFileInfo(ToQString(g_lastFolder)).isDir())
        return g_lastFolder;
    return ToU16(QDir::homePath());
}

// The kinds of files in the dialog's list in Chinese: Qt's Chinese translations lack them and
// would show "Folder" and "log File".
class ChineseFileTypes final : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return QStringLiteral("驱动器");
        if (info.isDir())
            return QStringLiteral("文件夹");
        if (info.isFile())
            return info.suffix().isEmpty() ? QStringLiteral("文件") : info.suffix() + QStringLiteral(" 文件");
        return QStringLiteral("未知");
    }
};

// Qt's own file dialog (the same on every desktop), which turns the typed name into the chosen
// file as the program expects: the open dialog takes an existing file as typed and adds the
// default extension only to find a file; the save dialog adds the chosen type's extension.
class FileChoiceDialog final : public QFileDialog {
public:
    FileChoiceDialog(const OpenFileRequest& request, AcceptMode mode)
        : QFileDialog(nullptr, ToQString(request.title)), m_types(TypeFilters(request.filter)),
          m_defaultExtension(request.defaultExtension)
    {
        setOption(QFileDialog::DontUseNativeDialog);
        // The dialogs' model keeps the provider beyond any one dialog: it lives for the run.
        static ChineseFileTypes fileTypes;
        setIconProvider(&fileTypes);
        setAcceptMode(mode);
        // Any name may be typed: accept() finds the file, with the default extension if need be,
        // where Qt's mode for existing files would refuse a name before the extension is added.
        setFileMode(AnyFile);
        QStringList filters;
        for (const TypeFilter& type : m_types)
            filters << type.nameFilter;
        setNameFilters(filters);
        setDirectory(ToQString(request.initialFolder));
        if (!request.fileName.empty())
            selectFile(ToQString(request.fileName));
    }

    const std::u16string& Chosen() const { return m_chosen; }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (files.size() != 1 || QFileInfo(files.front()).isDir()) {
            QFileDialog::accept();  // a folder opens; nothing typed stays
            return;
        }
        const std::u16string typed = ToU16(files.front());
        if (acceptMode() == AcceptOpen) {
            const std::u16string chosen = OpenDialogChoice(typed, m_defaultExtension, &IsFile);
            if (IsFile(chosen))
                Finish(chosen);
            else
                SayNotFound(QFileInfo(files.front()).fileName());
            return;
        }
        const std::u16string chosen = SaveDialogChoice(typed, ChosenTypeExtension(), m_defaultExtension);
        const QFileInfo info(ToQString(chosen));
        if (info.isDir()) {
            setDirectory(info.absoluteFilePath());
            return;
        }
        if (info.exists() && !ConfirmReplace(info))
            return;
        Finish(chosen);
    }

private:
    std::u16string ChosenTypeExtension() const
    {
        const QString chosen = selectedNameFilter();
        for (const TypeFilter& type : m_types) {
            if (type.nameFilter == chosen)
                return PatternExtension(type.patterns);
        }
        return {};
    }

    void SayNotFound(const QString& name)
    {
        const QString message =
            QFileDialog::tr("%1\nFile not found.\nPlease verify the correct file name was given.").arg(name);
        QMessageBox::warning(this, windowTitle(), message);
    }

    bool ConfirmReplace(const QFileInfo& info)
    {
        const QString question =
            QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName());
        return QMessageBox::warning(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::No) == QMessageBox::Yes;
    }

    void Finish(const std::u16string& chosen)
    {
        m_chosen = chosen;
        QDialog::accept();
    }

    std::vector<TypeFilter> m_types;
    std::u16string m_defaultExtension;
    std::u16string m_chosen;
};

// Runs the hook when one is set, else the dialog in the given mode. A chosen file's folder is
// where the next dialog starts.
bool RunFileDialog(OpenFileRequest& request, const std::function<bool(OpenFileRequest&)>& hookSlot,
                   QFileDialog::AcceptMode mode)
{
    std::function<bool(OpenFileRequest&)> hook;
    {
        std::lock_guard lock(g_lock);
        hook = hookSlot;
    }
    request.initialFolder = StartFolder(request);
    bool chosen = false;
    if (hook) {
        chosen = hook(request);
    } else if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        FileChoiceDialog dialog(request, mode);
        if (dialog.exec() == QDialog::Accepted && !dialog.Chosen().empty()) {
            request.fileName = dialog.Chosen();
            chosen = true;
        }
    }
    if (chosen && !request.fileName.empty()) {
        std::lock_guard lock(g_lock);
        g_lastFolder = FolderOf(request.fileName);
    }
    return chosen;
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

void ForgetFileDialogFolderForTesting()
{
    std::lock_guard lock(g_lock);
    g_lastFolder.clear();
}

}  // namespace plat
