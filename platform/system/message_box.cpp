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

    // The room the box's text has on its screen: the width of its rows when the box is as wide
    // as it gets there, and how many rows keep the box with its frame inside the screen's free
    // area.
    struct TextRoom {
        int rowWidth = 0;
        int rows = 0;
    };

    // A box without a screen has no width to expect of its rows: its words are broken once it
    // shows.
    static constexpr int kUnknownRowWidth = QWIDGETSIZE_MAX;

    // The width of the label's rows as the box is now; narrower by what the box is wider than
    // its screen takes (a long word stretched it).
    int RowWidth() const { return m_label->contentsRect().width() - std::max(width() - m_widest, 0); }

    // The box keeps its label far narrower than a large screen, and puts an icon, margins and
    // buttons beside and below it: the room left is measured with a short probe, a word wider
    // than the screen (the box takes the widest it does) on rows taller than the icon (the box
    // is as tall as its text, plus what it adds). Guessing from the screen's width instead lays
    // a long text out again and again as the box turns out taller than the screen.
    TextRoom MeasureTextRoom(const QRect& area)
    {
        const QFontMetrics metrics(m_label->font());
        const int lineSpacing = std::max(metrics.lineSpacing(), 1);
        const QLabel* icon = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
        const int probeRows = (icon ? icon->sizeHint().height() : 0) / lineSpacing + 2;
        QString probe(area.width() / std::max(metrics.horizontalAdvance(u'W'), 1) + 2, u'W');
        for (int row = 1; row < probeRows; ++row)
            probe += QStringLiteral("\nW");
        setText(probe);
        layout()->activate();
        // A label of n rows is n line spacings tall less the leading of one.
        const int labelHeight = m_label->height() + m_tallest - height() + std::max(metrics.leading(), 0);
        return {RowWidth(), std::max(labelHeight / lineSpacing, 1)};
    }

    // The rows a line of the text takes in rows of `rowWidth` by its width alone; wrapping
    // between words leaves ends of rows empty, so it may take more.
    size_t RowsOf(std::u16string_view line, int rowWidth) const
    {
        const auto width = static_cast<size_t>(m_label->fontMetrics().horizontalAdvance(ToQString(line)));
        const auto row = static_cast<size_t>(std::max(rowWidth, 1));
        return (width + row - 1) / row;
    }

    // The most of the text that `room` could show in the label's font: no more characters than
    // its rows hold of the narrowest ones, and no more rows than it has, a line taking as many
    // rows as its own width needs.
    BoxTextLimits LimitsFor(TextRoom room) const
    {
        const QFontMetrics metrics(m_label->font());
        const BoxTextLimits roomful = ScreenfulBoxTextLimits(room.rowWidth, room.rows * metrics.lineSpacing(),
                                                             metrics.lineSpacing(), NarrowestAdvance(metrics));
        return BoxTextLimitsForScreen(m_text, roomful,
                                      [&](std::u16string_view line) { return RowsOf(line, room.rowWidth); });
    }

    // The rows the lines of `text` take in rows of `rowWidth` by their widths alone.
    size_t RowsOfLines(std::u16string_view text, int rowWidth) const
    {
        size_t rows = 0;
        for (size_t start = 0; start <= text.size();) {
            const size_t end = std::min(text.find_first_of(u"\r\n", start), text.size());
            rows += std::max<size_t>(RowsOf(text.substr(start, end - start), rowWidth), 1);
            start = end + (text.substr(end, 2) == u"\r\n" ? 2 : 1);
        }
        return rows;
    }

    // Limits smaller than those shown, for a box that did not fit in `room`: those for the rows
    // the label really has, narrower than the widest when the box wraps the text itself (between
    // words, or any two Chinese characters), and as many fewer as the text shown took more than
    // its widths alone need; or, when those are no smaller, the next smaller.
    BoxTextLimits SmallerLimits(TextRoom room) const
    {
        const QFontMetrics metrics(m_label->font());
        const int rowWidth = RowWidth();
        const auto taken = static_cast<size_t>(
            std::max((m_label->height() + std::max(metrics.leading(), 0)) / std::max(metrics.lineSpacing(), 1), 1));
        const size_t needed = std::min(RowsOfLines(ShortenedBoxText(m_text, m_limits), rowWidth), taken);
        const auto rows = static_cast<int>(static_cast<size_t>(room.rows) * needed / taken);
        const BoxTextLimits fitted = LimitsFor({rowWidth, std::max(rows, 1)});
        const BoxTextLimits smaller{std::min(fitted.lineUnits, m_limits.lineUnits),
                                    std::min(fitted.lines, m_limits.lines)};
        return smaller == m_limits ? SmallerBoxTextLimits(m_limits) : smaller;
    }

    // The text with its words wider than `rowWidth` broken into rows. Fractional advances, as
    // the label lays out: a row measured a fraction wider than the label would wrap again and
    // leave its end on a row of its own.
    std::u16string BrokenForRows(const std::u16string& text, int rowWidth) const
    {
        if (rowWidth == kUnknownRowWidth)
            return text;
        const QFontMetricsF metrics(m_label->font());
        return WithWideWordsBroken(text, [&](std::u16string_view piece) {
            return metrics.horizontalAdvance(ToQString(piece)) <= rowWidth;
        });
    }

    // Shows the text within `limits`, its words broken for rows of `rowWidth`, the width the
    // label's rows are expected to take. Should the box take another width, this goes on until
    // every word fits, each time from the unbroken text so that no row is left with the end of
    // a wider one.
    void ShowWithin(BoxTextLimits limits, int rowWidth)
    {
        m_limits = limits;
        const std::u16string shortened = ShortenedBoxText(m_text, limits);
        std::u16string shown = BrokenForRows(shortened, rowWidth);
        SetShownText(shown);
        for (int pass = 0; m_label && layout() && pass < 4; ++pass) {
            layout()->activate();
            // A box too tall for its screen shows smaller limits next, broken for the rows it
            // took: breaking this text again would only lay it out once more.
            if (RowWidth() == rowWidth || (height() > m_tallest && width() <= m_widest))
                break;
            rowWidth = RowWidth();
            std::u16string broken = BrokenForRows(shortened, rowWidth);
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
        m_label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const QScreen* screen = this->screen();
        if (!screen || !m_label || !layout()) {
            ShowWithin(kWithoutScreen, kUnknownRowWidth);
            return;
        }
        const QRect area = screen->availableGeometry();
        const QMargins frame = ExpectedFrameMargins(*this);
        const QPoint center = geometry().center();
        m_widest = area.width() - frame.left() - frame.right();
        m_tallest = area.height() - frame.top() - frame.bottom();
        const TextRoom room = MeasureTextRoom(area);
        ShowWithin(LimitsFor(room), room.rowWidth);
        auto fits = [&] { return height() <= m_tallest && width() <= m_widest; };
        while (!fits()) {
            const BoxTextLimits smaller = SmallerLimits(room);
            if (smaller == m_limits)
                break;
            ShowWithin(smaller, RowWidth());
        }
        const QRect client(center - QPoint(width() / 2, height() / 2), size());
        RECT outer{client.left() - frame.left(), client.top() - frame.top(),
                   client.left() + client.width() + frame.right(), client.top() + client.height() + frame.bottom()};
        KeepFrameInside(outer, {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
        setGeometry(QRect(QPoint(outer.left + frame.left(), outer.top + frame.top()), size()));
    }

    // The caller's text, not a copy (a text of a million lines is tens of megabytes): the box
    // shows only while MessageBox, which the caller waits on, runs it.
    std::u16string_view m_text;
    QLabel* m_label = nullptr;  // the box's own, where its text shows
    BoxTextLimits m_limits;
    int m_widest = QWIDGETSIZE_MAX;  // the widest the box may be on its screen, without its frame
    int m_tallest = QWIDGETSIZE_MAX;  // and the tallest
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
