#include "platform/system/message_box.h"

#include <mutex>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include "platform/window/application.h"
#include "platform/window/window_internal.h"

namespace plat {
namespace {

std::mutex g_lock;
std::function<int(const MessageBoxCall&)> g_messageBoxHook;

QString ToQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

QMessageBox::Icon IconOf(uint32_t type)
{
    switch (type & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The top-level widget of the owner's window, which the box stays in front of; null for none.
QWidget* OwnerWidget(HWND owner)
{
    detail::Window* window = owner && IsUiThread() ? detail::Find(owner) : nullptr;
    return window && window->widget ? window->widget->window() : nullptr;
}

}  // namespace

int MessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, uint32_t type)
{
    std::function<int(const MessageBoxCall&)> hook;
    {
        std::lock_guard lock(g_lock);
        hook = g_messageBoxHook;
    }
    if (hook)
        return hook(MessageBoxCall{owner, std::u16string(text), std::u16string(caption), type});
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    // The box is a child of its owner's widget, so that it stays in front of it. Destroying the
    // owner while the box is open closes the box and may delete it with that widget, so it does
    // not live on this stack; a box closed that way answers "cancelled".
    QPointer<QMessageBox> box =
        new QMessageBox(IconOf(type), ToQString(caption), QString(), QMessageBox::NoButton, OwnerWidget(owner));
    // Box texts quote log lines: markup in them must show as typed, never become a link the
    // box would open.
    box->setTextFormat(Qt::PlainText);
    box->setText(ToQString(text));
    switch (type & 0xF) {
    case MB_OKCANCEL: box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNOCANCEL:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MB_YESNO: box->setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box->setStandardButtons(QMessageBox::Ok); break;
    }
    int pressed = box->exec();
    if (!box)
        return IDCANCEL;
    delete box.data();
    switch (pressed) {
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

}  // namespace plat
