/*
 * Text goes to the Qt clipboard when a GUI application exists, and otherwise to a mutex-guarded
 * string that belongs to this process. The helpers reinterpret UTF-16 units between char16_t and
 * QChar without re-encoding.
 */
#include "platform/system/clipboard.h"

#include <mutex>

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace plat {
namespace {

std::mutex g_lock;
std::u16string g_processClipboard;

QString ToQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::u16string ToU16(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

bool HasGui()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

bool SetClipboardText(std::u16string_view text)
{
    // The choice is made on every call, so text stored before a GUI application exists is not seen
    // once one does.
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

}  // namespace plat
