/*
 * Answers MessageBox calls with a QMessageBox. The low four bits of the type pick the button set,
 * the next four the icon, and the default-button bits which button Enter presses. A test hook,
 * when set, answers in place of any box. Otherwise a box appears only once the application is
 * ready, and a call from another thread runs on the UI thread while the caller waits. The result
 * is the ID code of the button clicked.
 */
#include "platform/window/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <array>

#include "platform/window/application.h"
#include "platform/window/qt_text.h"
#include "platform/window/test_hooks.h"
#include "platform/window/window_internal.h"

namespace plat {
namespace {

// When non-empty, MessageBox calls it and shows nothing.
std::function<int(const MessageBoxRequest&)> messageBoxHook;

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int answer;
    const char16_t* text;
};

constexpr ButtonSpec kOk{QMessageBox::Ok, IDOK, u"确定"};
constexpr ButtonSpec kCancel{QMessageBox::Cancel, IDCANCEL, u"取消"};
constexpr ButtonSpec kYes{QMessageBox::Yes, IDYES, u"是(&Y)"};
constexpr ButtonSpec kNo{QMessageBox::No, IDNO, u"否(&N)"};
constexpr ButtonSpec kAbort{QMessageBox::Abort, IDABORT, u"中止(&A)"};
constexpr ButtonSpec kRetry{QMessageBox::Retry, IDRETRY, u"重试(&R)"};
constexpr ButtonSpec kIgnore{QMessageBox::Ignore, IDIGNORE, u"忽略(&I)"};

std::vector<ButtonSpec> ButtonsOf(UINT type)
{
    // MB_YESNO|MB_ICONQUESTION is 0x24; 0x24 & 0x0F = 0x04 gives Yes and No. An unknown value such
    // as 0x06 falls back to OK alone.
    switch (type & 0x0F) {
    case MB_OKCANCEL: return {kOk, kCancel};
    case MB_ABORTRETRYIGNORE: return {kAbort, kRetry, kIgnore};
    case MB_YESNOCANCEL: return {kYes, kNo, kCancel};
    case MB_YESNO: return {kYes, kNo};
    case MB_RETRYCANCEL: return {kRetry, kCancel};
    default: return {kOk};
    }
}

QMessageBox::Icon IconOf(UINT type)
{
    // For the same 0x24, 0x24 & 0xF0 = 0x20 gives the question icon.
    switch (type & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int ShowBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type)
{
    QWidget* parent = nullptr;
    if (detail::Window* window = detail::Find(GetAncestor(owner, GA_ROOT)))
        parent = window->widget;
    QMessageBox box(IconOf(type), ToQString(caption), ToQString(text), QMessageBox::NoButton, parent);
    std::vector<ButtonSpec> buttons = ButtonsOf(type);
    std::vector<std::pair<QAbstractButton*, int>> answers;
    for (const ButtonSpec& spec : buttons) {
        QPushButton* button = box.addButton(spec.button);
        button->setText(QString::fromUtf16(spec.text));
        button->setProperty("plat_answer", spec.answer);
        answers.emplace_back(button, spec.answer);
    }
    // MB_DEFBUTTON3 is tested first, so a type with both bits set picks index 2. An index past the
    // buttons, as with MB_DEFBUTTON3 on MB_OKCANCEL, leaves Qt's own default.
    size_t defaultIndex = (type & MB_DEFBUTTON3) ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0;
    if (defaultIndex < answers.size())
        box.setDefaultButton(static_cast<QPushButton*>(answers[defaultIndex].first));
    // Escape means Cancel where there is one, and OK in a box with only OK.
    for (auto& [button, answer] : answers) {
        if (answer == IDCANCEL || (buttons.size() == 1 && answer == IDOK))
            box.setEscapeButton(button);
    }
    if (type & MB_TOPMOST)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // With an owner, the box blocks only the owner's top-level window.
    if (parent)
        box.setWindowModality(Qt::WindowModal);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (auto& [button, answer] : answers) {
        if (button == clicked)
            return answer;
    }
    // When no listed button was clicked, the box counts as escaped.
    return buttons.size() == 1 ? IDOK : IDCANCEL;
}

}  // namespace

void SetMessageBoxHook(std::function<int(const MessageBoxRequest&)> hook)
{
    messageBoxHook = std::move(hook);
}

int MessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type)
{
    if (messageBoxHook)
        return messageBoxHook(MessageBoxRequest{owner, std::u16string(text), std::u16string(caption), type});
    // Returns 0, which is no ID value, when the application is not ready.
    if (!IsApplicationReady())
        return 0;
    if (IsUiThread())
        return ShowBox(owner, text, caption, type);
    int answer = 0;
    // If the queue has stopped, the call returns without running the box, and the answer stays 0.
    detail::RunOnUiThreadAndWait([&] { answer = ShowBox(owner, text, caption, type); });
    return answer;
}

}  // namespace plat
