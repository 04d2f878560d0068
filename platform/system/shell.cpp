/*
 * Sends ShellExecute either to a test hook or to the desktop opener. Unknown verbs fail, text
 * containing "://" is treated as a URL, and anything else must exist on disk before it is opened
 * as a local file. The hook is shared between threads under a mutex. QDesktopServices is used only
 * when a GUI application object exists; otherwise xdg-open is started detached.
 */
#include "platform/system/shell.h"

#include <mutex>

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QString>
#include <QUrl>

#include "platform/system/file_find.h"

namespace plat {
namespace {

std::mutex g_hookLock;
ShellExecuteHook g_hook;

QString ToQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// The desktop's opener. QDesktopServices needs the GUI application; without one (a tool run
// without windows) xdg-open is started directly, which is what it does underneath.
bool OpenWithDesktop(const QUrl& url)
{
    if (!url.isValid())
        return false;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QDesktopServices::openUrl(url);
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

}  // namespace

void SetShellExecuteHook(ShellExecuteHook hook)
{
    std::lock_guard lock(g_hookLock);
    g_hook = std::move(hook);
}

intptr_t ShellExecute(std::u16string_view verb, std::u16string_view file,
                      std::u16string_view parameters, std::u16string_view directory, int show)
{
    // The hook is copied under the lock and called outside it, so a hook may call
    // SetShellExecuteHook itself without deadlocking on the mutex.
    ShellExecuteHook hook;
    {
        std::lock_guard lock(g_hookLock);
        hook = g_hook;
    }
    if (hook) {
        return hook(ShellExecuteCall{std::u16string(verb), std::u16string(file),
                                     std::u16string(parameters), std::u16string(directory), show});
    }
    if (!(verb.empty() || verb == u"open" || verb == u"Open"))
        return SE_ERR_NOASSOC;
    if (file.find(u"://") != std::u16string_view::npos) {
        const QUrl url(ToQString(file), QUrl::TolerantMode);
        // 42 is a fixed value above 32 that means the handler was started; the handler's own
        // outcome is never reported.
        return OpenWithDesktop(url) ? 42 : SE_ERR_NOASSOC;
    }
    if (GetFileAttributes(file) == INVALID_FILE_ATTRIBUTES)
        return SE_ERR_FNF;
    return OpenWithDesktop(QUrl::fromLocalFile(ToQString(file))) ? 42 : SE_ERR_NOASSOC;
}

}  // namespace plat
