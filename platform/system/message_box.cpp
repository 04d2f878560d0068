#include "platform/system/message_box.h"

#include <algorithm>
#include <mutex>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QString>

#include "platform/system/message_box_fit.h"
#include "platform/window/application.h"
#include "platform/window/window_internal.h"

namespace plat {
namespace {

std::mutex g_lock;
std::function<int(const MessageBoxCall&)> g_messageBoxHook;
int g_textLayouts = 0;  // of the box shown last; UI thread only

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

// Where the desktop's frame of the box will be, as far as it is known before the box shows: the
// owner window's frame, and a title bar of two text lines at least, since a platform may report a
// frame thinner than any title bar.
QMargins ExpectedFrameMargins(const QWidget& box)
{
    const int edge = box.fontMetrics().height() / 2;
    QMargins margins(edge, box.fontMetrics().height() * 2, edge, edge);
    if (const QWidget* parent = box.parentWidget()) {
        const QWidget* top = parent->window();
        const QRect frame = top->frameGeometry();
        const QRect client = top->geometry();
        margins = QMargins(std::max(margins.left(), client.left() - frame.left()),
                           std::max(margins.top(), client.top() - frame.top()),
                           std::max(margins.right(), frame.right() - client.right()),
                           std::max(margins.bottom(), frame.bottom() - client.bottom()));
    }
    return margins;
}

// The advance of the narrowest of the characters that are narrow in common faces: no row of the
// box holds more characters than its width over this.
int NarrowestAdvance(const QFontMetrics& metrics)
{
    int narrowest = metrics.averageCharWidth();
    for (const QChar c : QStringLiteral(" !'.,:;|ijl"))
        narrowest = std::min(narrowest, metrics.horizontalAdvance(c));
    return std::max(narrowest, 1);
}

// A message box that fits its screen: a text too long to show is shortened with a mark (the
// caller keeps the whole text, for the clipboard or a file), and the box stays inside the
// screen's free area with its title bar reachable. Without this a text of a few hundred
// thousand characters makes the box taller than any screen, and it opens above the top edge.
// Only what the screen cannot show is cut: a text that fits shows whole.
class ScreenFittedBox final : public QMessageBox {
public:
    ScreenFittedBox(Icon icon, const QString& caption, std::u16string_view text, QWidget* owner)
        : QMessageBox(icon, caption, QString(), NoButton, owner), m_text(text)
    {
        // Box texts quote log lines: markup in them must show as typed, never become a link
        // the box would open.
        setTextFormat(Qt::PlainText);
        // The text is set as the box shows, on the screen it shows on: a box lays out all the
        // text it has, and a screenful of it costs.
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (!event->spontaneous())
            FitScreen();
    }

private:
    // A small screenful, for a box that has no screen to measure.
    static constexpr BoxTextLimits kWithoutScreen{300, 30};

    // The most of the text that the free area of `screen` could show in the box's font: no more
    // characters than its rows hold of the narrowest ones, and no more rows than it has, a line
    // taking as many rows of the screen's width as its own width needs.
    BoxTextLimits LimitsFor(const QScreen& screen) const
    {
        const QRect area = screen.availableGeometry();
        const QFontMetrics metrics = fontMetrics();
        const BoxTextLimits screenful =
            ScreenfulBoxTextLimits(area.width(), area.height(), metrics.lineSpacing(), NarrowestAdvance(metrics));
        return BoxTextLimitsForScreen(m_text, screenful, [&](std::u16string_view line) {
            const auto width = static_cast<size_t>(metrics.horizontalAdvance(ToQString(line)));
            const auto rowWidth = static_cast<size_t>(std::max(area.width(), 1));
            return (width + rowWidth - 1) / rowWidth;
        });
    }

    void ShowWithin(BoxTextLimits limits)
    {
        m_limits = limits;
        const std::u16string shortened = ShortenedBoxText(m_text, limits);
        std::u16string shown = shortened;
        SetShownText(shown);
        // Once the box shows, it has a width for its text: a word wider than that is broken into
        // rows. The box may then take another width, so this goes on until every word fits, each
        // time from the unbroken text so that no row is left with the end of a wider one. A box
        // wider than its screen takes (one that a long word stretched) gets narrower rows.
        const QLabel* label = isVisible() ? findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr;
        for (int pass = 0; label && layout() && pass < 4; ++pass) {
            layout()->activate();
            const int width = label->contentsRect().width() - std::max(this->width() - m_widest, 0);
            // Fractional advances, as the label lays out: a row measured a fraction wider than
            // the label would wrap again and leave its end on a row of its own.
            const QFontMetricsF metrics(label->font());
            std::u16string broken = WithWideWordsBroken(shortened, [&](std::u16string_view piece) {
                return metrics.horizontalAdvance(ToQString(piece)) <= width;
            });
            if (broken == shown)
                break;
            shown = std::move(broken);
            SetShownText(shown);
        }
    }

    // Every time the text is set the box lays it out, and measures all of it.
    void SetShownText(std::u16string_view shown)
    {
        ++g_textLayouts;
        setText(ToQString(shown));
    }

    // Runs as the box shows, before the desktop maps it.
    void FitScreen()
    {
        g_textLayouts = 0;
        const QScreen* screen = this->screen();
        if (!screen) {
            ShowWithin(kWithoutScreen);
            return;
        }
        const QRect area = screen->availableGeometry();
        const QMargins frame = ExpectedFrameMargins(*this);
        const QPoint center = geometry().center();
        m_widest = area.width() - frame.left() - frame.right();
        ShowWithin(LimitsFor(*screen));
        auto fits = [&] {
            return height() + frame.top() + frame.bottom() <= area.height() &&
                   width() + frame.left() + frame.right() <= area.width();
        };
        while (!fits()) {
            const BoxTextLimits smaller = SmallerBoxTextLimits(m_limits);
            if (smaller == m_limits)
                break;
            ShowWithin(smaller);
        }
        const QRect client(center - QPoint(width() / 2, height() / 2), size());
        RECT outer{client.left() - frame.left(), client.top() - frame.top(),
                   client.left() + client.width() + frame.right(), client.top() + client.height() + frame.bottom()};
        KeepFrameInside(outer, {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
        setGeometry(QRect(QPoint(outer.left + frame.left(), outer.top + frame.top()), size()));
    }

    std::u16string m_text;
    BoxTextLimits m_limits;
    int m_widest = QWIDGETSIZE_MAX;  // the widest the box may be on its screen, without its frame
};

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
    QPointer<QMessageBox> box = new ScreenFittedBox(IconOf(type), ToQString(caption), text, OwnerWidget(owner));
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

int MessageBoxTextLayoutsForTesting()
{
    return g_textLayouts;
}

void SetMessageBoxHook(std::function<int(const MessageBoxCall&)> hook)
{
    std::lock_guard lock(g_lock);
    g_messageBoxHook = std::move(hook);
}

}  // namespace plat
