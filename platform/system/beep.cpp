/*
 * MessageBeep calls the hook when tests have set one. Otherwise it plays the Qt beep, but only
 * while a QApplication runs.
 */
#include "platform/system/beep.h"

#include <mutex>

#include <QApplication>

namespace plat {
namespace {

std::mutex g_hookLock;
MessageBeepHook g_hook;

}  // namespace

void SetMessageBeepHook(MessageBeepHook hook)
{
    std::lock_guard lock(g_hookLock);
    g_hook = std::move(hook);
}

bool MessageBeep(uint32_t type)
{
    MessageBeepHook hook;
    {
        std::lock_guard lock(g_hookLock);
        // The hook is copied under the lock and called outside it, so a hook can call
        // SetMessageBeepHook without deadlocking.
        hook = g_hook;
    }
    if (hook) {
        hook(type);
        return true;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    QApplication::beep();
    return true;
}

}  // namespace plat
