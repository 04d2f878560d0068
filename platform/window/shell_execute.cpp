/*
 * Opens a file, folder or address through Qt's desktop services, or passes the request to a test
 * hook when one is set. Paths must exist and become local file URLs. Text containing "://" or
 * starting with mailto: is parsed as an address.
 */
#include "platform/window/shell_execute.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <functional>

#include "platform/window/qt_text.h"
#include "platform/window/test_hooks.h"

namespace plat {
namespace {

std::function<intptr_t(const ShellRequest&)> shellHook;

constexpr intptr_t kSuccess = 42;

}  // namespace

void SetShellExecuteHook(std::function<intptr_t(const ShellRequest&)> hook)
{
    shellHook = std::move(hook);
}

intptr_t ShellExecute(HWND owner, std::u16string_view verb, std::u16string_view file, std::u16string_view parameters,
                      std::u16string_view, int show)
{
    // The hook gets copies of every argument except the directory, and its result is returned
    // unchanged.
    if (shellHook)
        return shellHook(ShellRequest{owner, std::u16string(verb), std::u16string(file), std::u16string(parameters), show});
    // The verb is compared case-sensitively. Parameters and show are otherwise unused.
    if (!verb.empty() && verb != u"open")
        return SE_ERR_NOASSOC;
    QString target = ToQString(file).trimmed();
    if (target.isEmpty())
        return SE_ERR_FNF;
    QUrl url;
    if (target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
        url = QUrl(target, QUrl::TolerantMode);
    } else {
        if (!QFileInfo::exists(target))
            return SE_ERR_FNF;
        url = QUrl::fromLocalFile(target);
    }
    if (!url.isValid())
        return SE_ERR_NOASSOC;
    return QDesktopServices::openUrl(url) ? kSuccess : SE_ERR_NOASSOC;
}

}  // namespace plat
