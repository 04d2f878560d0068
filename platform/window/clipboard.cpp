/*
 * Reads and writes clipboard text through Qt's clipboard, on the UI thread only, or through a
 * process-local string while the test switch is on. Switching either way empties that string, and
 * the test path works from any thread.
 */
#include "platform/window/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/window/application.h"
#include "platform/window/qt_text.h"
#include "platform/window/test_hooks.h"

namespace plat {
namespace {

bool testClipboard = false;
std::u16string testClipboardText;

}  // namespace

void UseTestClipboard(bool on)
{
    testClipboard = on;
    testClipboardText.clear();
}

bool SetClipboardText(std::u16string_view text)
{
    if (testClipboard) {
        testClipboardText.assign(text);
        return true;
    }
    // Off the UI thread the call fails rather than touch Qt's clipboard.
    if (!IsUiThread())
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(ToQString(text));
    return true;
}

std::u16string GetClipboardText()
{
    if (testClipboard)
        return testClipboardText;
    if (!IsUiThread())
        return {};
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? ToU16(clipboard->text()) : std::u16string();
}

}  // namespace plat
